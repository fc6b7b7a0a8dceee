/*
 * Gives an asset tree its selection, keyboard, drag and file actions. onFileSelected fills
 * m_selectedFiles, and rename, delete, move and open-folder work from those names; assetFolderFor,
 * which yields nothing here, supplies the folder that turns a name into a path. A drag starts in
 * mouseMoveEvent, which has dragPlanFor choose the folder, icon and kind from the extension and
 * the current workflow. Renaming takes two steps, onRenameFile opening an editor and
 * onUpdateFileName applying the text, with m_renaming set in between. Changes on disk end in a
 * request to the assets model to rebuild the panels.
 */
#include "BaseAssetTreeView.h"

#include "AssetDrop.h"
#include "AssetExtensions.h"
#include "AssetsModel.h"
#include "BaseAssetView.h"
#include "CorvexSDKWrapper.h"
#include "DisplayProfileUtil.h"
#include "MessageBoxes.h"
#include "ReplaceableFunction.h"
#include "Utilities.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStandardItemModel>
#include <QUrl>

#include <functional>
#include <utility>

namespace {

// An installed profile (a file of the ICC folder) is uninstalled, so that the desktop's colour
// manager forgets it with its file; any other file is only removed.
bool removeAsset(const QString& path)
{
    const QFileInfo file(path);
    // Canonical paths are compared so that a symbolic link or a differently spelled path to the
    // colour folder still counts as that folder. A profile stored elsewhere takes the plain
    // removal below.
    if (isIccProfileFile(file.fileName())
        && file.canonicalPath() == QDir(WorkspaceUtilities::systemColorDirectory()).canonicalPath())
        return DisplayProfileUtil::uninstallDisplayProfile(file.absoluteFilePath());
    return QFile::remove(path);
}

using ReplaceableFolderOpener =
    ReplaceableFunction<BaseAssetTreeView::FolderOpener, &BaseAssetTreeView::setFolderOpener>;
using ReplaceableSaveAsker =
    ReplaceableFunction<BaseAssetTreeView::SaveFileNameAsker, &BaseAssetTreeView::setSaveFileNameAsker>;

// The asset kinds of WorkspaceUtilities::findInColourSpaceFolders.
const int kPatchSetsKind = 6;
const int kMeasurementsKind = 8;

bool endsWith(const QString& name, const QString& extension)
{
    return hasAssetExtension(name, extension);
}

} // namespace

BaseAssetTreeView::BaseAssetTreeView(const QString& objectName, QWidget* parent)
    : QTreeView(parent)
{
    setObjectName(objectName);
    setHeaderHidden(true);
    setAnimated(true);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setFocusPolicy(Qt::WheelFocus);
    // Items can be dragged out, but the tree accepts no drops.
    setDragDropMode(QAbstractItemView::DragOnly);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Single selection is the resting state. keyPressEvent switches to extended selection for
    // measurements, and mousePressEvent or the end of a drag switches back.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Named with its class because a constructor cannot reach an override in a derived class: that
    // part of the object does not exist yet.
    BaseAssetTreeView::createActions();
}

BaseAssetTreeView::~BaseAssetTreeView() = default;

// The opener is held statically, so one replacement serves all the trees rather than a single
// view. onShowInFinder falls back to the desktop when none is set.
BaseAssetTreeView::FolderOpener BaseAssetTreeView::setFolderOpener(FolderOpener opener)
{
    return ReplaceableFolderOpener::replace(std::move(opener));
}

BaseAssetTreeView::SaveFileNameAsker BaseAssetTreeView::setSaveFileNameAsker(SaveFileNameAsker asker)
{
    return ReplaceableSaveAsker::replace(std::move(asker));
}

// Either pointer may be null. The methods test the model before using it, and restoreEditText
// tests the panel, whose item model it needs.
void BaseAssetTreeView::setAssetsModel(AssetsModel* model, BaseAssetView* panel)
{
    m_assetsModel = model;
    m_panel = panel;
}

