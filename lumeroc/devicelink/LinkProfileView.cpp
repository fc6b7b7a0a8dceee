/*
 * Runs the page where a device link is named, built and shown, and splits a dropped link into its
 * two printer profiles and its settings. A name must pass validateProfileName before it reaches
 * the model or starts a build. The model's finish signal then leads to onProfileCreationFinish,
 * which picks the page to show and ends the polling. Names and paths are read from _linkModel and
 * from the current LinkProfileWorkflow; the workflow can be absent, so it is looked up and tested
 * at each use. Results leave the page as signals.
 */
#include "LinkProfileView.h"

#include "CorvexSDKWrapper.h"
#include "Exception.h"
#include "LinkLog.h"
#include "LinkProfileModel.h"
#include "LinkProfileWorkflow.h"
#include "OverrideCursor.h"
#include "WorkFlow.h"
#include "WorkflowModel.h"

#include "KvShrinkWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The pattern in isValidLinkName is built from this value, but the text of nameRuleMessage spells
// out 60, so the two have to change together.
constexpr int kMaxNameLength = 60;
// Inclusive limit: a file of exactly 67,108,864 bytes is still accepted.
constexpr qint64 kMaxProfileBytes = 64ll * 1024 * 1024;
constexpr int kLinkBuildAborted = 52;   // the engine's status of a stopped build

} // namespace

// The base class builds the shared page first; the constructor then hides the version controls and
// adds the results page. A null model ends in the Exception thrown by setLinkModel.
LinkProfileView::LinkProfileView(LinkProfileModel* model, QWidget* parent)
    : IccProfileView(model, parent)
{
    setObjectName(QStringLiteral("_linkProfileView"));
    ui.profileVersionButton->hide();
    ui.versionLine->hide();
    ui.profileVersionWidget->hide();

    // The results of a built link: the two printer profiles and the link.
    _linkResultsPage = new QWidget;
    _linkResultsPage->setObjectName(QStringLiteral("linkResultsPage"));
    auto* layout = new QVBoxLayout(_linkResultsPage);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->addStretch(1);
    auto* icon = new QLabel(_linkResultsPage);
    icon->setPixmap(QPixmap(QStringLiteral(":/oxelg2style/workflowbuttons/Profile-icon-75x75.png")));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    // The loop goes over the addresses of the members, so each new label is stored in its field.
    // The fields are null until this has run.
    for (QLabel** label : {&_lblSourceProfile, &_lblDestinationProfile, &_lblDeviceLinkProfile}) {
        *label = new QLabel(_linkResultsPage);
        (*label)->setAlignment(Qt::AlignCenter);
        (*label)->setWordWrap(true);
        layout->addWidget(*label);
    }
    _lblSourceProfile->setObjectName(QStringLiteral("lblSourceProfile"));
    _lblDestinationProfile->setObjectName(QStringLiteral("lblDestinationProfile"));
    _lblDeviceLinkProfile->setObjectName(QStringLiteral("lblDeviceLinkProfile"));
    layout->addStretch(1);
    // The page was created without a parent; the stacked widget becomes its parent here and
    // deletes it along with the labels.
    ui.profileViewStackedWidget->addWidget(_linkResultsPage);

    setLinkModel(model);
    setOptionsVisible(false);
    // The page polls the build's progress itself while a build runs.
    connect(this, &IccProfileView::sgRunProgressTimer, this, &LinkProfileView::onRunProgressTimer);
}

LinkProfileView::~LinkProfileView() = default;

// Checks the type before anything is changed, so a wrong or null model throws while the old model
// and its connections stay in place.
void LinkProfileView::setLinkModel(IccProfileModel* model)
{
    auto* link = dynamic_cast<LinkProfileModel*>(model);
    if (!link)
        throw Exception(QStringLiteral("The device link profile page needs a LinkProfileModel."));
    // The old connections go before the new ones are made. Otherwise a replaced model would still
    // drive this page, and setting the same model twice would run each slot twice per signal.
    for (const QMetaObject::Connection& c : _modelConnections)
        disconnect(c);
    _modelConnections.clear();
    _linkModel = link;
    _modelConnections << connect(link, &IccProfileModel::sgResetView, this, &LinkProfileView::onResetView)
                      << connect(link, &IccProfileModel::sgProfileCreationFinish, this,
                                 qOverload<bool, const QString&, int>(&LinkProfileView::onProfileCreationFinish))
                      << connect(link, &IccProfileModel::sgProfileLoaded, this, &LinkProfileView::onProfileLoaded)
                      << connect(link, &IccProfileModel::sgReadyToMakeProfile, this,
                                 &IccProfileView::onReadyToMakeProfile)
                      << connect(link, &LinkProfileModel::sgUpdateView, this, &LinkProfileView::onUpdateView);
}

