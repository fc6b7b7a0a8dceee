/*
 * Runs the page on which a display profile is named, built and looked at. User actions go to the
 * model, which builds, installs and switches profiles; its signals come back here as message boxes
 * and page changes. After a successful creation the profile is installed first, then the LUT
 * curves and the results are filled from it. The before/after view draws one picture per display
 * state and keeps its choice of picture in WorkflowSettings, so the combo box, the drop page and
 * the toggle handler share that stored path. The unscaled picture is held in m_previewPixmap and
 * fitted again when the page is shown or resized.
 */
#include "DisplayIccProfileView.h"

#include "EditProfileList.h"

#include "BridgeLog.h"
#include "ChromaticityWidget.h"
#include "ConfirmationMessage.h"
#include "Customization.h"
#include "DisplayIccProfileModel.h"
#include "LutsErrorView.h"
#include "LutsPlot.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayMeasurementInfo.h"
#include "KvShrinkWidget.h"
#include "MessageBoxes.h"
#include "PageBoxes.h"
#include "ReflectionContainerWidget.h"
#include "ReplaceableFunction.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QtWidgets>

#include <utility>

namespace {

// Built from the code point, so the superscript two does not depend on the encoding of the source
// file.
const QString kSquared = QString(QChar(0x00B2));

QString candelas(double value)
{
    // Fixed notation with three decimals: 0.25 becomes "0.250 cd/m" followed by the superscript
    // two.
    return QStringLiteral("%1 cd/m").arg(value, 0, 'f', 3) + kSquared;
}

// Puts a widget into one of the form's placeholders, filling it.
template <typename W>
W* fillPlaceholder(QWidget* placeholder, const char* name)
{
    // The placeholder must not have a layout yet, since Qt refuses a second one. The new widget is
    // a child of the placeholder and dies with it, so the returned pointer must not be deleted by
    // the caller.
    auto* layout = new QVBoxLayout(placeholder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* widget = new W(placeholder);
    widget->setObjectName(QLatin1String(name));
    layout->addWidget(widget);
    return widget;
}

using ReplaceableInstallErrorPresenter =
    ReplaceableFunction<DisplayIccProfileView::InstallErrorPresenter, &DisplayIccProfileView::setInstallErrorPresenter>;

} // namespace

DisplayIccProfileView::InstallErrorPresenter DisplayIccProfileView::setInstallErrorPresenter(
    InstallErrorPresenter presenter)
{
    // The presenter set here takes the place of the LutsErrorView dialog when an installation
    // fails. An empty one brings the dialog back, because the sgInstallFailed handler tests it
    // before calling.
    return ReplaceableInstallErrorPresenter::replace(std::move(presenter));
}

// The widgets put into the placeholders must exist before the signals are connected and before the
// first update, because the handlers use m_lutsPlot, m_diagram and m_previewLabel without checking
// them.
DisplayIccProfileView::DisplayIccProfileView(DisplayIccProfileModel* model, QWidget* parent)
    : IccProfileView(model, parent), m_displayModel(model)
{
    ui.profileVersionButton->hide();
    ui.versionLine->hide();
    ui.profileVersionWidget->hide();
    m_lutsPlot = fillPlaceholder<LutsPlot>(ui.lutsWidget, "lutsPlot");
    m_lutsPlot->setUpPlot();
    m_diagram = fillPlaceholder<ChromaticityWidget>(ui.chromaticityWidget, "chromaticityDiagram");
    m_diagram->hideExtraLabels();
    connect(m_diagram, &ChromaticityWidget::sgShoeSoleViewChanged, this,
            &DisplayIccProfileView::onChromaticityCoordinatesChanged);
    // This edition has no tray program: the reminder and ambient-monitoring choices are not offered.
    for (QWidget* w : {ui.profileReminderWidget, ui.ambientMonitoringWidget, ui.ambientLightButtonWidget})
        w->hide();
    m_previewLabel = new QLabel(this);
    m_previewLabel->setObjectName(QStringLiteral("previewLabel"));
    m_previewLabel->setAlignment(Qt::AlignCenter);
    ui._reflectionContainerWidgetImage->setWidget(m_previewLabel);
    // The list is filled before the selection: selectLastPreviewImage reads the text of item 0 and
    // takes the last item to be the custom entry.
    fillPreviewImages();
    selectLastPreviewImage();
    ui.customImagePage->setAcceptDrops(true);
    // Drops land on the inner page, not on this view. The filter passes them on to dragEnterEvent
    // and dropEvent here, and the page must accept drops for such events to be sent at all.
    ui.customImagePage->installEventFilter(this);
    // QOverload picks the three-argument handler, the one that gets the error text. It calls the
    // base class's two-argument version itself.
    connect(model, &IccProfileModel::sgProfileCreationFinish, this,
            QOverload<bool, const QString&, int>::of(&DisplayIccProfileView::onProfileCreationFinish));
    connect(model, &IccProfileModel::sgProfileLoaded, this, &DisplayIccProfileView::onProfileLoaded);
    connectModelReports();
    guarded(LOG_HERE, [this] { onUpdateView(); });
}

// The texts are the model's (its translation context), as when the model showed them.
void DisplayIccProfileView::connectModelReports()
{
    // Passing this view as the context object ends these connections when the view is destroyed,
    // although the lambdas themselves capture nothing.
    connect(m_displayModel, &DisplayIccProfileModel::sgProfileNotStarted, this, [] {
        showCriticalMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                            DisplayIccProfileModel::tr("Failed to create profile. Please try again."), QMessageBox::Ok);
    });
    connect(m_displayModel, &DisplayIccProfileModel::sgInstallFailed, this, [](const QString& message) {
        if (const InstallErrorPresenter& presenter = ReplaceableInstallErrorPresenter::current()) {
            presenter(message);
            return;
        }
        // exec blocks until the dialog is closed, so the model's installation call that emitted
        // the signal goes on only after the user has read the message.
        LutsErrorView dialog(QApplication::activeWindow(), message);
        dialog.exec();
    });
    connect(m_displayModel, &DisplayIccProfileModel::sgMonitorTablesError, this, [](const QString& message) {
        showInformationMessage(QApplication::activeWindow(), DisplayIccProfileModel::tr("Error"), message,
                               QMessageBox::Ok, QMessageBox::NoButton);
    });
    connect(m_displayModel, &DisplayIccProfileModel::sgReapplyFailed, this, [](const QString& message) {
        showInformationMessage(QApplication::activeWindow(), DisplayIccProfileModel::tr("Error"), message,
                               QMessageBox::Ok, QMessageBox::Ok);
    });
}

