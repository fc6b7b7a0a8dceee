/*
 * Runs the page on which a scanned target is cropped, and reports through sgWorkflowStepSetGreen
 * whether the crop holds. Showing the page either restores the crop points stored in the target
 * image or starts an automatic crop; both lead to placeAutoCropMarks, which draws the marks and
 * has the image judge them. Marks set by hand go the other way, from scene to image, in
 * onCropPointAdded. The scene is shared, so this page listens to it only between its show and hide
 * events.
 */
#include "ScannerTargetView.h"

#include "FormWidgets.h"
#include "ImageViewerScene.h"
#include "OverrideCursor.h"
#include "ScannerProfileWorkflow.h"
#include "TargetImage.h"
#include "WorkFlow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

ScannerTargetView::ScannerTargetView(QWidget* parent)
    : TargetView(parent)
{
    setObjectName(QStringLiteral("ScannerTargetForm"));
    setStyleSheet(QStringLiteral("setuppage"));
    setMouseTracking(true);
    resize(838, 537);
    auto* root = new QVBoxLayout(this);
    root->setSpacing(6);
    root->setContentsMargins(10, 10, 10, 10);

    auto* titleBar = formWidget(this, "titlelayout", "cropscannertarget");
    auto* titleLayout = new QHBoxLayout(titleBar);
    titleLayout->setSpacing(6);
    auto* icon = label(titleBar, "label", QString());
    icon->setPixmap(QPixmap(QStringLiteral(":/Scanner/Scanner-Target-75x75.png")).scaled(25, 25, Qt::KeepAspectRatio,
                                                                                          Qt::SmoothTransformation));
    titleLayout->addWidget(icon);
    auto* heading = label(titleBar, "_titleLabel", tr("Crop scanned target"), QStringLiteral("headline"));
    heading->setMinimumHeight(26);
    heading->setMaximumHeight(52);
    titleLayout->addWidget(heading, 1);
    root->addWidget(titleBar);

    const ImagePageLayouts pages = buildImageStack(this);
    m_loadImagePage->setWhatsThis(QStringLiteral("targetnotloaded"));
    addLoadHint(pages.load, tr("Target not loaded"));
    pages.load->addStretch(1);
    m_imagePage->setWhatsThis(QStringLiteral("cropscannedimage"));
    // The stack has the only stretch factor in this column, so spare height goes to the image and
    // not to the title bar or the tool row.
    root->addWidget(m_stack, 1);

    auto* tools = formWidget(this, "ScannerTargetWidget", "editscannedtarget");
    auto* toolRow = formwidgets::tightBox<QHBoxLayout>(tools, nullptr);
    const CropButtons crop = addCropButtons(tools, toolRow, "autoCropButton", "manualCropButton", "eraseButton");
    connect(crop.autoCrop, &QPushButton::clicked, this, &ScannerTargetView::on_autoCropButton_clicked);
    connect(crop.manualCrop, &QPushButton::clicked, this, &ScannerTargetView::on_manualCropButton_clicked);
    connect(crop.erase, &QPushButton::clicked, this, &ScannerTargetView::on_eraseButton_clicked);
    addZoom(tools, toolRow, "zoomLabel", QStringLiteral("zoombutton"));
    root->addWidget(tools);

    attachSharedScene();
}

void ScannerTargetView::showEvent(QShowEvent* event)
{
    TargetView::showEvent(event);
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    // With an empty scene or no target image there is nothing to crop: the hint page is shown and
    // no signals are connected.
    if (m_scene->items().isEmpty() || !image) {
        m_stack->setCurrentWidget(m_loadImagePage);
        return;
    }
    // The marks placed while this page is shown are judged here.
    if (!m_cropConnection)
        m_cropConnection = connect(m_scene, &ImageViewerScene::sgCropPointAdded, this, &ScannerTargetView::onCropPointAdded);
    // The workflow may hold a different target image than at the last show, so this connection is
    // renewed each time, while the one to the scene is kept if it exists.
    disconnect(m_autoCropConnection);
    m_autoCropConnection =
        connect(image, &TargetImage::sgAutoCropComplete, this, &ScannerTargetView::onAutoCropComplete);
    m_stack->setCurrentWidget(m_imagePage);
    m_scene->setViewMode(2);
    // False replaces the view's matrix with the workflow's instead of multiplying it in, so
    // repeated shows do not add up.
    m_view->setTransform(workflow->viewTransform(), false);
    resetZoom();
    if (image->hasCropPoints())
        placeAutoCropMarks();
    else
        on_autoCropButton_clicked();
}

