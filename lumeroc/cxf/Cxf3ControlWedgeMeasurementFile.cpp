#include "Cxf3ControlWedgeMeasurementFile.h"

#include "ColorToolsLogger.h"
#include "Cxf3ControlWedgeMeasurementFile1_1.h"

#include <QFileInfo>

const QString Cxf3ControlWedgeMeasurementFile::controlWedgeTargetType = QStringLiteral("ControlWedgeTarget");
const QString Cxf3ControlWedgeMeasurementFile::controlWedgeMeasurementBase = QStringLiteral("ControlWedgeMeasurement");
const QString Cxf3ControlWedgeMeasurementFile::referenceTargetType = QStringLiteral("ReferenceTarget");
const QString Cxf3ControlWedgeMeasurementFile::referenceMeasurementBase = QStringLiteral("ReferenceMeasurement");

Cxf3ControlWedgeMeasurementFile::Cxf3ControlWedgeMeasurementFile(LogStream* log) : Cxf3MeasurementFile1_1(log) {}

Cxf3ControlWedgeMeasurementFile::~Cxf3ControlWedgeMeasurementFile() = default;

namespace {

Cxf3ControlWedgeMeasurementFile* createForCode(int versionCode)
{
    LogStream* log = KvCT::ColorToolsLogger::stream(0);
    if (versionCode == CxfVersion1_0)
        return new Cxf3ControlWedgeMeasurementFile(log);
    if (versionCode == CxfVersion1_1)
        return new Cxf3ControlWedgeMeasurementFile1_1(log);
    return nullptr;
}

} // namespace

Cxf3ControlWedgeMeasurementFile* Cxf3ControlWedgeMeasurementFile::create(const QString& path, int versionCode)
{
    Cxf3ControlWedgeMeasurementFile* file = createForCode(versionCode);
    if (file)
        file->setFilePath(path);
    return file;
}

Cxf3ControlWedgeMeasurementFile* Cxf3ControlWedgeMeasurementFile::openForRead(const QString& path, int& versionCode)
{
    versionCode = readVersion(path);
    Cxf3ControlWedgeMeasurementFile* file = createForCode(versionCode);
    if (file) {
        file->setFilePath(path);
        file->setName(QFileInfo(path).completeBaseName());
    }
    return file;
}

bool Cxf3ControlWedgeMeasurementFile::saveWorkflow(PatchList_t&, PatchList_t&, TestChartInfo&,
                                                   const QMap<QString, QString>&)
{
    logError(CXF_LOCATION, QStringLiteral("Saving v1.0 workflow is not supported."));
    return false;
}

bool Cxf3ControlWedgeMeasurementFile::loadWorkflow(PatchList_t&, PatchList_t&, TestChartInfo&, QMap<QString, QString>&)
{
    return false;
}