bool DisplayIccProfileView::loadGamutProfile(const QString& path, bool replaceAll)
{
    // The gamut of a display profile is that of the readings it carries; a profile from elsewhere
    // (none carried) shows the gamut it describes.
    DisplayMeasurementInfo readings;
    if (!m_displayModel->loadProfileReadings(path, readings))
        return addProfileGamut(path, replaceAll);
    // The four kinds of readings are joined into one patch list, in the order 0 to 3, and the
    // gamut is computed from all of them together.
    PatchList_t patches;
    for (int kind : {0, 1, 2, 3})
        patches += readings.measurements(kind);
    return addGamutProfile(patches, true, path, replaceAll);
}

void DisplayIccProfileView::onUpdateView()
{
    ui._titleLabel->setText(m_displayModel->settingsName());
    // The choice of including CxF data is offered in workflow type 0 alone; other workflows hide
    // it.
    ui.includecxfWidget->setVisible(int(WorkflowModel::currentWorkflowType()) == 0);
    ui.profileNameLineEdit->setText(m_displayModel->profileName());
    // With the focus set and the whole text selected, the first key typed replaces the suggested
    // name.
    ui.profileNameLineEdit->setFocus();
    ui.profileNameLineEdit->selectAll();
    updateHotFolderButtons();
}

void DisplayIccProfileView::on_createProfileButton_clicked()
{
    guarded(LOG_HERE, [this] { onCreateAndSaveProfile(); });
}