// setLinkModel runs first because it can throw; the base then never sees a model that this page
// refused.
void LinkProfileView::setProfileModel(IccProfileModel* model)
{
    // The constructor's model stays connected through the base; a model handed over later is
    // connected here only.
    setLinkModel(model);
    IccProfileView::setProfileModel(model);
}

// Two tests: the pattern limits characters and length, then the name must have something left once
// dots and outer spaces are gone. "v1.0" leaves "v10" and passes; ". ." leaves only spaces, which
// trim to nothing, and fails. An empty name already fails the pattern, which needs at least one
// character.
bool LinkProfileView::isValidLinkName(const QString& name)
{
    static const QRegularExpression allowed(QStringLiteral("^[a-zA-Z0-9. _\\-+,]{1,%1}$").arg(kMaxNameLength));
    if (!allowed.match(name).hasMatch())
        return false;
    return !QString(name).remove(QLatin1Char('.')).trimmed().isEmpty();
}

QString LinkProfileView::nameRuleMessage()
{
    return tr("The profile name can only be 60 characters long and can only contain the following characters: \n "
              "[a-z][A-Z][0-9]. _-+,\n Please remove all other characters from the name and try again.");
}

// Looks at file information only and does not open the path. QFileInfo follows symbolic links, so
// a link to a regular file counts as that file, and its size is the one compared.
bool LinkProfileView::isOpenableProfileFile(const QString& path)
{
    const QFileInfo info(path);
    return !path.isEmpty() && info.exists() && info.isFile() && info.size() <= kMaxProfileBytes;
}

// Shows the rule to the user on failure when a workflow is current; without one the name is still
// refused, but silently.
bool LinkProfileView::validateProfileName()
{
    if (isValidLinkName(ui.profileNameLineEdit->text()))
        return true;
    if (WorkFlow* w = WorkFlow::current())
        w->showCritical(nameRuleMessage());
    return false;
}

// Records this page as the workflow's current step each time it is shown; onProfileDropped later
// copies that step into the settings it sends out.
void LinkProfileView::showEvent(QShowEvent* event)
{
    if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent())
        w->setIntOption(StepDeviceLinkProfileSettings);
    IccProfileView::showEvent(event);
}

void LinkProfileView::hideEvent(QHideEvent* event)
{
    IccProfileView::hideEvent(event);
}

// Refreshes the page from the model, then puts the cursor in the name field with the text
// selected, so typing replaces the suggested name. Does nothing without a model.
void LinkProfileView::onUpdateView()
{
    if (!_linkModel)
        return;
    ui.profileNameLineEdit->setText(QFileInfo(_linkModel->profileName()).fileName());
    for (QWidget* w : {static_cast<QWidget*>(ui.includecxfWidget), static_cast<QWidget*>(ui._enableCxfChk),
                       static_cast<QWidget*>(ui.enableCxfLbl)}) {
        w->hide();
        w->setWhatsThis(QString());
    }
    ui._disableCxfWarningIcn->setWhatsThis(QString());
    ui._disableCxfWarningLbl->setWhatsThis(QString());
    IccProfileView::onUpdateView();
    // Set again after the base refresh, so that the link's file name is what stays in the field
    // whatever the base wrote there. The selection below also has to follow this, since setText
    // clears it.
    ui.profileNameLineEdit->setText(QFileInfo(_linkModel->profileName()).fileName());
    ui.profileNameLineEdit->setFocus();
    ui.profileNameLineEdit->selectAll();
    ui.compareProfileButton->hide();
}

void LinkProfileView::updateHotFolderButtons()
{
    IccProfileView::updateHotFolderButtons();
}

// Brings back the state before a build: create is shown in place of cancel, and create is enabled
// only if the model allows a build.
void LinkProfileView::onResetView()
{
    ui.createProfileButton->show();
    if (_linkModel)
        ui.createProfileButton->setEnabled(_linkModel->isAllowedToMakeProfile());
    ui.cancelProfileButton->hide();
    ui.btnLoadImage->hide();
    ui.btnRestoreImage->hide();
    if (!_linkModel)
        return;
    const QString name = _linkModel->profileName();
    ui._titleLabel->setText(name);
    ui.profileNameLineEdit->setText(name);
}

