/*
 * Keeps the directory watches in step with the folders the last build listed, and turns a change
 * in one of them into a deferred rebuild. A build calls beginListing, lists folders through the
 * assets model, whose observer collects them, then calls endListing to update the watcher.
 */
#include "BaseAssetView.h"

#include "AssetsModel.h"
#include "BaseAssetTreeView.h"
#include "TorvaneStandardItem.h"

#include <QFileInfo>

BaseAssetView::BaseAssetView(QWidget* parent, BaseAssetTreeView* treeView)
    : QWidget(parent), m_treeView(treeView), m_treeGuard(treeView)
{
    setObjectName(QStringLiteral("_assetView"));
    // Each notification restarts the timer, so several handled before it fires lead to one
    // rebuild.
    m_rebuildTimer.setSingleShot(true);
    m_rebuildTimer.setInterval(0);
    connect(&m_rebuildTimer, &QTimer::timeout, this, [this] {
        if (m_treeView && !m_treeView->isRenaming())
            rebuildForFolderChange();
    });
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_rebuildTimer, [this] { m_rebuildTimer.start(); });
}

BaseAssetView::~BaseAssetView()
{
    // The observer may still capture this panel, and the model can outlive it.
    if (m_assetsModel)
        m_assetsModel->setFolderObserver({});
    // The main window's layout owns the tree; one that nobody adopted goes with the panel.
    if (m_treeGuard && !m_treeGuard->parent())
        delete m_treeGuard.data();
}

void BaseAssetView::clearSelection()
{
    if (m_treeView)
        m_treeView->clearSelection();
}

QStandardItem* BaseAssetView::rootItemWithSpacer()
{
    QStandardItem* root = m_itemModel.invisibleRootItem();
    root->appendRow(new TorvaneStandardItem(QString(), false));
    return root;
}

void BaseAssetView::beginListing()
{
    m_listedFolders.clear();
    if (m_assetsModel)
        m_assetsModel->setFolderObserver([this](const QString& folder) { m_listedFolders.insert(folder); });
}

void BaseAssetView::endListing()
{
    if (m_assetsModel)
        m_assetsModel->setFolderObserver({});
    // Only differences are applied: with A and B watched and B and C listed, A is dropped, C added
    // and B left undisturbed.
    const QStringList watched = m_watcher.directories();
    QStringList gone;
    for (const QString& folder : watched) {
        if (!m_listedFolders.contains(folder))
            gone << folder;
    }
    if (!gone.isEmpty())
        m_watcher.removePaths(gone);
    QStringList added;
    for (const QString& folder : qAsConst(m_listedFolders)) {
        // A listed folder that does not exist stays unwatched until a later build finds it.
        if (!watched.contains(folder) && QFileInfo(folder).isDir())
            added << folder;
    }
    if (!added.isEmpty())
        m_watcher.addPaths(added);
}
