// The main window's side of the stand-alone Patch Set Editor: its model and page, the entry that
// starts it, Import and Save, drops on its step button and the asset tree.
#include "MainFrame.h"

#include "AssetTreeView.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "KvGlossyButton.h"
#include "PatchSetEditorModel.h"
#include "PatchSetEditorView.h"
#include "WorkflowButton.h"
#include "WorkflowModel.h"
#include "WorkflowView.h"

#include <QPushButton>

// Keeps the editor's model and page in one holder, built only when the window has a CxfWrapper;
// without it the page is neither connected nor given files. The holder has to be created before
// connecting, which joins the window's buttons, the step button's drops and the asset tree to the
// page's slots. An asset opened by name ends in the same slots as a dropped file.
struct MainFrame::PatchSetEditorSide {
    explicit PatchSetEditorSide(CxfWrapper* cxf)
        : model(cxf)
    {
    }
    PatchSetEditorModel model;
    PatchSetEditorView* view = nullptr;   // owned by the window's page list
};

// The struct is complete only in this file, so the delete that also destroys the model has to be
// compiled here.
void MainFrame::PatchSetEditorSideDeleter::operator()(PatchSetEditorSide* side) const { delete side; }

void MainFrame::createPatchSetEditorPage()
{
    if (!m_cxf)
        return;
    m_patchSetEditor.reset(new PatchSetEditorSide(m_cxf));
    m_patchSetEditor->view = new PatchSetEditorView(&m_patchSetEditor->model, pageParent());
    m_patchSetEditor->view->setObjectName(QStringLiteral("patchSetEditorView"));
    addOwnPage(StepPatchSetEditor, m_patchSetEditor->view);
}

void MainFrame::connectPatchSetEditorPage()
{
    if (!m_patchSetEditor)
        return;
    PatchSetEditorView* page = m_patchSetEditor->view;
    WorkflowView* view = m_ui._workflowFrame;
    const Ui::MainFrameForm& f = m_ui;
    connect(page, &PatchSetEditorView::sgRebuildAssetView, f._assetView, &AssetView::onRebuildAssetView);
    connect(page, &PatchSetEditorView::sgUpdateMetaInfo, view->patchSetEditorButton(), &KvGlossyButton::onUpdateMetaInfo);
    connect(page, &PatchSetEditorView::sgEnableSaveButton, f._saveButton, &QWidget::setEnabled);
    connect(this, &MainFrame::sgSaveButtonPressed, page, &PatchSetEditorView::onSaveButtonPressed);
    connect(this, &MainFrame::sgImportButtonPressed, page, &PatchSetEditorView::onImportButtonPressed);
    if (auto* tree = qobject_cast<AssetTreeView*>(f._assetView->treeView()))
        connect(tree, &AssetTreeView::sgLoadInPatchSetEditorPage, page, &PatchSetEditorView::onLoadInPatchSetEditorPage);
    // The signal carries just a path, so the lambda adds an empty second argument. With page as
    // context object, the connection ends when the page is destroyed.
    connect(view->patchSetEditorButton(), &WorkflowButton::sgPatchSetDropped, page,
            [page](const QString& path) { page->onPatchSetDropped(path, QString()); });
    connect(view->patchSetEditorButton(), &WorkflowButton::sgIccProfileDropped, page,
            &PatchSetEditorView::onProfileDropped);
    connect(&m_patchSetEditor->model, &PatchSetEditorModel::sgAnimateUpdate, view, &WorkflowView::onAnimateUpdate);
}

void MainFrame::startPatchSetEditor()
{
    startWorkflow(WorkflowPatchSetEditor, WorkflowModel::currentColorSpace());
    // Tested after the workflow start, because editing may begin only when the window really
    // stands on the editor's step.
    if (m_patchSetEditor && m_currentStep == StepPatchSetEditor)
        m_patchSetEditor->view->startEditing();
}

bool MainFrame::openPatchSetEditorAsset(const QString& lower, const QString& name, eWorkflowStep step)
{
    if (!m_patchSetEditor || step != StepPatchSetEditor)
        return false;
    // The suffix tests are case-sensitive, so lower must be the lower-cased name, while name keeps
    // its case for the path: "Proof.ICC" in "/a" passes as "proof.icc" and loads "/a/Proof.ICC".
    const bool profile = lower.endsWith(QLatin1String(".icc")) || lower.endsWith(QLatin1String(".icm"));
    const bool document = lower.endsWith(QLatin1String(".pxf")) || lower.endsWith(QLatin1String(".txf")) ||
                          lower.endsWith(QLatin1String(".mxf"));
    if (!profile && !document)
        return false;
    QString folder = m_assetsModel->folderOfFile(name);
    // A name without a known folder still counts as handled: true is returned and nothing is
    // loaded.
    if (folder.isEmpty())
        return true;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (profile)
        m_patchSetEditor->view->onProfileDropped(folder + name);
    else
        m_patchSetEditor->view->onPatchSetDropped(folder + name, QString());
    return true;
}
