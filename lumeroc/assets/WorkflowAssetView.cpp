/*
 * Lists the saved workflows as a tree and turns a left click into a load. Setting the assets model
 * triggers the first listing; each rebuild clears the item model, asks the assets model for the
 * files of the offered groups and stores type and colour space in every entry. Those two values
 * are what the tree view later reads to find the step and the folder. Without a model nothing is
 * listed.
 */
#include "WorkflowAssetView.h"

#include "AssetsModel.h"
#include "AssetsResources.h"
#include "Customization.h"
#include "ReplaceableFunction.h"
#include "StringsFactory.h"
#include "TorvaneStandardItem.h"
#include "WorkflowAssetTreeView.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QItemSelectionModel>

#include <utility>

namespace {

const QString kLanding = QStringLiteral(":/oxelg2style/LandingPage/");

using ReplaceableGroupSwitches =
    ReplaceableFunction<WorkflowAssetView::GroupSwitches, &WorkflowAssetView::setGroupSwitches>;

// The position in the array is the contract: onRebuildWorkflowSelector reads offered[0] to
// offered[5] in this order. An installed replacement wins over the edition profile and is asked
// anew at each rebuild.
std::array<bool, 6> editionSwitches()
{
    if (ReplaceableGroupSwitches::current())
        return ReplaceableGroupSwitches::current()();
    const Customization* edition = Customization::instance();
    return {edition->offersDisplayProfiling(),      edition->offersProjectorProfiling(),
            edition->offersRgbPrinterWorkflows(),   edition->offersCmykPrinterWorkflows(),
            edition->offersPrinterQuality(),        edition->offersDeviceLink()};
}

} // namespace

WorkflowAssetView::WorkflowAssetView(QWidget* parent)
    : BaseAssetView(parent, new WorkflowAssetTreeView(nullptr))
{
    initAssetsResources();
    // The pressed signal comes while the button is still down, which onWorkFlowSelected relies on
    // to tell the buttons apart.
    connect(m_treeView, &QAbstractItemView::pressed, this, &WorkflowAssetView::onWorkFlowSelected);
}

WorkflowAssetView::~WorkflowAssetView() = default;

WorkflowAssetView::GroupSwitches WorkflowAssetView::setGroupSwitches(GroupSwitches switches)
{
    return ReplaceableGroupSwitches::replace(std::move(switches));
}

void WorkflowAssetView::rebuildForFolderChange()
{
    onRebuildWorkflowSelector(false);
}

WorkflowAssetTreeView* WorkflowAssetView::workflowTreeView() const
{
    // The constructor hands a WorkflowAssetTreeView to the base, which is what the static cast
    // rests on.
    return static_cast<WorkflowAssetTreeView*>(m_treeView);
}

void WorkflowAssetView::setAssetsModel(AssetsModel* model)
{
    // Null is ignored, so a model once set can be replaced but not removed here.
    if (!model || model == m_assetsModel)
        return;
    // Empties the old model's observer so that its folder changes no longer reach this view.
    if (m_assetsModel)
        m_assetsModel->setFolderObserver({});
    m_assetsModel = model;
    m_treeView->setAssetsModel(model, this);
    // The rebuild also sets the item model on the tree, and with it the selection model that the
    // next statement connects to. Connecting first would attach to whatever selection model was
    // there before.
    onRebuildWorkflowSelector(false);
    connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, m_treeView,
            &BaseAssetTreeView::onUpdateFileName);
    // Already set by the rebuild; setting the same model again changes nothing and keeps the
    // connection.
    m_treeView->setModel(&m_itemModel);
}

void WorkflowAssetView::onWorkFlowSelected(const QModelIndex& index)
{
    // The selection is handled before the load, as onLoadWorkflow takes the file name from the
    // tree's selection list.
    m_treeView->onFileSelected(index);
    // A right click, which opens the menu, must not load. The comparison is exact, so a second
    // button held down also prevents the load.
    if (QApplication::mouseButtons() == Qt::LeftButton)
        workflowTreeView()->onLoadWorkflow();
}

QStandardItem* WorkflowAssetView::header(const QString& title)
{
    return new TorvaneStandardItem(QIcon(kLanding + QStringLiteral("Workflow-Folder-icon-16x16.png")), title,
                                   QString());
}

void WorkflowAssetView::appendEntries(QStandardItem* group, const QStringList& files, const QString& icon, int type,
                                      int colorSpace)
{
    const QIcon entryIcon(icon);
    // The group takes ownership of each row. The bare file name is the row text; the folder is
    // worked out later from type and colour space.
    for (const QString& file : files)
        group->appendRow(new TorvaneStandardItem(entryIcon, type, colorSpace, file,
                                                 StringsFactory::instance()->selectorFileToolTip.arg(file)));
}

