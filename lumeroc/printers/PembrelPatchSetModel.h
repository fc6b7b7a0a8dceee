#pragma once

#include "PatchSetModel.h"

// The patch set model of the consumer-instrument path: the shared chart record always holds the
// engine's predefined 50-patch chart of the current colour space (RGB for RGB, CMYK for every other),
// laid out for the partner printer's meter; every requested patch count is ignored.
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
    // The predefined chart of the current colour space as the chart's core patches; its patch count.
    int generatePatches() override;
    // Chart type and ink limit of the colour space (RGB: type 0, 300; CMYK: type 4, 400; others are
    // logged and get type -1 and the record's least ink limit), no spot-colour correction patches.
    void applyColorSpaceDefaults() override;
    // The chart settings to their defaults, the partner meter's layout, no scrambling, the chart made.
    void startPatchSet(int patchCount) override;

    static constexpr int kPatchCount = 50;
    static constexpr int kMeterDevice = 10;
};
