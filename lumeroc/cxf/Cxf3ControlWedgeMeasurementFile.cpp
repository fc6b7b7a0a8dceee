/*
 * Stores a printer-QA workflow as one CxF text and reads it back. Saving merges the chart's
 * settings with the caller's attributes, has CxfWrapper turn both lists and the merged map into
 * text, and parses that text into this object before it goes to disk. Loading runs the other way
 * and replaces the caller's lists and attributes only once the text has been decoded. A file to be
 * read comes from openForRead, which picks the class by version and sets the path that
 * loadWorkflow then loads.
 */
#include "Cxf3ControlWedgeMeasurementFile.h"
#include "LogLocation.h"

#include "ColorToolsLogger.h"
#include "Cxf3ControlWedgeMeasurementFile1_1.h"
#include "CxfCreateForVersion.h"
#include "CurrentWorkflow.h"
#include "CxfWrapper.h"
#include "TestChartInfo.h"


// The version 1.1 class saves and loads its lists under these names. Changing one would keep it
// from finding the lists in documents already written.
const QString Cxf3ControlWedgeMeasurementFile::controlWedgeTargetType = QStringLiteral("ControlWedgeTarget");
const QString Cxf3ControlWedgeMeasurementFile::controlWedgeMeasurementBase = QStringLiteral("ControlWedgeMeasurement");
const QString Cxf3ControlWedgeMeasurementFile::referenceTargetType = QStringLiteral("ReferenceTarget");
const QString Cxf3ControlWedgeMeasurementFile::referenceMeasurementBase = QStringLiteral("ReferenceMeasurement");

Cxf3ControlWedgeMeasurementFile::Cxf3ControlWedgeMeasurementFile(LogStream* log) : Cxf3MeasurementFile1_1(log) {}

Cxf3ControlWedgeMeasurementFile::~Cxf3ControlWedgeMeasurementFile() = default;

Cxf3ControlWedgeMeasurementFile* Cxf3ControlWedgeMeasurementFile::create(const QString& path, int versionCode)
{
    return createForVersion<Cxf3ControlWedgeMeasurementFile, Cxf3ControlWedgeMeasurementFile,
                            Cxf3ControlWedgeMeasurementFile1_1>(path, versionCode);
}

Cxf3ControlWedgeMeasurementFile* Cxf3ControlWedgeMeasurementFile::openForRead(const QString& path, int& versionCode, QString& failure)
{
    // No check is needed here: a version that cannot be read yields a code for which create
    // answers null, and the reason is already in failure.
    versionCode = readVersion(path, failure);
    Cxf3ControlWedgeMeasurementFile* file = create(path, versionCode);
    if (file)
        file->setReadFile(path);
    return file;
}

bool Cxf3ControlWedgeMeasurementFile::saveWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                                                   const QMap<QString, QString>& attributes)
{
    // The reader needs the wedge: a document without one would not open again.
    if (wedge.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Saving a v1.0 workflow needs the control wedge patches."));
        return false;
    }
    // The whole document is one text: the lists and, among the attributes, the chart's settings.
    QMap<QString, QString> all = chart.serializeToCxf();
    // The caller's entries go in last, so they win on a shared key: a chart value "1" and a caller
    // value "2" under one key are saved as "2".
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        all.insert(it.key(), it.value());
    const QString text = CxfWrapper::instance()->serializePrinterQAWorkflowToCxf(wedge, reference, all);
    if (text.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Cxf3ControlWedgeMeasurementFile::saveWorkflow(): "
                                              "serializePrinterQAWorkflowToCxf() failed."));
        return false;
    }
    // The parse comes first, so a text that does not parse is never written.
    return parseString(text) && writeFile();
}

bool Cxf3ControlWedgeMeasurementFile::loadWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                                                   QMap<QString, QString>& attributes)
{
    m_measurementsOptional = true;
    if (!CxfIO::load() || cxfText().isEmpty())
        return false;
    // Decoding into locals keeps the caller's lists and attributes as they were when it fails.
    PatchList_t readWedge, readReference;
    QMap<QString, QString> readAttributes;
    if (!CxfWrapper::instance()->deSerializePrinterQAWorkflowFromCxf(cxfText(), readWedge, readReference,
                                                                     readAttributes))
        return false;
    // The chart gets the whole map, because saving merged its settings with the caller's. For the
    // same reason the attributes returned below also hold the chart's keys.
    chart.deSerializeFromCxf(readAttributes, CurrentWorkflow::type(), StepPatchSet);
    wedge = readWedge;
    reference = readReference;
    attributes = readAttributes;
    return true;
}
