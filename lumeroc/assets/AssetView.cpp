/*
 * Builds the asset panel's tree for a workflow and keeps its open groups in step with the saved
 * settings. A rebuild picks a builder by workflow type, clears m_itemModel, lets the builder
 * append titled groups filled from m_assetsModel or from the profile folders, then opens the
 * groups the settings remember. Three tables must agree for this to work: the append order in the
 * builders, the row numbers in rowOfStep, and the title-to-step lists that storeNode searches when
 * a node opens or closes. Nothing is built until an assets model has been set.
 */
#include "AssetView.h"

#include "AssetTreeView.h"
#include "AssetsModel.h"
#include "AssetsResources.h"
#include "QuorlenSettings.h"
#include "StringsFactory.h"
#include "TorvaneStandardItem.h"
#include "WorkflowModel.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include <QDir>
#include <QIcon>
#include <QItemSelectionModel>

namespace {

const QString kDataIcons = QStringLiteral(":/DragIcons/");

// "Patchset" gives ":/Patchset-icon-16x16.png", a Qt resource path. Resource names are
// case-sensitive, so the spelling passed in has to match exactly.
QString icon16(const char* name)
{
    return QStringLiteral(":/") + QLatin1String(name) + QStringLiteral("-icon-16x16.png");
}

// appendRow gives root ownership of the group. Returning the group lets a caller attach it and
// fill it in one expression, as in fillIccProfiles(appended(root, group(title))).
QStandardItem* appended(QStandardItem* root, QStandardItem* group)
{
    root->appendRow(group);
    return group;
}

StringsFactory* strings()
{
    return StringsFactory::instance();
}

// Groups that vary by workflow ask this, not the type passed to onRebuildAssetView. The workflow
// model must therefore already be on the new type when a rebuild starts, or the tree layout and
// the files in it would belong to different workflows.
eWorkflowType currentType()
{
    return WorkflowModel::currentWorkflowType();
}

TestChartColorSpace currentColorSpace()
{
    return WorkflowModel::currentColorSpace();
}

} // namespace

AssetView::AssetView(QWidget* parent)
    : BaseAssetView(parent, new AssetTreeView(nullptr))
{
    initAssetsResources();
    connect(m_treeView, SIGNAL(pressed(const QModelIndex&)), this, SLOT(onAssetSelected(const QModelIndex&)));
    connect(m_treeView, SIGNAL(expanded(const QModelIndex&)), this, SLOT(onNodeExpanded(const QModelIndex&)));
    // Closing a node goes to the same slot as opening one; onNodeExpanded asks the view which of
    // the two happened.
    connect(m_treeView, SIGNAL(collapsed(const QModelIndex&)), this, SLOT(onNodeExpanded(const QModelIndex&)));
}

AssetView::~AssetView() = default;

// The unchecked cast holds because the constructor passes an AssetTreeView to the base class as
// its tree.
AssetTreeView* AssetView::assetTreeView() const
{
    return static_cast<AssetTreeView*>(m_treeView);
}

// A null model, or the one already in use, changes nothing, so the model's signals are not
// connected a second time.
void AssetView::setAssetsModel(AssetsModel* model)
{
    if (!model || model == m_assetsModel)
        return;
    if (m_assetsModel) {
        // The old model may outlive this switch. Without the disconnect its signals would still
        // refresh and rebuild this tree, and the empty observer takes the place of the one it had.
        disconnect(m_assetsModel, nullptr, this, nullptr);
        m_assetsModel->setFolderObserver({});
    }
    m_assetsModel = model;
    m_treeView->setAssetsModel(model, this);
    // onRefreshAssetView is overloaded, and the text signature selects the version taking a single
    // step. These strings are matched at run time, so a renamed type or slot shows up as a failed
    // connection, not as a compile error.
    connect(model, SIGNAL(sgRefreshAssetView(eWorkflowType, eWorkflowStep)), this,
            SLOT(onRefreshAssetView(eWorkflowType, eWorkflowStep)));
    connect(model, SIGNAL(sgRebuildAssetView(eWorkflowType)), this, SLOT(onRebuildAssetView(eWorkflowType)));
    // This has to come before the next connect: setting a model is what gives a Qt view its
    // selection model.
    m_treeView->setModel(&m_itemModel);
    connect(m_treeView->selectionModel(), &QItemSelectionModel::selectionChanged, m_treeView,
            &BaseAssetTreeView::onUpdateFileName);
}

void AssetView::onAssetSelected(const QModelIndex& index)
{
    m_treeView->onFileSelected(index);
}

// Building.

QStandardItem* AssetView::group(const QString& title)
{
    // The new item has no parent. Whoever asks for a group must append it to the root, which then
    // owns it.
    return new TorvaneStandardItem(title, false);
}

