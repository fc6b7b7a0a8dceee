#pragma once

#include "MeasurementModel.h"

// The measurement model of the two workflows that measure a chart the program did not lay out: a
// rows x columns grid of placeholder patches, or a reference chart read from a file. It works on
// the workflow's own chart record (not owned), never lays the chart out through the colour engine
// (an empty chart is filled with the workflow's grid) and never reads barcodes. Its device-values
// flag tells whether the chart's target colours are real device values: without them the patch
// cells show the measured colour alone, no reading order is checked and CGATS exports carry no
// device-value columns.
class NoTestChartMeasurementModel : public MeasurementModel
{
public:
    NoTestChartMeasurementModel(TestChartInfo* chart, bool deviceValues);
    ~NoTestChartMeasurementModel() override;

    bool hasDeviceValues() const { return m_deviceValues; }

    // Adjusts the measurement mode only: rows, columns and pages stay as the workflow set them.
    bool refresh(bool force) override;
    // Fills an empty chart with the current measure-chart workflow's grid; a chart with patches
    // (an imported reference, loaded measurements, an earlier grid) is left alone.
    void rebuildTestChartGenerator() override;
    void announceWorkflowLoaded() override {}
    // One file per measurement condition of the first patch; refuses a chart not completely
    // measured and remembers nothing. The device-value columns are written only for a chart whose
    // targets are device values.
    bool saveCgatsFile(const QString& path, CGATSOptionsInfo& options, QStringList* written = nullptr,
                       QString* reason = nullptr) override;
    // A measurement document read on the Measurement step: the placeholder grid keeps its places
    // and takes the document's readings patch for patch (or nothing changes).
    bool deSerializeAndUpdate(Cxf3MeasurementFile* document, QString& errorText) override;
    bool isBarcodeEnabled() const override { return false; }
    bool tabroTestChartInfo(TabroTestChartInfo& out) override;
    bool hasDeviceTargets() const override { return m_deviceValues; }
    MeasureOrder checkMeasurementOrderForCondition(int condition) override;
    MeasureOrder checkMeasurementOrder(const QList<QColor>& targets, const QList<QColor>& measured) override;
    bool checksStripsAgainstTargets() const override { return m_deviceValues; }

private:
    bool m_deviceValues;
};
