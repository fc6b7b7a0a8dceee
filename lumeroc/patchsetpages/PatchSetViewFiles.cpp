// The Patch Set page's files and drops: import and save, dropped or chosen patch sets and profiles,
// the optimisation source profile, spot colours, the image and the linearisation list.
#include "PatchSetView.h"

#include "ColorChartView.h"
#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DravikStyleSliderWidget.h"
#include "FileUtilities.h"
#include "KvGlossyButton.h"
#include "KvShrinkWidget.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "PatchSetModel.h"
#include "PatchSetScene.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QUrl>

#include <functional>

using namespace KvCT;

namespace {

// The file picked in the open dialog (a test's chooser in its place), which starts in the folder of
// the last pick, or in firstFolder's when there was none; the pick's folder is kept for the next
// (none after a cancel).
QString pickFile(QWidget* parent, QString& lastFolder, const std::function<QString()>& firstFolder,
                 const QString& caption, const QString& filter)
{
    // Only an empty lastFolder calls firstFolder, so the default folder isn't looked up while a
    // pick is remembered.
    if (lastFolder.isEmpty())
        lastFolder = firstFolder();
    // The null dialog is passed only to get at the function in place, which runs at once. Picks
    // have to go through this hook, or a test that installs its own dialog would be bypassed.
    const QString path = PatchSetView::setOpenFileDialog(nullptr)(parent, caption, lastFolder, filter);
    // Takes the folder without the file name and with symbolic links resolved: picking
    // "/data/img/a.png" leaves "/data/img". lastFolder is the caller's member, so spot colour
    // files and images each remember their own folder.
    lastFolder = path.isEmpty() ? QString() : QFileInfo(path).canonicalPath();
    return path;
}

// Lower case only, because loadImageFile lowers the suffix before it looks here. The dialog filter
// in on__loadImgBtn_clicked is a separate list, so a new format has to be added to both.
const QStringList kImageExtensions{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("tif"),
                                   QStringLiteral("tiff"), QStringLiteral("png")};

// Asks WorkflowModel at each call and caches nothing. Slots that need the type more than once keep
// it in a local, so one run works with a single type even when a dialog is open in between.
eWorkflowType type() { return WorkflowModel::currentWorkflowType(); }
int colorSpace() { return WorkflowModel::currentColorSpace(); }
QString appName() { return Customization::instance()->applicationName(); }

// The receiver of dropped colours owns them: they are released here once read.
void releaseColors(KvColorVec_t& colors)
{
    for (KvColorRef color : colors)
        KvColorRelease(color);
    // The vector belongs to the caller and comes in by reference. Emptying it leaves no released
    // reference behind that could be used or released again.
    colors.clear();
}

} // namespace

// Chooses folder, filter and title by workflow, then hands the pick to onPatchSetDropped, so an
// imported file takes the same path as a dropped one. Requests for other steps are ignored.
void PatchSetView::onImportButtonPressed(eWorkflowStep step)
{
    if (step != StepPatchSet)
        return;
    // The values set first are the general case and the branches replace only what differs:
    // optimisation changes folder and filter but keeps the title, OBC changes just the filter and
    // lists no CGATS files.
    const eWorkflowType t = type();
    QString folder = WorkspaceUtilities::patchSetsFolder(colorSpace());
    QString filter = tr("Patch sets (*.pxf );;CGATS files (*.txt);;Cxf files (*.cxf)");
    QString title = tr("Select patch set");
    if (t == WorkflowPrinterProfileLinearization) {
        folder = WorkspaceUtilities::linearizationPatchSetsFolder(colorSpace());
        title = tr("Select linearization patch set");
    } else if (t == WorkflowPrinterProfileOptimization) {
        folder = WorkspaceUtilities::optimizationPatchSetsFolder(colorSpace());
        filter = tr("Patch sets (*.pxf )");
    } else if (t == WorkflowPrinterProfileOBC) {
        filter = tr("Patch sets (*.pxf );;Cxf files (*.cxf)");
    }
    const QString path = setOpenFileDialog(nullptr)(this, title, folder, filter);
    // A cancelled dialog gives an empty path, which ends the import without a message.
    if (!path.isEmpty())
        onPatchSetDropped(path);
}

