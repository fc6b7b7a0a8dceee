/*
 * Drives the page on which a profile is named, given its destinations, built and then inspected as
 * a gamut. User input goes from the widgets through slots into the model, and refreshes copy the
 * model's state back, so the model holds the choices and this class holds what is shown. A build
 * runs from onCreateAndSaveProfile through the name and overwrite checks of onStartProfileCreation
 * to the model's thread, and onProfileCreationFinish brings the page out of its building state.
 * The gamut comparison relies on three things staying in step: the shells in _gamutDescriptions,
 * the rows and slots of _editProfileList, and the colour buttons. Much of the rest is empty
 * handlers and hooks that derived pages fill in.
 */
#include "IccProfileView.h"

#include "Customization.h"
#include "EditProfileList.h"
#include "FileUtilities.h"
#include "GamutDescription.h"
#include "GamutWindow.h"
#include "IccProfileModel.h"
#include "KvShrinkWidget.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "ProfilePageSupport.h"
#include "ReplaceableFunction.h"
#include "StringsFactory.h"
#include "WorkFlow.h"
#include "WorkspaceUtilities.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStackedWidget>

#include <utility>

namespace {

// What a test put in place of the page's folder check and folder dialog.
using ReplaceableWritableCheck =
    ReplaceableFunction<IccProfileView::WritableCheck, &IccProfileView::setFolderWritableCheck>;
using ReplaceableFolderChooser = ReplaceableFunction<IccProfileView::FolderChooser, &IccProfileView::setFolderChooser>;

// A check installed through setFolderWritableCheck takes precedence over the real file system
// test, so the warnings, the fallback to the user folder and the refusal of a hot folder can be
// exercised without real folders.
bool folderWritable(const QString& folder)
{
    if (ReplaceableWritableCheck::current())
        return ReplaceableWritableCheck::current()(folder);
    return FileUtilities::instance()->isFolderWritable(folder);
}

} // namespace

