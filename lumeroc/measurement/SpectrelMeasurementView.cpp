/*
 * Runs a chart page with a single scan and a spot mode, and offers low-resolution scanning outside
 * spot mode. A mode choice goes through handleDeviceMeasurementMode to the base; readings go from
 * deviceControllerDidReceiveMeasurement into processMeasurements, and only an accepted reading
 * leads to the beep and afterStoredReading. The recognition mode and the low-resolution controls
 * depend on the attached controller, so both are set again when the page is shown and when a
 * device comes online.
 */
#include "SpectrelMeasurementView.h"

#include "DeviceConstants.h"
#include "MeasuredColor.h"
#include "MeasurementModel.h"
#include "PatchGridScene.h"
#include "SpectrelDeviceController.h"
#include "SpectrelDeviceStatusControl.h"
#include "TestChartInfo.h"
#include "Utilities.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

namespace dc = DeviceConstants;
using TorvaneDevice::DeviceController;
using TorvaneDevice::SpectrelDeviceController;

SpectrelMeasurementView::SpectrelMeasurementView(MeasurementModel* model, QWidget* parent)
    : SpectrelBaseMeasurementView(new SpectrelDeviceStatusControl, model, parent)
{
    setObjectName(QStringLiteral("spectrelMeasurementView"));
}

SpectrelMeasurementView::~SpectrelMeasurementView() = default;

std::string SpectrelMeasurementView::desiredMode()
{
    return m_model->measurementMode() == 3 ? dc::kKvDeviceModeSpotReflectance : dc::kKvDeviceModeScanningReflectance;
}

void SpectrelMeasurementView::setupWidgets()
{
    SpectrelBaseMeasurementView::setupWidgets();
    m_ui.dualScan->hide();
    m_ui.dualSpotMode->hide();
    m_ui.lblLowResolutionTestChart->show();
    m_ui.lowResolutionTestChartCheckBox->show();
    m_ui.spotMode->setText(tr("Spot (M0)"));
}

// Does nothing unless a second-generation instrument is already in the single-scan mode, so it can
// be called early and is repeated at the points where that mode may have been reached.
void SpectrelMeasurementView::applyRecognitionMode(SpectrelDeviceController* controller)
{
    if (controller && controller->isSecondGeneration() && controller->mode() == dc::kKvDeviceModeScanningReflectance)
        controller->useBasicRecognition();
}

void SpectrelMeasurementView::updateLowResolutionControls(SpectrelDeviceController* controller)
{
    const bool available = controller && controller->hasLowResolution();
    m_ui.lblLowResolutionTestChart->setEnabled(available);
    m_ui.lowResolutionTestChartCheckBox->setEnabled(available);
    // Without the blocker, copying the instrument's setting into the check box would emit the same
    // signals as a change made by the user.
    const QSignalBlocker quiet(m_ui.lowResolutionTestChartCheckBox);
    // The test of available comes first, so a null controller is not dereferenced and leaves the
    // box unchecked.
    m_ui.lowResolutionTestChartCheckBox->setChecked(available && controller->isLowResolution());
}

void SpectrelMeasurementView::updateDeviceStatus(SpectrelDeviceController* controller)
{
    if (m_statusPanel)
        m_statusPanel->deviceConnected(controller);
    // A UV-cut filter turns both labels to M2; no controller gives M0.
    const bool m2 = controller && controller->hasUVCutFilter();
    m_ui.spotMode->setText(m2 ? tr("Spot (M2)") : tr("Spot (M0)"));
    m_ui.singleScan->setText(m2 ? tr("Single scan (M2)") : tr("Single scan (M0)"));
}

void SpectrelMeasurementView::showEvent(QShowEvent* event)
{
    // This page has no button for the dual scan, so a 2 kept in the model becomes 1 before the
    // base sets the page up.
    if (m_model->measurementMode() == 2)
        m_model->setMeasurementMode(1);
    SpectrelBaseMeasurementView::showEvent(event);
    SpectrelDeviceController* controller = sharedController();
    if (!controller)
        return;
    applyRecognitionMode(controller);
    updateLowResolutionControls(controller);
    refreshSelectionFrame(controller);
}

