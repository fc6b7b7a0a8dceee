/*
 * Shows the page on which the user picks a reference file, with the scanned target beside it. A
 * click on the button makes sure that a target image is there, asks for a path, has the workflow's
 * reference model load it, and only then remembers the path and refreshes the page. onUpdateView
 * places the picture, fills the labels from the model and reports whether the step is done; it
 * also runs when the page is shown. The page keeps no reference data of its own: it fetches the
 * current workflow on each call and copes with there being none.
 */
#include "ScannerReferenceView.h"

#include "ImageViewerScene.h"
#include "ReplaceableFunction.h"
#include "ScannerProfileWorkflow.h"
#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "TargetImage.h"
#include "WorkFlow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <utility>

namespace {
using ReplaceableFileChooser =
    ReplaceableFunction<ScannerReferenceView::FileChooser, &ScannerReferenceView::setFileChooser>;
} // namespace

// While a chooser is set, on_btnSelectReference_clicked calls it in place of the file dialog, with
// the same parent, caption, folder and filter.
ScannerReferenceView::FileChooser ScannerReferenceView::setFileChooser(FileChooser chooser)
{
    return ReplaceableFileChooser::replace(std::move(chooser));
}

ScannerReferenceView::ScannerReferenceView(QWidget* parent)
    : TargetView(parent)
{
    setObjectName(QStringLiteral("ScannerReferenceForm"));
    setStyleSheet(QStringLiteral("setuppage"));
    resize(994, 604);
    auto* root = new QHBoxLayout(this);

    auto* control = new QWidget(this);
    control->setObjectName(QStringLiteral("_controlWidget"));
    control->setFixedWidth(400);
    control->setWhatsThis(QStringLiteral("scannerreferenceform"));
    auto* controlLayout = new QVBoxLayout(control);
    auto* title = new QHBoxLayout;
    auto* icon = label(control, "label_4", QString());
    icon->setPixmap(QPixmap(QStringLiteral(":/Scanner/Scanner-reference-75x75.png"))
                        .scaled(25, 25, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    title->addWidget(icon);
    auto* heading = label(control, "_scannerReferenceTitleLabel", tr("Please select the reference file "),
                          QStringLiteral("headline"));
    heading->setMinimumSize(100, 26);
    title->addWidget(heading, 1);
    controlLayout->addLayout(title);
    controlLayout->addWidget(line(control, "line_5"));

    auto* select = new QWidget(control);
    select->setObjectName(QStringLiteral("selectFileWidget"));
    select->setWhatsThis(QStringLiteral("loadreference"));
    auto* selectLayout = new QHBoxLayout(select);
    m_btnSelect = toolButton(select, "btnSelectReference", tr("Load Reference File..."), QString(),
                             QStringLiteral("mac_btn_single"), QStringLiteral("loadreferencefile"));
    m_btnSelect->setFlat(true);
    m_btnSelect->setMinimumWidth(125);
    selectLayout->addWidget(m_btnSelect);
    selectLayout->addStretch(1);
    controlLayout->addWidget(select);

    auto* info = new QWidget(control);
    info->setObjectName(QStringLiteral("_fileInfoWidget"));
    info->setWhatsThis(QStringLiteral("referencefileinfo"));
    auto* form = new QFormLayout(info);
    // Adds a caption and its value to the form and returns the value's label, so that it can be
    // kept in a member and given new text later.
    auto row = [&](const char* captionName, const QString& caption, const char* valueName, const QString& value) {
        QLabel* c = label(info, captionName, caption);
        c->setMinimumSize(180, 24);
        QLabel* v = label(info, valueName, value);
        v->setWordWrap(true);
        form->addRow(c, v);
        return v;
    };
    m_lblFileName = row("_fileNameALabel_4", tr("File name:"), "lblReferenceFileName", tr("No reference file selected"));
    m_lblTargetType = row("label", tr("Target type:"), "lblReferenceTargetType", tr("<target type>"));
    // Has no caption because the description continues the target type in the row above.
    m_lblTargetName = row("label_2", QString(), "lblReferenceTargetName", tr("<target name>"));
    m_lblCalibration = row("label_5", tr("Calibration Standard:"), "lblCalibrationStandard", tr("unknown"));
    m_lblDate = row("label_3", tr("Date:"), "lblReferenceFileDate", tr("<reference target date>"));
    controlLayout->addWidget(info);
    controlLayout->addStretch(1);
    root->addWidget(control);

    auto* chart = new QWidget(this);
    chart->setObjectName(QStringLiteral("_colorChartWidget"));
    chart->setMinimumWidth(300);
    auto* chartLayout = new QVBoxLayout(chart);
    const ImagePageLayouts pages = buildImageStack(chart);
    addLoadHint(pages.load, tr("Target not loaded"));
    pages.load->addWidget(label(m_loadImagePage, "lblFilename", QString()));
    pages.load->addStretch(1);
    m_imagePage->setWhatsThis(QStringLiteral("closeupscannedimage"));
    chartLayout->addWidget(m_stack, 1);
    auto* zoomRow = new QWidget(chart);
    zoomRow->setObjectName(QStringLiteral("ScannerReferenceWidget"));
    zoomRow->setFocusPolicy(Qt::WheelFocus);
    auto* zoomLayout = new QHBoxLayout(zoomRow);
    zoomLayout->setContentsMargins(0, 0, 0, 0);
    addZoom(zoomRow, zoomLayout, "label_6", QStringLiteral("zoomHelp"));
    chartLayout->addWidget(zoomRow);
    root->addWidget(chart, 1);

    connect(m_btnSelect, &QPushButton::clicked, this, &ScannerReferenceView::on_btnSelectReference_clicked);
    attachSharedScene();
}

void ScannerReferenceView::showEvent(QShowEvent* event)
{
    TargetView::showEvent(event);
    // Set before onUpdateView, which may still change it: centring on a point keeps this zoom,
    // while fitting the whole picture replaces it. The false replaces the view's transform instead
    // of multiplying into it, so showing the page repeatedly does not add up the zoom.
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        m_view->setTransform(workflow->viewTransform(), false);
    onUpdateView();
}

void ScannerReferenceView::resizeEvent(QResizeEvent* event)
{
    TargetView::resizeEvent(event);
    // What is centred or fitted depends on the size of the view, so the picture is placed again.
    onResizeImage();
}

void ScannerReferenceView::rememberReferenceFile(int targetType, const QString& path)
{
    // The Tintgrid targets keep their shipped reference unless the user picks one.
    if (targetType >= 0 && targetType < ScannerReferenceFiles::kTypes)
        ScannerReferenceFiles::rememberFile(targetType, path);
    // The click handler passes the type of the loaded target. When a type 9 reference was accepted
    // for a type 8 target, the load leaves 9 in the model and this turns it into 8, the type under
    // which the file was remembered.
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        workflow->referenceModel()->setTargetType(targetType);
}

// A loaded reference counts only while the workflow also has a target image.
bool ScannerReferenceView::referencePresent()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    return workflow && workflow->targetImage() && workflow->referenceModel()->isReferenceLoaded();
}

void ScannerReferenceView::on_btnSelectReference_clicked()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image) {
        // There may be a current workflow even when it is not a scanner workflow, and the message
        // is then shown through that one.
        if (WorkFlow* current = WorkFlow::current())
            current->showCritical(QStringLiteral("You must first load a scanned target image on the Load Target page."));
        return;
    }
    const int type = image->targetType();
    const QString caption = tr("Select reference file");
    const QString folder = ScannerReferenceFiles::browseFolder(type);
    const QString filter = ScannerReferenceFiles::fileFilter(type);
    const QString path = ReplaceableFileChooser::current()
                             ? ReplaceableFileChooser::current()(this, caption, folder, filter)
                             : QFileDialog::getOpenFileName(this, caption, folder, filter);
    // An empty path means that the user cancelled; the earlier reference stays.
    if (path.isEmpty())
        return;
    QString error;
    if (!workflow->referenceModel()->loadReferenceFile(path, error)) {
        // The earlier reference, the page and the step stay as they were.
        workflow->showWarning(error);
        return;
    }
    // Comes after the load so that a file that was refused is never remembered. It stores the path
    // as picked, which for a ".mrf" file is the compressed file and not its unpacked copy.
    rememberReferenceFile(type, path);
    onUpdateView();
}

