#pragma once

#include "Cxf3MeasurementFile.h"
#include "WorkflowTypes.h"

// Measurement documents of the current version: one object type per measurement condition
// ("M0_<base>", "M1_<base>", "M2_<base>", "Custom_<base>", "Ambient_<base>"), each linked to the
// measurement set "<object type>_spec" with its illumination and filter, and the calibration standard
// recorded per object type.
class Cxf3MeasurementFile1_1 : public Cxf3MeasurementFile
{
public:
    explicit Cxf3MeasurementFile1_1(LogStream* log);
    ~Cxf3MeasurementFile1_1() override;

    using Cxf3MeasurementFile::load;
    bool load(TestChartInfo& chart, int workflowType) override;
    bool measurementObjectName(int condition, const QString& base, QString& name) override;

    virtual bool hasMeasurements(TestChartInfo& chart);
    // Settings, targets and all measurements of a chart into the stream (not written to a file).
    virtual bool saveMeasurements(TestChartInfo& chart, const QMap<QString, QString>& attributes);
    virtual bool saveMeasurementsToFile(TestChartInfo& chart, const QMap<QString, QString>& attributes);
    virtual bool saveAllMeasurements(TestChartInfo& chart);
    // Every selectable condition found in the document, read into patches.
    virtual bool loadAllConditions(PatchList_t& patches, QList<int>& conditions, QStringList& identifiers);

    using Cxf3MeasurementFile::save;   // the stream to the document's file, as the patch set writes it
    bool save(int condition, const QString& base, PatchList_t& patches, TestChartInfo& chart);
    // One set per condition the patches hold (a part-measured list in a workflow document keeps its
    // measured patches), named after base; failedCondition receives the condition that could not be
    // saved. Throws as save does.
    bool saveMeasurementSets(const QString& base, PatchList_t& patches, TestChartInfo& chart, int& failedCondition);
    // The placeholder of a document saved before anything was measured.
    bool addUndefinedMeasurement();

protected:
    // The patches the measurement sets are read into: the document's targets.
    virtual bool readTargetPatches(PatchList_t& patches) { return getTargets(patches); }
    // One condition's set into patches: a whole set in order; the set of a workflow saved part-way onto
    // the patches its colours name (the others keep no measurement of the condition); without targets,
    // onto as many empty patches as the saved chart had.
    bool loadCondition(int condition, const QString& base, PatchList_t& patches);

private:
    static int patchIndex(KvColorRef color, const char* which = nullptr);
    bool setIndexedMeasurements(int condition, const KvColorRef* colors, int count, PatchList_t& patches);
    // The standard of the measurements of objectType: read as it stands, or settled with the user
    // when it is not the recommended one (the patches declared and converted as answered).
    bool settleCalibrationStandard(const QString& objectType, eWorkflowType type);
};
