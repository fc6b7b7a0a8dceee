#pragma once

#include "TargetView.h"

class ImageViewerScene;
class QStackedWidget;
class ScanTargetGraphicsView;

// The crop page (step 55): the scan on the shared scene with its crop marks, placed by the
// automatic crop or by clicks, judged by the target's crop check; zoomed by its slider.
class ScannerTargetView : public TargetView
{
    Q_OBJECT

public:
    explicit ScannerTargetView(QWidget* parent = nullptr);

    ScanTargetGraphicsView* graphicsView() const { return m_view; }
    QStackedWidget* stackedWidget() const { return m_stack; }

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);

public slots:
    void on_manualCropButton_clicked();
    void on_autoCropButton_clicked();
    void on_eraseButton_clicked();
    void onCropPointAdded();
    void onAutoCropComplete();
    void onResizeImage();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeAutoCropMarks();
    void endManualCrop();
    void resetZoom();

    ImageViewerScene* m_scene = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loadImagePage = nullptr;
    QWidget* m_imagePage = nullptr;
    ScanTargetGraphicsView* m_view = nullptr;
    class QSlider* m_zoomSlider = nullptr;
    bool m_manualCropMode = false;
    QMetaObject::Connection m_cropConnection;
    QMetaObject::Connection m_autoCropConnection;
};