// Appends one leaf per file in the order given, without sorting or dropping duplicates. The leaf's
// text is the bare list entry, and toolTip chooses whether the tip wraps that name in a data
// sentence, a workflow sentence, or shows it alone.
void AssetView::fill(QStandardItem* group, const QStringList& files, const QString& icon, ToolTip toolTip)
{
    const QIcon leafIcon(icon);
    for (const QString& file : files) {
        QString tip;
        switch (toolTip) {
        case DataToolTip:
            tip = strings()->dataFileToolTip.arg(file);
            break;
        case WorkflowToolTip:
            tip = strings()->workflowFileToolTip.arg(file);
            break;
        case NameToolTip:
            tip = file;
            break;
        }
        group->appendRow(new TorvaneStandardItem(leafIcon, file, tip));
    }
}

QStandardItem* AssetView::listGroup(const QString& title, const QStringList& files, const QString& icon,
                                    ToolTip toolTip)
{
    QStandardItem* node = group(title);
    fill(node, files, icon, toolTip);
    return node;
}

// The printer-side groups list the optimisation folders in the optimisation workflow.
QStandardItem* AssetView::printerNode(const QString& title, Listing optimization, Listing plain, const QString& icon)
{
    const TestChartColorSpace cs = currentColorSpace();
    // Listing points to an AssetsModel member function that takes a colour space. For the patch
    // set group, the optimization workflow calls optimizationPatchSetFiles and any other workflow
    // that shows the group calls patchSetFiles, so one builder serves both.
    const Listing listing = currentType() == WorkflowPrinterProfileOptimization ? optimization : plain;
    return listGroup(title, (m_assetsModel->*listing)(cs), icon, DataToolTip);
}

QStandardItem* AssetView::createPatchSetsNode()
{
    return printerNode(strings()->patchSets, &AssetsModel::optimizationPatchSetFiles, &AssetsModel::patchSetFiles,
                       icon16("Patchset"));
}

QStandardItem* AssetView::createTestChartsNode()
{
    return printerNode(strings()->testCharts, &AssetsModel::optimizationTestChartFiles, &AssetsModel::testChartFiles,
                       icon16("Testchart"));
}

QStandardItem* AssetView::createMeasurementDataNode()
{
    return printerNode(strings()->measurementData, &AssetsModel::optimizationMeasurementFiles,
                       &AssetsModel::measurementFiles, icon16("Measurements"));
}

QStandardItem* AssetView::appendMeasureChartNode(QStandardItem* root)
{
    return appended(root, listGroup(strings()->measureChart,
                                    m_assetsModel->measureChartMeasurementFiles(currentColorSpace()),
                                    icon16("Testchart"), DataToolTip));
}

QStandardItem* AssetView::appendMeasureReferenceNode(QStandardItem* root)
{
    return appended(root, listGroup(strings()->measureReference,
                                    m_assetsModel->measureReferenceMeasurementFiles(currentColorSpace()),
                                    icon16("Testchart"), DataToolTip));
}

QStandardItem* AssetView::appendMeasureChartWorkflowsNode(QStandardItem* root)
{
    return appended(root, listGroup(strings()->savedWorkflows,
                                    m_assetsModel->measureChartWorkflowFiles(currentColorSpace()),
                                    icon16("Printer-RGB"), DataToolTip));
}

QStandardItem* AssetView::appendMeasureReferenceWorkflowsNode(QStandardItem* root)
{
    return appended(root, listGroup(strings()->savedWorkflows,
                                    m_assetsModel->measureReferenceWorkflowFiles(currentColorSpace()),
                                    icon16("Printer-RGB"), DataToolTip));
}

void AssetView::fillDisplayWorkflows(QStandardItem* group)
{
    fill(group, m_assetsModel->displayWorkflowFiles(), icon16("Display"), WorkflowToolTip);
}

void AssetView::fillProjectorWorkflows(QStandardItem* group)
{
    fill(group, m_assetsModel->projectorWorkflowFiles(), icon16("Projector"), WorkflowToolTip);
}

// Unlike the display and projector lists, this one depends on the workflow type and the colour
// space, so its content is tied to the workflow current at the time of the rebuild.
void AssetView::fillPrinterWorkflows(QStandardItem* group)
{
    fill(group, m_assetsModel->printerWorkflowFiles(currentType(), currentColorSpace()), icon16("Printer-RGB"),
         WorkflowToolTip);
}

