/*
 * Lets the user choose a target type, load a scan of it by dialog or drop, and get its four corner
 * crop marks placed and checked. loadImage is the centre: it sets the scanner workflow anew, hands
 * it the TargetImage, fills the shared scene and runs the automatic crop, whose result
 * placeCropMarks judges. Rotation and the Auto Crop button go through placeCropMarks too, while
 * marks set by hand are judged in onCropPointAdded. The outcome leaves as sgWorkflowStepSetGreen,
 * mostly through showCropFailure. The workflow owns the state shared with other pages, so it is
 * fetched afresh and tested for null before use.
 */
#include "ScannerLoadTargetView.h"

#include "ConfirmationMessage.h"
#include "Customization.h"
#include "FormWidgets.h"
#include "HeadsUpHelpWidget.h"
#include "ImageViewerScene.h"
#include "Logger.h"
#include "OverrideCursor.h"
#include "QuorlenSettings.h"
#include "ScannerProfileWorkflow.h"
#include "ScannerReferenceModel.h"
#include "ScannerReferencePrefixes.h"
#include "TargetImage.h"
#include "Utilities.h"
#include "WorkFlow.h"

#include <QApplication>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>

namespace {

Logger* scannerLog()
{
    return Logger::instance(Customization::instance()->scannerLogFileName());
}

// The current scanner workflow's target image; without one, the workflow (when there is one) says
// so, and null.
TargetImage* targetImageOrError(ScannerProfileWorkflow*& workflow)
{
    // The workflow goes back through the reference parameter so that the caller can show its own
    // messages on it. With no workflow at all the result is null and nothing is shown.
    workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image && workflow)
        workflow->showCritical(QStringLiteral("Internal error: Target image not defined."));
    return image;
}

// A drawing of a target type: its patch field and, below, the grey ramp of the IT8 layouts.
QPixmap targetPicture(int type)
{
    if (type < 0 || type > 15)
        return QPixmap();
    // The prototype only supplies the grid size. A type from 0 to 15 that the list does not hold
    // is still drawn, with 12 rows and 22 columns.
    TargetImage* prototype = nullptr;
    for (TargetImage* t : TargetImage::targetList())
        if (t->targetType() == type)
            prototype = t;
    const int rows = prototype ? prototype->patchRows() : 12;
    const int columns = prototype ? prototype->patchColumns() : 22;
    const bool ramp = type >= 2 && type <= 12;
    const int cell = 8;
    // There is a margin of 8 pixels on each side, and the ramp adds a gap of 8 and two cells of
    // height. A 12 by 22 field with a ramp gives 22 * 8 + 16 = 192 by 96 + 24 + 16 = 136 pixels.
    QPixmap pixmap(columns * cell + 16, rows * cell + (ramp ? 2 * cell + 8 : 0) + 16);
    pixmap.fill(QColor(235, 235, 235));
    QPainter p(&pixmap);
    // Hue runs across the columns, so column 11 of 22 has hue 180. Saturation repeats every four
    // rows as 60, 125, 190, 255, and brightness falls from 255 in the first row to 118 in the last
    // of 12. Cells are filled one pixel short, which leaves the background as grid lines. The max
    // calls keep a zero count from dividing.
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            p.fillRect(8 + c * cell, 8 + r * cell, cell - 1, cell - 1,
                       QColor::fromHsv((c * 360 / std::max(1, columns)) % 360, 60 + 195 * (r % 4) / 3,
                                       255 - 150 * r / std::max(1, rows)));
    if (ramp)
        for (int c = 0; c < 24; ++c) {
            // Dividing by 23, not 24, makes the ends exact: strip 0 is white (255) and strip 23 is
            // black (0).
            const int v = 255 - c * 255 / 23;
            p.fillRect(8 + c * (columns * cell) / 24, 8 + rows * cell + 8, (columns * cell) / 24, 2 * cell,
                       QColor(v, v, v));
        }
    p.setPen(QPen(Qt::darkGray, 1));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, so
    // the frame is shrunk by one to stay inside the pixmap.
    p.drawRect(pixmap.rect().adjusted(0, 0, -1, -1));
    return pixmap;
}

} // namespace

