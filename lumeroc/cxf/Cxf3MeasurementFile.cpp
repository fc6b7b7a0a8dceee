/*
 * Reads measurement documents into patches, attributes and a calibration standard, and passes them
 * on to a chart. The factories choose the class by version code, and load() fills the members
 * first and the chart from them afterwards. loadFromProfileData() takes a separate path: it works
 * on the CxF text inside a profile and fills the caller's list, not the members.
 */
#include "Cxf3MeasurementFile.h"
#include "LogLocation.h"

#include "ColorToolsLogger.h"
#include "Cxf3MeasurementOnlyFile1_1.h"
#include "CxfCreateForVersion.h"
#include "CxfFile.h"
#include "CxfWrapper.h"
#include "Exception.h"
#include "TestChartInfo.h"

#include <QFileInfo>

Cxf3MeasurementFile::Cxf3MeasurementFile(LogStream* log) : Cxf3PatchSetFile1_1(log) {}

Cxf3MeasurementFile::~Cxf3MeasurementFile() = default;

Cxf3MeasurementFile* Cxf3MeasurementFile::create(const QString& path, bool withTargets, int versionCode)
{
    Cxf3MeasurementFile* file = nullptr;
    if (versionCode == CxfVersion1_0) {
        if (!withTargets)
            throw Exception(QStringLiteral("%1: v1.0 does not support this measurement file format.").arg(logLocation(LOG_HERE)));
        file = new Cxf3MeasurementFile(KvCT::ColorToolsLogger::stream(0));
    } else if (versionCode == CxfVersion1_1) {
        // Measurement-only documents have their own class, whose factory receives the path, so
        // this branch returns before setFilePath() below.
        if (!withTargets)
            return Cxf3MeasurementOnlyFile1_1::create(path, versionCode);
        file = new Cxf3MeasurementFile1_1(KvCT::ColorToolsLogger::stream(0));
    }
    if (file)
        file->setFilePath(path);
    return file;
}

namespace {

// The document class of the version read, set to read path.
Cxf3MeasurementFile* openedForRead(const QString& path, int versionCode)
{
    Cxf3MeasurementFile* file =
        createForVersion<Cxf3MeasurementFile, Cxf3MeasurementFile, Cxf3MeasurementFile1_1>(path, versionCode);
    if (file)
        file->setReadFile(path);
    return file;
}

} // namespace

Cxf3MeasurementFile* Cxf3MeasurementFile::openForRead(const QString& path, int& versionCode, QString& failure)
{
    // The version must be read first, since it decides the class. The object returned has a path
    // and a name but no content until load() is called.
    versionCode = readVersion(path, failure);
    return openedForRead(path, versionCode);
}

void Cxf3MeasurementFile::setReadFile(const QString& path)
{
    setFilePath(path);
    // Only the last suffix is dropped, so "a.b.cxf" is named "a.b". load() later uses the name as
    // the chart's title.
    setName(QFileInfo(path).completeBaseName());
}

bool Cxf3MeasurementFile::load(TestChartInfo& chart, int workflowType)
{
    if (!CxfIO::load())
        return false;
    // A failure up to this point leaves the chart as it was, because just the members have been
    // written.
    if (!CxfWrapper::instance()->deSerializeMeasurementsFromCxf(stream(), m_patches, m_attributes, m_calibrationStandard,
                                                                false, -1, eWorkflowType(workflowType))) {
        logError(LOG_HERE, QStringLiteral("deSerializeMeasurementsFromCxf() failed."));
        return false;
    }
    chart.deSerializeFromCxf(m_attributes, eWorkflowType(workflowType), StepMeasurement);
    chart.setMeasurementCalibration(m_calibrationStandard, eWorkflowType(workflowType));
    chart.setPatches(m_patches, QStringLiteral("Core"));
    // The same condition that measurementCondition() reports for this class.
    chart.setSelectedMeasurementCondition(2);
    chart.setTitleString(m_name);
    return true;
}

bool Cxf3MeasurementFile::measurementObjectName(int, const QString&, QString&)
{
    return false;
}

bool Cxf3MeasurementFile::measurementCondition(int& condition)
{
    condition = 2;
    return true;
}

bool Cxf3MeasurementFile::calibrationStandard(int& value) const
{
    // The result is true even before a load, when the value is still -1, so callers must check the
    // value.
    value = m_calibrationStandard;
    return true;
}

bool Cxf3MeasurementFile::loadFromProfileData(const QString& profilePath, PatchList_t& patches, int targetColorSpace,
                                              int condition)
{
    // The profile's CxF text is parsed in memory: no shared temporary file to collide, leak or
    // mis-encode.
    const QString text = CxfWrapper::instance()->readCxfFromProfile(profilePath);
    if (text.isEmpty())
        return false;
    CxfFile file;
    if (!file.openText(text))
        return false;
    QString targetsType, measuredType;
    // The order matters: the targets go into patches first, and the measurements are then read
    // with that same list. If the last step fails, patches may already hold targets.
    return file.findObjectType(targetsType, true) && file.findObjectType(measuredType, false) &&
           file.getTargetColors(targetsType, targetColorSpace, patches) &&
           file.getMeasuredColors(measuredType, patches, condition);
}