// The actions are made children of the tree, which deletes them, but are not added to it as widget
// actions here. A QAction's shortcut works only once the action belongs to a widget, so
// keyPressEvent triggers them by hand.
void BaseAssetTreeView::createActions()
{
    m_deleteAction = new QAction(tr("Delete File"), this);
    m_deleteAction->setShortcut(QKeySequence::Delete);
    connect(m_deleteAction, &QAction::triggered, this, &BaseAssetTreeView::onDeleteFile);

    m_renameAction = new QAction(tr("Rename File"), this);
    m_renameAction->setShortcut(Qt::Key_F2);
    connect(m_renameAction, &QAction::triggered, this, &BaseAssetTreeView::onRenameFile);

    m_openFolderAction = new QAction(tr("Open Containing Folder"), this);
    m_openFolderAction->setShortcut(QKeySequence::fromString(tr("Alt+F"), QKeySequence::NativeText));
    connect(m_openFolderAction, &QAction::triggered, this, &BaseAssetTreeView::onShowInFinder);
}

// Called for Alt+W; does nothing at this level.
void BaseAssetTreeView::selectAsWorkflow() {}

void BaseAssetTreeView::altKeyReleased(eWorkflowType, QKeyEvent*) {}

// With this empty answer assetPath is empty too, so rename, delete and move leave the file alone.
// A folder returned by an override must end in a separator, because names are appended directly
// and onShowInFinder cuts off the last character.
QString BaseAssetTreeView::assetFolderFor(const QString&)
{
    return QString();
}

// An empty result means "no such asset", and callers have to test for it before touching the disk.
// The name check comes first, so text that is not a plain file name never reaches the folder
// lookup.
QString BaseAssetTreeView::assetPath(const QString& fileName)
{
    if (!isPlainAssetFileName(fileName))
        return QString();
    const QString folder = assetFolderFor(fileName);
    if (folder.isEmpty())
        return QString();
    return folder + fileName;
}

// The text must contain %1, which is replaced by the file name.
void BaseAssetTreeView::showWarning(const QString& text, const QString& fileName)
{
    showInformationMessage(QApplication::activeWindow(), tr("Warning"), text.arg(fileName), QMessageBox::Ok,
                           QMessageBox::NoButton);
}

// Folder rules of the printer-side kinds.

QString BaseAssetTreeView::patchSetFolderFor(const QString& fileName) const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    // For optimization the folder depends on the file itself and is searched for by name, so the
    // result can be empty; dragPlanFor then starts no drag.
    if (type == WorkflowPrinterProfileOptimization)
        return WorkspaceUtilities::findInColourSpaceFolders(fileName, type, kPatchSetsKind);
    if (type == WorkflowPrinterProfileLinearization || type == WorkflowPrinterQA)
        return WorkspaceUtilities::linearizationPatchSetsFolder(cs);
    return WorkspaceUtilities::patchSetsFolder(cs);
}

// Follows the workflow type alone: the same chart name leads to a different folder once the
// workflow changes. Types not named here share the general chart folder.
QString BaseAssetTreeView::testChartFolder() const
{
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    switch (WorkflowModel::currentWorkflowType()) {
    case WorkflowPrinterProfileOptimization:
        return WorkspaceUtilities::optimizationTestChartsFolder(cs);
    case WorkflowPrinterProfileLinearization:
        return WorkspaceUtilities::linearizationTestChartsFolder(cs);
    case WorkflowPrinterQA:
        return WorkspaceUtilities::wedgeLayoutsFolder(cs);
    default:
        return WorkspaceUtilities::testChartsFolder(cs);
    }
}