void ScannerReferenceView::onUpdateView()
{
    onResizeImage();
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    ScannerReferenceModel* model = workflow ? workflow->referenceModel() : nullptr;
    const bool present = referencePresent();
    if (present) {
        // present implies a workflow, so model needs no null check in this branch.
        const int type = model->referenceTargetType();
        m_lblFileName->setText(QFileInfo(model->referenceFilePath()).fileName());
        m_lblTargetType->setText(TargetImage::targetNameForType(type));
        m_lblTargetName->setText(TargetImage::targetDescriptionForType(type));
        m_lblDate->setText(model->referenceDate());
    } else {
        m_lblFileName->setText(QStringLiteral("?"));
        m_lblTargetType->setText(QStringLiteral("?"));
        m_lblTargetName->clear();
        m_lblDate->setText(QStringLiteral("?"));
    }
    // Every type may have its reference picked: the program ships no maker's data.
    m_btnSelect->setVisible(true);
    // Sent on each update with either value, so the step also loses its green when the reference
    // or the target image is gone.
    emit sgWorkflowStepSetGreen(StepScannerReference, present);
}

// Finds the point of the scan to centre on. A null point means that there is no such place, and
// onResizeImage then fits the whole picture. The offsets start from the bottom-left or
// bottom-right crop point, and a positive y leads downwards: for type 2 with its bottom-left point
// at (400, 3000) the result is (350, 3130).
QPoint ScannerReferenceView::getFocusRectangleOrigin()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image)
        return QPoint();
    QPoint bl, br;
    ScannerReferenceModel* model = workflow->referenceModel();
    // Without crop points the bottom-left corner of the picture is used, whatever the target type.
    // Without a pixmap this becomes (0, 0), which counts as null.
    if (!model->bottomLeftCropPoint(bl) || !model->bottomRightCropPoint(br))
        return QPoint(0, image->pixmap() ? image->pixmap()->height() : 0);
    switch (image->targetType()) {
    case 2:
    case 4: return bl + QPoint(-50, 130);
    case 3: return bl + QPoint(-35, 150);
    case 5: return bl + QPoint(-25, 150);
    case 6: return bl + QPoint(-20, 105);
    case 7: return br + QPoint(-250, 140);
    case 10: return br + QPoint(-450, 140);
    case 11:
    case 12: return br + QPoint(-400, 90);
    case 13:
    case 14:
    case 15: return bl + QPoint(-250, 140);
    // Reached by types 0, 1, 8 and 9, whose picture is therefore shown whole.
    default: return QPoint();
    }
}

void ScannerReferenceView::onResizeImage()
{
    TargetImage* image = currentTargetImage();
    // Either condition alone is enough for the load page: a scene with nothing in it, or no
    // current target image.
    if (m_scene->items().isEmpty() || !image) {
        m_stack->setCurrentWidget(m_loadImagePage);
        return;
    }
    m_stack->setCurrentWidget(m_imagePage);
    m_scene->setViewMode(1);
    const QPoint origin = getFocusRectangleOrigin();
    // QPoint::isNull is true for (0, 0), so that position cannot be used as a point to centre on.
    if (origin.isNull()) {
        m_view->fitInView(QRectF(m_scene->imageRect()), Qt::KeepAspectRatio);
        return;
    }
    // Without crop points the origin is just the corner of the picture: the view still moves
    // there, but no rectangle is drawn.
    if (image->hasCropPoints()) {
        m_scene->addRectangle(origin);
    }
    // Scrolls without changing the zoom, unlike fitInView above.
    m_view->centerOn(origin);
}