// The order matters: setupUi must run before a widget is touched, and _editProfileList must exist
// before updateColorButtonsEnabled asks it about slots. The model may be null, in which case the
// page is built but no model signals are connected.
IccProfileView::IccProfileView(IccProfileModel* model, QWidget* parent)
    : QWidget(parent)
    , _model(model)
{
    _editProfileList = new EditProfileList(this, nullptr);
    ui.setupUi(this);
    connect(ui.compareProfileButton, &QPushButton::clicked, this, &IccProfileView::on_compareProfileButton_clicked);
    connect(ui.gamutButton, &QPushButton::clicked, this, &IccProfileView::on_gamutButton_clicked);
    connect(ui.lutsButton, &QPushButton::clicked, this, &IccProfileView::on_lutsButton_clicked);
    connect(ui.baButton, &QPushButton::clicked, this, &IccProfileView::on_baButton_clicked);
    connect(ui.resultsButton, &QPushButton::clicked, this, &IccProfileView::on_resultsButton_clicked);
    connect(ui.btnLoadImage, &QPushButton::clicked, this, &IccProfileView::on_btnLoadImage_clicked);
    connect(ui.btnRestoreImage, &QPushButton::clicked, this, &IccProfileView::on_btnRestoreImage_clicked);
    connect(ui.afterButton, &QRadioButton::toggled, this, &IccProfileView::on_afterButton_toggled);
    connect(ui._enableCxfChk, &QCheckBox::clicked, this, &IccProfileView::on__enableCxfChk_clicked);
    connect(ui.cbPreviewImages, qOverload<int>(&QComboBox::activated), this,
            &IccProfileView::on_cbPreviewImages_activated);
    connect(ui.cbHotFolder, qOverload<const QString&>(&QComboBox::activated), this,
            &IccProfileView::on_cbHotFolder_activated);
    connect(ui.btnHotFolferPlus, &QPushButton::clicked, this, &IccProfileView::on_btnHotFolferPlus_clicked);
    connect(ui.btnHotFolferMinus, &QPushButton::clicked, this, &IccProfileView::on_btnHotFolferMinus_clicked);
    connect(ui.profileNameButton, &QPushButton::clicked, this, &IccProfileView::on_profileNameButton_clicked);
    connect(ui.profileVersionButton, &QPushButton::clicked, this, &IccProfileView::on_profileVersionButton_clicked);
    connect(ui.profileDistributionButton, &QPushButton::clicked, this,
            &IccProfileView::on_profileDistributionButton_clicked);
    connect(ui.profileNameLineEdit, &QLineEdit::editingFinished, this,
            &IccProfileView::on_profileNameLineEdit_editingFinished);
    connect(ui.userLevelCheckBox, &QCheckBox::stateChanged, this, &IccProfileView::on_userLevelCheckBox_stateChanged);
    connect(ui.systemLevelCheckBox, &QCheckBox::stateChanged, this,
            &IccProfileView::on_systemLevelCheckBox_stateChanged);
    connect(ui.createProfileButton, &QPushButton::clicked, this, &IccProfileView::on_createProfileButton_clicked);
    connect(ui.cancelProfileButton, &QPushButton::clicked, this, &IccProfileView::on_cancelProfileButton_clicked);
    connect(ui.cbAmbientMonitorMode, qOverload<const QString&>(&QComboBox::activated), this,
            &IccProfileView::on_cbAmbientMonitorMode_activated);
    connect(ui.cbProfileReminder, qOverload<int>(&QComboBox::activated), this,
            &IccProfileView::on_cbProfileReminder_activated);
    connect(ui.ambientMonitoringButton, &QPushButton::clicked, this,
            &IccProfileView::on_ambientMonitoringButton_clicked);
    connect(ui.cbMonitorInterval, qOverload<int>(&QComboBox::activated), this,
            &IccProfileView::on_cbMonitorInterval_activated);
    // The gamut view's colour buttons, one for each slot of the compared profiles, in slot order.
    int colorSlot = 0;
    // colorSlot is captured by value, so the yellow button keeps 0, magenta 1, black 2 and cyan 3
    // after the loop has moved on. A capture by reference would leave the lambdas with a dangling
    // variable once the constructor returns.
    for (QPushButton* button : {ui._yellowButton, ui._magentaButton, ui._blackButton, ui._cyanButton}) {
        connect(button, &QPushButton::toggled, this, [this, colorSlot](bool on) { onColorButtonToggled(colorSlot, on); });
        ++colorSlot;
    }
    connect(ui._openEditGamutListButton, &QPushButton::clicked, this,
            &IccProfileView::on__openEditGamutListButton_clicked);

    const QString styleImages = QStringLiteral(":/oxelg2style/");
    ui.lblIccProfileNotYetGeneratedIcon->setPixmap(QPixmap(styleImages + QStringLiteral("Profile-icon-disabled-75x75.png")));
    ui.lblIccProfileIcon->setPixmap(QPixmap(styleImages + QStringLiteral("workflowbuttons/Profile-icon-75x75.png")));

    // The flags start false and the three handlers flip them, so the sections begin expanded with
    // icon and content in agreement. Setting the flags to true here instead would collapse the
    // sections.
    _nameSectionExpanded = _versionSectionExpanded = _distributionSectionExpanded = false;
    on_profileNameButton_clicked();
    on_profileVersionButton_clicked();
    on_profileDistributionButton_clicked();

    // The connections are already in place, so a check box changed by this refresh writes its
    // value back to the model. Inside a constructor an override in a derived class is not reached;
    // derived content has to wait for a later refresh, such as the one in showEvent.
    guarded(LOG_HERE, [this] { onUpdateView(); });

    ui.gamutWidget->SetBackgroundColor(QColor(128, 128, 128, 255));
    ui.gamutWidget->SetAxisColor(QColor(255, 255, 255, 255));
    ui.gamutWidget->setPointSize(2.0f);

    ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
    for (QWidget* w : {static_cast<QWidget*>(ui.beforeButton), static_cast<QWidget*>(ui.afterButton),
                       static_cast<QWidget*>(ui.cbPreviewImages), static_cast<QWidget*>(ui.cancelProfileButton),
                       static_cast<QWidget*>(ui.btnLoadImage), static_cast<QWidget*>(ui.btnRestoreImage)})
        w->hide();
    ui.compareProfileButton->setEnabled(false);
    ui._enableCxfChk->setChecked(true);
    ui._disableCxfWarningIcn->hide();
    ui._disableCxfWarningLbl->hide();

    setObjectName(QStringLiteral("_iccProfileView"));
    if (_model) {
        connect(_model, &IccProfileModel::sgReadyToMakeProfile, this, &IccProfileView::onReadyToMakeProfile);
        connect(_model, &IccProfileModel::sgUpdateGamutView, this, &IccProfileView::onUpdateGamutGraph);
        connect(_model, &IccProfileModel::sgWorkFlowTypeChanged, this, &IccProfileView::onWorkFlowTypeChanged);
        connect(_model, &IccProfileModel::sgResetView, this, &IccProfileView::onResetView);
    }
    tellSaveFailures();

    ui.hotFolderWarning->hide();
    // The order must match the loop that assigned the slot numbers above, because colorButton and
    // updateColorButtonsEnabled use the index in this list as the slot.
    _colorButtons = {ui._yellowButton, ui._magentaButton, ui._blackButton, ui._cyanButton};
    updateColorButtonsEnabled();
    setColorButtonsVisible(false);
    ui._openEditGamutListButton->hide();
    // The toggles this causes are harmless: with no gamut shells loaded, onColorButtonToggled
    // finds its index out of range and returns.
    for (QAbstractButton* b : _colorButtons)
        b->setChecked(true);
}

IccProfileView::~IccProfileView()
{
    // A page destroyed while shown never gets its hide event here: the application's focus changes
    // while the widget is torn down must not reach this page's slot.
    if (_focusTrackingConnected)
        disconnect(qApp, &QApplication::focusChanged, this, &IccProfileView::onFocusChanged);
    // Nor the name box's end of editing: a page that is the active window gives up the focus as
    // QWidget's destructor closes it, after this page's part is gone.
    disconnect(ui.profileNameLineEdit, &QLineEdit::editingFinished, this,
               &IccProfileView::on_profileNameLineEdit_editingFinished);
    // The widget was handed pointers to the shells, so it has to let go of them before
    // deleteShells frees them.
    ui.gamutWidget->clearGamutDescriptions();
    deleteShells();
    // Empties just the list of pointers; the buttons themselves are child widgets that Qt destroys
    // with the page.
    _colorButtons.clear();
    delete _editProfileList;
}

// The page owns the shells. Callers clear the gamut widget first, and clearing the list here keeps
// a second call from deleting the same shells again.
void IccProfileView::deleteShells()
{
    qDeleteAll(_gamutDescriptions);
    _gamutDescriptions.clear();
}