void WorkflowAssetView::onRebuildWorkflowSelector(bool)
{
    if (!m_assetsModel)
        return;
    beginListing();
    // Deletes the old rows, so indexes and item pointers from before are invalid from here on.
    m_itemModel.clear();
    QStandardItem* root = rootItemWithSpacer();
    const std::array<bool, 6> offered = editionSwitches();
    const QString printerIcon = kLanding + QStringLiteral("Printer-icon-16x16.png");
    // Every group but "Display profiling" has a spacer row before it.
    auto appendGroup = [&](QStandardItem* group, bool spacer = true) {
        // The spacer is disabled so that it cannot be selected.
        if (spacer)
            root->appendRow(new TorvaneStandardItem(QString(), false));
        root->appendRow(group);
    };

    if (offered[0]) {
        QStandardItem* group = header(tr("Display profiling"));
        appendEntries(group, m_assetsModel->displayWorkflowFiles(), kLanding + QStringLiteral("Display-icon-16x16.png"),
                      WorkflowDisplayProfile, ChartColorSpaceNone);
        appendGroup(group, false);
    }
    if (offered[1]) {
        QStandardItem* group = header(tr("Projector profiling"));
        appendEntries(group, m_assetsModel->projectorWorkflowFiles(),
                      kLanding + QStringLiteral("Projector-icon-16x16.png"), WorkflowProjectorProfile,
                      ChartColorSpaceNone);
        appendGroup(group);
    }
    auto fillPrinterSubgroup = [&](QStandardItem* sub, int type, int from, int to) {
        // Both ends are included, so the RGB group runs once and the CMYK group once for each
        // value up to ChartColorSpaceCMYK4. Each entry is tagged with the space it was listed
        // under, which later leads back to its folder.
        for (int cs = from; cs <= to; ++cs) {
            QStringList files;
            if (type == WorkflowMeasureChart)
                files = m_assetsModel->measureChartWorkflowFiles(cs);
            else if (type == WorkflowMeasureReferenceChart)
                files = m_assetsModel->measureReferenceWorkflowFiles(cs);
            else
                files = m_assetsModel->printerWorkflowFiles(static_cast<eWorkflowType>(type), cs);
            appendEntries(sub, files, printerIcon, type, cs);
        }
    };
    auto printerGroup = [&](const QString& title, const QList<QPair<QString, int>>& subs, int from, int to) {
        QStandardItem* group = header(title);
        for (const auto& sub : subs) {
            QStandardItem* node = header(sub.first);
            fillPrinterSubgroup(node, sub.second, from, to);
            group->appendRow(node);
        }
        appendGroup(group);
    };
    if (offered[2])
        printerGroup(tr("RGB printer"),
                     {{tr("Profiling"), WorkflowPrinterProfileDod},
                      {tr("OBC"), WorkflowPrinterProfileOBC},
                      {tr("Optimization"), WorkflowPrinterProfileOptimization},
                      {tr("Measure Chart"), WorkflowMeasureChart},
                      {tr("Measure Reference"), WorkflowMeasureReferenceChart}},
                     ChartColorSpaceRGB, ChartColorSpaceRGB);
    if (offered[3])
        printerGroup(tr("CMYK+(n) printer"),
                     {{tr("Profiling"), WorkflowPrinterProfileDod},
                      {tr("CMYK Linearization"), WorkflowPrinterProfileLinearization},
                      {tr("OBC"), WorkflowPrinterProfileOBC},
                      {tr("Optimization"), WorkflowPrinterProfileOptimization},
                      {tr("Measure Chart"), WorkflowMeasureChart},
                      {tr("Measure Reference"), WorkflowMeasureReferenceChart}},
                     ChartColorSpaceCMYK, ChartColorSpaceCMYK4);
    if (offered[4]) {
        QStandardItem* group = header(tr("Printer Quality"));
        appendEntries(group, m_assetsModel->printerQAWorkflowFiles(), printerIcon, WorkflowPrinterQA,
                      ChartColorSpaceCMYK);
        appendGroup(group);
    }
    if (offered[5]) {
        QStandardItem* group = header(tr("Device Link"));
        appendEntries(group, m_assetsModel->deviceLinkWorkflowFiles(), printerIcon, WorkflowDeviceLinkProfile,
                      ChartColorSpaceNone);
        appendGroup(group);
    }
    endListing();
    m_treeView->setModel(&m_itemModel);
    // New rows start collapsed, so the tree is opened again after each rebuild.
    m_treeView->expandAll();
}
