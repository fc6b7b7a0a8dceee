#pragma once

#include "PembrelTestChartView.h"

// The printer page of the partner-printer calibration: the consumer-instrument test chart page with
// the instrument the chart is laid out for, the chart size and the page bar shown. Showing the page
// applies no printer, so the calibration workflow the window started stays until a printer is chosen;
// it lays the chart out for the instrument in its list. The chart is the predefined one until a chart
// size is chosen, then one of that many patches.
class DastrinCalTestChartView : public PembrelTestChartView
{
    Q_OBJECT

public:
    DastrinCalTestChartView(PembrelPatchSetModel* patchSetModel, TestChartModel* testChartModel, QWidget* parent = nullptr);

    // The number of patches a chart size stands for: "Small" 400, "Medium" 800, "Large" 1600 (any
    // other index 800).
    static int patchCountForChartSize(int index);

public slots:
    void on_cbMeasurementDevices_activated(int index) override;
    void on_cbTestChartSize_currentIndexChanged(int index) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void updatePageBar();

    bool m_chartSizeChosen = false;   // the user chose a chart size (until then the predefined chart)
};
