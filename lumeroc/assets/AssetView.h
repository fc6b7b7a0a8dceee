#pragma once

#include "BaseAssetView.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QStringList>

class AssetTreeView;
class QStandardItem;

// The asset panel: the workspace files of the current workflow as a two-level tree, one disabled
// group per kind of asset with a leaf per file, the groups the user left open reopened after each
// rebuild. It watches the folders it lists, so a file saved, renamed or removed there shows at
// once.
class AssetView : public BaseAssetView
{
    Q_OBJECT

public:
    explicit AssetView(QWidget* parent);
    ~AssetView() override;

    AssetTreeView* assetTreeView() const;
    // The steps whose groups a rebuild reopens for the current workflow type.
    static QList<eWorkflowStep> rememberedSteps();
    // The row of the group that stands for the step in a tree of the type (0 none).
    static int rowOfStep(eWorkflowType type, eWorkflowStep step);

public slots:
    void setAssetsModel(AssetsModel* model) override;
    void onAssetSelected(const QModelIndex& index);
    void onNodeExpanded(const QModelIndex& index);
    void onRefreshAssetView(eWorkflowType workflowType, eWorkflowStep step);
    void onRefreshAssetView(eWorkflowType workflowType, QList<eWorkflowStep>& stepList);
    void onRebuildAssetView(eWorkflowType workflowType);

private slots:
    void setDisplayNodeSettings(QString currentNode, bool expanded);
    void setProjectorNodeSettings(QString currentNode, bool expanded);
    void setPrinterNodeSettings(QString currentNode, bool expanded);
    void setPrinterLinearizationNodeSettings(QString currentNode, bool expanded);
    void setDisplayQANodeSettings(QString currentNode, bool expanded);
    void setDisplayUniformityNodeSettings(QString currentNode, bool expanded);
    void setPrinterQANodeSettings(QString currentNode, bool expanded);
    void setTintgridNodeSettings(QString currentNode, bool expanded);
    void setPatchSetEditorNodeSettings(QString currentNode, bool expanded);
    void setDataAnalysisNodeSettings(QString currentNode, bool expanded);
    void setDeviceLinkNodeSettings(QString currentNode, bool expanded);

private:
    enum ToolTip { DataToolTip, WorkflowToolTip, NameToolTip };

    QStandardItem* group(const QString& title);
    void fill(QStandardItem* group, const QStringList& files, const QString& icon, ToolTip toolTip);
    QStandardItem* listGroup(const QString& title, const QStringList& files, const QString& icon, ToolTip toolTip);

    void buildDisplayTree();
    void buildProjectorTree();
    void buildPrinterTree();
    void buildOptimizationTree();
    void buildLinearizationTree();
    void buildDisplayQATree();
    void buildPrinterQATree();
    void buildTintgridTree();
    void buildDataAnalysisTree();
    void buildMeasureChartTree();
    void buildMeasureReferenceTree();
    void buildDeviceLinkTree();
    void buildPatchSetEditorTree();
    void clearTree();

    using Listing = QStringList (AssetsModel::*)(TestChartColorSpace) const;
    QStandardItem* printerNode(const QString& title, Listing optimization, Listing plain, const QString& icon);
    QStandardItem* createPatchSetsNode();
    QStandardItem* createTestChartsNode();
    QStandardItem* createMeasurementDataNode();
    QStandardItem* appendMeasureChartNode(QStandardItem* root);
    QStandardItem* appendMeasureReferenceNode(QStandardItem* root);
    QStandardItem* appendMeasureChartWorkflowsNode(QStandardItem* root);
    QStandardItem* appendMeasureReferenceWorkflowsNode(QStandardItem* root);
    void fillDisplayWorkflows(QStandardItem* group);
    void fillProjectorWorkflows(QStandardItem* group);
    void fillPrinterWorkflows(QStandardItem* group);
    void fillIccProfiles(QStandardItem* group);
    void fillPrinterProfiles(QStandardItem* group, const QList<int>& kinds);
    void collectLinkProfiles();
    // The colour folder (validate as asked, recursing) and the hot folders (no validation).
    void listProfilesInto(QMap<QString, QFileInfo>& profiles, int mask, bool validate);
    // The listed profiles handed to the assets model and shown under group by their file names.
    void showProfiles(QStandardItem* group, const QMap<QString, QFileInfo>& profiles);
    void storeNode(const QString& currentNode, bool expanded, const QList<QPair<QString, int>>& titles);

protected:
    void rebuildForFolderChange() override;
};