void SpectrelMeasurementView::deviceBecameOnline(DeviceController* controller)
{
    SpectrelBaseMeasurementView::deviceBecameOnline(controller);
    m_ui.dualScan->hide();
    if (auto* spectrel = dynamic_cast<SpectrelDeviceController*>(controller)) {
        applyRecognitionMode(spectrel);
        updateLowResolutionControls(spectrel);
    }
}

void SpectrelMeasurementView::handleDeviceMeasurementMode(int mode)
{
    m_ui.lblLowResolutionTestChart->setVisible(mode != 3);
    m_ui.lowResolutionTestChartCheckBox->setVisible(mode != 3);
    SpectrelBaseMeasurementView::handleDeviceMeasurementMode(mode);
}

void SpectrelMeasurementView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    auto* spectrel = dynamic_cast<SpectrelDeviceController*>(controller);
    if (!spectrel)
        return;
    // States 0 and 1 go on even for an instrument that the page does not accept, so its disconnect
    // still reaches the base; other states need acceptance.
    if (state != 0 && state != 1 && !acceptsDevice(controller))
        return;
    SpectrelBaseMeasurementView::deviceControllerDidChangeState(controller, state);
    if (state == 200)
        applyRecognitionMode(spectrel);
}

void SpectrelMeasurementView::deviceControllerDidReceiveMeasurement(
    DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    if (!controller || !acceptsDevice(controller))
        return;
    const std::vector<TorvaneDevice::Measurement> readings = measurements;
    // The order matters: when readings may not be stored now, they are not processed at all.
    if (!readingsMayBeStored() || !processMeasurements(controller, readings))
        return;
    Utilities::beep(1);
    afterStoredReading(controller, false);
}

bool SpectrelMeasurementView::processMeasurementsReceivedPerRow(const std::vector<TorvaneDevice::Measurement>& readings)
{
    const int row = rowIndexOnPage();
    const int rowNumber = currentRowNumber();
    if (!checkRowPatchCount(readings)) {
        setIndicatorLed(2);
        return false;
    }
    QVector<KvCT::MeasuredColor> converted;
    if (!convertMeasurements(readings, converted)) {
        setIndicatorLed(2);
        return false;
    }
    QList<QColor> reference, measured;
    if (!getReferenceAndMeasuredQColors(converted, row, reference, measured)) {
        setIndicatorLed(2);
        return false;
    }
    int order = MeasureOrder_Invalid;
    bool stored = false;
    // One pass both checks and stores here, hence the fixed true. A false result ends the row at
    // once, while a true one may still carry an invalid order, for which the row is asked for
    // again.
    if (!tryStoreStrip(converted, reference, measured, true, rowNumber, order, stored))
        return false;
    if (order == MeasureOrder_Invalid) {
        askForRowAgain(rowNumber);
        setIndicatorLed(3);
        return false;
    }
    // A strip with a valid order may still not have been stored; it then shows light 2 instead of
    // 1 and counts as refused.
    setIndicatorLed(stored ? 1 : 2);
    return stored;
}

void SpectrelMeasurementView::deviceControllerDidBeginCalibration(DeviceController* controller)
{
    SpectrelBaseMeasurementView::deviceControllerDidBeginCalibration(controller);
    // A controller of another class becomes null in the cast, which disables the low-resolution
    // controls and clears the check.
    updateLowResolutionControls(dynamic_cast<SpectrelDeviceController*>(controller));
}

void SpectrelMeasurementView::deviceControllerDidCalibrate(DeviceController* controller, bool fromButton, int errorCode)
{
    SpectrelBaseMeasurementView::deviceControllerDidCalibrate(controller, fromButton, errorCode);
    updateLowResolutionControls(dynamic_cast<SpectrelDeviceController*>(controller));
}

void SpectrelMeasurementView::deviceControllerDidFail(DeviceController* controller, int errorCode)
{
    SpectrelBaseMeasurementView::deviceControllerDidFail(controller, errorCode);
    updateLowResolutionControls(dynamic_cast<SpectrelDeviceController*>(controller));
}