void LinkProfileView::on_cbHotFolder_activated(const QString& text)
{
    IccProfileView::on_cbHotFolder_activated(text);
    // The base handles the chosen hot folder first; the model then works out again whether a build
    // can start. The plus and minus buttons below follow the same order.
    if (_linkModel)
        _linkModel->updateReadyToMakeProfile();
}

void LinkProfileView::on_btnHotFolferPlus_clicked()
{
    IccProfileView::on_btnHotFolferPlus_clicked();
    if (_linkModel)
        _linkModel->updateReadyToMakeProfile();
}

void LinkProfileView::on_btnHotFolferMinus_clicked()
{
    IccProfileView::on_btnHotFolferMinus_clicked();
    if (_linkModel)
        _linkModel->updateReadyToMakeProfile();
}

void LinkProfileView::on__enableCxfChk_clicked(bool checked)
{
    IccProfileView::on__enableCxfChk_clicked(checked);
}

// An invalid name stays in the field for correction but is not passed on, so the model keeps its
// last accepted name.
void LinkProfileView::on_profileNameLineEdit_editingFinished()
{
    if (!_linkModel || !validateProfileName())
        return;
    _linkModel->setProfileName(ui.profileNameLineEdit->text());
}

// The name is tested here as well, because the field can hold a refused text that never reached
// the model.
void LinkProfileView::on_createProfileButton_clicked()
{
    if (!validateProfileName())
        return;
    onCreateAndSaveProfile();
}

// Asks the model to stop the build and ends the polling at once. The button is disabled so the
// request is not sent twice.
void LinkProfileView::on_cancelProfileButton_clicked()
{
    if (_linkModel)
        _linkModel->cancelProfileCreation();
    onRunProgressTimer(false);
    ui.cancelProfileButton->setEnabled(false);
}

// Starting replaces an existing timer, so two never poll at once. Stopping without a timer returns
// early and emits nothing, which makes repeated stops harmless: cancelling stops the polling, and
// onProfileCreationFinish stops it again.
void LinkProfileView::onRunProgressTimer(bool run)
{
    if (run) {
        delete _progressTimer;
        _progressTimer = new QTimer(this);
        if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent()) {
            // The workflow does the reading: once a second its onProfileTimeout asks the engine
            // for the progress and emits it.
            connect(_progressTimer, &QTimer::timeout, w, &LinkProfileWorkflow::onProfileTimeout);
            _progressTimer->start(1000);
        }
        return;
    }
    if (!_progressTimer)
        return;
    // An empty text and the value -1 take the progress display back to its idle state.
    emit sgUpdateMetaInfo(QString());
    emit sgUpdateProgressValue(-1);
    _progressTimer->stop();
    delete _progressTimer;
    _progressTimer = nullptr;
}

// Three outcomes. (true, 0) is a built link and shows the results page. (false, 52) is a stopped
// build, and like a true result with a non-zero status it returns quietly to the not-generated
// page. Another failure, such as (false, 7), shows that page and an error message.
void LinkProfileView::onProfileCreationFinish(bool result, const QString& text, int kvStatus)
{
    Q_UNUSED(text)
    IccProfileView::onProfileCreationFinish(result, kvStatus);
    // Only a link that was built and saved everywhere marks the step done; a stopped build is no link.
    const bool built = result && kvStatus == 0;
    emit sgWorkflowStepSetGreen(StepDeviceLinkProfile, built);
    if (built) {
        ui.profileNameLineEdit->setText(QFileInfo(_linkModel ? _linkModel->profilePath() : QString()).fileName());
        if (LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent()) {
            _lblSourceProfile->setText(tr("Source Profile: %1").arg(QFileInfo(w->profilePath(0)).fileName()));
            _lblDestinationProfile->setText(
                tr("Destination Profile: %1").arg(QFileInfo(w->profilePath(1)).fileName()));
            _lblDeviceLinkProfile->setText(
                tr("Device Link Profile: %1").arg(QFileInfo(_linkModel->profilePath()).fileName()));
            ui.profileViewStackedWidget->setCurrentWidget(_linkResultsPage);
        }
        emit sgRebuildAssetView(WorkflowModel::currentWorkflowType());
        // The engine's last poll may come before its end: the step button shows the build complete.
        emit sgUpdateProgressValue(100);
        emit sgUpdateMetaInfo(QStringLiteral("100%"));
        emit sgUpdateProgressValue(-1);
        emit sgUpdateMetaInfo(QString());
    } else if (result || kvStatus == kLinkBuildAborted) {
        ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
    } else {
        ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
        if (WorkFlow* w = WorkFlow::current())
            w->showCritical(tr("Error creating profile"));
    }
    onRunProgressTimer(false);
    onUpdateView();
}