ScannerLoadTargetView::ScannerLoadTargetView(QWidget* parent)
    : TargetView(parent)
{
    // The form comes first because the steps after it use its widgets: fillTargetTypes needs the
    // combo box and the picture label, and the help overlay needs m_stack as its parent.
    buildForm();
    attachSharedScene();
    fillTargetTypes();

    m_help = new HeadsUpHelpWidget(m_stack);
    // The overlay is a child of the stack but not one of its pages, so no layout sizes it. The
    // filter lets eventFilter follow the stack's size.
    m_stack->installEventFilter(this);
    m_help->setSettingsKey(QStringLiteral("ShowScannerGuiHint"));
    m_help->fadeOut();
    m_help->hide();
    // Only remembered here; showEvent decides when the help appears.
    m_helpPending = m_help->showAtStartup();
    m_help->setHeadline(tr("Load target for scanner profiling"));
    m_help->setLegendVisible(false);
    m_help->setLine1Text(tr("For best results with Auto Crop, scan the selected target at the following resolution "
                            "(dots per inch):\n\n"));
    m_help->setLine2Text(tr("\tReflective = 200 ppi\n\n") + tr("\tTransparency 4x5 = 300 ppi\n\n")
                         + tr("\tTransparency 35mm = 800 ppi\n\n")
                         + tr("\tTorvane Tintgrid 24 and Tintgrid SG do not have\n\n\tresolution requirements, but we "
                              "recommend 150 ppi or higher.\n\n"));
    m_help->setLine3Text(tr("Image must be in the uncompressed TIFF format."));

    // With drops refused by the view, a file dropped on the image goes to this page, where
    // dropEvent handles it.
    m_view->setAcceptDrops(false);
    setAcceptDrops(true);
    m_lblAutoCropMessage->clear();
    m_messageWidget->hide();
}

ScannerLoadTargetView::~ScannerLoadTargetView()
{
    endManualCrop();
    // The filter goes before the overlay it resizes is deleted, and the pointer is then nulled
    // because eventFilter tests it.
    m_stack->removeEventFilter(this);
    delete m_help;
    m_help = nullptr;
}

