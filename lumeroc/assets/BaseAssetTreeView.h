#pragma once

#include "AssetsModel.h"
#include "WorkflowTypes.h"

#include <QPointer>
#include <QModelIndex>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTreeView>

#include <functional>

class BaseAssetView;
class QAction;

// The kind of asset a drag from an asset tree carries; the step-button column shows the buttons
// that take it. 4 is not used.
enum AssetType : int {
    DisplayProfileAsset = 0,
    PrinterProfileAsset = 1,
    DeviceLinkProfileAsset = 2,
    ProfileOrWorkflowAsset = 3,
    PatchSetAsset = 5,
    TestChartAsset = 6,
    MeasurementAsset = 7,
    ReferenceMeasurementAsset = 8,
    LinearizationResultsAsset = 9,
    OBCParametersAsset = 10,
    LightingParametersAsset = 11,
    ProfileSettingsAsset = 12,
    DeviceLinkSettingsAsset = 13,
    DisplayProfileOptionsAsset = 14,
    DisplayProfileSettingsAsset = 15,
    DisplayPatchSetAsset = 16,
    DisplayMeasurementAsset = 17,
};

// The tree of workspace files inside an asset panel: view settings, delete, rename in place, move
// through a save dialog, open the containing folder, the multi-selection of measurements and the
// drag of files towards the workflow step buttons (announced with sgAssetDragged before it runs).
// The subclass says in which folder a file lies (assetFolderFor); every file action joins that
// folder and the file name, and acts only when the folder is known and the name is a plain file
// name, so an action never reaches a file outside the asset folders.
class BaseAssetTreeView : public QTreeView
{
    Q_OBJECT

public:
    BaseAssetTreeView(const QString& objectName, QWidget* parent);
    ~BaseAssetTreeView() override;

    void setAssetsModel(AssetsModel* model, BaseAssetView* panel);
    AssetsModel* assetsModel() const { return m_assetsModel; }

    // Folder rules of the printer-side kinds for the current workflow type and colour space.
    QString patchSetFolderFor(const QString& fileName) const;
    QString testChartFolder() const;
    QString measurementFolderFor(const QString& fileName) const;

    // The file names the actions and the drag work on (set by onFileSelected).
    const QStringList& selectedFiles() const { return m_selectedFiles; }
    bool isRenaming() const { return m_renaming; }

    // What a drag of the named file would carry: whether it starts, the pixmap resource, the
    // folder, the files and the announced kind (-1: none). Reads the current workflow.
    struct DragPlan {
        bool starts = false;
        QString icon;
        QString folder;
        QStringList files;
        int kind = -1;
        bool badge = false; // several measurements: the numbered 48x48 pixmap
    };
    DragPlan dragPlanFor(const QString& name) const;
    // The numbered drag pixmap of several measurements.
    static QPixmap badgePixmap(int count);

    // Opens a folder in the desktop's file manager (tests install their own). Answers the one
    // it replaced; an empty one restores the desktop's.
    using FolderOpener = std::function<void(const QString& folder)>;
    static FolderOpener setFolderOpener(FolderOpener opener);
    // Asks for the target of "save as" (parent, caption, start path, filter); an empty answer
    // cancels. Tests install their own; an empty one restores the file dialog.
    using SaveFileNameAsker = std::function<QString(QWidget*, const QString&, const QString&, const QString&)>;
    static SaveFileNameAsker setSaveFileNameAsker(SaveFileNameAsker asker);

signals:
    void sgAssetDragged(AssetType type);
    void sgAssetReleased();
    void sgAnimateUpdate(eWorkflowStep step);

public slots:
    void onFileSelected(const QModelIndex& index);
    void onUpdateFileName();
    void onShowInFinder();
    void onDeleteFile();
    void onRenameFile();
    void onSaveAsFile();

protected:
    virtual void createActions();
    virtual void selectAsWorkflow();
    virtual void altKeyReleased(eWorkflowType type, QKeyEvent* event);
    virtual QString assetFolderFor(const QString& fileName);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

    // The full path of a listed asset: its folder and name; empty when the folder is unknown or
    // the name is not a plain file name.
    QString assetPath(const QString& fileName);
    void showWarning(const QString& text, const QString& fileName);

    QPointer<AssetsModel> m_assetsModel;   // cleared when the model goes away first
    BaseAssetView* m_panel = nullptr;
    QModelIndex m_editIndex;
    QPoint m_pressPosition;
    QStringList m_selectedFiles;
    QAction* m_deleteAction = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_openFolderAction = nullptr;
    QString m_renameSource;
    bool m_releasePending = false;
    bool m_shiftHeld = false;
    bool m_ctrlHeld = false;
    bool m_renaming = false;

private:
    void restoreEditText(const QString& text);
    // After a rename, delete or move: the asset panel and the workflow selector are made anew.
    void rebuildAfterFileChange();
};
