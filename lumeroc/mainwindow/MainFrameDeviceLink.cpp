// The device-link workflow's pages in the main window: the two profile selection pages, the link
// settings page and the link profile page, their wiring with the step buttons, the asset tree and the
// current device-link workflow, and where profiles and settings documents dropped in this workflow go.
#include "MainFrame.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "CorvexSDKWrapper.h"
#include "Customization.h"
#include "KvGlossyButton.h"
#include "LinkProfileModel.h"
#include "LinkProfileSettingsView.h"
#include "LinkProfileView.h"
#include "LinkProfileWorkflow.h"
#include "MessageBoxes.h"
#include "SelectProfilesView.h"
#include "WorkFlow.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include <QFileInfo>

// Holds the device-link pages together with the workflow they are wired to. createLinkProfilePages
// makes the pages and the connections that do not depend on a workflow; setUpDeviceLinkWorkflow
// then adds those of one LinkProfileWorkflow and gives the link page that workflow's model, or
// ownModel when there is none. The page getters go through ensureFeature, while the two take
// functions refuse a file if m_deviceLink is not there yet. For a file they accept, they switch to
// the step first and then pass the path to its page.
struct MainFrame::DeviceLinkSide {
    // The link profile page's model while no device-link workflow is current (each workflow brings
    // its own, which does the build).
    LinkProfileModel ownModel;
    SelectProfilesView* source = nullptr;          // owned by the window's page list
    SelectProfilesView* destination = nullptr;
    LinkProfileSettingsView* settings = nullptr;
    LinkProfileView* linkPage = nullptr;
    // QPointer turns null when the workflow is destroyed, so a later workflow that happens to get
    // the same address is not mistaken for one already wired.
    QPointer<LinkProfileWorkflow> connected;        // the workflow the pages are wired to
};

// The struct is defined only in this file, so the smart pointer in MainFrame deletes it through
// this operator and other files can use the class without the definition. The page pointers inside
// are plain ones, so the pages are not deleted here.
void MainFrame::DeviceLinkSideDeleter::operator()(DeviceLinkSide* side) const
{
    delete side;
}

// Side 0 is the source page and 1 the destination page; any other number gives null, as does a
// device-link feature that cannot be had.
SelectProfilesView* MainFrame::deviceLinkSelectionPage(int side)
{
    if (!ensureFeature(FeatureDeviceLink))
        return nullptr;
    return side == 0 ? m_deviceLink->source : side == 1 ? m_deviceLink->destination : nullptr;
}

LinkProfileSettingsView* MainFrame::deviceLinkSettingsPage()
{
    return ensureFeature(FeatureDeviceLink) ? m_deviceLink->settings : nullptr;
}

LinkProfileView* MainFrame::deviceLinkProfilePage()
{
    return ensureFeature(FeatureDeviceLink) ? m_deviceLink->linkPage : nullptr;
}

