#pragma once

#include "PatchSetModel.h"

// The patch set model of the consumer-instrument path: the shared chart record holds the engine's
// predefined 50-patch chart of the current colour space (RGB for RGB, CMYK for every other), laid out
// for the partner printer's meter. A chart size asked for (a requested patch count above 0, which the
// partner calibration page's chart size sets) makes a generated chart of that many patches instead,
// as the printer workflows' charts are made; a requested count of 0 goes back to the predefined chart.
class PembrelPatchSetModel : public PatchSetModel
{
    Q_OBJECT

public:
    PembrelPatchSetModel(TestChartWrapper* generator, CxfWrapper* cxf, TestChartInfo* chart);

    // The workflow's colour space into the chart; with initialize the chart for it is made afresh.
    // Announces no workflow change.
    void workflowTypeChanged(bool initialize) override;
    // 50 whatever the workflow and colour space.
    int minimumPatchCount() override;
    // The chart of the current colour space as the chart's core patches (the predefined one, or the
    // chart of the size asked for); its patch count.
    int generatePatches() override;
    // Chart type and ink limit of the colour space (predefined chart: RGB type 0, 300; CMYK type 4,
    // 400; a chart of a size asked for: the printer charts' types 13 and 14 with the same limits;
    // others are logged and get type -1 and the record's least ink limit), no spot-colour correction
    // patches.
    void applyColorSpaceDefaults() override;
    // The chart settings to their defaults, the partner meter's layout, no scrambling, the chart made.
    void startPatchSet(int patchCount) override;

    // Whether a chart size was asked for (the chart is not the predefined one).
    bool isSized() const { return requestedPatchCount() > 0; }
    // Whether the shared record holds this model's chart for the current colour space (another page
    // may have put its own chart there since).
    bool holdsChart() const;

    static constexpr int kPatchCount = 50;
    static constexpr int kMeterDevice = 10;
};