QString DisplayIccProfileView::targetBlackPointText() const
{
    const DisplayProfileOptionsInfo* options = m_displayModel->options();
    // Types 1 and 4 show the black luminance that was entered, type 5 the one that was measured;
    // 0, 2 and 3 have a name instead of a number. An unknown type is logged and gives an empty
    // text, so the label stays blank.
    switch (options->contrastRatioType) {
    case 0: return tr("Native");
    case 1:
    case 4: return candelas(options->customBlackLuminance);
    case 2: return tr("ISO");
    case 3: return tr("From profile");
    case 5: return candelas(options->measuredBlackLuminance);
    default:
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         QStringLiteral("Unknown Contrast Ratio type."));
        return QString();
    }
}

void DisplayIccProfileView::hideImageControls()
{
    // The casts give the list one element type: the controls are of different classes, and a
    // braced list of mixed pointer types would not compile. on_baButton_clicked shows the controls
    // again.
    for (QWidget* w : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                       static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.btnLoadImage),
                       static_cast<QWidget*>(ui.btnRestoreImage)})
        w->hide();
}

void DisplayIccProfileView::showResultsPage()
{
    hideImageControls();
    ui.viewStackedWidget->setCurrentWidget(ui.resultsPage);
    // Called directly to fill the white and black point labels, in the coordinates the diagram
    // currently uses, because the diagram reports only changes of its view.
    onChromaticityCoordinatesChanged(m_diagram->isUPrimeVPrimeView());
    ui.lblTargetLuminance->setText(m_displayModel->targetLuminanceText());
    ui.lblAchievedLuminance->setText(m_displayModel->achievedLuminanceText());
    ui.lblTargetContrastRatio->setText(m_displayModel->targetContrastText());
    // Without a measured black above 0 the model has no ratio: the page says so instead of "n : 1".
    const QString ratio = m_displayModel->achievedContrastText();
    // toLongLong accepts whole numbers only: "1000" is shown as "1000 : 1", while an empty or
    // worded text clears isNumber and leads to "not available".
    bool isNumber = false;
    ratio.toLongLong(&isNumber);
    ui.lblAchievedContrastRatio->setText(isNumber ? QStringLiteral("%1 : 1").arg(ratio) : tr("not available"));
    for (QWidget* w : {ui.lblContrastRatio, ui.lblTargetContrastRatio, ui.lblAchievedContrastRatio})
        w->setVisible(true);
    // One list serves both queries. The markers are set only when the model returns true, which
    // must mean that x and y are both in the list.
    QList<double> xy;
    if (m_displayModel->targetWhiteXy(xy))
        m_diagram->setWhitePoint(xy.at(0), xy.at(1), Qt::black);
    if (m_displayModel->achievedWhiteXy(xy))
        m_diagram->setAchievedWhitePoint(xy.at(0), xy.at(1), Qt::red);
    setColorButtonsVisible(false);
    ui.resultsButton->setChecked(true);
}

void DisplayIccProfileView::on_compareProfileButton_clicked()
{
    on_gamutButton_clicked(); // the compared profiles are drawn in the gamut view
    showEditProfileList();
}

void DisplayIccProfileView::on_gamutButton_clicked()
{
    hideImageControls();
    ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
    ui.gamutButton->setChecked(true);
    update();
}

void DisplayIccProfileView::on_lutsButton_clicked()
{
    hideImageControls();
    ui.viewStackedWidget->setCurrentWidget(ui.lutsPage);
    ui.lutsWidget->show();
    setColorButtonsVisible(false);
    ui.lutsButton->setChecked(true);
}

void DisplayIccProfileView::fillLutCurves()
{
    // The arrays start uninitialised and are plotted only when the model has filled them. If it
    // returns false, the curves already in the plot are left as they are. The x axis is the LUT
    // index, 0 to 255.
    double x[256], red[256], green[256], blue[256];
    for (int i = 0; i < 256; ++i)
        x[i] = i;
    if (m_displayModel->readProfileLuts(red, green, blue)) {
        m_lutsPlot->setRedCurve(x, red, 256);
        m_lutsPlot->setGreenCurve(x, green, 256);
        m_lutsPlot->setBlueCurve(x, blue, 256);
    }
    ui.lutsWidget->show();
}