QString BaseAssetTreeView::measurementFolderFor(const QString& fileName) const
{
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    switch (type) {
    case WorkflowPrinterQA:
        // In this workflow the name decides: one found among the reference measurements is taken
        // as a reference, even if the QA folder has a file of that name as well. The listing is
        // read from disk at each call.
        if (m_assetsModel && m_assetsModel->referenceMeasurementFiles().contains(fileName))
            return WorkspaceUtilities::referenceMeasurementsFolder(cs);
        return WorkspaceUtilities::qAMeasurementsFolder(cs);
    case WorkflowPrinterProfileLinearization:
        return WorkspaceUtilities::linearizationMeasurementsFolder(cs);
    case WorkflowDataAnalysis:
        return WorkspaceUtilities::findInColourSpaceFolders(fileName, type, kMeasurementsKind);
    case WorkflowPrinterProfileOptimization:
        return WorkspaceUtilities::optimizationMeasurementsFolder(cs);
    case WorkflowDisplayQA:
    case WorkflowProjectorQA:
        return WorkspaceUtilities::displayQAReferenceMeasurementsFolder();
    case WorkflowDisplayProfile:
        return WorkspaceUtilities::displayPatchSetsFolder();
    default:
        return WorkspaceUtilities::measurementsFolder(cs);
    }
}

// Selection, keys and mouse.

void BaseAssetTreeView::onFileSelected(const QModelIndex& index)
{
    // Starts from an empty list, since this is the full set of names the file actions will work
    // on. Only measurements can be gathered in numbers; any other kind replaces the list with the
    // single item chosen.
    m_selectedFiles.clear();
    const QString text = index.data(Qt::DisplayRole).toString();
    if (endsWith(text, measurementExtension())) {
        const QModelIndexList indexes = selectedIndexes();
        // Other kinds caught in an extended selection are dropped. With two measurements and one
        // chart selected, m_selectedFiles ends up with the two measurements.
        for (const QModelIndex& selected : indexes) {
            const QString name = selected.data(Qt::DisplayRole).toString();
            if (endsWith(name, measurementExtension()))
                m_selectedFiles << name;
        }
        // The selection may not yet include the item when this is called, so the item itself
        // stands in and the list is not left empty.
        if (m_selectedFiles.isEmpty())
            m_selectedFiles << text;
    } else {
        m_selectedFiles << text;
    }
}

void BaseAssetTreeView::keyPressEvent(QKeyEvent* event)
{
    // While a name is being edited, every key that gets as far as the tree stops here. Otherwise
    // Delete or Backspace could ask to delete the very file being renamed.
    if (m_renaming) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
            onUpdateFileName();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        m_deleteAction->trigger();
        return;
    }
    if (event->key() == Qt::Key_F2) {
        m_renameAction->trigger();
        return;
    }
    // Judged by the item under the last left press, not by the current index. Shift and Control
    // open up multiple selection only if that item is a measurement.
    const bool pressedMeasurement =
        endsWith(indexAt(m_pressPosition).data(Qt::DisplayRole).toString(), measurementExtension());
    // An exact comparison, so Alt together with Control or Shift does not count. Alt with a key
    // not listed is accepted as well and does not reach the tree's own key handling.
    if (event->modifiers() == Qt::AltModifier) {
        if (event->key() == Qt::Key_W)
            selectAsWorkflow();
        else if (event->key() == Qt::Key_N)
            m_renameAction->trigger();
        else if (event->key() == Qt::Key_F)
            m_openFolderAction->trigger();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Shift && pressedMeasurement) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_shiftHeld = true;
    } else if (event->key() == Qt::Key_Control && pressedMeasurement) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        m_ctrlHeld = true;
    } else {
        QTreeView::keyPressEvent(event);
    }
}

void BaseAssetTreeView::keyReleaseEvent(QKeyEvent* event)
{
    // With several files selected the held flags outlive the key. Otherwise the next press, made
    // to drag the group, would return the tree to single selection in mousePressEvent and lose the
    // group.
    if (m_selectedFiles.size() <= 1) {
        if (event->key() == Qt::Key_Shift)
            m_shiftHeld = false;
        else if (event->key() == Qt::Key_Control)
            m_ctrlHeld = false;
    }
    // On a release, modifiers() tells what is still held, so this is another key let go while Alt
    // stays down.
    if (event->modifiers() == Qt::AltModifier) {
        const eWorkflowType type = WorkflowModel::currentWorkflowType();
        if (type == WorkflowUnknown)
            return;
        altKeyReleased(type, event);
    }
    QWidget::keyReleaseEvent(event);
}

