#pragma once

#include "MeasurementViewBase.h"
#include "TabroDeviceControllerListener.h"

#include <QFileInfo>
#include <QString>

#include <memory>


namespace TorvaneDevice {
class TabroDeviceController;
struct TabroChartInfo;
}

// The chart page of the automatic chart reader: the user inserts a sheet, the reader pulls it in,
// prescans it (the chart may be known by the barcode printed on it and loaded from the test-chart
// folder), and reads it two rows at a time, in single scan (M2) or dual scan (M0, M1, M2). Every
// delivery is checked whole and stored by its readings' row, column and illumination; a sheet that
// fails, is cancelled or whose reader is unplugged keeps what was stored. Callbacks reach the page
// on the GUI thread through a queued listener.
class TabroMeasurementView : public MeasurementViewBase, public TorvaneDevice::TabroDeviceControllerListener
{
    Q_OBJECT

public:
    explicit TabroMeasurementView(MeasurementModel* model, QWidget* parent = nullptr);
    ~TabroMeasurementView() override;

    // The listener callbacks (on the GUI thread). Each listener restates the callbacks it
    // handles; what each does is its own:
    // here the reader's sheet: prescan, two rows a delivery, the chart's end.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& readings) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidReadChart(TorvaneDevice::DeviceController* controller) override;

    bool cancelRequested() const { return m_cancelRequested; }
    bool ignoresReadings() const { return m_ignoreReadings; }
    int barcodePage() const { return m_barcodePage; }
    QString barcodeChartName() const { return m_barcodeChartName; }
    // The layout and options sent to the reader before a sheet (state 302).
    TorvaneDevice::TabroChartInfo chartAttributes();
    // The barcode's page (the decimal number before the first blank, 0 when it is none) and chart
    // name (the text after it; the whole text without a blank).
    static void splitBarcode(const QString& text, int& page, QString& name);
    QString decodeError(int code) override;

    static TorvaneDevice::TabroDeviceController* sharedController();

public slots:
    void onUpdateView() override;
    bool tryToLoadChart();

protected slots:
    void on_barcodeCheckBox_toggled(bool on) override;
    void on_measureButton_clicked() override;
    void on_cancelButton_clicked() override;
    void on_spotMode_clicked() override;
    void on_dualSpotMode_clicked() override;
    void on_dualScan_clicked() override;
    void on_singleScan_clicked() override;
    void onMeasureButtonFromInstructions();

protected:
    void showEvent(QShowEvent* event) override;
    bool supportsDualScan() override { return true; }

private:
    void setupMeasurementControls();
    void setMeasurementMode(int mode);
    void setMeasuring(bool on);
    void showDeviceDisconnected();
    void showDeviceReady(TorvaneDevice::DeviceController* controller);
    void measureNextRows(TorvaneDevice::DeviceController* controller);
    void resetAfterCancel(TorvaneDevice::DeviceController* controller);
    void finishPage(TorvaneDevice::DeviceController* controller);
    void showError(const QString& text);
    void cancelSheet(TorvaneDevice::TabroDeviceController* controller);
    bool loadChartFile(const QFileInfo& file, const QString& shownName);
    // True when the delivery held an M1 or M2 reading in dual scan (it does not move the reading
    // position); false with `refused` set when the delivery was refused whole (nothing stored).
    bool processMeasurementsReceived(const std::vector<TorvaneDevice::Measurement>& readings, QString& refused);
    void logChartAttributes(const TorvaneDevice::TabroChartInfo& info);
    void setDoubleClickSelection(bool on);

    bool m_cancelRequested = false;
    bool m_ignoreReadings = false;
    // The shown page's readings before the sheet in the feed stored its first rows (rememberPage).
    bool m_pageRemembered = false;
    bool m_keepMessage = false;
    // This page told the reader to cancel: its answer to the running scan is no failure.
    bool m_cancelIssued = false;
    bool m_deviceReady = false;
    TorvaneDevice::TabroDeviceController* m_barcodeController = nullptr;
    int m_barcodePage = 0;
    QString m_barcodeChartName;
};