void DisplayIccProfileView::onProfileCreationFinish(bool result, const QString& lastError, int kvStatus)
{
    guarded(LOG_HERE, [&] {
        IccProfileView::onProfileCreationFinish(result, kvStatus);
        emit sgWorkflowStepSetGreen(StepIccDisplayProfile, result);
        // Status 53 with a true result counts as success here, so a profile whose calibration
        // could not be kept is still installed and shown. Other failures end here, with display QA
        // disabled.
        if (!DisplayIccProfileModel::isCreationSuccess(result, kvStatus)) {
            showProfileCreationError(lastError, kvStatus);
            emit sgEnableDisplayQA(false);
            return;
        }
        // The order of the operands matters: the tray is asked about only once the profile is
        // installed. A failed installation has been reported through the model's signals by then,
        // and the page still goes on to show the results.
        if (m_displayModel->installCreatedProfile() && m_displayModel->needsTrayAtStartup())
            askForTrayAtStartup();
        fillLutCurves();
        ui.afterButton->setChecked(true);
        // Comes after the check of the after button, because the toggle handler can bring the
        // preview page to the front, which would cover the results.
        showResultsPage();
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        emit sgEnableDisplayQA(true);
        const QFileInfo saved(m_displayModel->profilePath());
        // The edit shows the file name with its suffix, the settings take it without:
        // "my.display.icc" is stored as "my.display", since completeBaseName cuts at the last dot.
        ui.profileNameLineEdit->setText(saved.fileName());
        m_displayModel->setSettingsName(saved.completeBaseName());
    });
}

void DisplayIccProfileView::askForTrayAtStartup()
{
    ConfirmationMessage message(DisplayIccProfileModel::trayQuestion(), DisplayIccProfileModel::trayQuestionDetails(),
                                QApplication::activeWindow(), QMessageBox::Ok | QMessageBox::Cancel);
    const int answer = message.exec();
    // The notice is handed on even when the tray started and it is empty.
    if (answer == QMessageBox::Ok || answer == 0 || answer == 5)
        PageBoxes::showHelperNotice(m_displayModel->launchTrayAtStartup(), QApplication::activeWindow());
}

void DisplayIccProfileView::onProfileLoaded()
{
    guarded(LOG_HERE, [this] {
        IccProfileView::onProfileLoaded();
        const QFileInfo saved(m_displayModel->profilePath());
        ui.profileNameLineEdit->setText(saved.fileName());
        m_displayModel->setSettingsName(saved.completeBaseName());
        // A loaded profile is shown beside the options page, and the diagram's background is drawn
        // anew before the refresh.
        ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
        m_diagram->applyGradientBackground();
        m_diagram->refresh();
    });
}

// Before/after view ------------------------------------------------------------------------------

void DisplayIccProfileView::fillPreviewImages()
{
    // Other methods rely on this order: the image files, a separator if there are any files, then
    // the custom entry last. Three files give indices 0 to 2, the separator 3 and the custom entry
    // 4; with no files the custom entry is item 0.
    ui.cbPreviewImages->clear();
    const QStringList files = WorkspaceUtilities::previewImageFiles();
    ui.cbPreviewImages->addItems(files);
    if (!files.isEmpty())
        ui.cbPreviewImages->insertSeparator(ui.cbPreviewImages->count());
    ui.cbPreviewImages->addItem(tr("Custom..."));
}

void DisplayIccProfileView::rememberPreviewImage(bool custom, const QString& path)
{
    WorkflowSettings* settings = WorkflowSettings::instance();
    // The flag decides which of the two stored paths lastPreviewImage returns. Only the path of
    // the chosen kind is overwritten, so the other one survives a switch back and forth.
    settings->setLastLoadedBAImageTypeCustom(custom);
    if (custom)
        settings->setLastLoadedCustomBAImage(path);
    else
        settings->setLastLoadedBAImage(path);
}

