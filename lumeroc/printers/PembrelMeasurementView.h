#pragma once

#include "MeasurementViewBase.h"
#include "PatchList.h"
#include "PembrelDeviceControllerListener.h"

#include <string>
#include <vector>

class PembrelCalibration;
class PembrelInstructions;
class PembrelPatchesWidget;

namespace TorvaneDevice {
class PembrelDeviceController;
}

// The Measurement step's page for the consumer spectrophotometer: the chart is read one patch at a
// time, the instrument's head on the patch and its button pressed. The page follows the dial (the
// white tile calibrates, the substrate position measures), frames the patch to read next (a click
// on another patch reads that one instead), stores each reading into its patch and finishes the
// chart once every patch holds one. Callbacks reach the page on the GUI thread.
class PembrelMeasurementView : public MeasurementViewBase, public TorvaneDevice::PembrelDeviceControllerListener
{
    Q_OBJECT

public:
    explicit PembrelMeasurementView(MeasurementModel* model, QWidget* parent = nullptr);
    ~PembrelMeasurementView() override;

    // The listener callbacks (on the GUI thread). Each listener restates the callbacks it
    // handles; what each does is its own:
    // here the consumer instrument's dial and one patch at a time, not the hand-held strips.
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller, int status) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidChangeAttributes(TorvaneDevice::DeviceController* controller,
                                             const std::map<std::string, std::string>& changes) override;
    void deviceControllerDidChangeDevice(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

    // The chart index of the patch the next reading goes to; -1 when every patch holds a reading.
    int nextPatchIndex() const;
    // Reading order of the chart's patches: page, then row, then column.
    static QList<int> readingOrder(const PatchList_t& patches);
    PembrelCalibration* calibrationPanel() const { return m_calibration; }
    PembrelInstructions* instructionsPanel() const { return m_instructions; }
    // The chart's patches as the instrument's charts lay them out (a column per chart column),
    // under the instructions; null before the page was first shown with a chart.
    PembrelPatchesWidget* patchesWidget() const { return m_patches; }

    static TorvaneDevice::PembrelDeviceController* sharedController();

protected slots:
    void on_calibrateButton_clicked() override;
    void on_measureButton_clicked() override;
    void onColorPatchSelected(int row, int column);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QString decodeError(int code) override;

private:
    // The pages, panels and texts for the instrument's state and dial.
    void refreshForDevice(TorvaneDevice::DeviceController* controller);
    // Frames the next patch and tells where it is.
    void promptNextPatch();
    void finishChart(TorvaneDevice::DeviceController* controller);
    // The patches widget on the chart's target colours, down each chart column.
    void refreshPatchesWidget();

    PembrelInstructions* m_instructions;
    PembrelCalibration* m_calibration;
    PembrelPatchesWidget* m_patches = nullptr;
    int m_chosenPatch = -1;   // chart index picked by a click, -1 none
    bool m_clicked = false;   // a press on the chart view came before the scene's announcement
};
