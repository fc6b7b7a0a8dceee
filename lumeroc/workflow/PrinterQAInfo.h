#pragma once

#include "PatchList.h"

#include <QMap>
#include <QString>

// The one printer-QA record of a run: the control-wedge type (-1 none), the wedge patches, the
// reference file's name (a bare file name inside the reference folder, never a path) and the
// reference patches. Workflow documents carry the type and the name as custom attributes: the type
// by its display name and, beside it, by its number, so that a document saved under one language
// reopens under another.
class PrinterQAInfo
{
public:
    static const QString kControlWedgeTypeKey;       // "ControlWedgeType": the display name
    static const QString kControlWedgeTypeCodeKey;   // "ControlWedgeTypeCode": the number
    static const QString kReferenceFileNameKey;      // "ReferenceFileName"

    void reset();

    int controlWedgeType() const { return m_controlWedgeType; }
    void setControlWedgeType(int type) { m_controlWedgeType = type; }
    QString referenceFileName() const { return m_referenceFileName; }
    // Keeps only a safe last path component (see safeFileName).
    void setReferenceFileName(const QString& name) { m_referenceFileName = safeFileName(name); }
    PatchList_t wedgePatches() const { return m_wedge; }
    PatchList_t controlWedgePatches() const { return m_wedge; }
    void setWedgePatches(const PatchList_t& patches) { m_wedge = patches; }
    void setControlWedgePatches(const PatchList_t& patches) { m_wedge = patches; }
    PatchList_t referencePatches() const { return m_reference; }
    void setReferencePatches(const PatchList_t& patches) { m_reference = patches; }
    void clearReferencePatches() { m_reference.clear(); }
    void copyFrom(const PrinterQAInfo& other) { *this = other; }

    // The three attributes above; the patch lists are stored by the document itself.
    QMap<QString, QString> customAttributes() const;
    // Applies the attributes the map holds and ignores every other key. The type is taken from its
    // number when that is a known code (or -1), else from its name (0 for a name not in the table);
    // the file name keeps its last component only. The patch lists are never touched.
    bool setCustomAttributes(QMap<QString, QString> attributes);

    // Control-wedge type -> display name, as the printer-QA pages register them at start.
    static QMap<int, QString>& controlWedgeTypeNames();
    static QString controlWedgeTypeName(int type);
    // The code of the first name equal to the text (exactly), else `fallback`.
    static int controlWedgeTypeFromName(const QString& name, int fallback = 0);
    // The last path component of a name from a document or a user, or an empty text for one that
    // names no file ("", ".", ".."): joined to a folder it never leaves that folder.
    static QString safeFileName(const QString& name);

private:
    int m_controlWedgeType = -1;
    QString m_referenceFileName;
    PatchList_t m_wedge;
    PatchList_t m_reference;
};
