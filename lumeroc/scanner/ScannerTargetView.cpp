#include "ScannerTargetView.h"

#include "ImageViewerScene.h"
#include "OverrideCursor.h"
#include "ScannerProfileWorkflow.h"
#include "TargetImage.h"
#include "WorkFlow.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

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

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName(QStringLiteral("titlelayout"));
    titleBar->setWhatsThis(QStringLiteral("cropscannertarget"));
    titleBar->setMouseTracking(true);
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

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(QStringLiteral("miniframe"));
    m_stack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    m_stack->setMinimumSize(320, 240);
    m_loadImagePage = new QWidget(m_stack);
    m_loadImagePage->setObjectName(QStringLiteral("loadImagePage"));
    m_loadImagePage->setWhatsThis(QStringLiteral("targetnotloaded"));
    auto* loadLayout = new QVBoxLayout(m_loadImagePage);
    loadLayout->addStretch(1);
    auto* hintPicture = label(m_loadImagePage, "label_8", QString());
    hintPicture->setPixmap(QPixmap(QStringLiteral(":/DropImageHint_144x39.png")));
    hintPicture->setAlignment(Qt::AlignCenter);
    loadLayout->addWidget(hintPicture);
    auto* hint = label(m_loadImagePage, "imgDropHintLbl", tr("Target not loaded"));
    hint->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    loadLayout->addWidget(hint);
    loadLayout->addStretch(1);
    m_stack->addWidget(m_loadImagePage);
    m_imagePage = new QWidget(m_stack);
    m_imagePage->setObjectName(QStringLiteral("imagePage"));
    m_imagePage->setWhatsThis(QStringLiteral("cropscannedimage"));
    auto* imageLayout = new QVBoxLayout(m_imagePage);
    m_view = new ScanTargetGraphicsView(m_imagePage);
    m_view->setObjectName(QStringLiteral("imgGraphicsView"));
    imageLayout->addWidget(m_view);
    m_stack->addWidget(m_imagePage);
    root->addWidget(m_stack, 1);

    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("ScannerTargetWidget"));
    tools->setWhatsThis(QStringLiteral("editscannedtarget"));
    tools->setMouseTracking(true);
    auto* toolRow = new QHBoxLayout(tools);
    toolRow->setContentsMargins(0, 0, 0, 0);
    toolRow->setSpacing(0);
    toolRow->addWidget(toolButton(tools, "autoCropButton", tr("Auto Crop"), tr("Auto Crop"),
                                  QStringLiteral("minibutton"), QStringLiteral("autocrop")));
    toolRow->addWidget(toolButton(tools, "manualCropButton", tr("Manual Crop"), tr("Manual Crop"),
                                  QStringLiteral("minibutton"), QStringLiteral("manualcrop")));
    toolRow->addWidget(toolButton(tools, "eraseButton", tr("Erase Crop Marks"), tr("Erase Crop Mark"),
                                  QStringLiteral("minibutton"), QStringLiteral("erasecrop")));
    toolRow->addStretch(1);
    auto* zoomLabel = label(tools, "zoomLabel", tr("Zoom"));
    zoomLabel->setToolTip(tr("Zoom"));
    zoomLabel->setWhatsThis(QStringLiteral("zoombutton"));
    toolRow->addWidget(zoomLabel);
    m_zoomSlider = zoomSlider(tools, "zoomSlider");
    toolRow->addWidget(m_zoomSlider);
    root->addWidget(tools);

    QMetaObject::connectSlotsByName(this);
    m_stack->setCurrentWidget(m_loadImagePage);
    m_scene = ImageViewerScene::sharedScene();
    setUpGraphicsView(m_scene, m_view);
    connect(m_view, &ScanTargetGraphicsView::sgResizeImage, this, &ScannerTargetView::onResizeImage);
    connect(m_zoomSlider, &QSlider::valueChanged, m_view, &ScanTargetGraphicsView::onSliderValueChanged);
}

