#pragma once

#include "MeasurementOrder.h"
#include "MeasurementViewBase.h"
#include "SpectrelDeviceControllerListener.h"

#include <QColor>
#include <QList>
#include <QVector>

#include <memory>
#include <string>
#include <vector>

class SpectrelCalibration;

namespace KvCT {
class MeasuredColor;
}
namespace TorvaneDevice {
class SpectrelDeviceController;
}

// The common base of the hand-held spectrophotometer's chart pages (first and second generation):
// follows the instrument's state, switches the form's pages, maps the reading modes to instrument
// modes, keeps the reading position on the patch grid, checks, converts and stores strip and spot
// readings, and handles calibration, errors, beeps and the indicator light. Callbacks reach the
// page on the GUI thread through a queued listener.
class SpectrelBaseMeasurementView : public MeasurementViewBase, public TorvaneDevice::SpectrelDeviceControllerListener
{
    Q_OBJECT

public:
    SpectrelBaseMeasurementView(DeviceStatusControlBase* statusPanel, MeasurementModel* model, QWidget* parent);
    ~SpectrelBaseMeasurementView() override;

    // The listener callbacks (on the GUI thread). Each listener restates the callbacks it
    // handles; what each does is its own:
    // here the hand-held chart pages' shared handling, which each generation's page adds to.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller, int status) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

    static QString columnName(int column);
    // The page's text once every patch of the chart is read.
    static QString completedText();
    int currentRowNumber() const;

protected slots:
    void on_lowResolutionTestChartCheckBox_toggled(bool on) override;
    void on_calibrateButton_clicked() override;
    void on_spotMode_clicked() override;
    void on_dualScan_clicked() override;
    void on_singleScan_clicked() override;
    virtual void onColorPatchSelected(int row, int column);
    virtual void onCalibrateDevice();
    virtual void onFocusChanged(QWidget* old, QWidget* now);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    QString decodeError(int code) override;

    virtual void setupWidgets();
    virtual void deviceBecameOffline();
    virtual void deviceBecameOnline(TorvaneDevice::DeviceController* controller);
    void checkMeasurementModeButton(int mode);
    virtual void handleDeviceMeasurementMode(int mode);
    virtual std::string desiredMode();
    static bool isSpotMode(const std::string& mode);
    static bool isScanMode(const std::string& mode);
    void requestDesiredMode();
    bool handleHardwareError(int code, TorvaneDevice::DeviceController* controller);
    // Stores one reading into the patch at (page, row, column) (page from 1, row and column from 0);
    // false, with nothing changed, when no patch has that place or the patch refuses it.
    bool updatePatchWithMeasurement(const KvCT::MeasuredColor& colour, int page, int row, int column);
    // Stores a whole row: every (column, reading) pair or none of them.
    bool storeRow(const QList<QPair<int, const KvCT::MeasuredColor*>>& cells, int page, int row);
    bool processMeasurements(TorvaneDevice::DeviceController* controller,
                             const std::vector<TorvaneDevice::Measurement>& readings);
    // Readings of another standard are never mixed into the chart: it is cleared first, when the
    // user agrees. False, with no measurement in progress any more, when nothing may be stored.
    bool readingsMayBeStored();
    virtual bool processMeasurementsReceivedPerRow(const std::vector<TorvaneDevice::Measurement>& readings) = 0;
    bool processMeasurementReceivedPerSpot(const std::vector<TorvaneDevice::Measurement>& readings);
    bool checkRowPatchCount(const std::vector<TorvaneDevice::Measurement>& readings);
    virtual bool convertMeasurements(const std::vector<TorvaneDevice::Measurement>& readings,
                                     QVector<KvCT::MeasuredColor>& out);
    bool getReferenceAndMeasuredQColors(const QVector<KvCT::MeasuredColor>& colours, int row,
                                        QList<QColor>& reference, QList<QColor>& measured);
    // Frames the first row (spot: patch) of the current page that has no reading yet.
    void frameFirstUnreadPlace(bool spot);
    // The sRGB of the targets of `count` patches of a row of the current page, from its first
    // patch; false when a patch or its target is missing.
    bool rowReferenceColors(int row, int count, QList<QColor>& out) const;
    // True when the strip, in its best order, matches another row of the page more closely than
    // the framed one in `order`.
    bool fitsAnotherRowBetter(int row, const QList<QColor>& reference, const QList<QColor>& measured,
                              MeasureOrder order);
    // The order check of a strip's colours and the store by that order (both pages).
    bool storeStripByOrder(const QVector<KvCT::MeasuredColor>& converted, const QList<QColor>& reference,
                           const QList<QColor>& measured, bool storeIt, int& order);
    // storeStripByOrder, `stored` its answer; a strip it refuses asks for row `rowNumber` again (the
    // message, three beeps, the red light) and answers false.
    bool tryStoreStrip(const QVector<KvCT::MeasuredColor>& converted, const QList<QColor>& reference,
                       const QList<QColor>& measured, bool storeIt, int rowNumber, int& order, bool& stored);
    // A strip whose colours fit no order: the message and three beeps that ask for row `rowNumber`.
    void askForRowAgain(int rowNumber);
    void refreshSelectionFrame(TorvaneDevice::DeviceController* controller);
    bool acceptsDevice(TorvaneDevice::DeviceController* controller);
    void setIndicatorLed(int code);
    virtual QColor placeholderReferenceColor() = 0;
    virtual void updateDeviceStatus(TorvaneDevice::SpectrelDeviceController* controller) = 0;
    bool hasTargetColors() const;
    virtual void beepAfterDelay(int milliseconds);
    // After a stored reading: the next row or spot, the next page, or the finished chart.
    void afterStoredReading(TorvaneDevice::DeviceController* controller, bool secondGeneration);
    void completeChart(TorvaneDevice::DeviceController* controller, bool obcNotice);
    void applyEasySpotRule();

    static TorvaneDevice::SpectrelDeviceController* sharedController();
    int rowIndexOnPage() const;

    bool m_connected = false;
    bool m_calibrating = false;
    bool m_focusWatch = false;
    bool m_hardwareErrorShown = false;
};
