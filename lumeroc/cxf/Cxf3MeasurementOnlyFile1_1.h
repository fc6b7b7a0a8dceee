#pragma once

#include "Cxf3MeasurementFile1_1.h"

// Measurement documents of the current version for measurements without target colours: the
// measurement sets, calibration standard and custom attributes as in the current measurement
// document, the version stamp written by the document itself, and no targets read or written.
class Cxf3MeasurementOnlyFile1_1 : public Cxf3MeasurementFile1_1
{
public:
    explicit Cxf3MeasurementOnlyFile1_1(LogStream* log);
    ~Cxf3MeasurementOnlyFile1_1() override;

    static Cxf3MeasurementOnlyFile1_1* create(const QString& path, int versionCode);
    // As Cxf3MeasurementFile::openForRead.
    static Cxf3MeasurementOnlyFile1_1* openForRead(const QString& path, int& versionCode, QString& failure);

    bool loadPatches(TestChartInfo& chart) override;
    bool saveAllMeasurements(TestChartInfo& chart) override;
    // Version stamp, attributes and the chart's measurements, written to the file.
    virtual bool saveWorkflowMeasurements(TestChartInfo& chart, const QMap<QString, QString>& attributes);

protected:
    bool readTargetPatches(PatchList_t&) override { return true; }
};