// Runs work and turns an exception into a log entry and a message box, since Qt does not support
// exceptions passing through its event loop. The result is true when work ended without throwing,
// and that includes an early return inside the lambda. A caller that must know whether the job was
// really done needs its own flag, as onCreateAndSaveProfile has.
bool IccProfileView::guarded(const QMessageLogContext& where, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        const QString message = QString::fromUtf8(e.what());
        ProfilePageSupport::logError(where, message);
        ProfilePageSupport::showError(message);
    } catch (...) {
        ProfilePageSupport::logError(where, QStringLiteral("unknown exception"));
        ProfilePageSupport::showError(tr("An unexpected error occurred."));
    }
    return false;
}

IccProfileView::WritableCheck IccProfileView::setFolderWritableCheck(WritableCheck check)
{
    return ReplaceableWritableCheck::replace(std::move(check));
}

IccProfileView::FolderChooser IccProfileView::setFolderChooser(FolderChooser chooser)
{
    return ReplaceableFolderChooser::replace(std::move(chooser));
}

// Answers null for a slot outside the list, which covers the time before the constructor fills
// _colorButtons and after the destructor empties it; callers test the pointer.
QAbstractButton* IccProfileView::colorButton(int slot) const
{
    return slot >= 0 && slot < _colorButtons.size() ? _colorButtons.at(slot) : nullptr;
}

GamutWindow* IccProfileView::gamutWindow() const
{
    return ui.gamutWidget;
}

void IccProfileView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const eWorkflowType type = ProfilePageSupport::currentWorkflowType();
    // This range test and the one below depend on the order of the values in eWorkflowType. A
    // workflow type inserted between the two bounds would silently join the group.
    ui.label->setVisible(!(type >= WorkflowEasyDisplayProfile && type <= WorkflowPrinterProfileEasy));
    QString key = QStringLiteral("profilename");
    if (type >= WorkflowDisplayProfile && type <= WorkflowEasyProjectorProfile)
        key = QStringLiteral("displayprofilename");
    else if (type == WorkflowEasyScannerProfile || type == WorkflowScannerProfile)
        key = QStringLiteral("scannerprofilename");
    // The What's This text of the three name widgets is a key chosen by workflow group, not a text
    // to be read. Types outside the display, projector and scanner groups keep "profilename".
    for (QWidget* w : {static_cast<QWidget*>(ui.labelProfileName), static_cast<QWidget*>(ui.profileNameLineEdit),
                       static_cast<QWidget*>(ui.profileNameButton)})
        w->setWhatsThis(key);
    ui._titleLabel->setText(tr("Standard profile distribution"));
    // onUpdateView comes first because it sets the system check box from the model;
    // updateSystemLevelAvailability then unchecks it when the folder cannot be written. In the
    // reverse order the refresh could undo the correction.
    guarded(LOG_HERE, [this] {
        onUpdateView();
        updateSystemLevelAvailability();
    });
    // Qt can deliver show events repeatedly, for instance when a minimized window is restored,
    // without a hide event from the page itself. The flag keeps a second connection from making
    // onFocusChanged run twice for one change.
    if (!_focusTrackingConnected) {
        connect(qApp, &QApplication::focusChanged, this, &IccProfileView::onFocusChanged);
        _focusTrackingConnected = true;
    }
}

void IccProfileView::hideEvent(QHideEvent* event)
{
    if (_focusTrackingConnected) {
        disconnect(qApp, &QApplication::focusChanged, this, &IccProfileView::onFocusChanged);
        _focusTrackingConnected = false;
    }
    QWidget::hideEvent(event);
}

void IccProfileView::mouseMoveEvent(QMouseEvent* event)
{
    // Redraws the chart and the gamut together while the gamut is on screen. Unless mouse tracking
    // is switched on, Qt sends move events just while a button is held, so in practice this
    // follows a drag.
    if (ui.gamutWidget->isVisible()) {
        ui._colorChartWidget->update();
        ui.gamutWidget->updateGL();
    }
    QWidget::mouseMoveEvent(event);
}

void IccProfileView::wheelEvent(QWheelEvent* event)
{
    if (ui.gamutWidget->isVisible()) {
        ui._colorChartWidget->update();
        ui.gamutWidget->updateGL();
    }
    QWidget::wheelEvent(event);
}

// Copies the model's state into the widgets. setChecked emits when the state really changes, and
// the slot then stores the same value in the model. Setting the name box's text does not emit
// editingFinished, so the name is not validated or written back here.
void IccProfileView::onUpdateView()
{
    if (!_model)
        return;
    ui.systemLevelCheckBox->setChecked(_model->saveToSystemFolder());
    ui.userLevelCheckBox->setChecked(_model->saveToUserFolder());
    const bool userLevel = _model->isUserLevelOptionVisible();
    ui.userLevelCheckBox->setVisible(userLevel);
    ui.userLevelLabel->setVisible(userLevel);
    // Hiding the option takes its warning along. A visible option leaves the warning as it is,
    // because updateSystemLevelAvailability decides whether it is shown.
    if (!userLevel)
        ui.userLevelWarning->hide();
    ui.profileNameLineEdit->setText(_model->profileName());
    updateHotFolderButtons();
    updateWorkflowSpecificView();
}

