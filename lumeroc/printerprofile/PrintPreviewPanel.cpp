/*
 * Lets the user pick a picture and shows how it would print with the settings being edited. The
 * picture goes to the model through setPreviewSourceImage; onRefreshPreviewImage then has the
 * model draw the chosen channel into an image, keeps it as a full-size pixmap, and fitPreview
 * scales that into the reflection widget. Construction only restores which picture was chosen; the
 * first show event reads it. Settings changes made while the panel is hidden set a stale flag,
 * which a later show turns into one render. The workflow settings hold the choice between
 * sessions, and each successful load writes it there.
 */
#include "PrintPreviewPanel.h"

#include "CorvexSDKWrapper.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PrinterProfileSettingsModel.h"
#include "ProfileSettingsInfo.h"
#include "ReflectionContainerWidget.h"
#include "WaitCursorCall.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QShowEvent>
#include <QMimeData>
#include <QPushButton>
#include <QIcon>
#include <QPixmap>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The value of the settings' colorSpace() for which the panel is shown and renders.
constexpr int kCmyk = 1;

// A channel button of the dark title bar: a mini button showing its ink's patch.
QPushButton* channelButton(const char* name, const QString& tip, const char* tag, int width, const char* icon)
{
    // Made without a parent: the title row's layout gives it one when build() adds it.
    auto* button = new QPushButton;
    button->setObjectName(QLatin1String(name));
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCheckable(true);
    button->setFlat(true);
    button->setFixedSize(width, 22);
    button->setStyleSheet(QLatin1String(tag));
    button->setIcon(QIcon(QLatin1String(icon)));
    button->setIconSize(QSize(14, 14));
    return button;
}

} // namespace

// build() has to come first, since the calls after it use the widgets it creates. The picture file
// is not read here: restorePictureChoice() only notes its path for the first show.
PrintPreviewPanel::PrintPreviewPanel(PrinterProfileSettingsModel* model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("_previewWidget"));
    build();
    connect(model, &PrinterProfileSettingsModel::sgColorSpaceChanged, this, &PrintPreviewPanel::followColorSpace);
    // Every settings update changes what would print (the custom curve's points included).
    connect(model, &PrinterProfileSettingsModel::sgProfileSettingsUpdated, this,
            &PrintPreviewPanel::onRefreshPreviewImage);
    followColorSpace();
    restorePictureChoice();
}