void ScannerTargetView::showEvent(QShowEvent* event)
{
    TargetView::showEvent(event);
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (m_scene->items().isEmpty() || !image) {
        m_stack->setCurrentWidget(m_loadImagePage);
        return;
    }
    // The marks placed while this page is shown are judged here.
    if (!m_cropConnection)
        m_cropConnection = connect(m_scene, &ImageViewerScene::sgCropPointAdded, this, &ScannerTargetView::onCropPointAdded);
    disconnect(m_autoCropConnection);
    m_autoCropConnection =
        connect(image, &TargetImage::sgAutoCropComplete, this, &ScannerTargetView::onAutoCropComplete);
    m_stack->setCurrentWidget(m_imagePage);
    m_scene->setViewMode(2);
    m_view->setTransform(workflow->viewTransform(), false);
    resetZoom();
    if (image->hasCropPoints())
        placeAutoCropMarks();
    else
        on_autoCropButton_clicked();
}

void ScannerTargetView::hideEvent(QHideEvent* event)
{
    disconnect(m_cropConnection);
    m_cropConnection = QMetaObject::Connection();
    disconnect(m_autoCropConnection);
    m_autoCropConnection = QMetaObject::Connection();
    endManualCrop();
    TargetView::hideEvent(event);
}

void ScannerTargetView::resizeEvent(QResizeEvent* event)
{
    TargetView::resizeEvent(event);
    resetZoom();
}

void ScannerTargetView::resetZoom()
{
    m_view->setZoomStep(0);
    const bool blocked = m_zoomSlider->blockSignals(true);
    m_zoomSlider->setValue(0);
    m_zoomSlider->blockSignals(blocked);
    onResizeImage();
}

void ScannerTargetView::onResizeImage()
{
    if (m_scene->imageRect().isEmpty())
        fitView(m_scene, m_view);
    else
        m_view->fitInView(QRectF(m_scene->imageRect()), Qt::KeepAspectRatio);
}

void ScannerTargetView::placeAutoCropMarks()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image)
        return;
    if (image->hasCropPoints()) {
        const QList<QPoint> points = image->cropPoints();
        m_scene->clearCropMarks();
        for (const QPoint& point : points)
            m_scene->addCropMark(QPointF(point), false);
        emit sgWorkflowStepSetGreen(StepScannerTarget, image->checkCropPoints(m_scene));
    } else {
        workflow->showWarning(tr("Failed to automatically detect and mark the crop marks, Please mark each crop mark "
                                 "manually by moving the mouse cross-hair over it and clicking the mouse button."));
    }
}

void ScannerTargetView::on_autoCropButton_clicked()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image)
        return;
    OverrideCursor cursor(Qt::WaitCursor);
    image->clearCropPoints();
    image->autoCrop();
    placeAutoCropMarks();
}

void ScannerTargetView::onAutoCropComplete()
{
    // The target image's own report that an automatic crop ended (its marks are placed by the
    // caller of the crop).
    m_scene->update();
}

void ScannerTargetView::endManualCrop()
{
    if (m_manualCropMode) {
        QApplication::restoreOverrideCursor();
        m_manualCropMode = false;
    }
}

void ScannerTargetView::on_manualCropButton_clicked()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    if (!workflow || !workflow->targetImage())
        return;
    if (m_manualCropMode) {
        endManualCrop();
    } else {
        QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        m_manualCropMode = true;
    }
}

void ScannerTargetView::on_eraseButton_clicked()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image)
        return;
    m_scene->clearCropMarks();
    m_scene->update(m_scene->sceneRect());
    image->clearCropPoints();
    emit sgWorkflowStepSetGreen(StepScannerTarget, false);
    endManualCrop();
}

void ScannerTargetView::onCropPointAdded()
{
    endManualCrop();
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image)
        return;
    OverrideCursor cursor(Qt::WaitCursor);
    QList<QPoint> points;
    bool ok = false;
    if (m_scene->cropMarkPositions(points)) {
        image->setCropPoints(points);
        ok = image->checkCropPoints(m_scene);
        if (!ok)
            m_scene->clearCropMarks();
    }
    emit sgWorkflowStepSetGreen(StepScannerTarget, ok);
}