// Builds the whole page in code: a fixed control column on the left with type, message and crop
// page button, and on the right the image stack above the crop, zoom and rotate tools. The signal
// connections come once the widgets they join exist.
void ScannerLoadTargetView::buildForm()
{
    setObjectName(QStringLiteral("ScannerLoadTargetForm"));
    setStyleSheet(QStringLiteral("setuppage"));
    resize(985, 601);
    auto* root = new QHBoxLayout(this);

    auto* control = formWidget(this, "_controlWidget", "scannerloadtargetform");
    control->setFixedWidth(320);
    auto* controlLayout = new QVBoxLayout(control);
    auto* title = new QHBoxLayout;
    auto* icon = label(control, "label_4", QString());
    icon->setPixmap(QPixmap(QStringLiteral(":/Scanner/Scanner-Target-75x75.png")).scaled(25, 25, Qt::KeepAspectRatio,
                                                                                          Qt::SmoothTransformation));
    title->addWidget(icon);
    title->addWidget(label(control, "scannerReferenceTitleLabel", tr("Select target type and  image "), QStringLiteral("headline")), 1);
    controlLayout->addLayout(title);
    controlLayout->addWidget(line(control, "line_4"));
    auto* filename = formWidget(control, "filenameWidget", "targettype");
    auto* typeRow = new QHBoxLayout(filename);
    typeRow->setContentsMargins(0, 0, 0, 0);
    auto* typeLabel = label(filename, "label_2", tr("Target Type"), QStringLiteral("boldwhitelabel"));
    QFont bold = typeLabel->font();
    bold.setBold(true);
    bold.setPointSize(11);
    typeLabel->setFont(bold);
    typeLabel->setWhatsThis(QStringLiteral("targettype"));
    typeRow->addWidget(typeLabel);
    m_cbTargetType = new QComboBox(filename);
    m_cbTargetType->setObjectName(QStringLiteral("cbTargetType"));
    m_cbTargetType->setWhatsThis(QStringLiteral("targettype"));
    m_cbTargetType->setMaxVisibleItems(12);
    m_cbTargetType->setSizeAdjustPolicy(QComboBox::AdjustToContentsOnFirstShow);
    typeRow->addWidget(m_cbTargetType, 1);
    controlLayout->addWidget(filename);
    controlLayout->addWidget(line(control, "line_5"));

    // Built once and then only shown or hidden: showCropFailure and placeCropMarks change the
    // text, showTargetPicture the picture below it.
    m_messageWidget = new QWidget(control);
    m_messageWidget->setObjectName(QStringLiteral("messageWidget"));
    auto* messageLayout = new QVBoxLayout(m_messageWidget);
    auto* warningRow = new QHBoxLayout;
    auto* warningIcon = label(m_messageWidget, "imgWarning", QString());
    warningIcon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(27, 27));
    warningIcon->setAlignment(Qt::AlignRight | Qt::AlignTop);
    warningRow->addWidget(warningIcon, 0, Qt::AlignTop);
    m_lblAutoCropMessage = label(m_messageWidget, "lblAutoCropMessage", tr("<autocrop message>"));
    m_lblAutoCropMessage->setWordWrap(true);
    warningRow->addWidget(m_lblAutoCropMessage, 1);
    messageLayout->addLayout(warningRow);
    m_lblImg = label(m_messageWidget, "lblImg", QString());
    m_lblImg->setAlignment(Qt::AlignCenter);
    messageLayout->addWidget(m_lblImg);
    controlLayout->addWidget(m_messageWidget);
    m_btnCropPage = toolButton(control, "btnCropPage", tr("Crop Target..."), tr("Place and check the crop marks on the crop page"),
                               QStringLiteral("mac_btn_single"), QStringLiteral("cropscannertarget"));
    // Stays disabled until loadImage has a scan to crop; resetPage disables it again.
    m_btnCropPage->setEnabled(false);
    controlLayout->addWidget(m_btnCropPage, 0, Qt::AlignLeft);
    controlLayout->addStretch(1);
    root->addWidget(control);

    auto* chart = new QWidget(this);
    chart->setObjectName(QStringLiteral("_colorChartWidget"));
    auto* chartLayout = new QVBoxLayout(chart);
    chartLayout->setContentsMargins(10, 10, 10, 20);
    // The load buttons and the file name label below are created on the pages of this stack, so it
    // has to be built before them.
    const ImagePageLayouts pages = buildImageStack(chart);
    QLabel* hint = addLoadHint(pages.load,
                               tr("Drop an image file with the scanned target here\n\nor\n\n load an image file by "
                                  "clicking the button below."),
                               true);
    // Plain text keeps the line breaks of the hint; as rich text they would fold into spaces.
    hint->setTextFormat(Qt::PlainText);
    auto* load1 = toolButton(m_loadImagePage, "btnLoadImage1", tr("Load Image..."), QString(),
                             QStringLiteral("mac_btn_single"), QString());
    load1->setFlat(true);
    pages.load->addWidget(load1, 0, Qt::AlignHCenter);
    pages.load->addStretch(1);

    pages.image->setContentsMargins(11, 11, 11, 5);
    auto* fileRow = new QHBoxLayout;
    m_lblFilename = label(m_imagePage, "lblFilename", tr("Filename"), QStringLiteral("black_text"));
    fileRow->addWidget(m_lblFilename, 1);
    auto* load2 = toolButton(m_imagePage, "btnLoadImage2", tr("Load Image..."), QString(),
                             QStringLiteral("mac_btn_single"), QStringLiteral("loadimage"));
    load2->setFlat(true);
    fileRow->addWidget(load2);
    pages.image->addLayout(fileRow);
    chartLayout->addWidget(m_stack, 1);

    auto* tools = new QWidget(chart);
    tools->setObjectName(QStringLiteral("ScannerTargetWidget"));
    auto* toolRow = formwidgets::tightBox<QHBoxLayout>(tools, nullptr);
    const CropButtons crop = addCropButtons(tools, toolRow, "btnAutoCrop", "btnManualCrop", "btnEraseCrop");
    connect(crop.autoCrop, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnAutoCrop_clicked);
    connect(crop.manualCrop, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnManualCrop_clicked);
    connect(crop.erase, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnEraseCrop_clicked);
    // The zoom controls have to be added before the next line, which sets the slider's minimum
    // width.
    addZoom(tools, toolRow, "label", QStringLiteral("zoomHelp"))->setFocusPolicy(Qt::StrongFocus);
    m_zoomSlider->setMinimumWidth(100);
    toolRow->addSpacing(10);
    QPushButton* clockwise = toolButton(tools, "btnRotateClockwise", QStringLiteral("\u21bb"), tr("Rotate Clockwise"),
                                        QStringLiteral("minibutton_left"), QStringLiteral("rotatecw"));
    QPushButton* anticlockwise =
        toolButton(tools, "btnRotateAntiClockwise", QStringLiteral("\u21ba"), tr("Rotate Counter Clockwise"),
                   QStringLiteral("minibutton_right"), QStringLiteral("rotateccw"));
    // As wide as their style's face pictures (28 and 27 pixels): a wider button repeats the
    // picture and shows a sliver of a second face.
    clockwise->setFixedWidth(28);
    anticlockwise->setFixedWidth(27);
    for (QPushButton* rotate : {clockwise, anticlockwise})
        toolRow->addWidget(rotate);
    connect(clockwise, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnRotateClockwise_clicked);
    connect(anticlockwise, &QPushButton::clicked, this, &ScannerLoadTargetView::on_btnRotateAntiClockwise_clicked);
    chartLayout->addWidget(tools);
    root->addWidget(chart, 1);

    connect(m_btnCropPage, &QPushButton::clicked, this, &ScannerLoadTargetView::sgCropPageRequested);
    connect(load1, &QPushButton::clicked, this, &ScannerLoadTargetView::promptAndLoadImage);
    connect(load2, &QPushButton::clicked, this, &ScannerLoadTargetView::promptAndLoadImage);
    // activated is emitted only for a choice by the user, so the setCurrentIndex calls in
    // fillTargetTypes and in the slot itself do not start a workflow reset.
    connect(m_cbTargetType, qOverload<int>(&QComboBox::activated), this,
            &ScannerLoadTargetView::on_cbTargetType_activated);
}

