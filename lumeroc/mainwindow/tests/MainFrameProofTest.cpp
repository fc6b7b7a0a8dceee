// The proof and the partner profile management in the window under xvfb: Tools > Tintgrid Proof
// shows the proof page, the asset tree's load puts a profile on it, the printer workflows' "Verify
// with Tintgrid Proof" opens the proof with the profile just built, and the manage-partner-profiles
// entry shows its widget. Pictures of the window when LUMEROC_SCREENSHOT_DIR is set.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "CxfWrapper.h"
#include "DemoWorkflowButton.h"
#include "MainFrame.h"
#include "Management.h"
#include "MessageBoxes.h"
#include "ModelFactory.h"
#include "PrinterIccProfileView.h"
#include "ProfilesDirectory.h"
#include "SievegridModel.h"
#include "SievegridView.h"
#include "StringsFactory.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkflowView.h"

#include "ScopedOverride.h"
#include "ShownMainWindowTest.h"
#include "StyledSnapshot.h"
#include "TempHome.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

using lumeroc::test::ScopedOverride;

namespace {

class ProofWindowTest : public lumeroc::test::ShownMainWindowTest
{
protected:
    ProofWindowTest() : ShownMainWindowTest(QMessageBox::No) {}

};

} // namespace

TEST_F(ProofWindowTest, TheProofEntryShowsThePageAndTheAssetTreeLoadsAProfile)
{
    ASSERT_TRUE(window->form().btnTintgridProof->isEnabled());
    QTest::mouseClick(window->form().btnTintgridProof, Qt::LeftButton);
    ASSERT_EQ(WorkflowTintgridProof, WorkflowModel::currentWorkflowType());
    SievegridView* page = window->proofPage();
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(shows(page));
    EXPECT_EQ(window->form().scrollAreaWidgetContents->page(), page);

    const QString profile = ProfilesDirectory::instance()->cmykProfilePath();
    auto* tree = qobject_cast<AssetTreeView*>(window->form()._assetView->treeView());
    ASSERT_NE(tree, nullptr);
    emit tree->sgLoadInSievegridProfilePage(profile);
    EXPECT_EQ(QFileInfo(profile).canonicalFilePath(), window->proofModel()->profilePath());
    EXPECT_EQ(QFileInfo(profile).fileName(), page->findChild<QLabel*>(QStringLiteral("_titleLabel"))->text());
    EXPECT_TRUE(page->findChild<QPushButton*>(QStringLiteral("_btnPrint"))->isEnabled());
    lumeroc::test::styledSnapshot(*window, QStringLiteral("proof-window.png"), QStringLiteral(LUMEROC_STYLESHEET));
}

TEST_F(ProofWindowTest, VerifyWithTheProofOpensItWithTheProfileJustBuilt)
{
    QTest::mouseClick(window->form().btnPrinterProfiling, Qt::LeftButton);
    ASSERT_EQ(WorkflowPrinterProfileDod, WorkflowModel::currentWorkflowType());
    const QString built = ProfilesDirectory::instance()->cmykProfilePath();
    // The ICC Profile step's page, made when the step is first asked for.
    auto* icc = qobject_cast<PrinterIccProfileView*>(window->pageForStep(StepIccProfile));
    ASSERT_NE(icc, nullptr);
    emit icc->sgProfileBuilt(built);
    emit window->form()._workflowFrame->sgSievegridProcessButtonClicked();
    EXPECT_EQ(WorkflowTintgridProof, WorkflowModel::currentWorkflowType());
    EXPECT_TRUE(shows(window->proofPage()));
    EXPECT_EQ(QFileInfo(built).canonicalFilePath(), window->proofModel()->profilePath());
    EXPECT_EQ(1, window->proofModel()->colorSpaceIndex());
}

TEST_F(ProofWindowTest, TheManagePartnerProfilesEntryShowsTheManagementWidget)
{
    ScopedOverride<Management::PrinterNames> names(&Management::setPrinterNames, [] { return QStringList(); });
    Management* management = window->partnerProfilesPage();
    ASSERT_NE(management, nullptr);
    ASSERT_TRUE(window->form().btnManageProfiles->property("workflowAvailable").toBool());
    window->startWorkflow(WorkflowManagePartnerProfiles, ChartColorSpaceCMYK);
    ASSERT_EQ(WorkflowManagePartnerProfiles, WorkflowModel::currentWorkflowType());
    EXPECT_TRUE(shows(management));
    EXPECT_EQ(window->form().scrollAreaWidgetContents->page(), management);
    lumeroc::test::styledSnapshot(*window, QStringLiteral("partner-profiles-window.png"), QStringLiteral(LUMEROC_STYLESHEET));
}