// Adds the profiles matching mask to the map without clearing it, so a caller can gather several
// kinds through repeated calls. The system colour folder is read first, then the hot folders from
// the workflow settings.
void AssetView::listProfilesInto(QMap<QString, QFileInfo>& profiles, int mask, bool validate)
{
    const QString systemFolder = WorkspaceUtilities::systemColorDirectory();
    const QString userFolder = WorkspaceUtilities::userColorDirectory();
    // The user's profile folder is made when missing, so that a profile installed later shows.
    QDir().mkpath(systemFolder);
    // Profile folders are read here and not through m_assetsModel, so they are entered in
    // m_listedFolders by hand.
    m_listedFolders.insert(systemFolder);
    WorkspaceUtilities::listProfiles(systemFolder, mask, &profiles, validate, true);
    const QStringList hotFolders = WorkflowSettings::instance()->hotFolders();
    // Tells whether the folder's path occurs in the entry, ignoring case. With folder
    // "/srv/color/" the trailing separator is cut, so the entry "/srv/color/icc" matches
    // "/srv/color". Both sides need native separators for the comparison to work.
    auto inside = [](const QString& entry, const QString& folder) {
        QString plain = QDir::toNativeSeparators(folder);
        // The size check keeps a bare root such as "/" from being cut down to nothing.
        while (plain.endsWith(QDir::separator()) && plain.size() > 1)
            plain.chop(1);
        // An empty folder has to be ruled out first: every string contains the empty string, so
        // each hot folder would match and be skipped.
        return !plain.isEmpty() && entry.contains(plain, Qt::CaseInsensitive);
    };
    for (const QString& entry : hotFolders) {
        const QString native = QDir::toNativeSeparators(entry);
        // A hot folder entry can be empty or hold the "none" text instead of a path; neither is
        // listed. Entries that match the system or user colour folder are passed over as well.
        if (native == strings()->noneText || native.isEmpty() || inside(native, systemFolder) ||
            inside(native, userFolder))
            continue;
        // Only an existing directory is recorded as listed.
        if (QFileInfo(entry).isDir())
            m_listedFolders.insert(entry);
        // Hot folders are listed with validation off whatever the caller asked for; the validate
        // argument affects the system folder alone.
        WorkspaceUtilities::listProfiles(entry, mask, &profiles, false, false);
    }
}

// Makes a single pass with one mask, worked out from the current workflow and colour space, and
// with validation on. fillPrinterProfiles instead takes its kinds from the caller and leaves
// validation off.
void AssetView::fillIccProfiles(QStandardItem* group)
{
    const int mask = WorkspaceUtilities::assetKindMask(currentType(), currentColorSpace());
    QMap<QString, QFileInfo> profiles;
    listProfilesInto(profiles, mask, true);
    showProfiles(group, profiles);
}

void AssetView::fillPrinterProfiles(QStandardItem* group, const QList<int>& kinds)
{
    QMap<QString, QFileInfo> profiles;
    for (int kind : kinds)
        listProfilesInto(profiles, kind, false);
    showProfiles(group, profiles);
}

// The tree shows bare file names, while the model receives the full QFileInfo entries. That is
// what allows a selected name to be traced back to its folder later, so both must come from the
// same map.
void AssetView::showProfiles(QStandardItem* group, const QMap<QString, QFileInfo>& profiles)
{
    m_assetsModel->setProfileFiles(profiles);
    // QMap iterates in key order, so the leaves follow the map's keys and not the order in which
    // the folders were read.
    QStringList names;
    for (const QFileInfo& file : profiles)
        names << file.fileName();
    fill(group, names, icon16("Profile"), DataToolTip);
}

// In the device link tree each profile group hands the model a map holding just its own kind. This
// runs after the tree is built and sets one map covering all seven kinds, 4 to 128 for the printer
// groups and 256 for the device links, so that profiles from every group can be found. A kind
// added to buildDeviceLinkTree must be added here too.
void AssetView::collectLinkProfiles()
{
    QMap<QString, QFileInfo> profiles;
    for (int kind : {4, 8, 16, 32, 64, 128, 256})
        listProfilesInto(profiles, kind, false);
    m_assetsModel->setProfileFiles(profiles);
}

// The append order fixes the row numbers: the spacer takes row 0, display settings row 1, and so
// on to saved workflows at row 6. rowOfStep returns these numbers for steps 16 to 20 and 39, so a
// group that is inserted or moved here needs the same change there. The other builders follow this
// rule.
void AssetView::buildDisplayTree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(listGroup(strings()->displaySettings, AssetsModel::displayProfileOptionsFiles(),
                              kDataIcons + QStringLiteral("DPXF-Icon-16x16.png"), DataToolTip));
    // displayProfileOptionsFiles is a static function called without a model instance, so its
    // folder is recorded here.
    m_listedFolders.insert(WorkspaceUtilities::displayProfileOptionsFolder());
    root->appendRow(listGroup(strings()->displayProfileSettings, m_assetsModel->displayProfileSettingsFiles(),
                              kDataIcons + QStringLiteral("DPSF-Icon-16x16.png"), DataToolTip));
    root->appendRow(listGroup(strings()->displayPatchSets, m_assetsModel->displayPatchSetFiles(),
                              icon16("Measurements"), DataToolTip));
    root->appendRow(listGroup(strings()->displayMeasurements, m_assetsModel->displayMeasurementFiles(),
                              kDataIcons + QStringLiteral("DMXF-Icon-16x16.png"), DataToolTip));
    fillIccProfiles(appended(root, group(strings()->iccProfiles)));
    fillDisplayWorkflows(appended(root, group(strings()->savedWorkflows)));
}