void ScannerLoadTargetView::fillTargetTypes()
{
    m_cbTargetType->clear();
    // The type is kept as item data, so list positions and type numbers need not agree. Code that
    // selects an entry goes through findData.
    for (TargetImage* target : TargetImage::targetList())
        m_cbTargetType->addItem(target->targetName(), target->targetType());
    const int stored = QuorlenSettings::instance()->scannerTargetType();
    // A stored type the list does not hold (or none) is the maker's reflective target.
    m_targetType = m_cbTargetType->findData(stored) >= 0 ? stored : 2;
    m_cbTargetType->setCurrentIndex(m_cbTargetType->findData(m_targetType));
    showTargetPicture(m_targetType);
}

void ScannerLoadTargetView::showTargetPicture(int type)
{
    const QPixmap picture = targetPicture(type);
    // A null pixmap is passed on unscaled and clears the label; a real one is brought to 300
    // pixels in width, with its height following in proportion.
    m_lblImg->setPixmap(picture.isNull() ? picture : picture.scaledToWidth(300, Qt::SmoothTransformation));
}

// A change of type discards the current workflow, since its scan and reference belong to the old
// type. m_targetType changes only after the user has agreed, so it stays the value to fall back
// on.
void ScannerLoadTargetView::on_cbTargetType_activated(int index)
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    if (!workflow)
        return;
    const int type = m_cbTargetType->itemData(index).toInt();
    if (type == m_targetType)
        return;
    // Only a workflow with neither an image nor a loaded reference counts as blank. A loaded
    // reference without a scan is still enough to ask.
    const bool blank = !workflow->targetImage() && !workflow->referenceModel()->isReferenceLoaded();
    if (!blank && !confirmWorkflowReset()) {
        // The combo box already shows the refused entry, so it is set back to the type still in
        // use.
        m_cbTargetType->setCurrentIndex(m_cbTargetType->findData(m_targetType));
        return;
    }
    WorkFlow::setCurrentWorkflow(WorkflowEasyScannerProfile);
    QuorlenSettings::instance()->setScannerTargetType(type);
    m_targetType = type;
    // The workflow is fetched again because the pointer from before setCurrentWorkflow refers to
    // the one just replaced.
    if (ScannerProfileWorkflow* fresh = WorkFlow::currentScannerProfileWorkflow())
        fresh->referenceModel()->setTargetType(type);
    showTargetPicture(type);
}

