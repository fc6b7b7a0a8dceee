/*
 * Reads a patch set from the engine stream into a chart and decides which version of CxF document
 * a file or text holds. The stream has to be loaded first; targets are then cached in m_patches
 * and custom attributes in m_attributes, and the lookups by key answer from that cache without
 * going back to the stream. Derived classes share these caches, the attribute reading and writing,
 * and the version stamp. The version rules are static and need no document object.
 */
#include "Cxf3PatchSetFile.h"
#include "LogLocation.h"


#include "CxfEngineString.h"
#include "Exception.h"
#include "PatchVec.h"
#include "TestChartInfo.h"
#include "CurrentWorkflow.h"


#include <utility>

// Object type names under which colours are stored in the stream and looked up again. Changing one
// makes the groups in documents already saved under the old name impossible to find.
const QString Cxf3PatchSetFile::corePatchType = QStringLiteral("CorePatch");
const QString Cxf3PatchSetFile::baseSpotPatchType = QStringLiteral("BaseSpotPatch");
const QString Cxf3PatchSetFile::spotPatchType = QStringLiteral("SpotPatch");
const QString Cxf3PatchSetFile::imagePatchType = QStringLiteral("ImagePatch");
const QString Cxf3PatchSetFile::targetType = QStringLiteral("Target");
const QString Cxf3PatchSetFile::undefinedTargetType = QStringLiteral("TargetNotYetDefined");

Cxf3PatchSetFile::Cxf3PatchSetFile(LogStream* log) : CxfIO(log) {}

Cxf3PatchSetFile::~Cxf3PatchSetFile() = default;

bool Cxf3PatchSetFile::loadTestChartInfo(TestChartInfo& chart)
{
    // The order matters: load() fills the stream that the other two read. If the attributes fail,
    // the chart already has the new patches.
    return load() && loadPatches(chart) && loadTestChartAttributes(chart);
}

bool Cxf3PatchSetFile::loadPatches(TestChartInfo& chart)
{
    if (!getTargets(m_patches))
        return false;
    // The list also stays in m_patches, where patches() and hasTargets() of the derived class
    // look.
    chart.setPatches(m_patches, QStringLiteral("All"));
    return true;
}

// Looks for the "TargetNotYetDefined" marker first. Finding it is a success that leaves list
// untouched, so true does not mean that there are targets. Only when the marker is missing are the
// real targets fetched.
bool Cxf3PatchSetFile::getTargets(PatchList_t& list)
{
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    {
        CxfEngineString undefined(undefinedTargetType);
        KvCxf3GetColors(stream(), undefined.get(), &colors, &count, &status);
    }
    if (status == CX_SUCCESS) {
        // The marker's colours carry no information; they are fetched just to learn that they
        // exist, and the array still has to be released.
        KvColorArrayRelease(colors, count);
        return true;
    }
    CxfEngineString target(targetType);
    KvCxf3GetColors(stream(), target.get(), &colors, &count, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error getting target colors. targetID=%1, error=%2.").arg(targetType).arg(status));
        return false;
    }
    const bool ok = KvCT::PatchVec(&list).kvAddTargets(colors, count);
    // Released before ok is examined, so a failed add frees the array too.
    KvColorArrayRelease(colors, count);
    if (!ok) {
        logError(LOG_HERE, QStringLiteral("kvAddTargets() failed."));
        return false;
    }
    return true;
}

bool Cxf3PatchSetFile::loadTestChartAttributes(TestChartInfo& chart)
{
    // Fills the cache that customAttribute() and customAttributes() answer from; before this they
    // find nothing.
    if (!readCustomAttributes(m_attributes))
        return false;
    chart.deSerializeFromCxf(m_attributes, CurrentWorkflow::type(), StepPatchSet);
    return true;
}

// Replaces the content of map, and only on success; on failure it keeps what it held. The engine
// map is released on both paths after its creation.
bool Cxf3PatchSetFile::readCustomAttributes(QMap<QString, QString>& map)
{
    int status = CX_SUCCESS;
    KvNameValueMapRef engineMap = KvNameValueMapCreate(&status);
    if (!engineMap) {
        logError(LOG_HERE, QStringLiteral("KvNameValueMapCreate() failed. Error = %1.").arg(status));
        return false;
    }
    KvCxf3GetCustomAttributes(stream(), engineMap, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("KvCxf3GetCustomAttributes() failed. Error = %1.").arg(status));
        KvNameValueMapRelease(engineMap);
        return false;
    }
    map = toQMap(engineMap);
    KvNameValueMapRelease(engineMap);
    return true;
}

bool Cxf3PatchSetFile::readCustomAttributeMap(KvNameValueMapRef map)
{
    return getCustomAttributes(map);
}

// Hands out the cached attributes and answers true even if none were loaded. To read the stream
// itself, use readCustomAttributes().
bool Cxf3PatchSetFile::customAttributes(QMap<QString, QString>& map)
{
    map = m_attributes;
    return true;
}

