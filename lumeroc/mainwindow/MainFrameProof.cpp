// The main window's proof and partner printer pages: the proof model and page (step Tintgrid) with
// the step bar and the asset tree, the proof opened by the "Verify with Tintgrid Proof" button of
// the printer workflows, and the partner printers' profile management as the page of its workflow.
#include "MainFrame.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "MainFramePrinterProfile.h"
#include "Management.h"
#include "SievegridModel.h"
#include "SievegridView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include <QFileInfo>

struct MainFrame::ProofSide {
    SievegridModel model;
    SievegridView* page = nullptr;        // owned by the window's page list
    Management* management = nullptr;     // owned by the window's page list
};

void MainFrame::ProofSideDeleter::operator()(ProofSide* side) const
{
    delete side;
}

SievegridModel* MainFrame::proofModel()
{
    return ensureFeature(FeatureProof) ? &m_proof->model : nullptr;
}

SievegridView* MainFrame::proofPage()
{
    return ensureFeature(FeatureProof) ? m_proof->page : nullptr;
}

Management* MainFrame::partnerProfilesPage()
{
    return ensureFeature(FeatureProof) ? m_proof->management : nullptr;
}

void MainFrame::createProofPages()
{
    m_proof.reset(new ProofSide);
    m_proof->page = new SievegridView(&m_proof->model, pageParent());
    m_proof->page->setObjectName(QStringLiteral("SievegridView"));
    addOwnPage(StepTintgrid, m_proof->page);
    m_proof->management = new Management(pageParent());
    m_proof->management->setObjectName(QStringLiteral("PartnerProfileManagement"));
    addOwnPage(firstStep(WorkflowManagePartnerProfiles), m_proof->management);
}

void MainFrame::connectProofPages()
{
    if (!m_proof)
        return;
    SievegridView* page = m_proof->page;
    WorkflowView* view = m_ui._workflowFrame;
    AssetView* assets = m_ui._assetView;
    connect(page, &SievegridView::sgEnableWorkflowButton, this,
            [this](int button, bool enable) { onEnableWorkflowButton(eWorkflowButton(button), enable); });
    connect(page, &SievegridView::sgRebuildAssetView, assets, &AssetView::onRebuildAssetView);
    connect(&m_proof->model, &SievegridModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
    connect(view->sievegridButton(), &WorkflowButton::sgIccProfileDropped, page, &SievegridView::onIccProfileDropped);
    if (auto* tree = qobject_cast<AssetTreeView*>(assets->treeView()))
        connect(tree, &AssetTreeView::sgLoadInSievegridProfilePage, page, &SievegridView::onIccProfileDropped);
}

void MainFrame::openProofWithBuiltProfile()
{
    // The proof's pages come with its workflow.
    if (!m_printerProfile || m_printerProfile->builtProfile.isEmpty())
        return;
    const QString profile = m_printerProfile->builtProfile;
    startWorkflow(WorkflowTintgridProof, WorkflowModel::currentColorSpace());
    if (WorkflowModel::currentWorkflowType() != WorkflowTintgridProof)
        return;
    m_proof->page->setActiveProfile(profile);
}

bool MainFrame::openProofProfile(const QString& path)
{
    if (!ensureFeature(FeatureProof) || !QFileInfo(path).isFile())
        return false;
    m_proof->page->onIccProfileDropped(path);
    return true;
}
