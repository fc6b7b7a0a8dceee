#pragma once

#include "CxfIO.h"
#include "PatchList.h"

#include <functional>

// Version codes of CxF3 documents.
enum CxfVersionCode : int { CxfVersionUnknown = 0, CxfVersionIccWithoutCxf = 1, CxfVersion1_0 = 2, CxfVersion1_1 = 3 };

// Patch-set documents, the base of every document class: the cached custom attributes, the engine
// names of the patch-set object types and the version rules. On its own the class reads patch sets
// written by another application of the engine (version 1.0).
class TestChartInfo;

class Cxf3PatchSetFile : public CxfIO
{
public:
    explicit Cxf3PatchSetFile(LogStream* log);
    ~Cxf3PatchSetFile() override;

    virtual bool loadTestChartInfo(TestChartInfo& chart);
    virtual bool loadPatches(TestChartInfo& chart);
    // The document's targets appended to list; a document marked "TargetNotYetDefined" has none.
    virtual bool getTargets(PatchList_t& list);
    virtual bool readCustomAttributes(QMap<QString, QString>& map);
    virtual bool loadTestChartAttributes(TestChartInfo& chart);
    virtual bool readCustomAttributeMap(KvNameValueMapRef map);
    virtual bool customAttributes(QMap<QString, QString>& map);
    virtual bool save();
    virtual bool addCustomAttributes(const QMap<QString, QString>& map);
    virtual bool customAttribute(const QString& key, QString& value);

    // Stamps the stream with application "Quorlen", version "1.1.0"; throws Exception on failure.
    void addCurrentVersionInfo();
    // Version code of a file. A file that cannot be opened or has no version strings gives
    // CxfVersionUnknown and, in failure, the message for the page that asked to show: it names the
    // file and ends with the system's or the engine's reason (a malformed document's line and
    // element). Nothing is shown here.
    static int readVersion(const QString& path, QString& failure);
    static int versionOfText(const QString& text);
    static int versionCode(const QString& creator, const QString& application, const QString& applicationVersion);

    bool measurementsOptional() const { return m_measurementsOptional; }
    void setMeasurementsOptional(bool optional) { m_measurementsOptional = optional; }

    static const QString corePatchType, baseSpotPatchType, spotPatchType, imagePatchType;
    static const QString targetType, undefinedTargetType;

    const PatchList_t& patches() const { return m_patches; }

protected:
    PatchList_t m_patches;
    QMap<QString, QString> m_attributes;
    bool m_measurementsOptional = false;
};