bool Cxf3PatchSetFile::save()
{
    logMessage(QStringLiteral("Cxf3PatchSetFile::save(): [NYI]."));
    return false;
}

bool Cxf3PatchSetFile::addCustomAttributes(const QMap<QString, QString>& map)
{
    int status = CX_SUCCESS;
    KvNameValueMapRef engineMap = KvNameValueMapCreate(&status);
    if (!engineMap) {
        logError(LOG_HERE, QStringLiteral("%1 -> Cxf3PatchSetFile1_1::addCustomAttributes(): KvNameValueMapCreate() "
                                              "failed. Error code: %2")
                                   .arg(logLocation(LOG_HERE))
                                   .arg(status));
        return false;
    }
    fillEngineMap(engineMap, map);
    KvCxf3AddCustomAttributes(stream(), engineMap, &status);
    // A failure is only logged here, so that the engine map is released in either case before the
    // status becomes the result.
    if (status != CX_SUCCESS)
        logError(LOG_HERE, QStringLiteral("%1 -> Cxf3PatchSetFile1_1::addCustomAttributes(): "
                                              "KvCxf3AddCustomAttributes() failed. Error code: %2")
                                   .arg(logLocation(LOG_HERE))
                                   .arg(status));
    KvNameValueMapRelease(engineMap);
    return status == CX_SUCCESS;
}

// Leaves value as it is when the key is missing, so a caller can put a default there beforehand.
bool Cxf3PatchSetFile::customAttribute(const QString& key, QString& value)
{
    auto it = m_attributes.constFind(key);
    if (it == m_attributes.constEnd())
        return false;
    value = it.value();
    return true;
}

// The two strings have to agree with those in versionCode. With a changed version, new documents
// would read back as CxfVersionUnknown; with a changed application, as CxfVersion1_0.
void Cxf3PatchSetFile::addCurrentVersionInfo()
{
    CxfEngineString application(QStringLiteral("Quorlen")), version(QStringLiteral("1.1.0"));
    int status = CX_SUCCESS;
    if (!KvCxf3SetAppVersion(stream(), application.get(), version.get(), &status))
        throw Exception(QStringLiteral("[%1] addCurrentVersionInfo(): KvCxf3SetAppVersion failed. Error = %2.")
                            .arg(logLocation(LOG_HERE))
                            .arg(status));
}

int Cxf3PatchSetFile::versionCode(const QString& creator, const QString& application, const QString& applicationVersion)
{
    // The creator is checked first, so a document not made by the engine is unknown whatever its
    // other strings say.
    if (creator != QLatin1String(KV_CXF3_CREATOR))
        return CxfVersionUnknown;
    // Any other application counts as 1.0, and its version is not looked at: version "1.1.0" from
    // another application still gives 2.
    if (application != QLatin1String("Quorlen"))
        return CxfVersion1_0;
    // An exact comparison, not a range: "1.1.1" or "1.2.0" gives CxfVersionUnknown.
    return applicationVersion == QLatin1String("1.1.0") ? CxfVersion1_1 : CxfVersionUnknown;
}

// A file whose strings are read but match no known version gives CxfVersionUnknown with failure
// untouched, so a caller cannot count on a message for that code.
int Cxf3PatchSetFile::readVersion(const QString& path, QString& failure)
{
    // Each message ends with why: the system's reason, or the engine's (the line and element of a
    // malformed document).
    QByteArray bytes;
    QString logged, why;
    if (!CxfIO::readBounded(path, bytes, logged, &why)) {
        const QString message =
            QStringLiteral("Could not open file: \n\n%1").arg(path) + (why.isEmpty() ? QString() : QStringLiteral("\n\n") + why);
        failure = message;
        return CxfVersionUnknown;
    }
    QString creator, application, version;
    // A UTF-8 byte order mark takes 3 bytes; they are skipped so that the text handed to the
    // parser starts with the document itself.
    if (!CxfIO::readVersionInfo(QString::fromUtf8(bytes.constData() + (bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0)),
                                creator, application, version)) {
        // Fetched straight after the failed read, while the engine's last reason still concerns
        // this file.
        const QString reason = QString::fromUtf8(KvLastErrorReason());
        const QString message = QStringLiteral("Error reading CxF version information: \n\n%1").arg(path)
            + (reason.isEmpty() ? QString() : QStringLiteral("\n\n") + reason);
        failure = message;
        return CxfVersionUnknown;
    }
    return versionCode(creator, application, version);
}

// Tells an unreadable text and an unknown version apart no further: both give CxfVersionUnknown.
// The text is passed on as it is, with no byte order mark removed.
int Cxf3PatchSetFile::versionOfText(const QString& text)
{
    QString creator, application, version;
    if (!CxfIO::readVersionInfo(text, creator, application, version))
        return CxfVersionUnknown;
    return versionCode(creator, application, version);
}