void AssetView::buildProjectorTree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(listGroup(strings()->projectorSettings, m_assetsModel->projectorProfileOptionsFiles(),
                              kDataIcons + QStringLiteral("PPXF-Icon-16x16.png"), DataToolTip));
    root->appendRow(listGroup(strings()->projectorProfileSettings, m_assetsModel->projectorProfileSettingsFiles(),
                              kDataIcons + QStringLiteral("PPSF-Icon-16x16.png"), DataToolTip));
    root->appendRow(listGroup(strings()->patchSets, m_assetsModel->displayPatchSetFiles(), icon16("Measurements"),
                              DataToolTip));
    root->appendRow(listGroup(strings()->projectorMeasurements, m_assetsModel->projectorMeasurementFiles(),
                              kDataIcons + QStringLiteral("PMXF-Icon-16x16.png"), DataToolTip));
    fillIccProfiles(appended(root, group(strings()->iccProfiles)));
    fillProjectorWorkflows(appended(root, group(strings()->savedWorkflows)));
}

// Serves the Dod and OBC workflows and also the unknown one. The measure reference group sits at
// row 4 and has no step of its own, so its open state is not remembered, but it still pushes the
// later groups down by one.
void AssetView::buildPrinterTree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(createPatchSetsNode());
    root->appendRow(createTestChartsNode());
    root->appendRow(createMeasurementDataNode());
    appendMeasureReferenceNode(root);
    // This extra group takes row 5 and moves the rest down: lighting settings are at row 5 for Dod
    // but at row 6 for OBC. rowOfStep has separate answers for the two workflows because of it.
    if (currentType() == WorkflowPrinterProfileOBC)
        root->appendRow(listGroup(tr("OBC Data"), m_assetsModel->obcParametersFiles(), icon16("UV-settings"),
                                  DataToolTip));
    root->appendRow(listGroup(tr("Lighting Settings"), m_assetsModel->lightingParametersFiles(),
                              icon16("Lighting-Param"), DataToolTip));
    root->appendRow(listGroup(tr("Profile Settings"), m_assetsModel->profileSettingsFiles(),
                              icon16("Profile-settings"), DataToolTip));
    fillIccProfiles(appended(root, group(strings()->iccProfiles)));
    fillPrinterWorkflows(appended(root, group(strings()->savedWorkflows)));
}

// Without the reference, OBC, lighting and settings groups, the ICC profiles come to row 4 and the
// saved workflows to row 5.
void AssetView::buildOptimizationTree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(createPatchSetsNode());
    root->appendRow(createTestChartsNode());
    root->appendRow(createMeasurementDataNode());
    fillIccProfiles(appended(root, group(strings()->iccProfiles)));
    fillPrinterWorkflows(appended(root, group(strings()->savedWorkflows)));
}

void AssetView::buildLinearizationTree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(listGroup(tr("Linearization Patch Sets"), m_assetsModel->linearizationPatchSetFiles(),
                              icon16("Patchset"), DataToolTip));
    root->appendRow(listGroup(tr("Linearization Test Charts"), m_assetsModel->linearizationTestChartFiles(),
                              icon16("Testchart"), DataToolTip));
    root->appendRow(listGroup(tr("Linearization Measurements"), m_assetsModel->linearizationMeasurementFiles(),
                              icon16("Measurements"), DataToolTip));
    root->appendRow(listGroup(tr("Linearization Results"), m_assetsModel->linearizationResultsFiles(),
                              kDataIcons + QStringLiteral("RXF-Icon-16x16.png"), DataToolTip));
    fillPrinterWorkflows(appended(root, group(strings()->savedWorkflows)));
}

void AssetView::buildDisplayQATree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(listGroup(strings()->referencePatchSets, m_assetsModel->displayQAReferenceMeasurementFiles(),
                              icon16("Patchset"), DataToolTip));
}