void ScannerTargetView::hideEvent(QHideEvent* event)
{
    // The exchange leaves an empty handle in the member, which showEvent tests before it connects
    // again. A stale handle there could leave the page deaf to new marks.
    disconnect(std::exchange(m_cropConnection, QMetaObject::Connection()));
    disconnect(std::exchange(m_autoCropConnection, QMetaObject::Connection()));
    TargetView::hideEvent(event);
}

void ScannerTargetView::resizeEvent(QResizeEvent* event)
{
    TargetView::resizeEvent(event);
    resetZoom();
}

void ScannerTargetView::onResizeImage()
{
    // With no image rectangle to fit, the general fit is used; otherwise the whole image is fitted
    // without distortion.
    if (m_scene->imageRect().isEmpty())
        fitView(m_scene, m_view);
    else
        m_view->fitInView(QRectF(m_scene->imageRect()), Qt::KeepAspectRatio);
}

// Draws the image's stored crop points as marks and reports their check. It also serves as the
// callback of the automatic crop, so having no points here is taken as a failed detection and the
// user is asked to mark by hand.
void ScannerTargetView::placeAutoCropMarks()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image)
        return;
    if (image->hasCropPoints()) {
        const QList<QPoint> points = image->cropPoints();
        // Old marks go first, or the restored ones would be added to them.
        m_scene->clearCropMarks();
        for (const QPoint& point : points)
            m_scene->addCropMark(QPointF(point), false);
        // The check gets the scene as well, so it runs once the marks are in place.
        emit sgWorkflowStepSetGreen(StepScannerTarget, image->checkCropPoints(m_scene));
    } else {
        workflow->showWarning(tr("Failed to automatically detect and mark the crop marks, Please mark each crop mark "
                                 "manually by moving the mouse cross-hair over it and clicking the mouse button."));
    }
}

void ScannerTargetView::on_autoCropButton_clicked()
{
    cropAutomatically([this] { placeAutoCropMarks(); });
}

void ScannerTargetView::onAutoCropComplete()
{
    // The target image's own report that an automatic crop ended (its marks are placed by the
    // caller of the crop).
    m_scene->update();
}

void ScannerTargetView::on_manualCropButton_clicked()
{
    // Without a target image the manual mode is not toggled, as there would be nothing to store
    // the points in.
    if (!currentTargetImage())
        return;
    toggleManualCrop();
}

void ScannerTargetView::on_eraseButton_clicked()
{
    eraseCropMarks(StepScannerTarget);
}

// Judges the marks after one was placed by hand. While cropMarkPositions answers false, ok stays
// false: the step is reported as not green and the marks set so far remain.
void ScannerTargetView::onCropPointAdded()
{
    endManualCrop();
    TargetImage* image = currentTargetImage();
    if (!image)
        return;
    OverrideCursor cursor(Qt::WaitCursor);
    QList<QPoint> points;
    bool ok = false;
    if (m_scene->cropMarkPositions(points)) {
        // The points are stored before the check because the image judges its own stored points.
        // If it refuses them, the marks are cleared and the user starts again.
        image->setCropPoints(points);
        ok = image->checkCropPoints(m_scene);
        if (!ok)
            m_scene->clearCropMarks();
    }
    emit sgWorkflowStepSetGreen(StepScannerTarget, ok);
}