QString DisplayIccProfileView::lastPreviewImage() const
{
    const WorkflowSettings* settings = WorkflowSettings::instance();
    return settings->lastLoadedBAImageTypeCustom() ? settings->lastLoadedCustomBAImage() : settings->lastLoadedBAImage();
}

void DisplayIccProfileView::selectLastPreviewImage()
{
    const bool custom = WorkflowSettings::instance()->lastLoadedBAImageTypeCustom();
    QString path = lastPreviewImage();
    const QDir folder(WorkspaceUtilities::previewImagesFolder());
    // Stores an empty custom path, for which showPreview turns to the drop page instead of loading
    // a picture.
    const auto firstItemAsCustom = [this] {
        ui.cbPreviewImages->setCurrentIndex(0);
        rememberPreviewImage(true, QString());
    };
    // A stored picture that is gone is replaced by the first listed one. In an empty list item 0
    // is the custom entry, whose text names no file, so the fallback ends in firstItemAsCustom.
    if (path.isEmpty() || !QFileInfo::exists(path)) {
        path = folder.filePath(ui.cbPreviewImages->itemText(0));
        if (!QFileInfo(path).isFile()) {
            firstItemAsCustom();
            return;
        }
    }
    if (custom) {
        ui.cbPreviewImages->setCurrentIndex(ui.cbPreviewImages->count() - 1);
    } else {
        // The settings hold a full path but the list holds bare file names, so they are compared
        // by file name.
        const int found = ui.cbPreviewImages->findText(QFileInfo(path).fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found < 0) {
            firstItemAsCustom();
            return;
        }
        ui.cbPreviewImages->setCurrentIndex(found);
    }
    rememberPreviewImage(custom, path);
}

void DisplayIccProfileView::setImageButtonsEnabled(bool enabled)
{
    ui.beforeButton->setEnabled(enabled);
    ui.afterButton->setEnabled(enabled);
}

void DisplayIccProfileView::on_baButton_clicked()
{
    guarded(LOG_HERE, [this] {
        ui.beforeButton->show();
        ui.afterButton->show();
        ui.cbPreviewImages->show();
        // Must run before the flag is read below, because it can change both the flag and the
        // stored path when the earlier picture is no longer there.
        selectLastPreviewImage();
        const bool custom = WorkflowSettings::instance()->lastLoadedBAImageTypeCustom();
        ui.btnLoadImage->setVisible(custom);
        ui.btnRestoreImage->setVisible(custom);
        ui.btnRestoreImage->setEnabled(custom);
        // The before and after buttons are usable only while a picture is really shown.
        setImageButtonsEnabled(showPreview(lastPreviewImage(), ui.afterButton->isChecked(), false));
        ui.baButton->setChecked(true);
        setColorButtonsVisible(false);
        update();
    });
}

void DisplayIccProfileView::on_cbPreviewImages_activated(int index)
{
    guarded(LOG_HERE, [this, index] {
        // The custom entry is recognised by its position at the end of the list, not by its
        // translated text.
        const bool custom = index == ui.cbPreviewImages->count() - 1;
        ui.btnLoadImage->setVisible(custom);
        ui.btnRestoreImage->setVisible(custom);
        const QString stored = WorkflowSettings::instance()->lastLoadedCustomBAImage();
        // With no custom picture stored yet, the drop page invites one. The settings are left
        // alone, so the last picture shown stays remembered until another is loaded.
        if (custom && stored.isEmpty()) {
            ui.viewStackedWidget->setCurrentWidget(ui.customImagePage);
            ui.btnRestoreImage->setEnabled(false);
            setImageButtonsEnabled(false);
            return;
        }
        ui.viewStackedWidget->setCurrentWidget(ui.baPage);
        setImageButtonsEnabled(true);
        const QString path = custom ? stored
                                    : QDir(WorkspaceUtilities::previewImagesFolder()).filePath(ui.cbPreviewImages->itemText(index));
        // Remembered only once it has been shown, so a picture that cannot be loaded does not
        // replace the last good one.
        if (showPreview(path, ui.afterButton->isChecked(), false))
            rememberPreviewImage(custom, path);
    });
}