void AssetView::buildPrinterQATree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(listGroup(strings()->wedgeLayout, m_assetsModel->wedgeLayoutFiles(), icon16("Testchart"),
                              DataToolTip));
    // The colour space is fixed to CMYK here, whatever the current one is. The title is joined
    // from two parts, and setPrinterQANodeSettings must join it the same way to recognise the
    // node.
    root->appendRow(listGroup(tr("QA ") + strings()->measurementData,
                              m_assetsModel->qaMeasurementFiles(ChartColorSpaceCMYK), icon16("Measurements"),
                              DataToolTip));
    root->appendRow(listGroup(tr("Reference measurements"), m_assetsModel->referenceMeasurementFiles(),
                              icon16("Measurements"), DataToolTip));
    root->appendRow(listGroup(tr("QA Reports"), m_assetsModel->qaReportFiles(), icon16("Profile"), NameToolTip));
    fillPrinterWorkflows(appended(root, group(strings()->savedWorkflows)));
}

void AssetView::buildTintgridTree()
{
    QStandardItem* root = rootItemWithSpacer();
    fillIccProfiles(appended(root, group(strings()->iccProfiles)));
}

// The two measure groups at rows 2 and 3 have no remembered step. They put the ICC profiles at row
// 4, which is what rowOfStep returns for step 14 in this workflow.
void AssetView::buildDataAnalysisTree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(createMeasurementDataNode());
    appendMeasureChartNode(root);
    appendMeasureReferenceNode(root);
    fillIccProfiles(appended(root, group(strings()->iccProfiles)));
}

void AssetView::buildMeasureChartTree()
{
    QStandardItem* root = rootItemWithSpacer();
    appendMeasureChartNode(root);
    appendMeasureChartWorkflowsNode(root);
}

void AssetView::buildMeasureReferenceTree()
{
    QStandardItem* root = rootItemWithSpacer();
    appendMeasureReferenceNode(root);
    appendMeasureReferenceWorkflowsNode(root);
}

void AssetView::buildDeviceLinkTree()
{
    QStandardItem* root = rootItemWithSpacer();
    // Each number is both the kind passed to the profile listing and a single bit, doubling from
    // row to row. The order matters as well: the groups become rows 1 to 6, which steps 47 to 52
    // refer to.
    const QList<QPair<QString, int>> printerGroups = {
        {strings()->rgbPrinterProfiles, 4},        {strings()->cmykPrinterProfiles, 8},
        {strings()->fiveColorPrinterProfiles, 16}, {strings()->sixColorPrinterProfiles, 32},
        {strings()->sevenColorPrinterProfiles, 64}, {strings()->eightColorPrinterProfiles, 128},
    };
    for (const auto& printerGroup : printerGroups) {
        QStandardItem* node = group(printerGroup.first);
        fillPrinterProfiles(node, {printerGroup.second});
        root->appendRow(node);
    }
    root->appendRow(listGroup(strings()->linkProfileSettings, m_assetsModel->deviceLinkProfileSettingsFiles(),
                              icon16("Profile-settings"), DataToolTip));
    QStandardItem* links = group(strings()->deviceLinkProfiles);
    fillPrinterProfiles(links, {256});
    root->appendRow(links);
    root->appendRow(listGroup(strings()->savedWorkflows, m_assetsModel->deviceLinkWorkflowFiles(),
                              icon16("Printer-RGB"), DataToolTip));
}

void AssetView::buildPatchSetEditorTree()
{
    QStandardItem* root = rootItemWithSpacer();
    root->appendRow(createPatchSetsNode());
    root->appendRow(createTestChartsNode());
    root->appendRow(createMeasurementDataNode());
    fillIccProfiles(appended(root, group(strings()->iccProfiles)));
}

// Stands as the builder for workflows that show no assets. They still go through the normal
// rebuild and end with an empty tree, where a type without a builder returns early.
void AssetView::clearTree()
{
    m_itemModel.clear();
}

