/*
 * Builds the widgets that pages showing a scan have in common and drives their crop actions.
 * buildImageStack has to run before addLoadHint, which adds to its load page, and
 * attachSharedScene needs both the view from buildImageStack and the slider from addZoom. From
 * then on slider moves go to the view, and the view's resize signal comes back to onResizeImage.
 * Erasing and automatic cropping act on the current workflow's target image and do nothing without
 * one.
 */
#include "TargetView.h"

#include "ImageViewerScene.h"
#include "OverrideCursor.h"
#include "ScannerProfileWorkflow.h"
#include "TargetImage.h"
#include "WorkFlow.h"

#include <QApplication>
#include <QFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QVBoxLayout>

TargetView::TargetView(QWidget* parent)
    : QWidget(parent, Qt::WindowFlags())
{
}

void TargetView::setUpGraphicsView(QGraphicsScene* scene, QGraphicsView* view)
{
    view->setInteractive(true);
    view->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    view->setFrameStyle(0);
    view->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    // Only an empty scene gets this placeholder rectangle; a scene that already holds items keeps
    // its own, which fitView goes by.
    if (scene->items().isEmpty())
        scene->setSceneRect(0, 0, 10000, 10000);
    scene->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    view->setScene(scene);
    view->setRenderHints(QPainter::Antialiasing);
}

void TargetView::fitView(QGraphicsScene* scene, QGraphicsView* view)
{
    view->fitInView(scene->sceneRect(), Qt::KeepAspectRatio);
}

TargetImage* TargetView::currentTargetImage()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    return workflow ? workflow->targetImage() : nullptr;
}

QPushButton* TargetView::toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                                    const QString& styleClass, const QString& helpKey)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setStyleSheet(styleClass);
    button->setWhatsThis(helpKey);
    button->setMouseTracking(true);
    button->setCheckable(false);
    button->setAutoDefault(false);
    return button;
}

// The range is symmetrical, so the neutral step 0 that resetZoom sets lies in the middle, with 24
// steps either way.
QSlider* TargetView::zoomSlider(QWidget* parent, const char* name)
{
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setObjectName(QLatin1String(name));
    slider->setRange(-24, 24);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setTickInterval(120);
    slider->setMinimumWidth(150);
    slider->setToolTip(tr("Zoom"));
    slider->setWhatsThis(QStringLiteral("zoomHelp"));
    return slider;
}

QLabel* TargetView::label(QWidget* parent, const char* name, const QString& text, const QString& styleClass)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    if (!styleClass.isEmpty())
        l->setStyleSheet(styleClass);
    return l;
}

QWidget* TargetView::formWidget(QWidget* parent, const char* name, const char* helpKey)
{
    auto* w = new QWidget(parent);
    w->setObjectName(QLatin1String(name));
    w->setWhatsThis(QLatin1String(helpKey));
    w->setMouseTracking(true);
    return w;
}

