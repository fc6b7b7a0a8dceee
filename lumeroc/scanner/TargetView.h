#pragma once

#include "WorkflowTypes.h"

#include <QWidget>

#include <functional>

class ImageViewerScene;
class QFrame;
class QGraphicsScene;
class QGraphicsView;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSlider;
class QStackedWidget;
class QVBoxLayout;
class ScanTargetGraphicsView;
class TargetImage;

// The base of the three scanner image pages: the scan on the shared scene in a view of its own,
// zoomed by a slider, on a stack that shows a hint until a scan is loaded; the manual crop mode
// and the erasing of crop marks of the two pages that crop.
class TargetView : public QWidget
{
    Q_OBJECT

public:
    explicit TargetView(QWidget* parent = nullptr);

    virtual void setUpGraphicsView(QGraphicsScene* scene, QGraphicsView* view);
    virtual void fitView(QGraphicsScene* scene, QGraphicsView* view);

    ScanTargetGraphicsView* graphicsView() const { return m_view; }
    QStackedWidget* stackedWidget() const { return m_stack; }
    bool manualCropMode() const { return m_manualCropMode; }
    // Back to the fitted zoom, the slider at 0, the scan fitted as the page shows it.
    void resetZoom();

signals:
    void sgWorkflowStepSetGreen(eWorkflowStep step, bool setGreen);

public slots:
    // Fits the scan into the view the way the page shows it.
    virtual void onResizeImage() = 0;

protected:
    // The target image of the current scanner workflow (none without a workflow or a scan).
    static TargetImage* currentTargetImage();

    // The pieces the pages' forms share.
    static QPushButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                                   const QString& styleClass, const QString& helpKey);
    static QSlider* zoomSlider(QWidget* parent, const char* name);
    static QLabel* label(QWidget* parent, const char* name, const QString& text, const QString& styleClass = {});
    static QFrame* line(QWidget* parent, const char* name);
    // A part of the form under its object name and help key, following the mouse.
    static QWidget* formWidget(QWidget* parent, const char* name, const char* helpKey);

    // The stack of the scan (m_stack) with its page before a scan is loaded (m_loadImagePage) and
    // the page of the view (m_imagePage, m_view); the pages add their own parts to the layouts.
    struct ImagePageLayouts {
        QVBoxLayout* load;
        QVBoxLayout* image;
    };
    ImagePageLayouts buildImageStack(QWidget* parent);
    // The drop picture over the hint text, centred, on the page before a scan is loaded.
    QLabel* addLoadHint(QVBoxLayout* layout, const QString& text, bool acceptsDrops = false);
    // The three crop buttons under each page's object names (its slots and tests know them):
    // Auto Crop, Manual Crop, Erase Crop Marks.
    struct CropButtons
    {
        QPushButton* autoCrop;
        QPushButton* manualCrop;
        QPushButton* erase;
    };
    CropButtons addCropButtons(QWidget* tools, QHBoxLayout* row, const char* autoName, const char* manualName,
                               const char* eraseName);
    // A stretch, then the zoom label and the slider (m_zoomSlider).
    QLabel* addZoom(QWidget* parent, QHBoxLayout* row, const char* labelName, const QString& helpKey);
    // The view on the shared scene (m_scene), fitted again when it resizes and zoomed by the slider.
    void attachSharedScene();

    // Manual crop: the cross-hair cursor while it is on; a second click, a placed mark or the page
    // hidden ends it.
    void toggleManualCrop();
    void endManualCrop();
    // Hidden: a manual crop ends.
    void hideEvent(QHideEvent* event) override;
    // The marks off the scene and the crop points off the scan; the page's step not green.
    void eraseCropMarks(eWorkflowStep step);
    // The current scan cropped automatically anew under the wait cursor; the page then places the
    // marks found (placeMarks). Nothing without a scan.
    void cropAutomatically(const std::function<void()>& placeMarks);

    ImageViewerScene* m_scene = nullptr;
    QStackedWidget* m_stack = nullptr;
    QWidget* m_loadImagePage = nullptr;
    QWidget* m_imagePage = nullptr;
    ScanTargetGraphicsView* m_view = nullptr;
    QSlider* m_zoomSlider = nullptr;

private:
    bool m_manualCropMode = false;
};
