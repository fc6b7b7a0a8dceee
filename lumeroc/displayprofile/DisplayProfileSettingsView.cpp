/*
 * Shows the profile settings step and passes the user's choices to the model. Changes go both
 * ways: combo box and check box signals call the model's setters, and the model's sgUpdateView,
 * like each showing of the page, runs onUpdateView, which copies the record into the widgets.
 * Choosing a value by hand switches "Use defaults" off through afterChoice. Import, drag and drop
 * and the frame's load call meet in the two dropped-file slots, which load through loadFrom. Most
 * slots run their body inside guarded.
 */
#include "DisplayProfileSettingsView.h"

#include "BridgeLog.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "DisplayProfileSettingsModel.h"
#include "FoldingSectionIcon.h"
#include "GuardedSlot.h"
#include "IccProfileModel.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "PageBoxes.h"
#include "ReplaceableFunction.h"
#include "SettingsPageFiles.h"
#include "WaitCursorCall.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QtWidgets>

#include <utility>

namespace {

// The settings section's button gets the shared folding picture, which comes through the
// program's pixmap cache (addPicture) and so is not written in the form.
void giveFoldingIcon(Ui::DisplayProfileSettingsForm& form)
{
    form.generalSettingsButton->setIcon(foldingSectionIcon());
}

using ReplaceableFileChooser =
    ReplaceableFunction<DisplayProfileSettingsView::FileChooser, &DisplayProfileSettingsView::setFileChooser>;

// The slots below compare this number directly: 2 leads to the projector folder and ".ppsf", 1 to
// the display folder and ".dpsf".
int currentType()
{
    return int(WorkflowModel::currentWorkflowType());
}

// The active window is preferred as the parent of a message box; the page stands in when the
// application has none.
QWidget* boxParent(QWidget* page)
{
    return QApplication::activeWindow() ? QApplication::activeWindow() : page;
}

// Takes the slot's body as a lambda, so a return inside it ends that body and not the slot around
// it.
template <class F>
void guarded(QWidget* page, F&& body)
{
    guardedSlot(page, LOG_HERE, std::forward<F>(body));
}

// Adds the texts in ascending code order without attaching the codes. A row number therefore
// equals its code only while the codes run from 0 without a gap, as in 0 to 3 for chromatic
// adaptation; setting a box by code relies on this.
void fill(QComboBox* box, const QMap<int, QString>& names)
{
    box->clear();
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        box->addItem(it.value(), QVariant());
}

} // namespace

DisplayProfileSettingsView::FileChooser DisplayProfileSettingsView::setFileChooser(FileChooser chooser)
{
    // Hands back the chooser that was in place, so a caller can restore it afterwards.
    return ReplaceableFileChooser::replace(std::move(chooser));
}

DisplayProfileSettingsView::DisplayProfileSettingsView(DisplayProfileSettingsModel* model, QWidget* parent)
    : QWidget(parent), m_model(model), m_title(tr("Default Profile Settings"))
{
    m_form.setupUi(this);
    giveFoldingIcon(m_form);
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling and refreshing the boxes does not write to the model. qOverload picks the variant
    // that carries the text.
    connect(m_form.chadComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &DisplayProfileSettingsView::on_chadComboBox_activated);
    connect(m_form.versionComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &DisplayProfileSettingsView::on_versionComboBox_activated);
    connect(m_form.profileTypeComboBox, qOverload<const QString&>(&QComboBox::activated), this,
            &DisplayProfileSettingsView::on_profileTypeComboBox_activated);
    connect(m_form.generalSettingsButton, &QPushButton::clicked, this,
            &DisplayProfileSettingsView::on_generalSettingsButton_clicked);
    // Connected to clicked and not to toggled, so setChecked from code does not run the slot.
    connect(m_form.useDefaultCheckBox, &QCheckBox::clicked, this,
            &DisplayProfileSettingsView::on_useDefaultCheckBox_clicked);
    fill(m_form.versionComboBox, IccProfileModel::profileVersionNames());
    m_form.versionComboBox->setCurrentIndex(m_model->profileVersion());
    fill(m_form.chadComboBox, chromaticAdaptationNames());
    m_form.chadComboBox->setCurrentIndex(m_model->chromaticAdaptation());
    m_useDefaults = m_model->useDefaults();
    // May reset the record to the defaults and emit sgUpdateView. The page is not connected to
    // that signal yet; the version and adaptation boxes filled above take up the new values in
    // onUpdateView when the page is shown.
    m_model->prepareForPage();
    m_form.useDefaultCheckBox->setChecked(m_useDefaults);
    fill(m_form.profileTypeComboBox, profileTypeNames());
    m_form.profileTypeComboBox->setCurrentIndex(m_model->profileType());
    m_form.lblProfileSettingsIcon->setPixmap(
        QPixmap(Customization::instance()->workflowButtonResourcePrefix() + QStringLiteral("Profile-settings-75x75.png")));
    // Without this Qt would not deliver the drag and drop events handled at the end.
    setAcceptDrops(true);
    connect(m_model, &DisplayProfileSettingsModel::sgUpdateView, this, &DisplayProfileSettingsView::onUpdateView);
}