// Saves like the Patch Set Editor (PatchSetEditorView.cpp) but not with it: this page's set goes
// into its workflow's folder (linearisation, optimisation) through the page's dialog hook and has no
// tab-delimited form; the editor also keeps track of unsaved changes.
void PatchSetView::onSaveButtonPressed(eWorkflowStep step)
{
    if (step != StepPatchSet)
        return;
    const eWorkflowType t = type();
    QString folder = WorkspaceUtilities::patchSetsFolder(colorSpace());
    if (t == WorkflowPrinterProfileLinearization)
        folder = WorkspaceUtilities::linearizationPatchSetsFolder(colorSpace());
    else if (t == WorkflowPrinterProfileOptimization)
        folder = WorkspaceUtilities::optimizationPatchSetsFolder(colorSpace());
    // The label supplies the proposed file name: "Set 1.2" is offered as "Set 1.2.pxf", an empty
    // label as "My patch set.pxf".
    QString name = m_ui._patchSetLabel->text();
    if (name.isEmpty())
        name = tr("My patch set");
    name += QStringLiteral(".pxf");
    QString selected;
    // Folder and name are joined as they are, so the folder has to end with a separator. Three of
    // the filters share the ending *.txt, so the path can't tell them apart; the chosen filter is
    // therefore passed to the model as well.
    const QString path = setSaveFileDialog(nullptr)(
        this, tr("Save patch set"), folder + name,
        tr("Patch set files (*.pxf);;Cxf files (*.cxf);;Quorlen CGATS(*.txt);;Custom CGATS(*.txt);;Moldrin5 "
           "CGATS(*.txt)"),
        &selected);
    if (path.isEmpty())
        return;
    if (underWaitCursor([&] { return m_model->savePatchSet(path, selected); })) {
        // Takes over the name the user saved under. completeBaseName cuts only the last ending, so
        // "Set 1.2.pxf" becomes "Set 1.2" again. The asset view is rebuilt because the new file
        // may belong in it.
        m_ui._patchSetLabel->setText(QFileInfo(path).completeBaseName());
        emit sgRebuildAssetView(t);
    } else {
        const QString text = tr("Unable to save patch set file."), reason = m_model->lastSaveError();
        showInformationMessage(activeWindow(), tr("Error"),
                               withReason(text, reason), QMessageBox::Ok,
                               QMessageBox::NoButton);
    }
}

// Shared end of import, drop and asset tree. It does nothing in the printer QA workflow, so there
// neither the asset folder nor the model is touched.
void PatchSetView::onPatchSetDropped(const QString& path)
{
    const eWorkflowType t = type();
    if (t == WorkflowPrinterQA)
        return;
    QString folder = WorkspaceUtilities::patchSetsFolder(colorSpace());
    // The asset view is rebuilt only when copyIntoAssets reports true. The load below reads the
    // path that was passed in, not the copy.
    if (WorkspaceUtilities::copyIntoAssets(folder, path))
        emit sgRebuildAssetView(t);
    const bool loaded = underWaitCursor([&] { return m_model->loadPatchFile(path); });
    if (loaded)
        m_ui._patchSetLabel->setText(m_model->title());
    else
        showWarningMessage(activeWindow(), appName(), tr("Cannot load patch set file"), QMessageBox::Ok,
                           QMessageBox::NoButton);
}