void PrintPreviewPanel::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* titleBar = new QWidget;
    titleBar->setObjectName(QStringLiteral("widget_2"));
    titleBar->setStyleSheet(QStringLiteral("minititlebar"));
    auto* titleRow = new QHBoxLayout(titleBar);
    titleRow->setContentsMargins(4, 0, 10, 0);
    titleRow->setSpacing(0);
    titleRow->addStretch(1);
    m_images = new QComboBox;
    m_images->setObjectName(QStringLiteral("_cbPreviewImages"));
    m_images->setMinimumSize(200, 22);
    titleRow->addWidget(m_images);
    titleRow->addSpacing(5);
    m_channels = new QButtonGroup(this);
    m_channels->setExclusive(true);
    // A row's position is its button's group id and also the channel number handed to the model: 0
    // all inks, 1 cyan, 2 magenta, 3 yellow, 4 black. Reordering the rows would make the buttons
    // show the wrong inks.
    const struct {
        const char* name;
        QString tip;
        const char* tag;
        int width;
        const char* icon;
    } channels[] = {
        {"_combinedButton", tr("CMYK Combined view"), "minibutton_left", 28, ":/oxelg2style/minibuttons/CMYK-patch-14x14.png"},
        {"_cyanButton", tr("Cyan view"), "minibutton_center", 26, ":/oxelg2style/minibuttons/Cyan-patch-14x14.png"},
        {"_magentaButton", tr("Magenta view"), "minibutton_center", 26, ":/oxelg2style/minibuttons/Magenta-patch-14x14.png"},
        {"_yellowButton", tr("Yellow view"), "minibutton_center", 26, ":/oxelg2style/minibuttons/Yellow-patch-14x14.png"},
        {"_blackButton", tr("Black view"), "minibutton_right", 27, ":/oxelg2style/minibuttons/Black-patch-14x14.png"}};
    for (int i = 0; i < 5; ++i) {
        QPushButton* button =
            channelButton(channels[i].name, channels[i].tip, channels[i].tag, channels[i].width, channels[i].icon);
        // Checked before toggled is connected, so building the bar asks for no render; m_channel
        // already starts at 0 to match.
        button->setChecked(i == 0);
        m_channels->addButton(button, i);
        titleRow->addWidget(button);
        // In the exclusive group one click toggles two buttons, the old one off and the new one
        // on. Acting only on the checked one gives a single render per click.
        connect(button, &QPushButton::toggled, this, [this, i](bool checked) {
            if (!checked)
                return;
            m_channel = i;
            onRefreshPreviewImage();
        });
    }
    layout->addWidget(titleBar);

    m_imageStack = new QStackedWidget;
    m_imageStack->setObjectName(QStringLiteral("_imageStackedWidget"));
    m_imageStack->setMinimumHeight(30);
    m_standardPage = new QWidget;
    m_standardPage->setObjectName(QStringLiteral("_standardImagePage"));
    auto* standardLayout = new QVBoxLayout(m_standardPage);
    standardLayout->setSpacing(20);
    standardLayout->setContentsMargins(20, 20, 20, 20);
    m_reflection = new ReflectionContainerWidget;
    m_reflection->setObjectName(QStringLiteral("_reflectionContainerWidgetImage"));
    m_reflection->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_reflection->setMinimumSize(220, 220);
    m_reflection->setStyleSheet(QStringLiteral("background-color: transparent;"));
    m_previewLabel = new QLabel;
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    m_previewLabel->setAlignment(Qt::AlignCenter);
    m_reflection->setWidget(m_previewLabel);
    standardLayout->addWidget(m_reflection);
    m_imageStack->addWidget(m_standardPage);

    m_customPage = new QWidget;
    m_customPage->setObjectName(QStringLiteral("_customImagePage"));
    m_customPage->setAcceptDrops(true);
    // The page is a plain QWidget, so its drag and drop events are handled by this panel's
    // eventFilter().
    m_customPage->installEventFilter(this);
    auto* customLayout = new QVBoxLayout(m_customPage);
    customLayout->addStretch(1);
    auto* dropPicture = new QLabel;
    dropPicture->setObjectName(QStringLiteral("label_8"));
    dropPicture->setPixmap(QPixmap(QStringLiteral(":/DropImageHint_144x39.png")));
    dropPicture->setAlignment(Qt::AlignCenter);
    customLayout->addWidget(dropPicture);
    customLayout->addStretch(1);
    auto* hint = new QLabel(tr("Drop an image file here\n\nor load an image file by clicking the button below."));
    hint->setObjectName(QStringLiteral("imgDropHintLbl"));
    hint->setTextFormat(Qt::PlainText);
    hint->setAlignment(Qt::AlignCenter);
    hint->setWordWrap(true);
    hint->setStyleSheet(QStringLiteral("color: rgb(80, 80, 80);\nfont: bold 14px;"));
    customLayout->addWidget(hint);
    customLayout->addStretch(1);
    m_imageStack->addWidget(m_customPage);
    layout->addWidget(m_imageStack, 1);

    m_loadReset = new QWidget;
    m_loadReset->setObjectName(QStringLiteral("_loadResetBtnWidget"));
    m_loadReset->setMinimumHeight(22);
    auto* buttonRow = new QHBoxLayout(m_loadReset);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    m_load = new QPushButton(tr("Load Image..."));
    m_load->setObjectName(QStringLiteral("btnLoadImage"));
    m_load->setMinimumWidth(125);
    m_reset = new QPushButton(tr("Reset Image"));
    m_reset->setObjectName(QStringLiteral("btnResetImage"));
    m_reset->setMinimumWidth(125);
    buttonRow->addWidget(m_load);
    buttonRow->addSpacing(25);
    buttonRow->addWidget(m_reset);
    buttonRow->addStretch(1);
    layout->addWidget(m_loadReset);

    // activated comes only from the user's choice, not from setCurrentIndex(), so restoring the
    // stored entry does not load a picture.
    connect(m_images, QOverload<int>::of(&QComboBox::activated), this, &PrintPreviewPanel::onImageActivated);
    connect(m_load, &QPushButton::clicked, this, &PrintPreviewPanel::onLoadImage);
    connect(m_reset, &QPushButton::clicked, this, &PrintPreviewPanel::onResetImage);
}

void PrintPreviewPanel::fillPreviewImages()
{
    // The list holds the standard files, a separator and "Custom..." last. The separator takes an
    // index of its own: with three files they are 0 to 2, the separator is 3 and "Custom..." is 4.
    // Without files there is no separator and "Custom..." is 0. Other methods find the custom
    // entry as count() - 1, so nothing may be added after it.
    m_images->clear();
    const QStringList files = WorkspaceUtilities::previewImageFiles();
    m_images->addItems(files);
    if (!files.isEmpty())
        m_images->insertSeparator(m_images->count());
    m_images->addItem(tr("Custom..."));
}

