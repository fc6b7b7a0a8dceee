#pragma once

#include "Cxf3MeasurementFile1_1.h"

// Printer-QA workflow documents of version 1.0: the wedge, the reference and the attributes as one
// text written and read by CxfWrapper. The factories give the class of the file's version.
class Cxf3ControlWedgeMeasurementFile : public Cxf3MeasurementFile1_1
{
public:
    explicit Cxf3ControlWedgeMeasurementFile(LogStream* log);
    ~Cxf3ControlWedgeMeasurementFile() override;

    // Code 2 gives this class, code 3 the current version, any other code null. openForRead gives null
    // and readVersion's message in failure for a file whose version cannot be read.
    static Cxf3ControlWedgeMeasurementFile* create(const QString& path, int versionCode);
    static Cxf3ControlWedgeMeasurementFile* openForRead(const QString& path, int& versionCode, QString& failure);

    // The control wedge and the reference chart it is judged against, with the shared chart's settings
    // (and its measurement metadata) and the caller's attributes.
    virtual bool saveWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                              const QMap<QString, QString>& attributes);
    virtual bool loadWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                              QMap<QString, QString>& attributes);

    static const QString controlWedgeTargetType, controlWedgeMeasurementBase;
    static const QString referenceTargetType, referenceMeasurementBase;
};