// Does nothing without a model, since the builders use m_assetsModel unchecked. The view settings
// are applied before the type is known to have a builder, and the default case takes the root
// decoration back.
void AssetView::onRebuildAssetView(eWorkflowType workflowType)
{
    if (!m_assetsModel)
        return;
    m_treeView->setRootIsDecorated(true);
    m_treeView->setSelectionMode(QAbstractItemView::SingleSelection);

    using Builder = void (AssetView::*)();
    Builder build = nullptr;
    bool expandAll = false;
    switch (workflowType) {
    case WorkflowDisplayProfile: build = &AssetView::buildDisplayTree; break;
    case WorkflowProjectorProfile: build = &AssetView::buildProjectorTree; break;
    case WorkflowUnknown:
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOBC: build = &AssetView::buildPrinterTree; break;
    case WorkflowPrinterProfileOptimization: build = &AssetView::buildOptimizationTree; break;
    case WorkflowPrinterProfileLinearization: build = &AssetView::buildLinearizationTree; break;
    case WorkflowDisplayQA:
    case WorkflowProjectorQA: build = &AssetView::buildDisplayQATree; expandAll = true; break;
    case WorkflowPrinterQA: build = &AssetView::buildPrinterQATree; break;
    case WorkflowTintgridProof: build = &AssetView::buildTintgridTree; expandAll = true; break;
    case WorkflowDataAnalysis: build = &AssetView::buildDataAnalysisTree; break;
    case WorkflowMeasureChart: build = &AssetView::buildMeasureChartTree; expandAll = true; break;
    case WorkflowMeasureReferenceChart: build = &AssetView::buildMeasureReferenceTree; expandAll = true; break;
    case WorkflowDeviceLinkProfile: build = &AssetView::buildDeviceLinkTree; expandAll = true; break;
    case WorkflowPatchSetEditor: build = &AssetView::buildPatchSetEditorTree; expandAll = true; break;
    case WorkflowDisplayUniformity:
    case WorkflowLoadCalibration:
    case WorkflowAdvancedDisplayEditor: build = &AssetView::clearTree; break;
    // Returning here, before m_itemModel is cleared, leaves the items of the previous workflow in
    // place.
    default:
        m_treeView->setRootIsDecorated(false);
        return;
    }

    // The builders and collectLinkProfiles add to m_listedFolders, so both have to run between
    // beginListing and endListing.
    beginListing();
    // Clearing deletes the old items, so no item pointer or index kept from an earlier tree may be
    // used after this.
    m_itemModel.clear();
    (this->*build)();
    if (workflowType == WorkflowDeviceLinkProfile)
        collectLinkProfiles();
    endListing();
    // When this model is already set, QTreeView ignores the call, and the selection model with its
    // connection from setAssetsModel stays.
    m_treeView->setModel(&m_itemModel);
    if (expandAll)
        m_treeView->expandAll();

    // The steps are read before the refresh collapses the tree, because a collapse can reach
    // onNodeExpanded and store the groups as closed. The list also needs a name, as the overload
    // takes a non-const reference.
    QList<eWorkflowStep> steps = rememberedSteps();
    onRefreshAssetView(workflowType, steps);
}

// Runs the full rebuild. The open groups come back from the settings, but the selection is lost
// with the old items.
void AssetView::rebuildForFolderChange()
{
    onRebuildAssetView(currentType());
}

// Remembered groups.

QList<eWorkflowStep> AssetView::rememberedSteps()
{
    // Collects the steps whose groups were left open. Each list holds the steps that matter to
    // that workflow; for OBC with only 6 and 14 stored as open, the result is {6, 14}, which
    // rowOfStep turns into rows 1 and 8.
    QuorlenSettings* settings = QuorlenSettings::instance();
    QList<eWorkflowStep> steps;
    auto ifSet = [&](std::initializer_list<int> list) {
        for (int step : list) {
            if (settings->isNodeExpanded(step))
                steps << static_cast<eWorkflowStep>(step);
        }
    };
    switch (currentType()) {
    case WorkflowDisplayProfile: ifSet({39, 20, 16, 17, 18, 19}); break;
    case WorkflowProjectorProfile: ifSet({39, 25, 21, 23, 22, 24}); break;
    case WorkflowPrinterProfileOBC: ifSet({11, 12, 13, 6, 7, 8, 14, 40}); break;
    case WorkflowPrinterProfileDod: ifSet({12, 13, 6, 7, 8, 14, 40}); break;
    case WorkflowPrinterProfileOptimization: ifSet({6, 7, 8, 14, 40}); break;
    case WorkflowPrinterProfileLinearization: ifSet({6, 7, 8, 10, 40}); break;
    case WorkflowDisplayQA: ifSet({26, 34}); break;
    case WorkflowProjectorQA: ifSet({34}); break;
    case WorkflowDisplayUniformity: ifSet({30}); break;
    case WorkflowPrinterQA: ifSet({7, 8, 9, 40}); break;
    case WorkflowTintgridProof: ifSet({14}); break;
    case WorkflowDataAnalysis: ifSet({8, 14}); break;
    // onNodeExpanded stores nothing for these two workflows, so their groups are opened on each
    // rebuild without asking the settings.
    case WorkflowMeasureChart:
    case WorkflowMeasureReferenceChart: steps << StepMeasurement << StepNone40; break;
    case WorkflowDeviceLinkProfile: ifSet({46, 47, 48, 49, 50, 51, 52, 43, 42}); break;
    case WorkflowPatchSetEditor: steps << StepPatchSetEditor; break;
    default: break;
    }
    return steps;
}

