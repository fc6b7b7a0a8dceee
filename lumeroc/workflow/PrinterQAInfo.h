#pragma once

#include "PatchList.h"

#include <QMap>
#include <QString>

// The shared printer-QA record, as far as workflow documents need it: the control-wedge type (-1
// none), the reference file's name, the measured wedge and the reference patches. The printer-QA
// pages bring the rest (and the wedge names).
class PrinterQAInfo
{
public:
    int controlWedgeType() const { return m_controlWedgeType; }
    void setControlWedgeType(int type) { m_controlWedgeType = type; }
    QString referenceFileName() const { return m_referenceFileName; }
    void setReferenceFileName(const QString& name) { m_referenceFileName = name; }
    PatchList_t wedgePatches() const { return m_wedge; }
    void setWedgePatches(const PatchList_t& patches) { m_wedge = patches; }
    PatchList_t referencePatches() const { return m_reference; }
    void setReferencePatches(const PatchList_t& patches) { m_reference = patches; }

    // Control-wedge type -> name, as documents store it. Empty until the printer-QA pages register
    // their wedges: every type is then stored as an empty name and read back as 0.
    static QMap<int, QString>& controlWedgeTypeNames();
    static QString controlWedgeTypeName(int type);
    static int controlWedgeTypeFromName(const QString& name);

private:
    int m_controlWedgeType = -1;
    QString m_referenceFileName;
    PatchList_t m_wedge;
    PatchList_t m_reference;
};