QString DisplayProfileSettingsView::chooseFile(bool save, const QString& caption, const QString& path,
                                               const QString& filter)
{
    return chooseSettingsFile<ReplaceableFileChooser>(this, save, caption, path, filter);
}

// Copies the model's state and the remembered title into the widgets. The chromatic adaptation row
// is hidden while the record uses CIECAM02.
void DisplayProfileSettingsView::onUpdateView()
{
    const bool ciecam = m_model->useCIECAM02();
    m_form.label_5->setVisible(!ciecam);
    m_form.chadComboBox->setVisible(!ciecam);
    m_form.displayProfileSettingsTitleLabel->setText(m_title);
    // Looks the entry up by its text; a code without a name finds no row, and index -1 leaves the
    // box without a selection.
    m_form.chadComboBox->setCurrentIndex(
        m_form.chadComboBox->findText(chromaticAdaptationNames().value(m_model->chromaticAdaptation()),
                                      Qt::MatchExactly | Qt::MatchCaseSensitive));
    m_form.versionComboBox->setCurrentIndex(m_model->profileVersion());
    const QString type = profileTypeNames().value(m_model->profileType());
    const int typeIndex =
        type.isEmpty() ? -1 : m_form.profileTypeComboBox->findText(type, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_form.profileTypeComboBox->setCurrentIndex(typeIndex);
    // Writes the shown type back, which also stores it in the application settings. setProfileType
    // emits no signal, so this does not start another refresh.
    if (typeIndex >= 0)
        m_model->setProfileType(type);
    emit sgEnableWorkflowButton(1, true);
    emit sgEnableWorkflowButton(2, true);
}

// Turns the defaults off after a choice by hand. For example, with defaults on, picking "Sharp"
// first stores code 2, then this clears the flag and the box and stores the switch as off. The
// slot is called directly because setChecked emits no clicked signal; with false it skips the
// reset, so the choice just made stays.
void DisplayProfileSettingsView::afterChoice()
{
    if (!m_useDefaults)
        return;
    m_useDefaults = false;
    m_form.useDefaultCheckBox->setChecked(false);
    on_useDefaultCheckBox_clicked(false);
}

void DisplayProfileSettingsView::on_chadComboBox_activated(const QString& chadSelected)
{
    guarded(this, [&] {
        m_model->setChromaticAdaptation(chadSelected);
        afterChoice();
    });
}

void DisplayProfileSettingsView::on_versionComboBox_activated(const QString& versionSelected)
{
    guarded(this, [&] {
        m_model->setProfileVersion(versionSelected);
        afterChoice();
    });
}

void DisplayProfileSettingsView::on_profileTypeComboBox_activated(const QString& typeSelected)
{
    guarded(this, [&] {
        m_model->setProfileType(typeSelected);
        afterChoice();
    });
}

void DisplayProfileSettingsView::on_generalSettingsButton_clicked(bool checked)
{
    m_form.generalSettingsWidget->setVisible(checked);
}

void DisplayProfileSettingsView::on_useDefaultCheckBox_clicked(bool checked)
{
    guarded(this, [&] {
        m_useDefaults = checked;
        // The switch is stored before the reset, whose sgUpdateView then refreshes the boxes.
        // Switching it off leaves the current values in place.
        m_model->setUseDefaults(checked);
        if (checked)
            m_model->resetToDefaults();
    });
}

void DisplayProfileSettingsView::onSetDisplayProfileSettingsTitleString(QString titleString)
{
    // Just remembered here; the label takes it at the next onUpdateView.
    m_title = titleString;
}

// Saves the settings under a path the user picks. Steps other than 17 are ignored, and so are
// workflows other than 1, 2 and 3, for which no dialog opens.
void DisplayProfileSettingsView::onSaveButtonPressed(eWorkflowStep workflowStep)
{
    if (int(workflowStep) != 17)
        return;
    guarded(this, [this] {
        // Read once before the dialog, so the folder, the extension and the asset view rebuilt at
        // the end belong to the same workflow.
        const int type = currentType();
        QString folder, extension, filter;
        if (type == 2) {
            folder = WorkspaceUtilities::projectorProfileSettingsFolder();
            extension = QStringLiteral(".ppsf");
            filter = tr("Projector profile settings files (*%1)").arg(extension);
        } else if (type == 1 || type == 3) {
            folder = WorkspaceUtilities::displayProfileSettingsFolder();
            extension = QStringLiteral(".dpsf");
            filter = tr("Display profile settings files (*%1)").arg(extension);
        } else {
            return;
        }
        // The page's current title becomes the proposed file name: "Studio" in the display
        // workflow gives "Studio.dpsf" in its settings folder.
        const QString proposed = QDir(folder).filePath(m_form.displayProfileSettingsTitleLabel->text() + extension);
        const QString path = chooseFile(true, tr("Save File"), proposed, filter);
        // An empty path means the dialog was cancelled.
        if (path.isEmpty())
            return;
        OverrideCursor wait(Qt::WaitCursor);
        QString reason;
        if (m_model->saveSettingsFile(path, &reason)) {
            // The page takes its title from the saved file. completeBaseName drops just the last
            // suffix, so "Studio.v2.dpsf" becomes "Studio.v2".
            m_title = QFileInfo(path).completeBaseName();
            m_form.displayProfileSettingsTitleLabel->setText(m_title);
            emit sgRebuildAssetView(eWorkflowType(type));
        } else {
            showInformationMessage(boxParent(this), tr("Error"),
                                   QStringLiteral("%1\n\n%2").arg(tr("Unable to save profile settings."), reason),
                                   QMessageBox::Ok, QMessageBox::Ok);
        }
    });
}

void DisplayProfileSettingsView::onImportButtonPressed(eWorkflowStep workflowStep)
{
    if (int(workflowStep) != 17)
        return;
    guarded(this, [this] {
        QString path;
        if (currentType() == 1)
            path = chooseFile(false, tr("Select display profile settings"),
                              WorkspaceUtilities::displayProfileSettingsFolder(), tr("Profile settings (*.dpsf )"));
        else if (currentType() == 2)
            path = chooseFile(false, tr("Select projector profile settings"),
                              WorkspaceUtilities::projectorProfileSettingsFolder(), tr("Profile settings (*.ppsf )"));
        else
            return;
        // From here a chosen file takes the same way as a dropped one, including the copy into the
        // assets folder.
        if (!path.isEmpty())
            onDisplayProfileSettingsDropped(path);
    });
}

// Sends a file to its loader by its extension, in upper or lower case: "A.ICM" is treated as a
// profile. Other extensions are ignored without a message.
void DisplayProfileSettingsView::onLoadInDisplayProfileSettingsPage(QString filePath)
{
    const QString lower = filePath.toLower();
    if (lower.endsWith(QLatin1String(".dpsf")) || lower.endsWith(QLatin1String(".ppsf")))
        onDisplayProfileSettingsDropped(filePath);
    else if (lower.endsWith(QLatin1String(".icc")) || lower.endsWith(QLatin1String(".icm")))
        onIccProfileDropped(filePath);
}

// Runs a load under the wait cursor. A failure shows the given text and returns before the title
// or the check box is touched.
void DisplayProfileSettingsView::loadFrom(const QString& path, const std::function<bool()>& load,
                                          const QString& failure)
{
    if (!underWaitCursor(load)) {
        showWarningMessage(boxParent(this), Customization::instance()->applicationName(), failure, QMessageBox::Ok,
                           QMessageBox::Ok);
        return;
    }
    m_form.useDefaultCheckBox->setChecked(false);
    m_useDefaults = false;
    // Set after the load, because the model's sgUpdateView arrives during it and makes
    // onUpdateView write the previous title to the label.
    m_title = QFileInfo(path).completeBaseName();
    m_form.displayProfileSettingsTitleLabel->setText(m_title);
}

void DisplayProfileSettingsView::onDisplayProfileSettingsDropped(QString displayProfileSettingsPath)
{
    guarded(this, [this, displayProfileSettingsPath] {
        const int type = currentType();
        QString folder = type == 2 ? WorkspaceUtilities::projectorProfileSettingsFolder()
                                   : WorkspaceUtilities::displayProfileSettingsFolder();
        // The asset view is rebuilt only when the copy reports true. The load below does not
        // depend on that and reads the path that was dropped, not the copy.
        if (WorkspaceUtilities::copyIntoAssets(folder, displayProfileSettingsPath))
            emit sgRebuildAssetView(eWorkflowType(type));
        loadFrom(
            displayProfileSettingsPath, [&] { return m_model->loadSettingsFile(displayProfileSettingsPath); },
            tr("Cannot load display profile settings file."));
    });
}

void DisplayProfileSettingsView::onIccProfileDropped(QString profilePath)
{
    guarded(this, [this, profilePath] {
        // The profile is checked against the current colour space and workflow first; a refusal
        // ends the slot before anything is loaded. Unlike a settings file, the profile is not
        // copied into the assets here.
        if (!PageBoxes::acceptDroppedProfile(profilePath, int(WorkflowModel::currentColorSpace()),
                                             currentType()))
            return;
        loadFrom(profilePath, [&] { return m_model->loadFromIccProfile(profilePath); }, tr("Cannot load profile"));
    });
}

void DisplayProfileSettingsView::dragEnterEvent(QDragEnterEvent* event)
{
    // Accepts the drag whatever it carries; the file is looked at when it is dropped.
    event->acceptProposedAction();
}

void DisplayProfileSettingsView::dropEvent(QDropEvent* event)
{
    // A URL of anything but a local file gives no path and is ignored.
    const QString path = droppedLocalFile(event);
    if (!path.isEmpty())
        onLoadInDisplayProfileSettingsPage(path);
}

void DisplayProfileSettingsView::showEvent(QShowEvent* event)
{
    // The base class handles the event first; then the widgets are refreshed, so changes made to
    // the record while the page was hidden appear.
    QWidget::showEvent(event);
    if (m_model)
        guarded(this, [this] { onUpdateView(); });
}