void BaseAssetTreeView::mousePressEvent(QMouseEvent* event)
{
    // Remembered for mouseMoveEvent, which measures the distance from here and drags the item
    // found here, and for the measurement test in keyPressEvent.
    if (event->button() == Qt::LeftButton)
        m_pressPosition = event->pos();
    // Has to come before the base class handles the press, which selects according to the mode in
    // force.
    if (selectionMode() == QAbstractItemView::ExtendedSelection && !m_shiftHeld && !m_ctrlHeld)
        setSelectionMode(QAbstractItemView::SingleSelection);
    QTreeView::mousePressEvent(event);
}

void BaseAssetTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    // mouseMoveEvent sets this flag once a drag is over and has already sent the signal by then.
    // The next left release to arrive here sends it again and clears the held keys.
    if (event->button() == Qt::LeftButton && m_releasePending) {
        emit sgAssetReleased();
        m_releasePending = false;
        m_shiftHeld = false;
        m_ctrlHeld = false;
    }
    QTreeView::mouseReleaseEvent(event);
}

void BaseAssetTreeView::contextMenuEvent(QContextMenuEvent*) {}

// Drag.

BaseAssetTreeView::DragPlan BaseAssetTreeView::dragPlanFor(const QString& name) const
{
    DragPlan plan;
    // Group titles and other text that is no plain file name give no drag.
    if (name.isEmpty() || !isPlainAssetFileName(name))
        return plan;
    const eWorkflowType type = WorkflowModel::currentWorkflowType();
    const TestChartColorSpace cs = WorkflowModel::currentColorSpace();
    const bool model = m_assetsModel != nullptr;
    plan.files = QStringList{name};

    // The one place that marks the plan as starting. A return that has not gone through here means
    // that no drag begins.
    auto use = [&](const QString& icon, const QString& folder, int kind) {
        plan.starts = true;
        plan.icon = icon;
        plan.folder = folder;
        plan.kind = kind;
    };
    const QString icons = QStringLiteral(":/DragIcons/");

    if (isIccProfileFile(name)) {
        if (!model)
            return plan;
        const QString folder = m_assetsModel->folderOfFile(name);
        int kind = ProfileOrWorkflowAsset;
        // Only the device link workflow needs to know what sort of profile it is, so only there is
        // the profile examined through the SDK wrapper.
        if (type == WorkflowDeviceLinkProfile) {
            // A profile the model does not list has no folder: no engine call on a bare name.
            const int flags = folder.isEmpty() ? 0 : CorvexSDKWrapper::instance()->profileKindFlags(folder + name);
            // Display and device link must match exactly, while for printers one bit out of the
            // PrinterKinds mask is enough.
            if (flags == CorvexSDKWrapper::DisplayKind)
                kind = DisplayProfileAsset;
            else if (flags & CorvexSDKWrapper::PrinterKinds)
                kind = PrinterProfileAsset;
            else if (flags == CorvexSDKWrapper::DeviceLinkKind)
                kind = DeviceLinkProfileAsset;
            else
                kind = -1;
        }
        use(icons + QStringLiteral("ICC_Profile-Icon-32x32.png"), folder, kind);
        return plan;
    }
    // The assets whose drag takes nothing but their folder: extension, icon, folder, kind, and
    // whether the panel needs its model for it.
    using WS = WorkspaceUtilities;
    // The folder is a function rather than a string, so that building the table looks up no
    // folders; only the matching row's function is called.
    struct PlainAsset {
        QString (*extension)();
        const char* icon;
        std::function<QString()> folder;
        int kind;
        bool needsModel;
    };
    const PlainAsset plainAssets[] = {
        {testChartExtension, "TXF", [this] { return testChartFolder(); }, TestChartAsset, true},
        {measureChartMeasurementExtension, "MXF", [cs] { return WS::measureChartMeasurementsFolder(cs); },
         MeasurementAsset, true},
        {measureChartWorkflowExtension, "MXF", [cs] { return WS::measureChartWorkflowsFolder(cs); },
         ProfileOrWorkflowAsset, true},
        {measureReferenceMeasurementExtension, "MXF", [cs] { return WS::measureReferenceMeasurementsFolder(cs); },
         MeasurementAsset, true},
        {measureReferenceWorkflowExtension, "MXF", [cs] { return WS::measureReferenceWorkflowsFolder(cs); },
         ProfileOrWorkflowAsset, true},
        {obcParametersExtension, "OXF", [cs] { return WS::oBCParametersFolder(cs); }, OBCParametersAsset, true},
        {profileSettingsExtension, "SXF", [cs] { return WS::profileSettingsFolder(cs); }, ProfileSettingsAsset, true},
        {lightingParametersExtension, "LXF", &WS::lightingParametersFolder, LightingParametersAsset, false},
        {deviceLinkProfileSettingsExtension, "SXF", &WS::deviceLinkProfileSettingsFolder, DeviceLinkSettingsAsset,
         true},
        {displayProfileOptionsExtension, "DPXF", &WS::displayProfileOptionsFolder, DisplayProfileOptionsAsset, false},
        {displayProfileSettingsExtension, "DPSF", &WS::displayProfileSettingsFolder, DisplayProfileSettingsAsset,
         false},
        {displayPatchSetExtension, "PXF", &WS::displayPatchSetsFolder, DisplayPatchSetAsset, false},
        {displayMeasurementExtension, "DMXF", &WS::displayMeasurementsFolder, DisplayMeasurementAsset, false},
        {displayWorkflowExtension, "DWXF", &WS::displayWorkflowsFolder, ProfileOrWorkflowAsset, false},
        {projectorProfileOptionsExtension, "PPXF", &WS::projectorProfileOptionsFolder, DisplayProfileOptionsAsset,
         false},
        {projectorMeasurementExtension, "PMXF", &WS::projectorMeasurementsFolder, DisplayMeasurementAsset, false},
        {projectorProfileSettingsExtension, "PPSF", &WS::projectorProfileSettingsFolder, DisplayProfileSettingsAsset,
         false},
        {projectorWorkflowExtension, "PJXF", &WS::projectorWorkflowsFolder, ProfileOrWorkflowAsset, false},
    };
    // The first matching extension wins, so the order of the rows matters if a name could fit two
    // of them. The icon is put together from the row: "TXF" gives
    // ":/DragIcons/TXF-Icon-32x32.png".
    for (const PlainAsset& asset : plainAssets) {
        if (!endsWith(name, asset.extension()))
            continue;
        if (asset.needsModel && !model)
            return plan;
        use(icons + QLatin1String(asset.icon) + QStringLiteral("-Icon-32x32.png"), asset.folder(), asset.kind);
        return plan;
    }

    // The remaining kinds need more than a folder: a search that may find nothing, a group of
    // files, or a particular workflow.
    if (endsWith(name, patchSetExtension())) {
        if (!model)
            return plan;
        const QString folder = patchSetFolderFor(name);
        if (folder.isEmpty())
            return plan;
        use(icons + QStringLiteral("PXF-Icon-32x32.png"), folder, PatchSetAsset);
    } else if (endsWith(name, measurementExtension())) {
        if (!model)
            return plan;
        const QString folder = measurementFolderFor(name);
        if (folder.isEmpty())
            return plan;
        const int n = m_selectedFiles.size();
        QString icon = icons + QStringLiteral("MXF-Icon-32x32.png");
        // The whole selection goes along, with a count badge, except in printer QA, where only the
        // pressed file is dragged.
        if (n > 1 && type != WorkflowPrinterQA) {
            plan.files = m_selectedFiles;
            plan.badge = true;
        }
        // Uses the same test as measurementFolderFor, so that folder and kind agree on whether the
        // file is a reference.
        const bool reference = type == WorkflowPrinterQA && m_assetsModel->referenceMeasurementFiles().contains(name);
        use(icon, folder, reference ? ReferenceMeasurementAsset : MeasurementAsset);
    } else if (endsWith(name, linearizationResultsExtension())) {
        if (!model)
            return plan;
        if (type == WorkflowPrinterProfileLinearization)
            use(icons + QStringLiteral("RXF-Icon-32x32.png"), WorkspaceUtilities::linearizationResultsFolder(cs),
                LinearizationResultsAsset);
        // Any other workflow: no folder, no drag.
    } else if (endsWith(name, printerWorkflowExtension())) {
        const QString folder = WorkspaceUtilities::printerWorkflowsFolder(type, cs);
        if (folder.isEmpty())
            return plan;
        use(icons + QStringLiteral("PWXF-Icon-32x32.png"), folder, ProfileOrWorkflowAsset);
    }
    return plan;
}

