#pragma once

#include "Cxf3ControlWedgeMeasurementFile.h"

// Printer-QA workflow documents of the current version: two patch lists, each with its own target
// object type and its per-condition measurement sets under its own base name.
class Cxf3ControlWedgeMeasurementFile1_1 : public Cxf3ControlWedgeMeasurementFile
{
public:
    explicit Cxf3ControlWedgeMeasurementFile1_1(LogStream* log);
    ~Cxf3ControlWedgeMeasurementFile1_1() override;

    bool saveWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                      const QMap<QString, QString>& attributes) override;
    bool loadWorkflow(PatchList_t& wedge, PatchList_t& reference, TestChartInfo& chart,
                      QMap<QString, QString>& attributes) override;

    // Targets and every spectral or Lab measurement set of one list; an empty list writes nothing.
    virtual bool savePatchList(PatchList_t& patches, const QString& objectType, const QString& measurementBase,
                               TestChartInfo& chart);
    // Targets and every measurement set found; true when at least one set was read.
    virtual bool loadPatchList(PatchList_t& patches, const QString& objectType, const QString& measurementBase);
    // The targets of one object type appended to patches; a document without defined targets has none.
    virtual bool loadTargets(const QString& objectType, PatchList_t& patches);
};