void LinkProfileView::onClearLinkProfileResults()
{
    ui.profileViewStackedWidget->setCurrentWidget(ui.profileNotGenPage);
}

void LinkProfileView::onProfileLoaded()
{
    IccProfileView::onProfileLoaded();
    if (_linkModel)
        ui.profileNameLineEdit->setText(QFileInfo(_linkModel->profilePath()).fileName());
}

// Takes a dropped link in stages: check the file, read its metadata, check both printer profiles
// it names, and only then announce them. A bad destination therefore stops the drop before the
// source has been replaced.
void LinkProfileView::onProfileDropped(const QString& profilePath)
{
    LinkProfileWorkflow* w = LinkProfileWorkflow::ifCurrent();
    if (!w || profilePath.isEmpty())
        return;
    OverrideCursor cursor(Qt::WaitCursor);
    if (!isOpenableProfileFile(profilePath)) {
        linkLogError(LOG_HERE,
                     QStringLiteral("Not a regular profile file: %1").arg(profilePath));
        w->showWarning(tr("Cannot load device link profile:\n%1").arg(profilePath));
        return;
    }
    QMap<QString, QString> meta;
    CorvexSDKWrapper::instance()->readProfileMetadata(profilePath, meta);
    // The two printer profiles the link names: each must be an existing regular file before anything
    // opens it, so a name that leads to a pipe or a device stops the drop at once.
    const struct {
        const char* key;
        const char* message;
        void (LinkProfileView::*signal)(const QString&);
    } sides[] = {
        {"DeviceLinkSourceProfileName", QT_TR_NOOP("Cannot load source profile:\n%1"),
         &LinkProfileView::sgSourceProfileDropped},
        {"DeviceLinkDestinationProfileName", QT_TR_NOOP("Cannot load destination profile:\n%1"),
         &LinkProfileView::sgDestinationProfileDropped},
    };
    for (const auto& side : sides) {
        const QString key = QString::fromLatin1(side.key);
        // A link that does not name this side is accepted; that side then keeps the profile the
        // workflow already has.
        if (!meta.contains(key))
            continue;
        const QString stored = meta.value(key);
        if (!isOpenableProfileFile(stored)) {
            linkLogError(LOG_HERE,
                         QStringLiteral("%1 is not a regular profile file: %2").arg(key, stored));
            w->showWarning(tr(side.message).arg(stored));
            return;
        }
    }
    for (const auto& side : sides) {
        const QString key = QString::fromLatin1(side.key);
        if (meta.contains(key))
            emit(this->*side.signal)(meta.value(key));
    }
    // Filled after the two signals, so that directly connected receivers have already put the
    // dropped profiles into the workflow that is read here.
    LinkProfileInfo info;
    int space = 29;
    // colorSpace() returns false for a side without a colour space; the field then keeps its
    // default.
    if (w->colorSpace(0, space))
        info.sourceColorSpace = space;
    if (w->colorSpace(1, space))
        info.destinationColorSpace = space;
    if (!info.settingsFromMap(meta))
        linkLogInfo(QStringLiteral("Some settings of %1 were not taken.").arg(profilePath));
    // Assigned after settingsFromMap, so the metadata cannot replace these four values. The link
    // name stays the workflow's own and is not taken from the dropped file.
    info.sourceProfileName = w->profilePath(0);
    info.destinationProfileName = w->profilePath(1);
    info.workflowStep = w->info().workflowStep;
    info.linkProfileName = w->info().linkProfileName;
    if (_linkModel)
        ui.createProfileButton->setEnabled(_linkModel->isAllowedToMakeProfile());
    emit sgDeviceLinkProfileSettingsDropped(info);
}

// Hands the link's path on for an optimization workflow; an empty path gives a warning and no
// signal.
void LinkProfileView::onIterativeProfileClicked()
{
    const QString path = _linkModel ? _linkModel->profilePath() : QString();
    if (path.isEmpty()) {
        if (WorkFlow* w = WorkFlow::current())
            w->showWarning(tr("No profile to load."));
        return;
    }
    emit sgStartIterativeProfileWithProfileName(path, WorkflowPrinterProfileOptimization);
}