QPixmap BaseAssetTreeView::badgePixmap(int count)
{
    QImage image = QPixmap(QStringLiteral(":/DragIcons/MXF-Icon-48x48.png")).toImage();
    if (image.isNull())
        image = QImage(48, 48, QImage::Format_ARGB32_Premultiplied);
    // One digit fits the first badge and more need the second: a count of 9 takes the first, 10
    // the second.
    const QPixmap badge(count <= 9 ? QStringLiteral(":/DragIcons/Drag-Badge-1-2-26x26.png")
                                   : QStringLiteral(":/DragIcons/Drag-Badge-3-26x36.png"));
    QPainter painter(&image);
    painter.drawPixmap(12, 15, badge);
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setWeight(QFont::Normal);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // The rectangle has the badge's own size and position, which centres the number on whichever
    // badge was drawn.
    painter.drawText(QRect(12, 15, badge.width(), badge.height()), Qt::AlignCenter, QStringLiteral("%1").arg(count));
    // Painting has to be finished before the image is converted.
    painter.end();
    return QPixmap::fromImage(image);
}

void BaseAssetTreeView::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    // Keeps a slightly shaky click from becoming a drag. With Qt's default distance of 10, a move
    // from (50,20) to (54,23) counts 4 + 3 = 7 and is ignored, while (56,25) counts 6 + 5 = 11 and
    // goes on.
    if ((event->pos() - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return;
    // Takes the item where the button went down; by now the pointer may be over another one.
    const QString name = indexAt(m_pressPosition).data(Qt::DisplayRole).toString();
    if (name.isEmpty())
        return;
    const DragPlan plan = dragPlanFor(name);
    if (!plan.starts)
        return;
    // Set before the signal, so that a receiver asking for the selected files finds those being
    // dragged.
    m_selectedFiles = plan.files;
    if (plan.kind >= 0)
        emit sgAssetDragged(static_cast<AssetType>(plan.kind));

    auto* mime = new QMimeData;
    QList<QUrl> urls;
    for (const QString& file : plan.files)
        urls << QUrl::fromLocalFile(plan.folder + file);
    mime->setUrls(urls);
    // The kind travels as decimal text beside the URLs, and it can be "-1" for a profile of no
    // matching kind.
    mime->setData(QLatin1String(AssetDrop::kMimeType), QByteArray::number(plan.kind));
    auto* drag = new QDrag(this);
    // The drag takes ownership of the mime data, and Qt disposes of the drag object after use.
    drag->setMimeData(mime);
    drag->setPixmap(plan.badge ? badgePixmap(plan.files.size()) : QPixmap(plan.icon));
    // Blocks until the drop or the cancel, so everything below runs after the drag has ended.
    const Qt::DropAction result = drag->exec(Qt::CopyAction);
    qDebug() << (result != Qt::IgnoreAction ? "NOT IgnoreAction" : "IgnoreAction");

    m_releasePending = true;
    // The button is let go inside the drag's own event loop, where mouseReleaseEvent may not see
    // it, so the end is announced here.
    emit sgAssetReleased();
    // The file actions have nothing to work on after a drag until onFileSelected fills the list
    // again.
    m_selectedFiles.clear();
    m_shiftHeld = false;
    m_ctrlHeld = false;
    setSelectionMode(QAbstractItemView::SingleSelection);
}

// File actions.

void BaseAssetTreeView::onRenameFile()
{
    if (m_selectedFiles.size() != 1)
        return;
    const QString name = m_selectedFiles.first();
    // The full path is stored now because the item's text, from which it is derived, is about to
    // be edited.
    m_renameSource = assetPath(name);
    if (m_renameSource.isEmpty())
        return;
    const QModelIndexList indexes = selectedIndexes();
    if (indexes.isEmpty())
        return;
    m_editIndex = indexes.first();
    // The editor stays open until onUpdateFileName closes it, and m_renaming tells keyPressEvent
    // to wait for Return or Enter.
    openPersistentEditor(m_editIndex);
    if (QWidget* editor = indexWidget(m_editIndex))
        editor->setFocus(Qt::ActiveWindowFocusReason);
    m_renaming = true;
}

// Puts the old name back into the item after a refused rename, since the typed text has already
// been committed to it.
void BaseAssetTreeView::restoreEditText(const QString& text)
{
    if (!m_panel || !m_editIndex.isValid())
        return;
    if (QStandardItem* item = m_panel->itemModel()->itemFromIndex(m_editIndex))
        item->setText(text);
}

void BaseAssetTreeView::onUpdateFileName()
{
    if (!m_renaming)
        return;
    // Cleared before the editor is committed and closed, so a further call set off by that returns
    // at the test above.
    m_renaming = false;
    // What was typed reaches the item before the editor closes.
    if (QWidget* editor = indexWidget(m_editIndex))
        commitData(editor);
    closePersistentEditor(m_editIndex);

    const QString newName = m_editIndex.data(Qt::DisplayRole).toString();
    if (newName.isEmpty())
        return;
    const QFileInfo oldFile(m_renameSource);
    const QString oldName = oldFile.fileName();
    if (newName == oldName)
        return;

    // The new name is a plain file name in the same asset folder, never a path.
    QString message;
    if (!isPlainAssetFileName(newName) || !WorkspaceUtilities::isValidFileName(newName, message)) {
        showWarning(tr("Unable to rename %1"), oldName);
        restoreEditText(oldName);
        return;
    }
    // The folder is looked up by the old name, the one that exists on disk, so the file stays in
    // the folder it came from.
    const QString folder = assetFolderFor(oldName);
    if (folder.isEmpty()) {
        restoreEditText(oldName);
        return;
    }
    QString newPath = folder + newName;
    if (newPath == m_renameSource)
        return;
    // The file may have vanished while its name was being edited.
    if (!oldFile.isFile()) {
        showWarning(tr("Unable to save %1"), m_selectedFiles.value(0));
        restoreEditText(oldName);
        return;
    }
    const QString oldSuffix = oldFile.suffix();
    // Keeps the file's type when the suffix is left out or changed: renaming "one.abc" to "two"
    // gives "two.abc", and "two.v2" gives "two.v2.abc". "two.ABC" stays as typed because the
    // second test ignores case. A file without a suffix gets nothing added, as every string ends
    // with the empty one.
    if (QFileInfo(newPath).suffix() != oldSuffix && !newPath.endsWith(oldSuffix, Qt::CaseInsensitive))
        newPath += QLatin1Char('.') + oldSuffix;

    // An existing file is never replaced.
    if (QFileInfo::exists(newPath) || !QFile::rename(m_renameSource, newPath)) {
        showWarning(tr("Unable to rename %1"), oldName);
        restoreEditText(oldName);
        return;
    }
    // The suffix has no dot while the extension may have one, hence endsWith. The empty suffix is
    // ruled out because it would match any extension.
    if (measurementExtension().endsWith(oldSuffix, Qt::CaseInsensitive) && !oldSuffix.isEmpty()) {
        // The measurement's companion text file follows when there is one (never replacing).
        const QString oldText = m_renameSource.left(m_renameSource.size() - oldSuffix.size()) + QStringLiteral("txt");
        const QString newText = newPath.left(newPath.size() - oldSuffix.size()) + QStringLiteral("txt");
        if (QFileInfo(oldText).isFile() && !QFileInfo::exists(newText))
            QFile::rename(oldText, newText);
    }
    rebuildAfterFileChange();
}

// Both panels are asked because either may show the changed file. Without a model nothing is
// requested.
void BaseAssetTreeView::rebuildAfterFileChange()
{
    if (m_assetsModel) {
        m_assetsModel->requestAssetViewRebuild();
        m_assetsModel->requestWorkflowSelectorRebuild();
    }
}

void BaseAssetTreeView::onDeleteFile()
{
    if (m_selectedFiles.isEmpty())
        return;
    // A copy, because the question box runs an event loop and the rebuild sends a signal, and
    // either may lead to m_selectedFiles being changed during the loop.
    const QStringList names = m_selectedFiles;
    for (const QString& name : names) {
        const QString path = assetPath(name);
        // Names without a folder and files already gone are passed over silently.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        const int answer = showQuestionMessage(QApplication::activeWindow(), tr("Delete File"),
                                               tr("Do you really want to delete %1?").arg(name), QMessageBox::Yes,
                                               QMessageBox::No);
        // Each file is asked about separately: a No keeps that one and goes on to the next.
        if (answer != QMessageBox::Yes)
            continue;
        if (!removeAsset(path))
            showWarning(tr("Unable to delete %1"), name);
        // Brings the panel up to date after each file, before the next question appears; the
        // workflow selector waits for the call after the loop.
        if (m_assetsModel)
            m_assetsModel->requestAssetViewRebuild();
    }
    rebuildAfterFileChange();
}