bool ScannerLoadTargetView::confirmWorkflowReset()
{
    ConfirmationMessage box(tr("Selecting this target will reset to a blank workflow."), tr("Press continue to proceed."),
                            Utilities::findMainWindow(), QMessageBox::Ok | QMessageBox::Cancel);
    // Anything other than Ok counts as a refusal, so dismissing the box keeps the workflow.
    return box.exec() == QMessageBox::Ok;
}

void ScannerLoadTargetView::promptAndLoadImage()
{
    const QString folder = ScannerReferencePrefixes::instance()->lastTargetFolder();
    const QString path = QFileDialog::getOpenFileName(this, tr("Select %1 Image").arg(m_cbTargetType->currentText()),
                                                      folder, tr("Images (*.tif *.tiff *.TIF *.TIFF)"));
    // A cancelled dialog gives an empty path, and the scan already loaded stays as it is.
    if (!path.isEmpty())
        loadImage(path);
}

void ScannerLoadTargetView::dragEnterEvent(QDragEnterEvent* event)
{
    // Every drag is accepted here. The file type is looked at only in dropEvent, which can then
    // answer an unsupported file with a message.
    event->acceptProposedAction();
}

// Turns a dropped URL into a file path. A URL with another scheme, such as https, gives an empty
// string, which dropEvent ignores without a message.
QString ScannerLoadTargetView::droppedPath(const QUrl& url)
{
    if (url.isLocalFile())
        return url.toLocalFile();
    // A URL text without scheme is a plain path.
    if (url.scheme().isEmpty())
        return url.path();
    return QString();
}

bool ScannerLoadTargetView::isTiffName(const QString& path)
{
    // suffix takes what follows the last dot: "scan.TIFF" passes, "scan.tif.jpg" does not.
    return QFileInfo(path).suffix().contains(QLatin1String("tif"), Qt::CaseInsensitive);
}

void ScannerLoadTargetView::dropEvent(QDropEvent* event)
{
    const QMimeData* mime = event->mimeData();
    if (!mime || !mime->hasUrls() || mime->urls().isEmpty())
        return;
    // Of several dropped files only the first is used.
    const QString path = droppedPath(mime->urls().first());
    if (path.isEmpty())
        return;
    if (isTiffName(path)) {
        loadImage(path);
        return;
    }
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        workflow->showCritical(QStringLiteral("Format of \"%1\" is not supported. Please save your scan as "
                                              "uncompressed TIFF and try again.")
                                   .arg(QFileInfo(path).fileName()));
}

// Starts from a new workflow, so a load also drops what the previous one held. The order matters:
// the image goes into the workflow before the compression check, the page is reset before it is
// filled, and the scene holds the image before crop marks are placed on it.
void ScannerLoadTargetView::loadImage(const QString& path)
{
    scannerLog()->info(QStringLiteral("loading scanner target: %1").arg(path));
    m_help->fadeOut();
    m_help->hide();
    WorkFlow::setCurrentWorkflow(WorkflowEasyScannerProfile);
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    if (!workflow)
        return;
    OverrideCursor cursor(Qt::WaitCursor);
    TargetImage* image = TargetImage::create(path, m_targetType);
    // Set before the null test, so that the new workflow has the chosen type even when the image
    // cannot be created.
    workflow->referenceModel()->setTargetType(m_targetType);
    if (!image) {
        workflow->showCritical(QStringLiteral("Failed to create target image\n\n%1.").arg(path));
        return;
    }
    workflow->setTargetImage(image);
    // checkCompression finds the image through the workflow, so setTargetImage has to come first.
    // On refusal the workflow is set anew, which leaves no rejected scan in it, and image is not
    // used after that.
    if (!checkCompression()) {
        WorkFlow::setCurrentWorkflow(WorkflowEasyScannerProfile);
        return;
    }
    // Reached only by a scan that passed the check, so the folder of a refused file is not stored.
    QuorlenSettings::instance()->setScannerTargetPath(QFileInfo(path).absolutePath());
    // resetPage clears the scene, returns to the load page and disables the crop button, so called
    // any later it would undo the lines below.
    resetPage();
    resetViewTransform();
    m_scene->setImage(*image->pixmap());
    m_scene->setSceneRect(QRectF(image->pixmap()->rect()));
    // The fit is put off by half a second, when the image page selected on the next line is up and
    // the view can have its final size. With this as context, the timer does nothing if the page
    // is destroyed first.
    QTimer::singleShot(500, this, &ScannerLoadTargetView::onResizeImage);
    m_stack->setCurrentWidget(m_imagePage);
    m_btnCropPage->setEnabled(true);
    m_lblFilename->setText(QFileInfo(path).fileName());
    // autoCrop works on the image alone; placeCropMarks then carries its corners into the scene
    // and judges them.
    image->autoCrop();
    placeCropMarks();
    resetZoom();
}

