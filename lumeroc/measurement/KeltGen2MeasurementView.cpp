#include "KeltGen2MeasurementView.h"

#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DravikStyleSliderWidget.h"
#include "KeltDeviceController.h"
#include "MeasurementModel.h"
#include "TestChartInfo.h"
#include "WorkflowModel.h"

#include "KvShrinkWidget.h"
#include "PatchGridScene.h"

#include <QCheckBox>
#include <QPushButton>
#include <QLabel>
#include <QRadioButton>

namespace dc = DeviceConstants;

namespace {
// The printer quality check's control-wedge kind read on the scanning table without dual scans
// (the Japan Color proofing wedge laid out for the table).
constexpr int kDualScanlessWedge = 13;
} // namespace
using TorvaneDevice::DeviceController;
using TorvaneDevice::KeltDeviceController;

KeltGen2MeasurementView::KeltGen2MeasurementView(MeasurementModel* model, QWidget* parent)
    : KeltMeasurementView(model, parent)
{
    setObjectName(QStringLiteral("KeltGen2MeasurementView"));
    connect(m_ui.dualSpotMode, &QRadioButton::clicked, this,
            qOverload<bool>(&KeltGen2MeasurementView::on_dualSpotMode_clicked));
}

void KeltGen2MeasurementView::on_dualSpotMode_clicked(bool checked)
{
    if (checked)
        setMeasurementMode(4);
}

void KeltGen2MeasurementView::setMeasurementMode(int mode)
{
    if (!m_model)
        return;
    applyMeasurementMode(mode, mode == 3 || mode == 4);
}

QRadioButton* KeltGen2MeasurementView::modeButton(int mode) const
{
    return mode == 4 ? m_ui.dualSpotMode : KeltMeasurementView::modeButton(mode);
}

void KeltGen2MeasurementView::showEvent(QShowEvent* event)
{
    MeasurementViewBase::showEvent(event);
    if (!m_model)
        return;
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const bool dual = supportsDualScan();
    int mode = m_model->measurementMode();
    // Not modeButton: on showing, a mode the page does not name stands for dual scan, the second
    // generation's own first mode, where the model's stored mode falls back to single scan.
    auto shownButton = [this](int m) -> QRadioButton* {
        switch (m) {
        case 1: return m_ui.singleScan;
        case 3: return m_ui.spotMode;
        case 4: return m_ui.dualSpotMode;
        default: return m_ui.dualScan;
        }
    };
    // The mode row's label stands over whatever choice the row offers.
    m_ui.lblMeasurementMode->setVisible(type != WorkflowPrinterProfileEasy);
    if (type == WorkflowPrinterProfileEasy) {
        // Basic printer profiling offers no choice of mode: the table reads the chart in the mode
        // it was laid out and printed for (a mode changed here would no longer match the sheets).
        for (QWidget* w : {static_cast<QWidget*>(m_ui.spotMode), static_cast<QWidget*>(m_ui.singleScan),
                           static_cast<QWidget*>(m_ui.dualSpotMode), static_cast<QWidget*>(m_ui.dualScan)})
            w->hide();
    } else if (type == WorkflowPrinterProfileOBC) {
        mode = 4;
        m_ui.spotMode->hide();
        m_ui.singleScan->hide();
        m_ui.dualSpotMode->show();
        m_ui.dualScan->setVisible(dual);
    } else if (type == WorkflowPrinterQA && m_model->controlWedgeType() == kDualScanlessWedge) {
        // This wedge is not read in dual scans: a chart set to dual scan is read in single scans.
        if (mode == 2)
            mode = 1;
        m_ui.spotMode->show();
        m_ui.singleScan->show();
        m_ui.dualSpotMode->show();
        m_ui.dualScan->hide();
    } else if (type == WorkflowPrinterProfileLinearization) {
        mode = 1;
        m_ui.spotMode->show();
        m_ui.singleScan->show();
        m_ui.dualSpotMode->setVisible(dual);
        m_ui.dualScan->setVisible(dual);
    } else {
        m_ui.spotMode->show();
        m_ui.singleScan->show();
        m_ui.dualSpotMode->show();
        m_ui.dualScan->setVisible(dual);
    }
    shownButton(mode)->setChecked(true);
    m_ui.lblBarcode->hide();
    m_ui.barcodeCheckBox->hide();
    setMeasurementMode(mode);
}

void KeltGen2MeasurementView::applyScanningMode(DeviceController* controller)
{
    if (m_ui.dualSpotMode->isChecked()) {
        controller->setMode(dc::kKvDeviceModeSpotReflectanceDual);
    } else if (m_ui.dualScan->isChecked()) {
        controller->setMode(dc::kKvDeviceModeScanningReflectanceDual);
        controller->setRecognitionAttribute(dc::kKvDeviceSpectrelRecognitionPosition);
    } else {
        controller->setMode(dc::kKvDeviceModeScanningReflectance);
        controller->setRecognitionAttribute(dc::kKvDeviceSpectrelRecognitionBasic);
    }
}

void KeltGen2MeasurementView::deviceControllerDidChangeState(DeviceController* controller, int state)
{
    if (state == 100) {
        controller->setMode(dc::kKvDeviceModeSpotReflectance);
        controller->updateState();
        m_scene->setClickSelects(false);
        return;
    }
    KeltMeasurementView::deviceControllerDidChangeState(controller, state);
}
