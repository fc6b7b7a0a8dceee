/*
 * Turns a chosen workflow entry into signals. The type and colour space stored in the current row
 * decide both the step to animate and the folder, while the file name comes from the selection
 * list; onLoadWorkflow joins folder and name and emits the step first, then the path. The current
 * row and the selection list must therefore describe the same entry when it runs.
 */
#include "WorkflowAssetTreeView.h"

#include "AssetExtensions.h"
#include "Customization.h"
#include "MessageBoxes.h"
#include "TorvaneStandardItem.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollBar>

WorkflowAssetTreeView::WorkflowAssetTreeView(QWidget* parent)
    : BaseAssetTreeView(QStringLiteral("workflowAssetTreeView"), parent)
{
    // The qualified call names this class's own version, as an override in a derived class is out
    // of reach during construction. The base constructor could not have reached it either, because
    // it runs before this part of the object exists.
    WorkflowAssetTreeView::createActions();
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical {background-image: url(:/scroll-background-vertical.png); width: 18px; padding-top: "
        "20px; padding-bottom: 20px;} QScrollBar::handle:vertical {border-image: url(:/scroll-selector-vertical.png) "
        "9 0 9 0; min-height: 20px; min-width: 18px; border-top: 9px transparent; border-bottom: 9px transparent; } "
        "QScrollBar::add-line:vertical {background-image: url(:/scroll-button-bottom.png); height: "
        "28px;subcontrol-position: bottom; subcontrol-origin: border;} QScrollBar::sub-line:vertical "
        "{background-image: url(:/scroll-button-top.png); height: 28px; subcontrol-position: top; "
        "subcontrol-origin: border;} QScrollBar::add-page:vertical {background: none;} "
        "QScrollBar::sub-page:vertical {background: none;}"));
}

WorkflowAssetTreeView::~WorkflowAssetTreeView() = default;

void WorkflowAssetTreeView::createActions()
{
    m_selectAction = new QAction(tr("Select as workflow"), this);
    // Parsed from translated text, so a translation can choose another key.
    m_selectAction->setShortcut(QKeySequence::fromString(tr("Alt+W"), QKeySequence::NativeText));
    connect(m_selectAction, &QAction::triggered, this, &WorkflowAssetTreeView::onLoadWorkflow);
}

void WorkflowAssetTreeView::triggerDefaultAction()
{
    m_selectAction->trigger();
}

void WorkflowAssetTreeView::selectAsWorkflow()
{
    triggerDefaultAction();
}

// Maps several types to one step: the four printer profile types share StepIccProfile and both
// measuring types share StepDefineChart. The result 0 is kept for types without a step, and
// onLoadWorkflow stops on it.
int WorkflowAssetTreeView::stepOfType(int workflowType)
{
    switch (workflowType) {
    case WorkflowDisplayProfile: return StepIccDisplayProfile;
    case WorkflowProjectorProfile: return StepIccProjectorProfile;
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization: return StepIccProfile;
    case WorkflowPrinterQA: return StepPrinterQAReference;
    case WorkflowMeasureChart:
    case WorkflowMeasureReferenceChart: return StepDefineChart;
    case WorkflowDeviceLinkProfile: return StepSelectSourceProfile;
    default: return 0;
    }
}

// Has to cover the same types as stepOfType: a type with a step but no folder would end in the
// message of onLoadWorkflow. Display, projector and device link folders do not depend on the
// colour space.
QString WorkflowAssetTreeView::workflowFolder(int type, int colorSpace)
{
    switch (type) {
    case WorkflowDisplayProfile: return WorkspaceUtilities::displayWorkflowsFolder();
    case WorkflowProjectorProfile: return WorkspaceUtilities::projectorWorkflowsFolder();
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC:
    case WorkflowPrinterProfileLinearization:
        return WorkspaceUtilities::printerWorkflowsFolder(static_cast<eWorkflowType>(type), colorSpace);
    case WorkflowPrinterQA: return WorkspaceUtilities::printerQAWorkflowsFolder(colorSpace);
    case WorkflowMeasureChart: return WorkspaceUtilities::measureChartWorkflowsFolder(colorSpace);
    case WorkflowMeasureReferenceChart: return WorkspaceUtilities::measureReferenceWorkflowsFolder(colorSpace);
    case WorkflowDeviceLinkProfile: return WorkspaceUtilities::deviceLinkProfilingWorkflowsFolder();
    default: return QString();
    }
}