void DisplayIccProfileView::on_btnLoadImage_clicked()
{
    guarded(LOG_HERE, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, tr("Select Image"), QDir::homePath(), tr("Images (*.tif *.tiff)"));
        // The path is empty when the user cancels the dialog; the current picture then stays.
        if (!path.isEmpty())
            loadCustomImage(path);
    });
}

void DisplayIccProfileView::on_btnRestoreImage_clicked()
{
    ui.viewStackedWidget->setCurrentWidget(ui.customImagePage);
    ui.btnRestoreImage->setEnabled(false);
    setImageButtonsEnabled(false);
    // Forgets the custom picture and makes the listed one current again for lastPreviewImage. The
    // image file itself is not touched.
    WorkflowSettings::instance()->setLastLoadedBAImageTypeCustom(false);
    WorkflowSettings::instance()->setLastLoadedCustomBAImage(QString());
}

bool DisplayIccProfileView::loadCustomImage(const QString& path)
{
    if (path.isEmpty())
        return false;
    // Shared by the file dialog and the drop page. A picture that fails leaves the stored choice
    // as it was and disables the restore, before and after buttons.
    const bool ok = showPreview(path, ui.afterButton->isChecked(), false);
    if (ok)
        rememberPreviewImage(true, path);
    ui.btnRestoreImage->setEnabled(ok);
    setImageButtonsEnabled(ok);
    return ok;
}

void DisplayIccProfileView::on_afterButton_toggled(bool isChecked)
{
    guarded(LOG_HERE, [this, isChecked] {
        // The display itself shows the new profile (after) or the one it had (before). Before a
        // profile was made here there is nothing to switch: the display keeps what it has.
        const QString image = lastPreviewImage();
        if (m_displayModel->profilePath().isEmpty()) {
            showPreview(image, isChecked, false);
        } else if (isChecked) {
            // The display is switched first and the picture drawn after it, because the preview is
            // transformed to the profile that is active at that moment. If the switch fails, the
            // old picture stays.
            if (m_displayModel->reapplyNewProfile())
                showPreview(image, true, false);
        } else if (m_displayModel->restorePreviousProfile()) {
            // A display that had no previous profile is previewed through the linear one, matching
            // what its before state looks like.
            showPreview(image, false, !m_displayModel->previousProfileExists());
        }
    });
}

bool DisplayIccProfileView::showPreview(const QString& path, bool after, bool useLinearProfile)
{
    // A missing file leads to the drop page without a message; a file that exists but cannot be
    // transformed is reported below and leaves the current page in place.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ui.viewStackedWidget->setCurrentWidget(ui.customImagePage);
        ui.btnRestoreImage->setEnabled(false);
        return false;
    }
    m_previewPixmap = underWaitCursor([&] { return m_displayModel->previewImage(path, after, useLinearProfile); });
    if (m_previewPixmap.isNull()) {
        showCriticalMessage(this, tr("Image error"),
                            tr("There was an error loading the specified image. Please make sure the image has an "
                               "embedded profile and it is an 8-bit image."),
                            QMessageBox::Ok);
        return false;
    }
    // The page has to be current before showPreviewImage is called, since that method returns at
    // once when neither the preview page nor the drop page is showing.
    ui.viewStackedWidget->setCurrentWidget(ui.baPage);
    showPreviewImage(true);
    return true;
}