// Moves the file to the chosen place, so the old path is gone afterwards and the panels need
// rebuilding.
void BaseAssetTreeView::onSaveAsFile()
{
    if (m_selectedFiles.size() != 1)
        return;
    const QString name = m_selectedFiles.first();
    const QString path = assetPath(name);
    if (path.isEmpty())
        return;
    const QString filter = QStringLiteral("*.%1").arg(QFileInfo(path).suffix());
    // A replacement asker, if one is set, takes the place of the file dialog and gets the same
    // title, starting path and filter, such as "*.abc" for "one.abc".
    const QString target = ReplaceableSaveAsker::current()
                               ? ReplaceableSaveAsker::current()(this, tr("Save As"), path, filter)
                               : QFileDialog::getSaveFileName(this, tr("Save As"), path, filter);
    // An empty target means the dialog was cancelled.
    if (target.isEmpty() || target == path)
        return;
    if (!QFileInfo(path).isFile()) {
        showWarning(tr("Unable to save %1"), name);
        return;
    }
    // A move never replaces a file.
    if (QFileInfo::exists(target) || !QFile::rename(path, target)) {
        showWarning(tr("Unable to save %1"), name);
        return;
    }
    rebuildAfterFileChange();
}

void BaseAssetTreeView::onShowInFinder()
{
    if (m_selectedFiles.isEmpty())
        return;
    const QString name = m_selectedFiles.first();
    if (!isPlainAssetFileName(name))
        return;
    QString folder = assetFolderFor(name);
    if (folder.isEmpty())
        return;
    // Takes off the trailing separator that asset folders carry.
    folder.chop(1);
    if (ReplaceableFolderOpener::current())
        ReplaceableFolderOpener::current()(folder);
    else
        Utilities::openWithDesktop(QUrl::fromLocalFile(folder),
                                   tr("No file manager could be started for this folder. Please open it yourself:"));
}