// A destination that cannot take the profile says so with its folder. When the system folder is
// out of reach and nothing else is chosen, the user's own folder is chosen, so that a profile can
// always be saved.
void IccProfileView::updateSystemLevelAvailability()
{
    const QString systemFolder = IccProfileModel::systemColorFolder();
    const bool writable = folderWritable(systemFolder);
    ui.systemLevelCheckBox->setEnabled(writable);
    ui.systemLevelWarning->setVisible(!writable);
    // Tells a missing folder from one that exists but refuses writing. The text is set even when
    // the folder is writable; the visibility of systemLevelWarning is handled separately above.
    ui._disableCxfWarningLbl_3->setText(
        QFileInfo::exists(systemFolder) ? tr("Not writable: %1").arg(QDir::toNativeSeparators(systemFolder))
                                        : tr("Does not exist: %1").arg(QDir::toNativeSeparators(systemFolder)));
    ui._disableCxfWarningLbl_3->setToolTip(ui._disableCxfWarningLbl_3->text());
    // Unchecking runs the check box's slot, which removes the system folder from the model's
    // destinations as well.
    if (!writable && ui.systemLevelCheckBox->isChecked())
        ui.systemLevelCheckBox->setChecked(false);
    // The user's folder is made when missing; its warning shows only when it cannot be written.
    QString userFolder;
    // userColorFolder throws when the user has no colour folder. That is an expected state here,
    // so the exception is swallowed and the empty path counts as not writable.
    try {
        userFolder = IccProfileModel::userColorFolder();
    } catch (const std::exception&) {
    }
    const bool userWritable = !userFolder.isEmpty() && folderWritable(userFolder);
    ui.userLevelWarning->setVisible(!userWritable && (!_model || _model->isUserLevelOptionVisible()));
    ui._disableCxfWarningLbl_2->setText(tr("Not writable: %1").arg(QDir::toNativeSeparators(userFolder)));
    if (_model) {
        // Covers the case where the box was already unchecked while the model still had the system
        // folder chosen: no signal is emitted then, so the model has to be told directly.
        if (!writable && _model->saveToSystemFolder())
            _model->setSaveToSystemFolder(Qt::Unchecked);
        // For example, with the system folder locked, the user folder off and the hot folder on
        // "None", no destination would be left, so the user level is checked. A hot folder in use
        // is destination enough and leaves the user's choice alone.
        if (!writable && !_model->saveToUserFolder() && !_model->isHotFolderUsed()
            && _model->isUserLevelOptionVisible())
            ui.userLevelCheckBox->setChecked(true); // the model follows through the check box's slot
        // The destinations may have changed above, so the decision whether a build may start is
        // taken again at the end, from their final state.
        _model->updateReadyToMakeProfile();
    }
}

void IccProfileView::updateHotFolderButtons()
{
    if (!_model)
        return;
    const QStringList folders = _model->hotFolders();
    const QString chosen = _model->selectedHotFolder();
    // Clearing and refilling the box moves its current index several times. Blocking its signals
    // keeps these steps from looking like choices to a listener.
    const QSignalBlocker block(ui.cbHotFolder);
    ui.cbHotFolder->clear();
    ui.cbHotFolder->addItems(folders);
    const int index = ui.cbHotFolder->findText(chosen);
    // findText answers -1 when the chosen folder is not among the entries; the box then shows the
    // first entry instead of going blank.
    ui.cbHotFolder->setCurrentIndex(index >= 0 ? index : 0);
    // Removal is offered while a real folder is chosen, so the "None" entry cannot be removed with
    // this button.
    ui.btnHotFolferMinus->setEnabled(_model->isHotFolderUsed());
    const bool writable = isHotFolderWritable();
    ui._disableCxfWarningLbl_4->setText(
        tr("Not writable: %1").arg(QDir::toNativeSeparators(_model->hotFolderPath())));
    ui.hotFolderWarning->setVisible(!writable);
}

// No hot folder counts as writable, because there is nothing to warn about. The comparison with
// noneText is needed as well as the empty test since hotFolderPath is virtual and an override may
// pass the "None" entry through.
bool IccProfileView::isHotFolderWritable()
{
    const QString path = _model ? _model->hotFolderPath() : QString();
    if (path.isEmpty() || path == StringsFactory::instance()->noneText)
        return true;
    return folderWritable(path);
}

// Switches between the options and the plain gamut page. The hot folder row is shown when the
// options are not, whereas the ambient light widgets depend solely on what the model supports.
void IccProfileView::setOptionsVisible(bool visible)
{
    ui.titleBarWidget->setVisible(visible);
    if (visible) {
        updateOptionsWidgets();
        checkSystemLevel(false);
    } else {
        ui.viewStackedWidget->setCurrentWidget(ui.gamutPage);
    }
    ui.hotFolderWidget->setVisible(!visible);
    ui.profileReminderWidget->setVisible(visible);
    const bool ambient = _model && _model->isAmbientMonitoringAvailable();
    ui.ambientLightButtonWidget->setVisible(ambient);
    ui.ambientMonitoringWidget->setVisible(ambient);
}

void IccProfileView::checkSystemLevel(bool editable)
{
    ui.systemLevelCheckBox->setChecked(true);
    // setChecked emits nothing when the box is already checked, so the slot is called directly to
    // make sure the model has the system folder chosen. When the box does change, the slot runs
    // twice with the same value, Qt::Checked.
    on_systemLevelCheckBox_stateChanged(Qt::Checked);
    ui.systemLevelCheckBox->setEnabled(editable);
}

// The flag is set once a build thread has been started, and onProfileCreationFinish leaves it set.
// It therefore says that a build was started since the last clear, not that one is running now.
void IccProfileView::clearBuildStarted()
{
    _buildStarted = false;
}

bool IccProfileView::isBuildStarted()
{
    return _buildStarted;
}

void IccProfileView::setProfileModel(IccProfileModel* model)
{
    _model = model;
    tellSaveFailures();
}