void DisplayIccProfileView::showPreviewImage(bool scaled)
{
    const QWidget* shown = ui.viewStackedWidget->currentWidget();
    if (m_previewPixmap.isNull() || (shown != ui.baPage && shown != ui.customImagePage))
        return;
    const QSize room = ui._reflectionContainerWidgetImage->mainWidgetSize();
    // Scaling starts from the unscaled pixmap, so repeated resizing does not add up to a blurred
    // picture. The aspect ratio is kept: 4000 x 3000 in a room of 800 x 800 becomes 800 x 600.
    // Without a usable size, as before the first layout, the picture goes in unscaled.
    m_previewLabel->setPixmap(scaled && room.isValid() && !room.isEmpty()
                                  ? m_previewPixmap.scaled(room, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                  : m_previewPixmap);
    ui._reflectionContainerWidgetImage->updateReflection();
}

void DisplayIccProfileView::dragEnterEvent(QDragEnterEvent* event)
{
    // Any drag is accepted at this point; dropEvent sorts out what is not a local TIFF file.
    event->acceptProposedAction();
}

void DisplayIccProfileView::dropEvent(QDropEvent* event)
{
    // Of several dropped files the first is taken and the rest are ignored. Drops that arrive
    // while another page is showing do nothing.
    if (ui.viewStackedWidget->currentWidget() != ui.customImagePage || !event->mimeData()
        || event->mimeData()->urls().isEmpty())
        return;
    // A local file only: the path as the file system knows it, whatever the URL's spelling.
    const QString path = event->mimeData()->urls().first().toLocalFile();
    // toLocalFile gives an empty path for a URL that is not a file, such as a picture dragged from
    // a web page.
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.compare(QLatin1String("tif"), Qt::CaseInsensitive) != 0
        && suffix.compare(QLatin1String("tiff"), Qt::CaseInsensitive) != 0) {
        showCriticalMessage(this, tr("Loading image"),
                            tr("There was an error loading the specified image. Only tiff images are supported."),
                            QMessageBox::Ok);
        return;
    }
    // The drop is accepted for its file type, before loading; whether the picture can be shown is
    // settled, and reported, in showPreview.
    event->acceptProposedAction();
    guarded(LOG_HERE, [this, path] { loadCustomImage(path); });
}

bool DisplayIccProfileView::eventFilter(QObject* watched, QEvent* event)
{
    // The drop page takes the files dropped on it.
    if (watched == ui.customImagePage) {
        if (event->type() == QEvent::DragEnter) {
            dragEnterEvent(static_cast<QDragEnterEvent*>(event));
            // Returning true ends the handling here, so the page does not process the event as
            // well.
            return true;
        }
        if (event->type() == QEvent::Drop) {
            dropEvent(static_cast<QDropEvent*>(event));
            return true;
        }
    }
    return IccProfileView::eventFilter(watched, event);
}

void DisplayIccProfileView::showEvent(QShowEvent* event)
{
    IccProfileView::showEvent(event);
    // Fits the picture to the size the container has now, which may not have been known when the
    // picture was loaded.
    showPreviewImage(true);
    m_diagram->refresh();
}

void DisplayIccProfileView::resizeEvent(QResizeEvent* event)
{
    IccProfileView::resizeEvent(event);
    showPreviewImage(true);
}

void DisplayIccProfileView::hideEvent(QHideEvent* event)
{
    IccProfileView::hideEvent(event);
    // Leaving the page in the before state would leave the display without its new profile.
    if (m_displayModel)
        guarded(LOG_HERE, [this] { m_displayModel->reapplyNewProfile(); });
    // Brings the button in line with the display, so the page opens in the after state next time.
    // If it is already checked, no toggle follows.
    ui.afterButton->setChecked(true);
}

void DisplayIccProfileView::onChromaticityCoordinatesChanged(bool isUPrimeVPrime)
{
    QString targetCct, targetXy, targetUv, achievedCct, achievedXy, achievedUv;
    // Both coordinate pairs are fetched and the flag picks the one to show. The colour
    // temperatures and black points are the same in either view.
    m_displayModel->targetWhitePointTexts(targetCct, targetXy, targetUv);
    m_displayModel->achievedWhitePointTexts(achievedCct, achievedXy, achievedUv);
    ui.lblTargetWhitePoint->setText(targetCct);
    ui.lblAchievedWhitePoint->setText(achievedCct);
    ui.lblTargetWhitexy->setText(isUPrimeVPrime ? targetUv : targetXy);
    ui.lblAchievedWhitexy->setText(isUPrimeVPrime ? achievedUv : achievedXy);
    ui.lblTargetBlackPoint->setText(targetBlackPointText());
    // The achieved black is the measured luminance, whatever the type of the target, so it can
    // stand as a number beside a target such as "Native".
    ui.lblAchievedBlackPoint->setText(candelas(m_displayModel->measuredBlackLuminance()));
}