void MainFrame::createLinkProfilePages()
{
    m_deviceLink.reset(new DeviceLinkSide);
    // The struct stays at one heap address while m_deviceLink holds it, so the address of ownModel
    // given to the link page below remains valid when the smart pointer itself is moved.
    DeviceLinkSide& d = *m_deviceLink;
    d.source = new SelectProfilesView(true, pageParent());
    d.destination = new SelectProfilesView(false, pageParent());
    // The two pages refer to each other, so both must exist before either can be told of its
    // partner.
    d.source->setOtherPage(d.destination);
    d.destination->setOtherPage(d.source);
    d.settings = new LinkProfileSettingsView(pageParent());
    d.linkPage = new LinkProfileView(&d.ownModel, pageParent());
    addOwnPage(StepSelectSourceProfile, d.source);
    addOwnPage(StepSelectDestinationProfile, d.destination);
    addOwnPage(StepDeviceLinkProfileSettings, d.settings);
    addOwnPage(StepDeviceLinkProfile, d.linkPage);

    WorkflowView* view = m_ui._workflowFrame;
    AssetView* assets = m_ui._assetView;
    // Import reaches both selection pages, and the settings page further down, on each press.
    // Nothing here filters by the current step.
    for (SelectProfilesView* page : {d.source, d.destination}) {
        connect(page, &SelectProfilesView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
        connect(page, &SelectProfilesView::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
        connect(this, &MainFrame::sgImportButtonPressed, page, &SelectProfilesView::onImportButtonPressed);
    }
    // In this workflow form widget A is the source button, B the destination button and C the link
    // profile button; the drops, meta information and progress below follow the same order.
    connect(d.source, &SelectProfilesView::sgUpdateMetaInfoSource, view->formWidgetA(), &KvGlossyButton::onUpdateMetaInfo);
    connect(d.destination, &SelectProfilesView::sgUpdateMetaInfoDestination, view->formWidgetB(),
            &KvGlossyButton::onUpdateMetaInfo);

    // Files dropped on the device-link step buttons.
    connect(view->formWidgetA(), &WorkflowButton::sgSourceProfileDropped, d.source, &SelectProfilesView::onProfileDropped);
    connect(view->formWidgetB(), &WorkflowButton::sgDestinationProfileDropped, d.destination,
            &SelectProfilesView::onProfileDropped);
    // onProfileSettingsDropped has one overload for a path and one for a LinkProfileInfo, so
    // qOverload has to name the one meant. Buttons and the asset tree send a path; the link page
    // sends the settings it got from a dropped link as a LinkProfileInfo.
    connect(view->linkProfileSettingsButton(), &WorkflowButton::sgDeviceLinkProfileSettingsDropped, d.settings,
            qOverload<const QString&>(&LinkProfileSettingsView::onProfileSettingsDropped));
    connect(view->formWidgetC(), &WorkflowButton::sgIccProfileDropped, d.linkPage, &LinkProfileView::onProfileDropped);

    // The settings page.
    connect(this, &MainFrame::sgSaveButtonPressed, d.settings, &LinkProfileSettingsView::onSaveButtonPressed);
    connect(this, &MainFrame::sgImportButtonPressed, d.settings, &LinkProfileSettingsView::onImportButtonPressed);
    connect(d.settings, &LinkProfileSettingsView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);

    // The link profile page: a dropped link's profiles and settings, the build's progress and lock.
    connect(d.linkPage, &LinkProfileView::sgSourceProfileDropped, d.source, &SelectProfilesView::onProfileDropped);
    connect(d.linkPage, &LinkProfileView::sgDestinationProfileDropped, d.destination, &SelectProfilesView::onProfileDropped);
    connect(d.linkPage, &LinkProfileView::sgDeviceLinkProfileSettingsDropped, d.settings,
            qOverload<const LinkProfileInfo&>(&LinkProfileSettingsView::onProfileSettingsDropped));
    connect(d.linkPage, &LinkProfileView::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(d.linkPage, &LinkProfileView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(d.linkPage, &IccProfileView::sgRunProgressTimer, view->formWidgetC(), &KvGlossyButton::onRunProgressTimer);
    // The signal that runs the button's progress timer also drives the window lock, so both follow
    // the same start and end of a build.
    connect(d.linkPage, &IccProfileView::sgRunProgressTimer, this, &MainFrame::onLockUI);
    connect(d.linkPage, &IccProfileView::sgUpdateProgressValue, view->formWidgetC(),
            &KvGlossyButton::onUpdateProgressValue);
    connect(d.linkPage, &IccProfileView::sgUpdateMetaInfo, view->formWidgetC(), &KvGlossyButton::onUpdateMetaInfo);

    // Files the asset tree sends to the device-link pages.
    if (auto* tree = qobject_cast<AssetTreeView*>(assets->treeView())) {
        // Files from the tree go straight to the page's slot, without the step change and the file
        // checks that takeDeviceLinkProfile makes.
        connect(tree, &AssetTreeView::sgLoadInSourceProfilePage, d.source, &SelectProfilesView::onProfileDropped);
        connect(tree, &AssetTreeView::sgLoadInDestinationProfilePage, d.destination, &SelectProfilesView::onProfileDropped);
        connect(tree, &AssetTreeView::sgLoadInDeviceLinkProfileSettingsPage, d.settings,
                qOverload<const QString&>(&LinkProfileSettingsView::onProfileSettingsDropped));
        connect(tree, &AssetTreeView::sgLoadInDeviceLinkProfilePage, d.linkPage, &LinkProfileView::onProfileDropped);
    }
}

void MainFrame::setUpDeviceLinkWorkflow(eWorkflowType type)
{
    if (!m_deviceLink)
        return;
    DeviceLinkSide& d = *m_deviceLink;
    // The current link workflow is asked for only when the type is device link, so any other type
    // takes the same path as having no workflow.
    LinkProfileWorkflow* w = type == WorkflowDeviceLinkProfile ? WorkFlow::currentLinkProfileWorkflow() : nullptr;
    if (!w) {
        d.linkPage->setProfileModel(&d.ownModel);
        return;
    }
    // Connecting the same workflow again would run each of the slots below twice per signal, and
    // the reset at the end would clear the results it already has.
    if (d.connected == w)
        return;
    d.connected = w;
    WorkflowView* view = m_ui._workflowFrame;
    // The new model goes in before the results are cleared and the view is reset below, so both of
    // those act on the page with this workflow's model in place.
    d.linkPage->setProfileModel(w->profileModel());
    for (SelectProfilesView* page : {d.source, d.destination}) {
        connect(w, &LinkProfileWorkflow::sgUpdateView, page, &SelectProfilesView::onUpdateView);
        // The calibration mismatch speaks of the source and the destination profile.
        page->setFirstSourceName(LinkProfileWorkflow::tr("Source"));
        page->setSecondSourceName(LinkProfileWorkflow::tr("Destination"));
        page->clearGamuts();
    }
    connect(w, &LinkProfileWorkflow::sgUpdateView, d.settings, &LinkProfileSettingsView::onUpdateView);
    connect(w, &LinkProfileWorkflow::sgClearLinkProfileResults, d.linkPage, &LinkProfileView::onClearLinkProfileResults);
    connect(w, &LinkProfileWorkflow::sgWorkflowStepSetGreen, view, &WorkflowView::onWorkflowStepSetGreen);
    connect(w, &LinkProfileWorkflow::sgUpdateMetaInfoSource, view->formWidgetA(), &KvGlossyButton::onUpdateMetaInfo);
    connect(w, &LinkProfileWorkflow::sgUpdateMetaInfoDestination, view->formWidgetB(), &KvGlossyButton::onUpdateMetaInfo);
    connect(w, &LinkProfileWorkflow::sgUpdateProgressValue, view->formWidgetC(), &KvGlossyButton::onUpdateProgressValue);
    connect(w, &LinkProfileWorkflow::sgUpdateMetaInfo, view->formWidgetC(), &KvGlossyButton::onUpdateMetaInfo);
    // The shells and the model go with the workflow: the pages let go of them first.
    connect(w, &QObject::destroyed, this, [this] {
        // This runs whenever the workflow ends, long after the setup returned, so the pages'
        // struct is tested again instead of relying on the reference d.
        if (!m_deviceLink)
            return;
        m_deviceLink->source->clearGamuts();
        m_deviceLink->destination->clearGamuts();
        m_deviceLink->linkPage->setProfileModel(&m_deviceLink->ownModel);
    });
    // A new workflow starts with no results and nothing done.
    d.linkPage->onClearLinkProfileResults();
    d.linkPage->onResetView();
    view->formWidgetA()->onUpdateMetaInfo(QString());
    view->formWidgetB()->onUpdateMetaInfo(QString());
    // The settings step is not in this list, so its green mark stays as it was.
    for (eWorkflowStep step : {StepSelectSourceProfile, StepSelectDestinationProfile, StepDeviceLinkProfile})
        view->onWorkflowStepSetGreen(step, false);
}

// False does not always mean that nothing happened. A missing page set or an unopenable file
// returns before any step change, but a printer profile can switch the step, reach the page and
// still give false if the workflow did not take it. A link profile gives true as soon as it is
// handed over.
bool MainFrame::takeDeviceLinkProfile(const QString& path)
{
    // A profile dropped in the device-link workflow: a built link goes to the link profile page, a
    // printer profile to the selection page on show (the source page from any other step).
    if (!m_deviceLink)
        return false;
    DeviceLinkSide& d = *m_deviceLink;
    if (!LinkProfileView::isOpenableProfileFile(path)) {
        showWarningMessage(this, Customization::instance()->applicationName(),
                           tr("This file cannot be opened here:\n%1").arg(QFileInfo(path).fileName()), QMessageBox::Ok,
                           QMessageBox::Ok);
        return false;
    }
    const int kind = CorvexSDKWrapper::instance()->profileKindFlags(path);
    // The flags are compared as a whole, not bit by bit: exactly 256 takes the link route, while
    // 257, for example, would go on to a selection page.
    if (kind == 256) {
        onWorkflowButtonPressed(StepDeviceLinkProfile);
        d.linkPage->onProfileDropped(path);
        return true;
    }
    // The step is read before onWorkflowButtonPressed changes it. With the settings step on show,
    // for instance, the file goes to the source page.
    const eWorkflowStep step = m_workflowModel->currentStep() == StepSelectDestinationProfile
                                   ? StepSelectDestinationProfile
                                   : StepSelectSourceProfile;
    SelectProfilesView* page = step == StepSelectSourceProfile ? d.source : d.destination;
    onWorkflowButtonPressed(step);
    page->onProfileDropped(path);
    // Success is read back from the workflow after the drop: it must exist, have chart information
    // for this side and hold exactly this path. If it still holds an earlier profile, the paths
    // differ and the result is false.
    return WorkFlow::currentLinkProfileWorkflow() && WorkFlow::currentLinkProfileWorkflow()->testChartInfo(page->side())
           && WorkFlow::currentLinkProfileWorkflow()->profilePath(page->side()) == path;
}

bool MainFrame::takeDeviceLinkSettings(const QString& path)
{
    // The workflow type is checked here, unlike in takeDeviceLinkProfile, so outside the
    // device-link workflow the step stays put and the caller gets false. True means only that the
    // settings page was given the path.
    if (!m_deviceLink || WorkflowModel::currentWorkflowType() != WorkflowDeviceLinkProfile)
        return false;
    onWorkflowButtonPressed(StepDeviceLinkProfileSettings);
    m_deviceLink->settings->onProfileSettingsDropped(path);
    return true;
}