// True only for a present, uncompressed image. A missing image and a compressed one both give
// false, so loadImage stops in either case.
bool ScannerLoadTargetView::checkCompression()
{
    ScannerProfileWorkflow* workflow = nullptr;
    TargetImage* image = targetImageOrError(workflow);
    if (!image)
        return false;
    if (!image->isCompressed())
        return true;
    // Both sentences use %1, for the path and for the program name, so each gets its own arg call
    // before they are joined. A single arg on the joined text would put the path in both places.
    workflow->showCritical(tr("%1 is a compressed TIFF image.\n\n").arg(image->loadedPath())
                           + tr("%1 does not support compressed TIFF images as they do not have sufficient data to "
                                "be able to make good scanner profiles. Please re-scan your target, save as "
                                "uncompressed TIFF and try again. ")
                                 .arg(QCoreApplication::applicationName()));
    return false;
}

// Carries the image's corners into the scene and sets message and step from the result. It needs
// the image to be in the scene already and can be repeated, since old marks are cleared before new
// ones are added.
void ScannerLoadTargetView::placeCropMarks()
{
    TargetImage* image = currentTargetImage();
    bool ok = image && image->hasCropPoints();
    // Corners found that no crop can square (a target photographed at an angle): what failed is the
    // picture itself, not its resolution, and marks placed by hand would fail the same way.
    const bool askew = ok && !image->cropPointsAreRectangular();
    if (ok) {
        // The marks go in before the check, because checkCropPoints is given the scene.
        m_scene->clearCropMarks();
        for (const QPoint& point : image->cropPoints())
            m_scene->addCropMark(QPointF(point), false);
        ok = image->checkCropPoints(m_scene);
    }
    if (!ok)
        m_scene->clearCropMarks();
    // This case leaves before showCropFailure, whose text asks for marks by hand and which may
    // open the resolution box; neither would help with a skewed picture. askew is true only when
    // image is not null, so skewReason can be called.
    if (askew) {
        m_lblAutoCropMessage->setText(tr("Could not set the crop marks automatically.\n\n%1").arg(image->skewReason()));
        m_messageWidget->setVisible(true);
        emit sgWorkflowStepSetGreen(StepScannerLoadTarget, false);
        return;
    }
    showCropFailure(!ok);
}

// Sets the message area and the step together: a failure shows the area and takes the green away,
// a success does the opposite.
void ScannerLoadTargetView::showCropFailure(bool failed)
{
    // The text is written afresh each time, which also removes a resolution note that
    // checkResolution added to the last one.
    m_lblAutoCropMessage->setText(tr("Could not set the crop marks automatically.\n\nPlease make sure that the loaded "
                                     "image looks like the one below, and then use the manual crop mark tools to "
                                     "identify the four corner crop marks."));
    m_messageWidget->setVisible(failed);
    // This may open a modal box, so after a failure the step signal goes out only once the user
    // has closed it.
    if (failed)
        checkResolution();
    emit sgWorkflowStepSetGreen(StepScannerLoadTarget, !failed);
}