void PatchSetView::onLoadInPatchSetPage(const QString& path)
{
    // The asset tree sends the files chosen for the Patch Set step of every workflow: this page
    // takes them in the printer workflows only.
    const eWorkflowType t = type();
    // A range test on the enumerators, both ends included. It depends on the order of
    // eWorkflowType: a new printer workflow has to stand between these two values to be let in.
    if (t < WorkflowPrinterProfileEasy || t > WorkflowPrinterProfileLinearization)
        return;
    // Only the ending decides, in upper or lower case. Whatever isn't .icc or .icm is tried as a
    // patch set, and onPatchSetDropped reports it if it can't be loaded.
    if (path.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
        path.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
        onProfileDropped(path);
    else
        onPatchSetDropped(path);
}

// In the optimisation workflow the profile becomes the source profile, by way of the combo box; in
// the others its patch set is loaded. PageBoxes::acceptDroppedProfile can turn it down before
// either happens.
void PatchSetView::onProfileDropped(const QString& profileName)
{
    const eWorkflowType t = type();
    if (!PageBoxes::acceptDroppedProfile(profileName, colorSpace(), t))
        return;
    if (t == WorkflowPrinterProfileOptimization) {
        const QFileInfo file(profileName);
        int index = m_ui.cbSourceProfiles->findText(file.fileName(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        // A profile from a folder the list does not cover is offered from now on rather than lost.
        if (index < 0) {
            // The full path goes into the item data, where on_cbSourceProfiles_activated reads it.
            // The row is appended: a list with the prompt and three profiles has rows 0 to 3, so
            // the new one is row 4, count() - 1.
            m_ui.cbSourceProfiles->addItem(file.fileName(), QDir::toNativeSeparators(file.canonicalFilePath()));
            index = m_ui.cbSourceProfiles->count() - 1;
        }
        m_ui.cbSourceProfiles->setCurrentIndex(index);
        // A combo box emits activated only for the user's own choice, not for setCurrentIndex, so
        // the slot is called directly. Without this call the row would change but the model would
        // not get the profile.
        on_cbSourceProfiles_activated(index);
        return;
    }
    const bool loaded = underWaitCursor([&] { return m_model->loadPatchSetFromProfile(profileName); });
    if (loaded)
        emit sgWorkflowStepSetGreen(StepPatchSet, true);
    else
        showWarningMessage(activeWindow(), appName(), tr("Cannot load patch set from profile."), QMessageBox::Ok,
                           QMessageBox::NoButton);
}

// Takes the files in order and sorts them by ending into patch sets and profiles. Other endings
// are passed over without a message.
void PatchSetView::onFilesDropped(QStringList& flist)
{
    for (const QString& entry : flist) {
        if (entry.isEmpty())
            break;
        // A file URL becomes the local path it names ("file:///home/a.pxf" is "/home/a.pxf").
        QString path = entry;
        if (entry.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            path = QUrl(entry).toLocalFile();
        // A URL that names no local path, such as a bare "file:", comes out empty and is skipped;
        // the entries after it are still read.
        if (path.isEmpty())
            continue;
        if (path.endsWith(QLatin1String(".pxf"), Qt::CaseInsensitive) ||
            path.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
            onPatchSetDropped(path);
        else if (path.endsWith(QLatin1String(".icc"), Qt::CaseInsensitive) ||
                 path.endsWith(QLatin1String(".icm"), Qt::CaseInsensitive))
            onProfileDropped(path);
    }
}

void PatchSetView::on_dropAreaWidget_filesDropped(QStringList& flist) { onFilesDropped(flist); }

// Only the DoD workflow uses the colours, for the extra inks. The release stands outside the
// condition because the colours are owned here in every workflow. The slot's name follows Qt's
// on_object_signal pattern, so it has to change together with the widget's object name.
void PatchSetView::on_dropAreaWidget_colorsDropped(KvColorVec_t& clist)
{
    if (type() == WorkflowPrinterProfileDod)
        plusNColorDropped(clist);
    releaseColors(clist);
}

// ---- optimisation source profile -------------------------------------------------------------------

void PatchSetView::collectSourceProfiles()
{
    const int mask = WorkspaceUtilities::assetKindMask(type(), colorSpace());
    const QString system = WorkspaceUtilities::systemColorDirectory();
    const QString user = WorkspaceUtilities::userColorDirectory();
    WorkspaceUtilities::listProfiles(system, mask, &m_sourceProfiles, true, true);
    // Adds the hot folders to the same map. One whose path contains the system or user colour
    // directory is left out, as are empty entries and "None". Separators are made native on both
    // sides, since otherwise the same folder written with other slashes would not match.
    for (const QString& hot : WorkflowSettings::instance()->hotFolders()) {
        const QString folder = QDir::toNativeSeparators(hot);
        if (folder == tr("None") || folder.isEmpty() || folder.contains(QDir::toNativeSeparators(system), Qt::CaseInsensitive) ||
            folder.contains(QDir::toNativeSeparators(user), Qt::CaseInsensitive))
            continue;
        WorkspaceUtilities::listProfiles(folder, mask, &m_sourceProfiles, false, false);
    }
}

// Rebuilds the list from disk. Row 0 is a prompt without a path and the profiles start at row 1,
// in the key order of the map; on_cbSourceProfiles_activated relies on this. With three profiles
// found, row 0 reads "Select a Profile (3 found)...".
void PatchSetView::fillSourceProfileList()
{
    // While this is set, on_cbSourceProfiles_activated returns at once, so clearing and refilling
    // the box can't reset the chart record or load a profile. It has to be cleared again on the
    // way out, or later choices would be ignored.
    m_fillingSourceProfiles = true;
    m_ui.cbSourceProfiles->clear();
    m_sourceProfiles.clear();
    collectSourceProfiles();
    // Records the colour space this list was collected for, since the profiles found depend on it
    // through the asset mask.
    m_sourceProfilesColorSpace = colorSpace();
    for (auto it = m_sourceProfiles.cbegin(); it != m_sourceProfiles.cend(); ++it)
        m_ui.cbSourceProfiles->addItem(it.value().fileName(),
                                       QDir::toNativeSeparators(it.value().canonicalFilePath()));
    m_ui.cbSourceProfiles->insertItem(0, m_sourceProfiles.isEmpty()
                                             ? tr("No profiles found.")
                                             : tr("Select a Profile (%1 found)...").arg(m_sourceProfiles.size()));
    m_ui.cbSourceProfiles->setCurrentIndex(0);
    m_fillingSourceProfiles = false;
}

void PatchSetView::on_cbSourceProfiles_activated(int index)
{
    if (m_fillingSourceProfiles)
        return;
    // Row 0 is the prompt and -1 means no row; both stand for "no profile".
    if (index <= 0) {
        clearSourceProfile();
        return;
    }
    // The row is remembered only once its profile was accepted. A refused one puts the box back on
    // the remembered row, which is at first 0, the prompt.
    if (onOptimizeProfileDropped(m_ui.cbSourceProfiles->itemData(index, Qt::UserRole).toString()))
        m_lastSourceProfileIndex = index;
    else
        m_ui.cbSourceProfiles->setCurrentIndex(m_lastSourceProfileIndex);
}

void PatchSetView::clearSourceProfile()
{
    if (type() != WorkflowPrinterQA) {
        // Disabling the additional patches also stops dropped spot colours, as
        // on__spotDropAreaWidget_colorsDropped checks this widget.
        m_ui._numberOfPatchesWidget->setEnabled(false);
        m_ui._additionalPatchesWidget->setEnabled(false);
    }
    m_model->resetChartRecord();
    onUpdateView();
}

// Answers false, with title and label unchanged, when the path is empty, the profile is refused or
// the model can't use it. The caller uses the answer to decide which row the combo box shows.
bool PatchSetView::onOptimizeProfileDropped(const QString& path)
{
    if (path.isEmpty() || !PageBoxes::acceptDroppedProfile(path, colorSpace(), type()))
        return false;
    {
        // The inner block ends the wait cursor right after the model's work, on the failing return
        // as well.
        OverrideCursor wait(Qt::WaitCursor);
        if (!m_model->setOptimizationProfile(path))
            return false;
    }
    // A profile may be accepted without yielding patches; the step is marked done only when there
    // are some.
    if (m_model->totalPatchCount() > 0)
        emit sgWorkflowStepSetGreen(StepPatchSet, true);
    showPlusNColorsOfProfile(path);
    m_model->setTitle(QFileInfo(path).completeBaseName());
    m_ui._patchSetLabel->setText(m_model->title());
    return true;
}

void PatchSetView::showPlusNColorsOfProfile(const QString& path)
{
    // Set for every accepted profile, before the colour space is known. The buttons get new inks
    // only if the test below passes.
    for (KvGlossyButton* b : {m_ui._5Button, m_ui._6Button, m_ui._7Button, m_ui._8Button})
        b->setProperty("doMouseHover", false);
    if (ColorValue::profileColorSpace(path) >= 2) {
        QList<PlusNColor> inks;
        m_model->plusNColorsFromProfile(path, inks);
        updatePlusNColorButtons(inks);
    }
}

// ---- spot colours ----------------------------------------------------------------------------------

void PatchSetView::on__spotDropAreaWidget_colorsDropped(KvColorVec_t& clist)
{
    // Colours dropped while the section is disabled are not added, but still released below. The
    // model has to read them before that release.
    if (m_ui._additionalPatchesWidget->isEnabled()) {
        m_model->addSpotColorsFromEngineColors(clist);
        onUpdateSpotColorView();
    }
    releaseColors(clist);
}

// Only the first file of a drop is read.
void PatchSetView::on__spotDropAreaWidget_filesDropped(QStringList& flist)
{
    if (!flist.isEmpty())
        loadSpotColorFile(flist.first());
}

void PatchSetView::on__loadSpotBtn_clicked(bool clicked)
{
    Q_UNUSED(clicked)
    loadSpotColorFile(pickFile(this, m_lastCxfFolder, [] { return WorkspaceUtilities::spotColorsFolder(); },
                               tr("Select a CxF File"), tr("CxF Library (*.cxf )")));
}

// Used by drop and button alike. An empty path, as pickFile gives after a cancel, is no error and
// shows nothing.
void PatchSetView::loadSpotColorFile(const QString& path)
{
    if (path.isEmpty())
        return;
    const bool loaded = underWaitCursor([&] { return m_model->loadSpotColorsFromFile(path, true); });
    if (loaded)
        onUpdateSpotColorView();
    else
        showInformationMessage(activeWindow(), tr("Error"),
                               tr("Unable to extract color(s) from file %1").arg(QFileInfo(path).fileName()),
                               QMessageBox::Ok, QMessageBox::NoButton);
}

void PatchSetView::on__removeSpotBtn_clicked(bool clicked)
{
    Q_UNUSED(clicked)
    m_model->clearSpotColors();
    // The model is cleared first because the group is redrawn from it. The stack then goes back to
    // the page with the hint.
    drawPatchGroup(m_ui._spotPatchView, QStringLiteral("Spot"));
    m_ui._spotStackWidget->setCurrentIndex(m_spotHintIndex);
}

// ---- image -----------------------------------------------------------------------------------------

void PatchSetView::on__imgDropAreaWidget_filesDropped(QStringList& flist)
{
    if (!flist.isEmpty())
        loadImageFile(flist.first());
}

void PatchSetView::on__loadImgBtn_clicked(bool clicked)
{
    Q_UNUSED(clicked)
    loadImageFile(pickFile(this, m_lastImageFolder, [] { return FileUtilities::instance()->picturesFolder(); },
                           tr("Select Image"), tr("Image Files (*.jpg *.jpeg *.tif *.TIFF *.png)")));
}

void PatchSetView::drawImagePatches()
{
    m_imagePatchScene->setPatchSetModel(m_model);
    m_imagePatchScene->setPatchSetView(this);
    m_imagePatchScene->drawPatchesByColumn(QStringLiteral("Image"), 2);
    // A scene's automatic rectangle grows but never shrinks. Setting it to the items' bounds lets
    // it follow when fewer patches are drawn, which on__imagesSlider_dataChanged needs for its
    // fit.
    m_imagePatchScene->setSceneRect(m_imagePatchScene->itemsBoundingRect());
}

void PatchSetView::loadImageFile(const QString& path)
{
    if (path.isEmpty())
        return;
    // "Photo.TIFF" gives "tiff" and passes; a file without an ending gives an empty suffix and is
    // refused with the message.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!kImageExtensions.contains(suffix)) {
        showCriticalMessage(activeWindow(), appName(),
                            tr("Image file format '%1' not supported. Supported extensions are (%2).")
                                .arg(suffix, kImageExtensions.join(QStringLiteral(", "))),
                            QMessageBox::Ok);
        return;
    }
    // The slider's present value goes along as the number of colours, so the first extraction
    // already matches what the page shows.
    const bool loaded =
        underWaitCursor([&] { return m_model->loadImage(path, int(m_ui._imagesSlider->data()), true); });
    if (!loaded)
        showInformationMessage(activeWindow(), tr("Error"),
                               tr("Unable to extract color from image %1").arg(QFileInfo(path).fileName()),
                               QMessageBox::Ok, QMessageBox::NoButton);
    drawImagePatches();
    // Clearing deletes the previous picture's item, which the scene owns; otherwise pictures would
    // pile up on each other.
    m_imageScene->clear();
    const QPixmap pixmap(path);
    m_imageRect = pixmap.rect();
    m_ui._imgImageView->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    m_ui._imgPatchView->setBackgroundBrush(QBrush(Qt::transparent, Qt::SolidPattern));
    m_imageScene->addPixmap(pixmap);
    // Fixes the scene to the new picture, so a smaller one isn't shown within the bounds of a
    // larger one before it: an 800 x 600 picture gives a rectangle from 0,0 of just that size.
    m_imageScene->setSceneRect(m_imageRect);
    m_ui._imgFilenameLbl->setText(QFileInfo(path).fileName());
    m_ui._imgStackWidget->setCurrentIndex(m_imageDisplayIndex);
    m_ui._imgFilenameLbl->show();
    m_ui._imgImageView->show();
    onUpdateView();
}

// The count is cut to a whole number, so 24.7 asks for 24 colours. The patches then take up a
// different area, hence the new fit into the view.
void PatchSetView::on__imagesSlider_dataChanged(float value)
{
    underWaitCursor([&] { m_model->setImageColorCount(int(value)); });
    drawImagePatches();
    m_ui._imgPatchView->fitInView(m_imagePatchScene->sceneRect(), Qt::KeepAspectRatio);
}

// Removes the patches from the model before the redraw, then turns to the hint page. The picture
// itself is not cleared here; the next loadImageFile replaces it.
void PatchSetView::removeImage()
{
    m_model->clearImagePatches();
    drawPatchGroup(m_ui._imgPatchView, QStringLiteral("Image"));
    m_ui._imgStackWidget->setCurrentIndex(m_imageHintIndex);
}

void PatchSetView::on__removeImgBtn_clicked(bool clicked)
{
    Q_UNUSED(clicked)
    removeImage();
}

// ---- linearisation ---------------------------------------------------------------------------------

void PatchSetView::fillLinearizationList()
{
    m_ui._linearizationComboBox->clear();
    const QDir folder(WorkspaceUtilities::linearizationResultsFolder(colorSpace()));
    m_ui._linearizationComboBox->addItem(tr("None"), QVariant());
    for (const QFileInfo& info : folder.entryInfoList({QStringLiteral("*.rxf")}, QDir::Files, QDir::Unsorted))
        m_ui._linearizationComboBox->addItem(info.completeBaseName());
}

// The model receives the text of the row, a base name without folder or ending, so the texts set
// in fillLinearizationList are also the keys it selects by.
void PatchSetView::on__linearizationComboBox_activated(const QString& linearizationFile)
{
    OverrideCursor wait(Qt::WaitCursor);
    m_model->selectLinearization(linearizationFile);
}