QFrame* TargetView::line(QWidget* parent, const char* name)
{
    auto* l = new QFrame(parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    l->setStyleSheet(QStringLiteral("imageline"));
    return l;
}

// Creates the two pages, the load page first, but puts the stack itself into no layout: that is
// left to the caller, who fills the pages through the two layouts returned.
TargetView::ImagePageLayouts TargetView::buildImageStack(QWidget* parent)
{
    m_stack = new QStackedWidget(parent);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    m_stack->setStyleSheet(QStringLiteral("miniframe"));
    // The scan fits the room the window gives, whatever its size.
    m_stack->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // The ignored size policy disregards the size hint, so this minimum is what keeps the stack
    // from shrinking to nothing.
    m_stack->setMinimumSize(320, 240);
    m_loadImagePage = new QWidget(m_stack);
    m_loadImagePage->setObjectName(QStringLiteral("loadImagePage"));
    auto* loadLayout = new QVBoxLayout(m_loadImagePage);
    loadLayout->addStretch(1);
    m_stack->addWidget(m_loadImagePage);
    m_imagePage = new QWidget(m_stack);
    m_imagePage->setObjectName(QStringLiteral("imagePage"));
    auto* imageLayout = new QVBoxLayout(m_imagePage);
    m_view = new ScanTargetGraphicsView(m_imagePage);
    m_view->setObjectName(QStringLiteral("imgGraphicsView"));
    imageLayout->addWidget(m_view, 1);
    m_stack->addWidget(m_imagePage);
    return {loadLayout, imageLayout};
}

QLabel* TargetView::addLoadHint(QVBoxLayout* layout, const QString& text, bool acceptsDrops)
{
    auto* hintPicture = label(m_loadImagePage, "label_8", QString());
    hintPicture->setPixmap(QPixmap(QStringLiteral(":/DropImageHint_144x39.png")));
    hintPicture->setAlignment(Qt::AlignCenter);
    hintPicture->setAcceptDrops(acceptsDrops);
    layout->addWidget(hintPicture);
    auto* hint = label(m_loadImagePage, "imgDropHintLbl", text);
    hint->setStyleSheet(QStringLiteral("color: rgb(48, 48, 48);\nfont: bold 14px;"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setAcceptDrops(acceptsDrops);
    layout->addWidget(hint);
    return hint;
}

TargetView::CropButtons TargetView::addCropButtons(QWidget* tools, QHBoxLayout* row, const char* autoName,
                                                   const char* manualName, const char* eraseName)
{
    // A braced list is evaluated from left to right, so the buttons are created, and by default
    // reached by Tab, in the order shown. Nothing is connected here; the caller gets the pointers
    // for that.
    const CropButtons buttons{
        toolButton(tools, autoName, tr("Auto Crop"), tr("Auto Crop"), QStringLiteral("minibutton"),
                   QStringLiteral("autocrop")),
        toolButton(tools, manualName, tr("Manual Crop"), tr("Manual Crop"), QStringLiteral("minibutton"),
                   QStringLiteral("manualcrop")),
        toolButton(tools, eraseName, tr("Erase Crop Marks"), tr("Erase Crop Mark"), QStringLiteral("minibutton"),
                   QStringLiteral("erasecrop"))};
    for (QPushButton* button : {buttons.autoCrop, buttons.manualCrop, buttons.erase})
        row->addWidget(button);
    return buttons;
}

QLabel* TargetView::addZoom(QWidget* parent, QHBoxLayout* row, const char* labelName, const QString& helpKey)
{
    row->addStretch(1);
    auto* zoomLabel = label(parent, labelName, tr("Zoom"));
    zoomLabel->setToolTip(tr("Zoom"));
    zoomLabel->setWhatsThis(helpKey);
    row->addWidget(zoomLabel);
    m_zoomSlider = zoomSlider(parent, "zoomSlider");
    row->addWidget(m_zoomSlider);
    return zoomLabel;
}

// Meant to run once for a view: a second call would connect both signals again, and each slider
// move would reach the view twice.
void TargetView::attachSharedScene()
{
    m_stack->setCurrentWidget(m_loadImagePage);
    m_scene = ImageViewerScene::sharedScene();
    setUpGraphicsView(m_scene, m_view);
    connect(m_view, &ScanTargetGraphicsView::sgResizeImage, this, &TargetView::onResizeImage);
    connect(m_zoomSlider, &QSlider::valueChanged, m_view, &ScanTargetGraphicsView::onSliderValueChanged);
}

void TargetView::resetZoom()
{
    m_view->setZoomStep(0);
    // The view's step is already set, so the slider is moved silently; otherwise valueChanged
    // would call onSliderValueChanged as well. The earlier blocked state is put back, whatever it
    // was.
    const bool blocked = m_zoomSlider->blockSignals(true);
    m_zoomSlider->setValue(0);
    m_zoomSlider->blockSignals(blocked);
    onResizeImage();
}

void TargetView::toggleManualCrop()
{
    if (m_manualCropMode) {
        endManualCrop();
    } else {
        QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
        m_manualCropMode = true;
    }
}

// Qt keeps override cursors on a stack, so each one set needs exactly one restore. The flag sees
// to that and makes extra calls do nothing.
void TargetView::endManualCrop()
{
    if (m_manualCropMode) {
        QApplication::restoreOverrideCursor();
        m_manualCropMode = false;
    }
}

// The cross cursor applies to the whole application, so it is given back when the view is hidden;
// otherwise it would stay on the next page.
void TargetView::hideEvent(QHideEvent* event)
{
    endManualCrop();
    QWidget::hideEvent(event);
}

void TargetView::eraseCropMarks(eWorkflowStep step)
{
    TargetImage* image = currentTargetImage();
    if (!image)
        return;
    m_scene->clearCropMarks();
    m_scene->update(m_scene->sceneRect());
    // This also drops the gray ramp corners and the workflow's target colours, so the step no
    // longer counts as done and its green mark is taken back.
    image->clearCropPoints();
    emit sgWorkflowStepSetGreen(step, false);
    endManualCrop();
}

// placeMarks runs whether or not the search succeeded, so it must cope with an image without crop
// points. It must hold a function, since calling an empty one throws.
void TargetView::cropAutomatically(const std::function<void()>& placeMarks)
{
    TargetImage* image = currentTargetImage();
    if (!image)
        return;
    OverrideCursor cursor(Qt::WaitCursor);
    // autoCrop is virtual, and clearing here gives a subclass's own version the same start without
    // old points.
    image->clearCropPoints();
    image->autoCrop();
    placeMarks();
}