QString PrintPreviewPanel::standardImagePath(int index) const
{
    // The entry's text is the bare file name, so the index has to be that of a standard file, not
    // the separator or "Custom...".
    return WorkspaceUtilities::previewImagesFolder() + QDir::separator() + m_images->itemText(index);
}

// Selects the list entry for the stored choice and leaves its kind and path in m_restoredCustom
// and m_restoredPath for loadRestoredPicture(). A stored path that is empty or whose file is gone
// falls back to the first entry.
void PrintPreviewPanel::restorePictureChoice()
{
    fillPreviewImages();
    m_imageStack->setCurrentWidget(m_standardPage);
    const WorkflowSettings* stored = WorkflowSettings::instance();
    const bool custom = stored->lastPrintPreviewImageTypeCustom();
    QString path = custom ? stored->lastPrintPreviewCustomImageName() : stored->lastPrintPreviewStandardImageName();
    int index = 0;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        if (custom) {
            index = m_images->count() - 1;
        } else {
            index = m_images->findText(QFileInfo(path).fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
            // findText() gives -1 for a name that is not in the list; the first entry is then
            // selected.
            index = std::max(index, 0);
        }
    } else {
        path = standardImagePath(0);
    }
    m_images->setCurrentIndex(index);
    m_loadReset->setVisible(custom);
    m_restoredCustom = custom;
    m_restoredPath = path;
}

// Runs once, from the first showEvent(). A picture that cannot be read brings up the drop page
// without a message box, unlike a failed load the user asked for.
void PrintPreviewPanel::loadRestoredPicture()
{
    if (m_model->setPreviewSourceImage(m_restoredPath)) {
        storePreviewImageChoice(m_restoredCustom, m_restoredPath);
        onRefreshPreviewImage();
        return;
    }
    m_imageStack->setCurrentWidget(m_customPage);
    m_loadReset->setVisible(true);
    // The empty name replaces the stored custom one, so choosing "Custom..." later opens the drop
    // page instead of trying the same file again.
    storePreviewImageChoice(true, QString());
}

void PrintPreviewPanel::onImageActivated(int index)
{
    const bool custom = index == m_images->count() - 1;
    m_loadReset->setVisible(custom);
    const QString stored = WorkflowSettings::instance()->lastPrintPreviewCustomImageName();
    // No custom picture is remembered, so there is nothing to reset or to view by channel. The
    // stored choice stays as it was until a picture is really loaded.
    if (custom && stored.isEmpty()) {
        m_imageStack->setCurrentWidget(m_customPage);
        m_reset->setEnabled(false);
        setChannelButtonsEnabled(false);
        return;
    }
    m_imageStack->setCurrentWidget(m_standardPage);
    setChannelButtonsEnabled(true);
    m_reset->setEnabled(true);
    const QString path = custom ? stored : standardImagePath(index);
    // A failed load returns before the choice is stored, so the settings keep naming the last
    // picture that loaded.
    if (!m_model->setPreviewSourceImage(path)) {
        cannotLoad(tr("There was an error loading the specified image. Please make sure the image has an embedded profile."));
        return;
    }
    storePreviewImageChoice(custom, path);
    onRefreshPreviewImage();
}

void PrintPreviewPanel::onLoadImage()
{
    updateImage(QFileDialog::getOpenFileName(this, tr("Select Image"), QDir::homePath(), tr("Images (*.tif *.tiff)")));
}

void PrintPreviewPanel::updateImage(const QString& fileName)
{
    // A cancelled file dialog returns a null string, which must end here without an error message.
    if (fileName.isNull())
        return;
    // Only the load runs inside the wait cursor call; the error box below opens after it has
    // returned.
    const bool loaded = underWaitCursor([&] { return m_model->setPreviewSourceImage(fileName); });
    if (!loaded) {
        cannotLoad(tr("There was an error loading the specified image. Please make sure the image has an embedded profile."));
        return;
    }
    m_reset->setEnabled(true);
    setChannelButtonsEnabled(true);
    storePreviewImageChoice(true, fileName);
    m_imageStack->setCurrentWidget(m_standardPage);
    onRefreshPreviewImage();
}

// Goes back to the drop page and forgets the custom picture. The standard image's name is left
// alone, so with the custom flag off the next restore looks for that one.
void PrintPreviewPanel::onResetImage()
{
    m_imageStack->setCurrentWidget(m_customPage);
    setChannelButtonsEnabled(false);
    m_reset->setEnabled(false);
    WorkflowSettings* stored = WorkflowSettings::instance();
    stored->setLastPrintPreviewImageTypeCustom(false);
    stored->setLastPrintPreviewCustomImageName(QString());
}