// Keeps the connection handle so that changing the model moves the report to the new one and a
// failure is not shown twice or by the old model. Disconnecting the empty handle on the first call
// does nothing, and a null model simply leaves the page without a report.
void IccProfileView::tellSaveFailures()
{
    disconnect(_saveFailedConnection);
    if (_model)
        _saveFailedConnection = connect(_model, &IccProfileModel::sgSaveFailed, this,
                                        [](const QString& message) { ProfilePageSupport::showError(message); });
}

// Flips the caller's flag through the reference and makes icon and section follow it. A section
// that is not a KvShrinkWidget gives a null cast, in which case the icon changes but the section
// does not move.
void IccProfileView::toggleSection(bool& expanded, QAbstractButton* button, QWidget* section)
{
    expanded = !expanded;
    auto* shrink = qobject_cast<KvShrinkWidget*>(section);
    if (expanded) {
        button->setIcon(QIcon(QStringLiteral(":/Expert open.png")));
        if (shrink)
            shrink->expand();
    } else {
        button->setIcon(QIcon(QStringLiteral(":/Expert close.png")));
        if (shrink)
            shrink->collapse();
    }
}

void IccProfileView::on_profileNameButton_clicked()
{
    toggleSection(_nameSectionExpanded, ui.profileNameButton, ui.profileNameWidget);
}

void IccProfileView::on_profileVersionButton_clicked()
{
    toggleSection(_versionSectionExpanded, ui.profileVersionButton, ui.profileVersionWidget);
}

void IccProfileView::on_profileDistributionButton_clicked()
{
    toggleSection(_distributionSectionExpanded, ui.profileDistributionButton, ui.profileDistributionWidget);
}

// Qt emits editingFinished on Return and also when the box loses the focus, so leaving the box is
// enough to pass the name to the model.
void IccProfileView::on_profileNameLineEdit_editingFinished()
{
    if (_model)
        takeTypedProfileName();
}

// The caller must have checked that _model is not null. A refused name is reported and stays in
// the box for correction, while the model keeps its previous name.
bool IccProfileView::takeTypedProfileName()
{
    QString message;
    const QString text = ui.profileNameLineEdit->text();
    if (!WorkspaceUtilities::isValidFileName(text, message)) {
        ProfilePageSupport::showError(message);
        return false;
    }
    _model->setProfileName(text);
    return true;
}

void IccProfileView::on_userLevelCheckBox_stateChanged(int check)
{
    if (_model)
        _model->setSaveToUserFolder(check);
}

void IccProfileView::on_systemLevelCheckBox_stateChanged(int checkState)
{
    if (_model)
        _model->setSaveToSystemFolder(checkState);
}

// Returns true once the build thread has been started, not when the profile is finished. The
// returns inside the lambda leave the lambda alone, and guarded would still answer true for them,
// so started carries the real outcome.
bool IccProfileView::onCreateAndSaveProfile()
{
    bool started = false;
    guarded(LOG_HERE, [&] {
        if (!_model || !_model->isAllowedToMakeProfile())
            return;
        QString message;
        if (!_model->checkProfilePath(message)) {
            ProfilePageSupport::showError(message);
            return;
        }
        // The name typed last is the one built and the one the overwrite question is about.
        if (ui.profileNameLineEdit->text() != _model->profileName() && !takeTypedProfileName())
            return;
        // The answer comes back in _creationConfirmed, which onStartProfileCreation sets on each
        // of its paths. It can show a question, so it has to come before the thread is started.
        onStartProfileCreation(false);
        if (!_creationConfirmed)
            return;
        _model->startProfilingThread(_model->profileName());
        onRunProgressTimer(true);
        // Set after startProfilingThread has returned, so a start that throws leaves both flags as
        // they were and the caller gets false.
        _buildStarted = true;
        started = true;
    });
    return started;
}

