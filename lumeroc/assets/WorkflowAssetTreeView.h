#pragma once

#include "BaseAssetTreeView.h"

class QAction;

// The tree of the workflow selector: saved workflow documents grouped by workflow kind. Choosing an
// entry (a left click or "Select as workflow", Alt+W) announces the step to animate and the full
// path of the document.
class WorkflowAssetTreeView : public BaseAssetTreeView
{
    Q_OBJECT

public:
    explicit WorkflowAssetTreeView(QWidget* parent);
    ~WorkflowAssetTreeView() override;

    QAction* selectAsWorkflowAction() const { return m_selectAction; }
    // The folder of a listed workflow document for the current entry's type and colour space.
    QString assetFolder(const QString& fileName);
    // The step a chosen entry of that type announces (0: the entry opens nothing).
    static int stepOfType(int workflowType);

signals:
    void sgLoadWorkFlow(const QString& path);

public slots:
    void onLoadWorkflow();

protected:
    void createActions() override;
    void selectAsWorkflow() override;
    QString assetFolderFor(const QString& fileName) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    // Triggers "Select as workflow".
    void triggerDefaultAction();

private:
    // The folder for a document of that type and colour space; empty when the type has none.
    static QString workflowFolder(int workflowType, int colorSpace);

    QAction* m_selectAction = nullptr;
};
