/*
 * Reads and writes measurement sets that have no target colours beside them. Both factories return
 * a document, owned by the caller, for CxfVersion1_1 alone and null for another code. A workflow
 * save builds the version stamp, attributes and measurements in that order before it writes the
 * file.
 */
#include "Cxf3MeasurementOnlyFile1_1.h"

#include "ColorToolsLogger.h"
#include "Patch.h"
#include "TestChartInfo.h"


Cxf3MeasurementOnlyFile1_1::Cxf3MeasurementOnlyFile1_1(LogStream* log) : Cxf3MeasurementFile1_1(log) {}

Cxf3MeasurementOnlyFile1_1::~Cxf3MeasurementOnlyFile1_1() = default;

Cxf3MeasurementOnlyFile1_1* Cxf3MeasurementOnlyFile1_1::create(const QString& path, int versionCode)
{
    if (versionCode != CxfVersion1_1)
        return nullptr;
    auto* file = new Cxf3MeasurementOnlyFile1_1(KvCT::ColorToolsLogger::stream(0));
    file->setFilePath(path);
    return file;
}

Cxf3MeasurementOnlyFile1_1* Cxf3MeasurementOnlyFile1_1::openForRead(const QString& path, int& versionCode,
                                                                  QString& failure)
{
    versionCode = readVersion(path, failure);
    if (versionCode != CxfVersion1_1)
        return nullptr;
    auto* file = new Cxf3MeasurementOnlyFile1_1(KvCT::ColorToolsLogger::stream(0));
    file->setReadFile(path);
    return file;
}

bool Cxf3MeasurementOnlyFile1_1::loadPatches(TestChartInfo&)
{
    return true; // the document's targets are never read
}

// With nothing measured, m_measurementsOptional decides: true stores the placeholder, false still
// goes to the inherited save, whose result is returned.
bool Cxf3MeasurementOnlyFile1_1::saveAllMeasurements(TestChartInfo& chart)
{
    // Any measured patch counts: a part-measured list keeps its measured patches.
    if (chart.hasAnyMeasurements() || !m_measurementsOptional)
        return Cxf3MeasurementFile1_1::saveAllMeasurements(chart);
    return addUndefinedMeasurement();
}

bool Cxf3MeasurementOnlyFile1_1::saveWorkflowMeasurements(TestChartInfo& chart, const QMap<QString, QString>& attributes)
{
    addCurrentVersionInfo();
    // The && chain stops at the first failure, so writeFile runs only when attributes and
    // measurements were both added.
    return addCustomAttributes(attributes) && saveAllMeasurements(chart) && writeFile();
}