// Decides whether the build may go ahead and, if so, puts the page into its building state; the
// thread itself is started by the caller. Passing true skips the search for an existing file and
// with it the question.
void IccProfileView::onStartProfileCreation(bool overwite)
{
    const QString name = _model ? _model->profileName() : QString();
    // A null model yields an empty name and ends here, which is why _model can be used unchecked
    // further down. The second test catches names that are not empty but leave no usable file
    // name, such as "..".
    if (name.isEmpty() || IccProfileModel::profileFileNameFor(name).isEmpty()) {
        ProfilePageSupport::showError(tr("Profile file name is missing."));
        _creationConfirmed = false;
        return;
    }
    _creationConfirmed = true;
    const QString existing = overwite ? QString() : _model->existingProfileFile(name);
    if (!existing.isEmpty()) {
        const int answer = showQuestionMessage(QApplication::activeWindow(), QCoreApplication::applicationName(),
                                               tr("<%1> already exists.\nOverwite?").arg(existing),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        // No is the default button, and anything other than Yes counts as a refusal. The name is
        // then focused and selected so that typing replaces it at once.
        if (answer != QMessageBox::Yes) {
            _creationConfirmed = false;
            ui.profileNameLineEdit->setFocus();
            ui.profileNameLineEdit->selectAll();
        }
    }
    if (_creationConfirmed) {
        ui.cancelProfileButton->show();
        ui.cancelProfileButton->setEnabled(true);
        ui.createProfileButton->hide();
        ui.btnLoadImage->hide();
        ui.btnRestoreImage->hide();
        ui.profileViewStackedWidget->setCurrentWidget(ui.profileGenPage);
        emit sgRunProgressTimer(true);
    }
}

void IccProfileView::onCancelProfileCreation() {}

// Status 53 with a true result means the profile was made but its calibration was not kept, which
// still counts as a usable profile. A true result with status 1, a failed copy, does not.
bool IccProfileView::isProfileCreationSuccess(bool result, int kvStatus)
{
    return result && (kvStatus == 0 || kvStatus == 53);
}

void IccProfileView::onProfileCreationFinish(bool result, int kvStatus)
{
    // The gamut is refreshed under its own guard, so a failure in computing it is reported but
    // cannot stop the buttons and pages below from leaving the building state.
    guarded(LOG_HERE, [this] { onUpdateGamutGraph(); });
    emit sgRunProgressTimer(false);
    emit sgUpdateProgressValue(-1);
    // Stricter than the success test below: for result true and status 53 the options page appears
    // and comparing is enabled, but the iterative workflow stays off.
    emit sgEnableIterativeWorkflow(result && kvStatus == 0);
    ui.createProfileButton->show();
    ui.cancelProfileButton->hide();
    ui.btnLoadImage->hide();
    ui.btnRestoreImage->hide();
    if (isProfileCreationSuccess(result, kvStatus)) {
        ui.compareProfileButton->setEnabled(true);
        ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
    } else {
        ui.createProfileButton->setEnabled(true);
        ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
    }
}

void IccProfileView::showProfileCreationError(const QString& lastError, const int& kvStatus)
{
    // The engine's statuses that name what is wrong with the measured chart; any other status
    // brings its own last error.
    static const std::pair<int, const char*> chartFaults[] = {
        {127, QT_TR_NOOP("There is too much variation between identical patches.")},
        {128, QT_TR_NOOP("The gamut of this device is not supported.")},
        {129, QT_TR_NOOP("The test chart is missing the white patch.")},
        {130, QT_TR_NOOP("The test chart's white patch is darker than other patches.")},
        {131, QT_TR_NOOP("The test chart's white patch is darker than the target's black patch.")}};
    // The engine's own text stands unless the status is in the table. Status 129, for example,
    // replaces it with the message about the missing white patch. QT_TR_NOOP merely marks the
    // table's texts for translation; tr translates them when the message is built.
    QString detail = lastError;
    for (const auto& [status, fault] : chartFaults)
        if (status == kvStatus)
            detail = tr(fault);
    ProfilePageSupport::showError(tr("Error creating profile.\n\n%1").arg(detail));
}

void IccProfileView::onWorkFlowTypeChanged()
{
    // The gamuts go first because onResetView picks its page by whether shells are left; with none
    // it shows the page for a profile not yet generated.
    clearGamuts();
    onResetView();
    emit sgEnableIterativeWorkflow(false);
}

void IccProfileView::onResetView()
{
    ui.profileViewStackedWidget->setCurrentWidget(_gamutDescriptions.isEmpty() ? ui.profileNotGenPage : ui.optionsPage);
    ui.createProfileButton->show();
    ui.cancelProfileButton->hide();
    ui.btnLoadImage->hide();
    ui.btnRestoreImage->hide();
    if (!_model)
        return;
    // Asks the model afresh, so a reset does not enable Create while a build is not allowed.
    // Without a model the button keeps its state.
    ui.createProfileButton->setEnabled(_model->isAllowedToMakeProfile());
    const QString name = _model->profileName();
    ui._titleLabel->setText(name);
    ui.profileNameLineEdit->setText(name);
}

// Sets the Create button and explains a refusal in its tooltip. The first matching reason wins:
// with no destination and incomplete measurements, the user is asked for a destination first. A
// ready page, or a refusal that matches none of the cases, gets an empty tooltip, which also
// removes an old reason.
void IccProfileView::onReadyToMakeProfile(bool isReadyToMakeProfile)
{
    ui.createProfileButton->setEnabled(isReadyToMakeProfile);
    // A disabled Create says why.
    QString reason;
    if (!isReadyToMakeProfile && _model) {
        if (!_model->saveToSystemFolder() && !_model->saveToUserFolder() && !_model->isHotFolderUsed())
            reason = tr("Choose where to save the profile: the user level, the system level or a hot folder.");
        else if (_model->isProfiling())
            reason = tr("A profile is being created.");
        else if (!_model->isDataComplete())
            reason = tr("The measurements for the profile are not complete.");
    }
    ui.createProfileButton->setToolTip(reason);
}

// Connected to clicked, which setChecked does not emit. That is why the constructor hides the two
// warning widgets itself after checking the box.
void IccProfileView::on__enableCxfChk_clicked(bool checked)
{
    ui._disableCxfWarningIcn->setVisible(!checked);
    ui._disableCxfWarningLbl->setVisible(!checked);
}

void IccProfileView::on_cbHotFolder_activated(const QString& text)
{
    if (!_model)
        return;
    _model->selectHotFolder(text);
    // The new choice changes whether removal is possible and which folder the warning is about, so
    // the row is rebuilt from the model.
    updateHotFolderButtons();
}

void IccProfileView::on_btnHotFolferPlus_clicked()
{
    if (!_model)
        return;
    const QString caption = tr("Select Folder");
    const QString folder = ReplaceableFolderChooser::current()
                               ? ReplaceableFolderChooser::current()(this, caption)
                               : QFileDialog::getExistingDirectory(this, caption, QString(), QFileDialog::ShowDirsOnly);
    // An empty path means the dialog was cancelled.
    if (folder.isEmpty())
        return;
    // Checked before the folder reaches the model, so a folder that cannot take a profile is
    // neither listed nor chosen.
    if (!folderWritable(folder)) {
        showWarningMessage(QApplication::activeWindow(), QCoreApplication::applicationName(),
                           tr("The selected folder is not writable. Profile can not be saved to this folder."),
                           QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    // Stored with native separators, the same form in which the warnings show paths. Adding also
    // chooses the folder, and the refresh that follows makes the box show it.
    _model->addHotFolder(QDir::toNativeSeparators(folder));
    onUpdateView();
}

void IccProfileView::on_btnHotFolferMinus_clicked()
{
    if (!_model)
        return;
    _model->removeHotFolder(ui.cbHotFolder->currentText());
    onUpdateView();
}

// The base page just logs that a derived class has to supply the action. Such a handler can use
// onCreateAndSaveProfile, which holds the checks and the start of the thread.
void IccProfileView::on_createProfileButton_clicked()
{
    ProfilePageSupport::logError(LOG_HERE,
             QStringLiteral("Derived class (creating profiles needs to implement this.)"));
}

void IccProfileView::on_cancelProfileButton_clicked()
{
    ProfilePageSupport::logError(LOG_HERE,
             QStringLiteral("Derived class (cancelling profiles needs to implement this.)"));
}

void IccProfileView::onChromaticityCoordinatesChanged(bool isUPrimeVPrime)
{
    Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"))
        ->debug(QStringLiteral("IccProfileView"),
                QStringLiteral("IccProfileView::onChromaticityCoordinatesChanged %1").arg(isUPrimeVPrime));
}

void IccProfileView::on_compareProfileButton_clicked() {}

// show alone leaves a window that is already open where it is, possibly behind others; raise and
// activateWindow bring it to the front and give it the focus.
void IccProfileView::showEditProfileList()
{
    if (!_editProfileList)
        return;
    _editProfileList->show();
    _editProfileList->raise();
    _editProfileList->activateWindow();
}
// These handlers are connected in the constructor, so the buttons work on the base page without
// effect until a derived page gives them one.
void IccProfileView::on_gamutButton_clicked() {}
void IccProfileView::on_lutsButton_clicked() {}
void IccProfileView::on_baButton_clicked() {}
void IccProfileView::on_resultsButton_clicked() {}
void IccProfileView::on_btnLoadImage_clicked() {}
void IccProfileView::on_btnRestoreImage_clicked() {}
void IccProfileView::on_afterButton_toggled(bool) {}
void IccProfileView::on_cbPreviewImages_activated(int) {}
// Called directly by onCreateAndSaveProfile after the thread has started, in addition to the
// sgRunProgressTimer signal that onStartProfileCreation emits before it.
void IccProfileView::onRunProgressTimer(bool) {}
// Runs at the end of onUpdateView, when the shared widgets already show the model's state, so
// workflow content can build on them.
void IccProfileView::updateWorkflowSpecificView() {}
void IccProfileView::updateOptionsWidgets() {}
void IccProfileView::on_cbAmbientMonitorMode_activated(const QString&) {}
void IccProfileView::on_cbProfileReminder_activated(int) {}
void IccProfileView::on_ambientMonitoringButton_clicked(bool) {}
void IccProfileView::on_cbMonitorInterval_activated(int) {}
// Connected to the application's focus changes while the page is shown, so an implementation hears
// of focus moves in other windows of the application too.
void IccProfileView::onFocusChanged(QWidget*, QWidget*) {}

// The gamut comparison.

void IccProfileView::onUpdateGamutGraph()
{
    // A hidden page skips the computation and keeps the shells it has.
    if (!isVisible() || !_model)
        return;
    clearGamuts();
    float* vertices = nullptr;
    int vertexCount = -1;
    GamutDescription* shell = nullptr;
    // Without a profile the measured Lab values are drawn as points; with one, its gamut boundary
    // is drawn as a surface with a wireframe over it.
    if (_model->profilePath().isEmpty()) {
        _model->measuredLabPoints(vertices, vertexCount);
        shell = pointShell(vertices, vertexCount);
    } else {
        int* faces = nullptr;
        int faceCount = -1;
        _model->buildGamutBoundary(vertices, faces, vertexCount, faceCount);
        shell = surfaceShell(vertices, vertexCount, faces, faceCount,
                             GamutDescription::DrawSurface | GamutDescription::DrawWireframe);
    }
    // The old shells were cleared above, so a result without a shell leaves the comparison empty
    // and does not show an outdated gamut.
    if (!shell)
        return;
    // The shell goes straight into the list and takes no slot or row in _editProfileList, unlike
    // the shells that addShell adds.
    _gamutDescriptions.append(shell);
    ui.gamutWidget->setGamutDescriptions(_gamutDescriptions);
    ui.gamutWidget->updateGL();
}

void IccProfileView::onProfileLoaded()
{
    guarded(LOG_HERE, [this] {
        onResetView();
        // onResetView has just chosen a page by whether gamut shells exist, and a freshly loaded
        // profile may not have one yet. The options page is therefore selected explicitly, except
        // for a device link profile, which keeps the choice of onResetView.
        if (ProfilePageSupport::currentWorkflowType() != WorkflowDeviceLinkProfile)
            ui.profileViewStackedWidget->setCurrentWidget(ui.optionsPage);
        const QString path = _model ? _model->profilePath() : QString();
        if (_editProfileList->firstFreeSlot() < 0) {
            showWarningMessage(QApplication::activeWindow(), tr("Add profile error"),
                               tr("At most 4 profiles are allowed to load: delete profiles before loading."),
                               QMessageBox::Ok, QMessageBox::Ok);
            return;
        }
        if (loadGamutProfile(path, true))
            ui.compareProfileButton->setEnabled(true);
        // Runs whether or not the gamut could be added, because the attempt may have changed which
        // slots are taken.
        updateColorButtonsEnabled();
    });
}

bool IccProfileView::loadGamutProfile(const QString& path, bool replaceAll)
{
    return addProfileGamut(path, replaceAll);
}

// The boundary is computed before anything is replaced, so a profile without a usable gamut leaves
// the present comparison untouched even when replaceAll is true. The reason for a refusal is left
// in m_gamutRefusal and is meaningful after a false result.
bool IccProfileView::addProfileGamut(const QString& profilePath, bool replaceAll)
{
    float* vertices = nullptr;
    int* faces = nullptr;
    int vertexCount = -1, faceCount = -1;
    QString error;
    GamutWindow::extractProfileBoundary(vertices, faces, vertexCount, faceCount, profilePath, &error);
    // The counts start at -1 and the pointers at null, so an extraction that delivers nothing
    // fails this test. One array may still have been allocated without the other; delete[] accepts
    // the null one.
    if (vertexCount < 1 || faceCount < 1 || !vertices || !faces) {
        delete[] vertices;
        delete[] faces;
        m_gamutRefusal = tr("Its gamut could not be computed: %1").arg(error.isEmpty() ? tr("the profile describes none") : error);
        return false;
    }
    return addShell(vertices, vertexCount, faces, faceCount, profilePath, replaceAll);
}

// Works like addProfileGamut but computes the boundary from patches, measured or not, and answers
// a failed computation with false alone, without setting m_gamutRefusal.
bool IccProfileView::addGamutProfile(const PatchList_t& patches, bool hasMeasurements, const QString& profilePath,
                                     bool replaceAll)
{
    float* vertices = nullptr;
    int* faces = nullptr;
    int vertexCount = -1, faceCount = -1;
    GamutWindow::extractGamutBoundary(vertices, faces, vertexCount, faceCount, patches, hasMeasurements, profilePath);
    if (vertexCount < 1 || faceCount < 1 || !vertices || !faces) {
        delete[] vertices;
        delete[] faces;
        return false;
    }
    return addShell(vertices, vertexCount, faces, faceCount, profilePath, replaceAll);
}

// Takes over both arrays: they are freed here when no slot is free and otherwise passed to the new
// GamutDescription, so the caller must not use or free them after the call.
bool IccProfileView::addShell(float* vertices, int vertexCount, int* faces, int faceCount, const QString& profilePath,
                              bool replaceAll)
{
    // Clearing resets the slots as well, so it has to precede the search for a free one.
    if (replaceAll)
        clearGamuts();
    const int slot = _editProfileList->firstFreeSlot();
    if (slot < 0) {
        delete[] vertices;
        delete[] faces;
        m_gamutRefusal = tr("Every place of the comparison is taken.");
        return false;
    }
    auto* shell = new GamutDescription(vertices, vertexCount, faces, faceCount);
    const QString fileName = QFileInfo(profilePath).fileName();
    shell->assignSlot(slot, fileName, profilePath);
    ui.gamutWidget->setGamutDepthTesting(false);
    // Keeps the shells in slot order, since onColorButtonToggled uses a row number as an index
    // into this list. With two shells and slot 2 the shell is appended at index 2; with three
    // shells and slot 1 it goes in at index 1 and moves the later ones back. qMin keeps the index
    // within the list.
    _gamutDescriptions.insert(qMin(slot, _gamutDescriptions.size()), shell);
    ui.gamutWidget->setGamutDescriptions(_gamutDescriptions);
    // Set directly because the button below emits nothing when it is already checked.
    shell->shown = true;
    // The row must exist before the button is checked: the toggle looks the slot's row up to find
    // the shell.
    _editProfileList->addProfileRow(slot, fileName, true);
    if (QAbstractButton* button = colorButton(slot))
        button->setChecked(true);
    return true;
}

// Empties the widget, the shells, the rows and the slots together, with the widget first because
// it holds pointers to the shells. Leaving one of them filled would make row numbers point at the
// wrong shells. The colour buttons' enabled state is not touched; updateColorButtonsEnabled does
// that. The result is always true.
bool IccProfileView::clearGamuts()
{
    ui.gamutWidget->clearGamutDescriptions();
    deleteShells();
    _editProfileList->removeAllRows();
    _editProfileList->resetSlots();
    return true;
}

void IccProfileView::setColorButtonsVisible(bool visible)
{
    for (QAbstractButton* b : _colorButtons)
        b->setVisible(visible);
}

void IccProfileView::updateColorButtonsEnabled()
{
    // Button i belongs to slot i. The loop stops at the shorter of the slot count and the button
    // list, so an empty list is no problem.
    for (int i = 0; i < EditProfileList::kSlotCount && i < _colorButtons.size(); ++i)
        _colorButtons[i]->setEnabled(_editProfileList->slotTaken(i));
}

// Shows or hides the shell of one slot. The slot is first turned into a row number, since with
// free slots in between the two can differ, and a slot without a matching shell is ignored.
void IccProfileView::onColorButtonToggled(int slot, bool on)
{
    if (!_editProfileList)
        return;
    const int index = _editProfileList->rowOfSlot(slot);
    if (index < 0 || index >= _gamutDescriptions.size())
        return;
    _gamutDescriptions[index]->shown = on;
    // The check box in the profile list shows the same state as the button, so it is brought in
    // line before the redraw.
    if (QCheckBox* box = _editProfileList->showCheckBox(slot))
        box->setChecked(on);
    ui.gamutWidget->updateGL();
}

void IccProfileView::on__openEditGamutListButton_clicked()
{
    _editProfileList->show();
}
