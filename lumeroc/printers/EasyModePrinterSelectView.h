#pragma once

#include <QPointer>

#include "TestChartModel.h"
#include "TestChartView.h"
#include "WorkflowModel.h"

class PatchSetModel;

// The first page of basic-mode printer profiling: the Test Chart page in a reduced layout, where the
// user picks the installed printer (which decides an RGB or a CMYK chart), the paper and the chart
// size, and a label names the instrument that is connected. Preview, Print and the page bar are the
// base page's. The installed printers are read again each time the page is shown.
class EasyModePrinterSelectView : public TestChartView
{
    Q_OBJECT

public:
    EasyModePrinterSelectView(WorkflowModel* workflowModel, PatchSetModel* patchSetModel, TestChartModel* testChartModel,
                              QWidget* parent = nullptr);
    ~EasyModePrinterSelectView() override;

    // The chart size's number of patches: 0 small 400, 2 large 1600, any other 800.
    static int patchCountForChartSize(int index);
    // The page title for a step ("Printer profiling test chart" or "Create and print profiling test
    // chart" for the Test Chart step, empty for any other).
    static QString testChartTitle(eWorkflowStep step);

    int colorFlag() const { return m_colorFlag; }
    QString printerName() const { return m_printerName; }
    int chartSizeIndex() const { return m_chartSizeIndex; }
    bool printersListed() const { return m_printersListed; }

signals:
    void sgEnableGoNextButton(bool enable);

public slots:
    void on__printerComboBox_activated(const QString& text);
    void on__paperComboBox_activated(const QString& text);
    void on__testChartSizeComboBox_currentIndexChanged(int index);
    // The base page's refresh of its controls, with this page's title and without its icon.
    void onUpdateView() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void deviceDisconnected(TorvaneDevice::DeviceController* controller) override;
    void deviceConnected(TorvaneDevice::DeviceController* controller) override;
    // The base's instruments and the consumer spectrophotometer (its charts are the meter's, 10).
    int deviceTypeOf(TorvaneDevice::DeviceController* controller) override;
    void showConnectedDevice() override;
    void attachModel() override;
    void detachModel() override;
    void fillPaperList() override;

private:
    void setEasyLayout(bool easy);
    void fillPrinterList();
    void applyChartSize(int index);
    void restoreChartSize();
    void updateDeviceStatus() { showConnectedDevice(); }

    QPointer<WorkflowModel> m_workflowModel;   // cleared when the model goes away first
    QPointer<PatchSetModel> m_patchSetModel;   // cleared when the model goes away first
    QPointer<TestChartModel> m_testChartModel;   // cleared when the model goes away first
    int m_colorFlag = -1;
    QString m_printerName;
    int m_chartSizeIndex = 1;
    bool m_printersListed = false;
    bool m_easyAttached = false;
    bool m_pembrelListened = false;
};