// Writes only the name belonging to the chosen kind. Picking a standard image therefore keeps the
// custom name, and "Custom..." can load that picture again without asking for a file.
void PrintPreviewPanel::storePreviewImageChoice(bool custom, const QString& path)
{
    WorkflowSettings* stored = WorkflowSettings::instance();
    stored->setLastPrintPreviewImageTypeCustom(custom);
    if (custom)
        stored->setLastPrintPreviewCustomImageName(path);
    else
        stored->setLastPrintPreviewStandardImageName(path);
}

void PrintPreviewPanel::setChannelButtonsEnabled(bool enable)
{
    for (QAbstractButton* button : m_channels->buttons())
        button->setEnabled(enable);
}

void PrintPreviewPanel::cannotLoad(const QString& why)
{
    showCriticalMessage(QApplication::activeWindow(), tr("Loading image"), why, QMessageBox::Ok);
}

bool PrintPreviewPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_customPage) {
        // Qt delivers a drop only to a widget that accepted the drag on entry. Every drag is
        // accepted here, and onDrop() checks what it carries.
        if (event->type() == QEvent::DragEnter) {
            static_cast<QDragEnterEvent*>(event)->acceptProposedAction();
            return true;
        }
        if (event->type() == QEvent::Drop) {
            onDrop(static_cast<QDropEvent*>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PrintPreviewPanel::onDrop(QDropEvent* event)
{
    // Only the first URL counts when several files are dropped.
    if (m_imageStack->currentWidget() != m_customPage || !event->mimeData() || event->mimeData()->urls().isEmpty())
        return;
    QString dropped = event->mimeData()->urls().first().toString();
    // Compared without regard to case: "scan.TIFF" passes, while "scan.png" gets the message and
    // the drop is not accepted.
    const QString suffix = QFileInfo(dropped).suffix();
    if (suffix.compare(QLatin1String("tif"), Qt::CaseInsensitive) != 0 &&
        suffix.compare(QLatin1String("tiff"), Qt::CaseInsensitive) != 0) {
        cannotLoad(tr("There was an error loading the specified image. Only tiff images are supported."));
        return;
    }
    if (dropped.isEmpty())
        return;
    // A local file's URL as the path it names (percent escapes decoded).
    if (dropped.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        dropped = event->mimeData()->urls().first().toLocalFile();
    event->acceptProposedAction();
    updateImage(dropped);
}

void PrintPreviewPanel::followColorSpace()
{
    // Visibility is set before the refresh because the refresh tests isVisible(): it renders at
    // once on screen, and otherwise marks the preview stale. Outside CMYK it returns without doing
    // either.
    setVisible(m_model->settings()->colorSpace() == kCmyk);
    onRefreshPreviewImage();
}

void PrintPreviewPanel::onRefreshPreviewImage()
{
    if (m_model->settings()->colorSpace() != kCmyk || CorvexSDKWrapper::instance()->printPreviewImageSize().isEmpty())
        return;
    // Every settings change asks for a preview, also while the workflow is on another step: a
    // render at the source image's size that nobody would see waits until the panel shows.
    if (!isVisible()) {
        // However many changes arrive while hidden, they leave one flag: ten edits on another step
        // cost one render at the next show.
        m_previewStale = true;
        return;
    }
    m_previewStale = false;
    OverrideCursor wait(Qt::WaitCursor);
    // The bridge gives the image the source's size.
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    m_model->updatePreviewImage(image, m_channel);
    // Kept at full size so each resize scales from the original render and not from an already
    // scaled copy.
    m_previewPixmap = QPixmap::fromImage(image);
    fitPreview();
}

void PrintPreviewPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The model is held by a QPointer and may be gone by the time the panel shows.
    if (!m_model)
        return;
    // The picture is read and its transform built the first time the panel is on screen, not
    // while the main window builds its pages: a workflow that never shows it never pays for it.
    if (!m_pictureLoaded) {
        // Set before loading, so a picture that fails is not tried again on each show.
        // loadRestoredPicture() renders by itself, hence the return.
        m_pictureLoaded = true;
        loadRestoredPicture();
        return;
    }
    if (m_previewStale)
        onRefreshPreviewImage();
}

// Only rescales the kept pixmap; the model is not asked to render again.
void PrintPreviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPreview();
}

void PrintPreviewPanel::fitPreview()
{
    // Nothing has been rendered yet, as when the panel is laid out before its first picture.
    if (m_previewPixmap.isNull())
        return;
    const QSize room = m_reflection->mainWidgetSize();
    // The aspect ratio is kept: a 400 x 200 render in a 220 x 220 room becomes 220 x 110. While
    // the room is empty the pixmap goes in unscaled. The reflection is updated last because the
    // label's picture has just changed.
    m_previewLabel->setPixmap(room.isEmpty() ? m_previewPixmap
                                             : m_previewPixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_reflection->updateReflection();
}