void WorkflowAssetTreeView::onLoadWorkflow()
{
    if (m_selectedFiles.isEmpty())
        return;
    const QModelIndex index = currentIndex();
    // A row without these roles reads as 0 for both, because an invalid variant converts to 0.
    const int type = index.data(TorvaneStandardItem::WorkflowTypeRole).toInt();
    const int colorSpace = index.data(TorvaneStandardItem::ColorSpaceRole).toInt();
    const int step = stepOfType(type);
    if (step == 0)
        return;
    const QString name = m_selectedFiles.first();
    const QString folder = workflowFolder(type, colorSpace);
    // Refused before any signal goes out, so a bad name neither animates a step nor reaches a
    // loader.
    if (folder.isEmpty() || !isPlainAssetFileName(name)) {
        showInformationMessage(QApplication::activeWindow(), Customization::instance()->applicationName(),
                               tr("Cannot load the selected workflow file: %1").arg(name), QMessageBox::Ok,
                               QMessageBox::NoButton);
        return;
    }
    // Printer quality announces two steps, StepMeasurement and then StepPrinterQAReference from
    // stepOfType; the other types announce one.
    if (type == WorkflowPrinterQA)
        emit sgAnimateUpdate(StepMeasurement);
    emit sgAnimateUpdate(static_cast<eWorkflowStep>(step));
    emit sgLoadWorkFlow(folder + name);
}

QString WorkflowAssetTreeView::assetFolder(const QString& fileName)
{
    const QModelIndex index = currentIndex();
    const int type = index.data(TorvaneStandardItem::WorkflowTypeRole).toInt();
    const int colorSpace = index.data(TorvaneStandardItem::ColorSpaceRole).toInt();
    // The extension alone is not enough here, because quality and profile workflows share it; the
    // current entry's type picks the folder. The remaining extensions each lead to one folder
    // whatever the type.
    if (hasAssetExtension(fileName, printerWorkflowExtension())) {
        if (type == WorkflowPrinterQA)
            return WorkspaceUtilities::printerQAWorkflowsFolder(colorSpace);
        if (WorkflowModel::isPrinterProfileType(static_cast<eWorkflowType>(type)))
            return WorkspaceUtilities::printerWorkflowsFolder(static_cast<eWorkflowType>(type), colorSpace);
        return QString();
    }
    if (hasAssetExtension(fileName, displayWorkflowExtension()))
        return WorkspaceUtilities::displayWorkflowsFolder();
    if (hasAssetExtension(fileName, projectorWorkflowExtension()))
        return WorkspaceUtilities::projectorWorkflowsFolder();
    if (hasAssetExtension(fileName, deviceLinkProfileSettingsExtension()))
        return WorkspaceUtilities::deviceLinkProfileSettingsFolder();
    if (hasAssetExtension(fileName, deviceLinkWorkflowExtension()))
        return WorkspaceUtilities::deviceLinkProfilingWorkflowsFolder();
    return QString();
}

QString WorkflowAssetTreeView::assetFolderFor(const QString& fileName)
{
    return assetFolder(fileName);
}

void WorkflowAssetTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    // Below the last row the index is invalid and the text empty.
    const QString text = indexAt(event->pos()).data(Qt::DisplayRole).toString();
    if (!hasAssetExtension(text, printerWorkflowExtension()) && !hasAssetExtension(text, displayWorkflowExtension()) &&
        !hasAssetExtension(text, projectorWorkflowExtension()))
        return;
    // onLoadWorkflow takes its name from this list, so it is narrowed to the row under the pointer
    // before the menu opens.
    m_selectedFiles = QStringList{text};
    QMenu menu(this);
    menu.addAction(m_selectAction);
    menu.addAction(m_deleteAction);
    menu.addAction(m_renameAction);
    menu.addAction(m_openFolderAction);
    // Blocks until the menu closes, which is why a menu on the stack is enough.
    menu.exec(event->globalPos());
}
