#pragma once

#include "TargetView.h"

// The crop page (step 55): the scan on the shared scene with its crop marks, placed by the
// automatic crop or by clicks, judged by the target's crop check; zoomed by its slider.
class ScannerTargetView : public TargetView
{
    Q_OBJECT

public:
    explicit ScannerTargetView(QWidget* parent = nullptr);

public slots:
    void on_manualCropButton_clicked();
    void on_autoCropButton_clicked();
    void on_eraseButton_clicked();
    void onCropPointAdded();
    void onAutoCropComplete();
    void onResizeImage() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAutoCropMarks();

    QMetaObject::Connection m_cropConnection;
    QMetaObject::Connection m_autoCropConnection;
};