// Gives the top-level row of a step's group, counting from 1 because the spacer holds row 0. The
// same step can sit on different rows: saved workflows, step 40, are at row 8 for Dod, 9 for OBC
// and 5 for optimization. The numbers mirror the append order of the builders and nothing checks
// them, so a mismatch would silently open the wrong group.
int AssetView::rowOfStep(eWorkflowType type, eWorkflowStep step)
{
    switch (step) {
    case 6: return 1;
    case 7: return type == WorkflowPrinterQA ? 1 : 2;
    case 8:
        if (type == WorkflowDataAnalysis || type == WorkflowMeasureChart || type == WorkflowMeasureReferenceChart)
            return 1;
        return type == WorkflowPrinterQA ? 2 : 3;
    case 9: return 3;
    case 10: return 4;
    case 11: return type == WorkflowPrinterProfileOBC ? 5 : 4;
    case 12:
        if (type == WorkflowPrinterProfileDod)
            return 5;
        return type == WorkflowPrinterProfileOBC ? 6 : 4;
    case 13:
        if (type == WorkflowPrinterProfileDod)
            return 6;
        return type == WorkflowPrinterProfileOBC ? 7 : 5;
    case 14:
        if (type == WorkflowPrinterProfileDod)
            return 7;
        if (type == WorkflowPrinterProfileOBC)
            return 8;
        if (type == WorkflowPrinterProfileOptimization || type == WorkflowDataAnalysis)
            return 4;
        return type == WorkflowTintgridProof ? 1 : 6;
    case 15: return 4;
    // Display steps follow the row order directly: step 18, the patch sets, gives 18 - 15 = 3.
    case 16: case 17: case 18: case 19: case 20: return int(step) - 15;
    // Projector steps work the same way with their own offset: step 24, the measurements, gives 24
    // - 20 = 4.
    case 21: case 22: case 23: case 24: case 25: return int(step) - 20;
    case 39: return 6;
    case 40:
        if (type == WorkflowPrinterProfileDod)
            return 8;
        if (type == WorkflowPrinterProfileOBC)
            return 9;
        if (type == WorkflowPrinterProfileOptimization || type == WorkflowPrinterProfileLinearization ||
            type == WorkflowPrinterQA)
            return 5;
        if (type == WorkflowMeasureChart || type == WorkflowMeasureReferenceChart)
            return 2;
        return 7;
    case 42: return type == WorkflowDeviceLinkProfile ? 8 : 5;
    case 43: return type == WorkflowDeviceLinkProfile ? 7 : 4;
    case 46: return 1;
    case 47: return type == WorkflowDeviceLinkProfile ? 1 : 2;
    case 48: return type == WorkflowDeviceLinkProfile ? 2 : 3;
    // In the device link tree step 50, the six-colour group, gives 50 - 46 = 4.
    case 49: case 50: case 51: case 52: return type == WorkflowDeviceLinkProfile ? int(step) - 46 : 1;
    // Steps without a case fall to the first group. That suits the display and projector QA trees,
    // whose steps 26 and 34 both mean their single group.
    default: return 1;
    }
}

// Leaves just this step's group open, since the list version closes everything first.
void AssetView::onRefreshAssetView(eWorkflowType workflowType, eWorkflowStep step)
{
    QList<eWorkflowStep> steps{step};
    onRefreshAssetView(workflowType, steps);
}

// Opens exactly the groups in the list. Each expand that changes a node also emits expanded, so
// onNodeExpanded stores the new state as if the user had clicked.
void AssetView::onRefreshAssetView(eWorkflowType workflowType, QList<eWorkflowStep>& stepList)
{
    m_treeView->collapseAll();
    for (eWorkflowStep step : qAsConst(stepList)) {
        // A row beyond the tree gives an invalid index and is skipped. This happens for display
        // uniformity, where step 30 maps to row 1 of an empty model.
        const QModelIndex index = m_itemModel.index(rowOfStep(workflowType, step), 0);
        if (index.isValid())
            m_treeView->expand(index);
    }
}

// Identifies the node by its displayed title, so the lists below must use the very strings the
// builders used. The title is looked up in the current workflow's list because the same text can
// belong to different steps.
void AssetView::onNodeExpanded(const QModelIndex& index)
{
    const QString currentNode = index.data(Qt::DisplayRole).toString();
    const bool expanded = m_treeView->isExpanded(index);
    switch (currentType()) {
    case WorkflowDisplayProfile: setDisplayNodeSettings(currentNode, expanded); break;
    case WorkflowProjectorProfile: setProjectorNodeSettings(currentNode, expanded); break;
    case WorkflowPrinterProfileDod:
    case WorkflowPrinterProfileOptimization:
    case WorkflowPrinterProfileOBC: setPrinterNodeSettings(currentNode, expanded); break;
    case WorkflowPrinterProfileLinearization: setPrinterLinearizationNodeSettings(currentNode, expanded); break;
    case WorkflowDisplayQA:
    case WorkflowProjectorQA: setDisplayQANodeSettings(currentNode, expanded); break;
    case WorkflowPrinterQA: setPrinterQANodeSettings(currentNode, expanded); break;
    case WorkflowTintgridProof: setTintgridNodeSettings(currentNode, expanded); break;
    case WorkflowDataAnalysis: setDataAnalysisNodeSettings(currentNode, expanded); break;
    case WorkflowDeviceLinkProfile: setDeviceLinkNodeSettings(currentNode, expanded); break;
    case WorkflowPatchSetEditor: setPatchSetEditorNodeSettings(currentNode, expanded); break;
    default: break;
    }
}

