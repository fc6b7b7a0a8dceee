#pragma once

#include "BaseAssetView.h"

#include <array>
#include <functional>


class QStandardItem;
class WorkflowAssetTreeView;

// The workflow selector: the saved workflow documents of the workspace grouped by kind of
// workflow (the groups the edition offers), each entry carrying the workflow type and colour space
// to open it with. It watches the folders it lists, so a document saved there shows at once.
class WorkflowAssetView : public BaseAssetView
{
    Q_OBJECT

public:
    explicit WorkflowAssetView(QWidget* parent);
    ~WorkflowAssetView() override;

    WorkflowAssetTreeView* workflowTreeView() const;

    // The six group switches of the edition, in list order (display, projector, RGB printer,
    // CMYK+(n) printer, printer quality, device link). Tests install their own; an empty one
    // reads the edition profile again. Answers the one it replaced.
    using GroupSwitches = std::function<std::array<bool, 6>()>;
    static GroupSwitches setGroupSwitches(GroupSwitches switches);

signals:
    void sgLoadWorkFlow(const QString& path);

public slots:
    // The model stays the caller's: the asset panel and the info pane share it.
    void setAssetsModel(AssetsModel* model) override;
    void onWorkFlowSelected(const QModelIndex& index);
    void onRebuildWorkflowSelector(bool show);

private:
    QStandardItem* header(const QString& title);
    void appendEntries(QStandardItem* group, const QStringList& files, const QString& icon, int type, int colorSpace);

protected:
    void rebuildForFolderChange() override;
};