void ScannerLoadTargetView::checkResolution()
{
    ScannerProfileWorkflow* workflow = nullptr;
    TargetImage* image = targetImageOrError(workflow);
    if (!image)
        return;
    // Targets of types 0 and 1 are not held to a resolution, so a failed crop on them brings no
    // resolution message.
    if (image->targetType() == 0 || image->targetType() == 1)
        return;
    double x = 0.0, y = 0.0;
    if (!image->resolution(&x, &y) || x <= 0.0 || y <= 0.0) {
        // Nothing to compare: the message area says so once, no question is asked.
        const QString unknown = tr("The resolution of the scan is unknown.");
        if (!m_lblAutoCropMessage->text().contains(unknown))
            m_lblAutoCropMessage->setText(m_lblAutoCropMessage->text() + QStringLiteral("\n\n") + unknown);
        return;
    }
    const int rec = image->recommendedResolution();
    // Accepted is an equal resolution in both directions within ten percent of the recommended
    // one: for 200 ppi that is 180 to 220. A scan of 200 by 190 is reported because the two
    // differ.
    if (x == y && x >= 0.9 * rec && x <= 1.1 * rec)
        return;
    // During a load a wait cursor is set, and it would also cover the box. It is taken off once
    // and put back once, so the stack of override cursors is as deep afterwards as before.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::restoreOverrideCursor();
    ConfirmationMessage box(tr("The loaded scan has a resolution of %1 ppi.\n\n").arg(x, 0, 'g', 6),
                            tr("For best results with Auto Crop, a resolution of %1 ppi is recommended. If Auto Crop "
                               "does not find the crop marks, you can set them manually")
                                .arg(rec),
                            Utilities::findMainWindow(), QMessageBox::Ok | QMessageBox::Cancel);
    // The answer is not used: the box only informs, and both buttons lead on in the same way.
    box.exec();
    // The wait cursor of the load goes on for the rest of it.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ScannerLoadTargetView::rotateImage(int degrees)
{
    TargetImage* image = currentTargetImage();
    if (!image)
        return;
    // The image itself is turned, so its pixmap and size have to be read again and the old marks
    // no longer fit. That is why the scene is emptied, refilled and cropped anew, in this order.
    image->rotate(double(degrees));
    m_scene->clearScene();
    m_scene->setImage(*image->pixmap());
    m_scene->setSceneRect(QRectF(image->pixmap()->rect()));
    QTimer::singleShot(500, this, &ScannerLoadTargetView::onResizeImage);
    resetZoom();
    on_btnAutoCrop_clicked();
}

void ScannerLoadTargetView::on_btnRotateClockwise_clicked() { rotateImage(90); }
void ScannerLoadTargetView::on_btnRotateAntiClockwise_clicked() { rotateImage(-90); }

void ScannerLoadTargetView::on_btnAutoCrop_clicked()
{
    resetZoom();
    scannerLog()->debug(QStringLiteral("ScannerLoadTargetView"), QStringLiteral("ScannerLoadTargetView::on_btnAutoCrop_clicked()"));
    // placeCropMarks is passed as the callback, so a crop from the button is judged by the same
    // rules as the one in loadImage.
    cropAutomatically([this] { placeCropMarks(); });
}

void ScannerLoadTargetView::on_btnManualCrop_clicked()
{
    // The green goes as soon as manual cropping is asked for; onCropPointAdded gives it back once
    // the marks pass the check.
    emit sgWorkflowStepSetGreen(StepScannerLoadTarget, false);
    if (!currentTargetImage())
        return;
    toggleManualCrop();
}

// Judges marks set by hand while this page is shown. Whatever the result, manual cropping ends and
// showCropFailure sets the message and the step.
void ScannerLoadTargetView::onCropPointAdded()
{
    ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow();
    TargetImage* image = workflow ? workflow->targetImage() : nullptr;
    if (!image)
        return;
    endManualCrop();
    OverrideCursor cursor(Qt::WaitCursor);
    // Set before the check, since the hint is read after it. 2 has no case in the switch below, so
    // if the hint is still 2 then, no extra message appears.
    image->setOrientationHint(2);
    bool ok = false;
    QList<QPoint> points;
    // When the scene gives no usable positions, ok stays false and the general crop failure is
    // shown.
    if (m_scene->cropMarkPositions(points)) {
        image->setCropPoints(points);
        if (image->checkCropPoints(m_scene)) {
            ok = true;
        } else {
            // Rejected marks are removed, so the user starts again from an unmarked image.
            m_scene->clearCropMarks();
            QString message;
            switch (image->orientationHint()) {
            case 0:
                message = tr("The loaded scan may be upside down or incorrectly cropped. Use the image rotation control "
                             "to flip the image to the proper orientation and make sure the crop marks are placed "
                             "properly.");
                break;
            case 1:
                message = tr("The loaded scan may be reversed or incorrectly cropped. If the image appears reversed, "
                             "flip the target in the scanner, rescan the image and make sure the crop marks are placed "
                             "properly.");
                break;
            case 3:
                message = tr("The gamma of the loaded scan may be too high or the scan may have been incorrectly "
                             "cropped. Please check your scanner settings, rescan the image and make sure the crop "
                             "marks are placed properly.");
                break;
            default:
                break;
            }
            if (!message.isEmpty())
                workflow->showCritical(message);
        }
    }
    // Runs after the specific message too, so a rejected crop can bring first that message and
    // then the general text in the message area.
    showCropFailure(!ok);
}

void ScannerLoadTargetView::on_btnEraseCrop_clicked()
{
    onEraseCropPoints();
}

void ScannerLoadTargetView::onEraseCropPoints()
{
    eraseCropMarks(StepScannerLoadTarget);
}

void ScannerLoadTargetView::onResizeImage()
{
    fitView(m_scene, m_view);
}

void ScannerLoadTargetView::resetViewTransform()
{
    m_view->setTransform(QTransform());
    // The workflow keeps its own copy of the view transform, so both are reset together and stay
    // in agreement.
    if (ScannerProfileWorkflow* workflow = WorkFlow::currentScannerProfileWorkflow())
        workflow->setViewTransform(QTransform());
}

void ScannerLoadTargetView::showEvent(QShowEvent* event)
{
    TargetView::showEvent(event);
    // Marks placed while this page is shown are judged here (the crop page judges its own).
    if (!m_cropConnection)
        m_cropConnection =
            connect(m_scene, &ImageViewerScene::sgCropPointAdded, this, &ScannerLoadTargetView::onCropPointAdded);
    // Set at each show and not once in the constructor, because the scene is shared with other
    // pages.
    m_scene->setViewMode(2);
    // The count is read before it is raised: the first show has n = 0 and leaves the help pending,
    // the second has n = 1 and shows it. Clearing m_helpPending then keeps later shows from
    // bringing it back.
    const int n = m_showCount++;
    if (n > 0 && m_helpPending) {
        showHeadsUpHelp();
        m_helpPending = false;
    }
    resetZoom();
}

void ScannerLoadTargetView::hideEvent(QHideEvent* event)
{
    // exchange empties the member in the same step, so the test in the next showEvent finds no
    // connection and makes a new one. Without the disconnect, marks set on another page would be
    // judged here as well.
    disconnect(std::exchange(m_cropConnection, QMetaObject::Connection()));
    TargetView::hideEvent(event);
}

void ScannerLoadTargetView::resizeEvent(QResizeEvent* event)
{
    TargetView::resizeEvent(event);
    resetZoom();
    m_help->setGeometry(QRect(QPoint(0, 0), m_stack->geometry().size()));
}

bool ScannerLoadTargetView::eventFilter(QObject* watched, QEvent* event)
{
    // The stack can change size without the page doing so, for example when the layout around it
    // shifts, and resizeEvent would miss that. The event is only watched: the base decides whether
    // it goes on.
    if (watched == m_stack && event->type() == QEvent::Resize && m_help)
        m_help->setGeometry(QRect(QPoint(0, 0), m_stack->size()));
    return TargetView::eventFilter(watched, event);
}

void ScannerLoadTargetView::showHeadsUpHelp()
{
    m_help->setGeometry(QRect(QPoint(0, 0), m_stack->geometry().size()));
    m_help->show();
    // Raised after it is shown, so that the overlay lies above the stack's current page.
    m_help->raise();
    m_help->fadeIn();
}

void ScannerLoadTargetView::resetPage()
{
    // This call also sets the load step green, so it has to come before the loop at the end, which
    // takes the green from all four scanner steps.
    showCropFailure(false);
    m_scene->clearScene();
    // A fixed area for the empty scene; loadImage replaces it with the pixmap's own rectangle.
    m_scene->setSceneRect(0, 0, 10000, 10000);
    m_stack->setCurrentWidget(m_loadImagePage);
    m_btnCropPage->setEnabled(false);
    resetZoom();
    for (eWorkflowStep step : {StepScannerLoadTarget, StepScannerReference, StepScannerTarget, StepIccScannerProfile})
        emit sgWorkflowStepSetGreen(step, false);
}