// The first matching title wins. An empty or unlisted title leaves the settings untouched, which
// is how groups without a step, such as the measure reference group, go unremembered.
void AssetView::storeNode(const QString& currentNode, bool expanded, const QList<QPair<QString, int>>& titles)
{
    if (currentNode.isEmpty())
        return;
    for (const auto& title : titles) {
        if (title.first == currentNode) {
            QuorlenSettings::instance()->setNodeExpanded(title.second, expanded);
            return;
        }
    }
}

// ICC profiles are step 20 here, 25 for projectors and 14 in the printer trees, so each family
// remembers that group separately. Step 39 for saved workflows is shared with the projector tree,
// so opening it in one opens it in the other.
void AssetView::setDisplayNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded,
              {{strings()->displaySettings, 16}, {strings()->displayProfileSettings, 17},
               {strings()->displayPatchSets, 18}, {strings()->displayMeasurements, 19}, {strings()->iccProfiles, 20},
               {strings()->savedWorkflows, 39}});
}

void AssetView::setProjectorNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded,
              {{strings()->projectorSettings, 21}, {strings()->projectorProfileSettings, 22},
               {strings()->patchSets, 23}, {strings()->projectorMeasurements, 24}, {strings()->iccProfiles, 25},
               {strings()->savedWorkflows, 39}});
}

// Shared by the Dod, OBC and optimization workflows, which therefore share their open groups too.
// The OBC title is harmless in the other two, as no node there carries it.
void AssetView::setPrinterNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded,
              {{strings()->patchSets, 6}, {strings()->testCharts, 7}, {strings()->measurementData, 8},
               {tr("OBC Data"), 11}, {tr("Lighting Settings"), 12}, {tr("Profile Settings"), 13},
               {strings()->iccProfiles, 14}, {strings()->savedWorkflows, 40}});
}

// The titles differ from the printer tree but the steps 6, 7, 8 and 40 are the same, so opening
// the linearization patch sets also opens the patch sets of a Dod tree on its next rebuild.
void AssetView::setPrinterLinearizationNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded,
              {{tr("Linearization Patch Sets"), 6}, {tr("Linearization Test Charts"), 7},
               {tr("Linearization Measurements"), 8}, {tr("Linearization Results"), 10},
               {strings()->savedWorkflows, 40}});
}

void AssetView::setDisplayQANodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded, {{strings()->referencePatchSets, 26}});
}

void AssetView::setDisplayUniformityNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded, {{strings()->uniformityMeasurements, 30}});
}

// The reports group is not in the list, so its state is not stored. Step 7 means the wedge layout
// here and the test charts in the printer trees; both read and write the same setting.
void AssetView::setPrinterQANodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded,
              {{strings()->wedgeLayout, 7}, {tr("QA ") + strings()->measurementData, 8},
               {tr("Reference measurements"), 9}, {strings()->savedWorkflows, 40}});
}

void AssetView::setTintgridNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded, {{strings()->iccProfiles, 14}});
}

void AssetView::setPatchSetEditorNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded, {{strings()->patchSets, 58}});
}

void AssetView::setDataAnalysisNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded, {{strings()->iccProfiles, 14}, {strings()->measurementData, 8}});
}

// The steps do not follow the row order at the end: link profile settings are step 43 at row 7,
// and device link profiles step 42 at row 8. Saved workflows have no entry and are not remembered.
void AssetView::setDeviceLinkNodeSettings(QString currentNode, bool expanded)
{
    storeNode(currentNode, expanded,
              {{strings()->rgbPrinterProfiles, 47}, {strings()->cmykPrinterProfiles, 48},
               {strings()->fiveColorPrinterProfiles, 49}, {strings()->sixColorPrinterProfiles, 50},
               {strings()->sevenColorPrinterProfiles, 51}, {strings()->eightColorPrinterProfiles, 52},
               {strings()->linkProfileSettings, 43}, {strings()->deviceLinkProfiles, 42}});
}
