#pragma once

#include "KeltMeasurementView.h"

// The scanning table's chart page for the second-generation instrument: the first generation's
// page with dual scan and dual spot (M0, M1, M2 in one reading), the mode rules of the OBC, the
// linearization and the QA workflows, and the instrument's recognition set with the scanning mode.
class KeltGen2MeasurementView : public KeltMeasurementView
{
    Q_OBJECT

public:
    explicit KeltGen2MeasurementView(MeasurementModel* model, QWidget* parent = nullptr);

    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;

protected slots:
    virtual void on_dualSpotMode_clicked(bool checked);

protected:
    using KeltMeasurementView::on_dualSpotMode_clicked;
    void showEvent(QShowEvent* event) override;
    bool supportsDualScan() override { return true; }
    QRadioButton* modeButton(int mode) const override;
    void setMeasurementMode(int mode) override;
    void applyScanningMode(TorvaneDevice::DeviceController* controller) override;
};
