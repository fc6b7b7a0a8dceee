#pragma once

#include "AssetsModel.h"
#include "BaseAssetTreeView.h"
#include "WorkflowTypes.h"

#include <QFileSystemWatcher>
#include <QPointer>
#include <QSet>
#include <QStandardItemModel>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QStandardItem;

// A panel of workspace files: a tree view (made by the subclass; the main window puts it into its
// own layout), the shared assets model (not owned) and the item model the tree shows.
class BaseAssetView : public QWidget
{
    Q_OBJECT

public:
    BaseAssetView(QWidget* parent, BaseAssetTreeView* treeView);
    ~BaseAssetView() override;

    BaseAssetTreeView* treeView() const { return m_treeView; }
    QStandardItemModel* itemModel() { return &m_itemModel; }
    AssetsModel* assetsModel() const { return m_assetsModel; }
    void clearSelection();
    // Appends the blank, disabled spacer row under the invisible root and answers the root.
    QStandardItem* rootItemWithSpacer();
    // The folders the last build listed; they are watched, and a change in one of them rebuilds.
    QStringList watchedFolders() const { return m_watcher.directories(); }

public slots:
    // Once, before any rebuild. The model stays the caller's.
    virtual void setAssetsModel(AssetsModel* model) = 0;

signals:
    void sgAnimateUpdate(eWorkflowStep step);
    void sgSetWidth(int width);

protected:
    // A build lists its folders between these two calls.
    void beginListing();
    void endListing();
    // Runs (once the burst of notifications is over) after a watched folder changed, unless a
    // rename is in progress (its own end asks for a rebuild).
    virtual void rebuildForFolderChange() {}

    BaseAssetTreeView* m_treeView = nullptr;
    QPointer<BaseAssetTreeView> m_treeGuard;
    QPointer<AssetsModel> m_assetsModel;   // cleared when the model goes away first
    QStandardItemModel m_itemModel;
    QSet<QString> m_listedFolders;
    QFileSystemWatcher m_watcher;
    QTimer m_rebuildTimer;
};
