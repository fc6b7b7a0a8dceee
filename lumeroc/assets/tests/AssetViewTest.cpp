// The asset panel and the workflow selector: the groups of each workflow's tree, the groups a
// rebuild reopens, and files saved into a listed folder showing in the tree without a rebuild
// request (the panels watch their folders; the test drives the event loop, bounded, until the
// file shows).
#include "AssetTestSupport.h"
#include "AssetTreeView.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "CorvexSDKWrapper.h"
#include "MessageBoxes.h"
#include "QuorlenSettings.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StringsFactory.h"
#include "TorvaneStandardItem.h"
#include "WorkflowAssetTreeView.h"
#include "WorkflowAssetView.h"
#include "WorkspaceUtilities.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSignalSpy>
#include <QStandardItemModel>

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;
using namespace assets_test;

namespace {

// Each test gets a fresh fixture, so its panel and model start anew. The settings are one shared
// instance and outlast them, which is why SetUp has to deal with them separately.
class AssetPanel : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StringsFactory::instance()->initialize();
        // Which groups are open is stored in the settings, so a value left by an earlier test
        // could reopen a group here and upset the tests that expect rows to be collapsed.
        QuorlenSettings::instance()->clear();
        panel.setAssetsModel(&model);
    }

    // The titles come without the empty spacer of row 0: a workflow's list starts with its first
    // named group, so entry 0 of this list is row 1 of the model.
    QStringList groups() { return groupTitles(*panel.itemModel()); }

    // The panel is given the address of this model. Declared first, it is destroyed last and is
    // still there while the panel is torn down.
    AssetsModel model;
    AssetView panel{nullptr};
};

} // namespace

// All cases run on one panel, so a rebuild has to replace the previous tree; rows left over from
// the case before would show up as extra titles.
TEST_F(AssetPanel, EachWorkflowShowsItsGroupsBelowASpacer)
{
    // Titles are compared in full and in order. Adding, renaming or moving a group in a workflow's
    // tree needs the same change here, and may also shift the row numbers used in
    // RefreshOpensTheRowOfTheStep.
    const struct {
        eWorkflowType type;
        QStringList titles;
    } cases[] = {
        {WorkflowDisplayProfile,
         {"Display Settings", "Profile Settings", "Patch Sets", "Measurements", "ICC Profiles", "Saved Workflows"}},
        {WorkflowProjectorProfile,
         {"Projector Settings", "Profile Settings", "Patch Sets", "Measurements", "ICC Profiles", "Saved Workflows"}},
        {WorkflowUnknown,
         {"Patch Sets", "Test Charts", "Measurement Data", "Measure Reference", "Lighting Settings", "Profile Settings",
          "ICC Profiles", "Saved Workflows"}},
        {WorkflowPrinterProfileOBC,
         {"Patch Sets", "Test Charts", "Measurement Data", "Measure Reference", "OBC Data", "Lighting Settings",
          "Profile Settings", "ICC Profiles", "Saved Workflows"}},
        {WorkflowPrinterProfileOptimization,
         {"Patch Sets", "Test Charts", "Measurement Data", "ICC Profiles", "Saved Workflows"}},
        {WorkflowPrinterProfileLinearization,
         {"Linearization Patch Sets", "Linearization Test Charts", "Linearization Measurements",
          "Linearization Results", "Saved Workflows"}},
        {WorkflowProjectorQA, {"Reference Patch Sets"}},
        {WorkflowPrinterQA,
         {"Wedge Layout", "QA Measurement Data", "Reference measurements", "QA Reports", "Saved Workflows"}},
        {WorkflowTintgridProof, {"ICC Profiles"}},
        {WorkflowDataAnalysis, {"Measurement Data", "Measure Chart", "Measure Reference", "ICC Profiles"}},
        {WorkflowMeasureChart, {"Measure Chart", "Saved Workflows"}},
        {WorkflowDeviceLinkProfile,
         {"RGB Printer Profiles", "CMYK Printer Profiles", "5 Color Printer Profiles", "6 Color Printer Profiles",
          "7 Color Printer Profiles", "8 Color Printer Profiles", "Profile Settings", "Device Link Profiles",
          "Saved Workflows"}},
        {WorkflowPatchSetEditor, {"Patch Sets", "Test Charts", "Measurement Data", "ICC Profiles"}},
    };
    for (const auto& c : cases) {
        // The current type and colour space are set before the rebuild because the listings behind
        // the groups read them; the argument alone does not name a colour space.
        ScopedWorkflowType workflow(c.type, ChartColorSpaceCMYK);
        panel.onRebuildAssetView(c.type);
        const QStandardItemModel& items = *panel.itemModel();
        // This has to be an assertion that ends the test: with no rows, item(0) is null and the
        // next two lines would dereference it.
        ASSERT_GT(items.rowCount(), 0) << c.type;
        EXPECT_TRUE(items.item(0)->text().isEmpty()) << c.type;
        EXPECT_FALSE(items.item(0)->isEnabled()) << c.type;
        EXPECT_EQ(groups(), c.titles) << c.type;
        // Row 0 was checked above, so the loop starts at the first titled group. Group headers are
        // disabled like the spacer.
        for (int row = 1; row < items.rowCount(); ++row)
            EXPECT_FALSE(items.item(row)->isEnabled()) << c.type << " row " << row;
    }
    // No tree for the uniformity workflow, not even the spacer; an easy workflow keeps the last tree.
    {
        // The panel still holds the tree of the last table case here, so a count of 0 shows that
        // this rebuild empties the tree and does not merely skip it.
        ScopedWorkflowType workflow(WorkflowDisplayUniformity, ChartColorSpaceNone);
        panel.onRebuildAssetView(WorkflowDisplayUniformity);
        EXPECT_EQ(panel.itemModel()->rowCount(), 0);
    }
    {
        // Fills the tree again after the empty one. Without this step the easy workflow below
        // would have no earlier tree to keep, and the check for "Wedge Layout" could not tell
        // keeping from clearing.
        ScopedWorkflowType workflow(WorkflowPrinterQA, ChartColorSpaceCMYK);
        panel.onRebuildAssetView(WorkflowPrinterQA);
    }
    ScopedWorkflowType workflow(WorkflowEasyDisplayProfile, ChartColorSpaceNone);
    panel.onRebuildAssetView(WorkflowEasyDisplayProfile);
    // value(0) gives an empty string for an empty list, so a tree that was wrongly cleared fails
    // the comparison instead of reading past the end.
    EXPECT_EQ(groups().value(0), QString("Wedge Layout"));
    EXPECT_FALSE(panel.treeView()->rootIsDecorated());
}

TEST_F(AssetPanel, LeavesCarryTheirToolTips)
{
    ScopedWorkflowType workflow(WorkflowPrinterQA, ChartColorSpaceCMYK);
    // Both files are on disk before the rebuild, so that one pass lists them and the test need not
    // wait for a folder notification.
    writeFile(WorkspaceUtilities::qAReportsFolder(ChartColorSpaceCMYK) + "week.pdf");
    writeFile(WorkspaceUtilities::wedgeLayoutsFolder(ChartColorSpaceCMYK) + "wedge.txf");
    panel.onRebuildAssetView(WorkflowPrinterQA);
    const QStandardItemModel& items = *panel.itemModel();
    // A report's tip is just its file name, while a file that can be loaded gets the drag
    // instruction with its name put in. The space at the end of that text is part of the
    // comparison.
    EXPECT_EQ(findLeaf(items, "week.pdf")->toolTip(), QString("week.pdf"));
    EXPECT_EQ(findLeaf(items, "wedge.txf")->toolTip(),
              QString("Drag the file wedge.txf to the desired workflow button below or double click on it to load "
                      "the data "));
    // Items of a QStandardItemModel are editable unless told otherwise, and a double click is one
    // of a view's default edit triggers. The flag must be off for the double click to mean
    // loading.
    EXPECT_FALSE(findLeaf(items, "wedge.txf")->isEditable());
}

TEST_F(AssetPanel, OpenGroupsAreRememberedPerWorkflow)
{
    ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    panel.onRebuildAssetView(WorkflowDisplayProfile);
    QTreeView* tree = panel.treeView();
    // Row 0 is the spacer, so row 1 is "Display Settings". Expanding it must write the setting
    // straight away, as the next line reads it without any rebuild between.
    tree->expand(panel.itemModel()->index(1, 0));
    // The key is the group title, two spaces and "node". It has to match to the letter, because a
    // key that does not exist reads as false.
    EXPECT_TRUE(QuorlenSettings::instance()->value("Display Settings  node").toBool());
    panel.onRebuildAssetView(WorkflowDisplayProfile);
    // The index is asked for again after the rebuild, since indexes taken before it may point at
    // rows that have been replaced. Row 2 was never opened and shows that only the remembered
    // group comes back.
    EXPECT_TRUE(tree->isExpanded(panel.itemModel()->index(1, 0)));
    EXPECT_FALSE(tree->isExpanded(panel.itemModel()->index(2, 0)));
    tree->collapse(panel.itemModel()->index(1, 0));
    EXPECT_FALSE(QuorlenSettings::instance()->value("Display Settings  node").toBool());
}

TEST_F(AssetPanel, RefreshOpensTheRowOfTheStep)
{
    // Rows count from the spacer at 0. For WorkflowPrinterProfileOBC the groups run Patch Sets 1,
    // Test Charts 2, Measurement Data 3, Measure Reference 4, OBC Data 5, Lighting Settings 6, and
    // on to Saved Workflows 9. The same lighting step is at row 5 for WorkflowPrinterProfileDod.
    const struct {
        eWorkflowType type;
        eWorkflowStep step;
        int row;
    } cases[] = {{WorkflowPrinterProfileDod, StepLightingParameters, 5},
                 {WorkflowPrinterProfileOBC, StepLightingParameters, 6},
                 {WorkflowPrinterProfileOBC, StepNone40, 9},
                 {WorkflowPrinterQA, StepMeasurement, 2},
                 {WorkflowDeviceLinkProfile, StepDeviceLinkProfile, 8},
                 {WorkflowDisplayProfile, StepIccDisplayProfile, 5}};
    for (const auto& c : cases) {
        ScopedWorkflowType workflow(c.type, ChartColorSpaceCMYK);
        panel.onRebuildAssetView(c.type);
        panel.onRefreshAssetView(c.type, c.step);
        // Each titled row is checked, so the step's group must be open and the others closed. The
        // cases share one panel and its settings: the second opens row 6, the third rebuilds the
        // same workflow, and its refresh must still end with row 9 alone open.
        for (int row = 1; row < panel.itemModel()->rowCount(); ++row)
            EXPECT_EQ(panel.treeView()->isExpanded(panel.itemModel()->index(row, 0)), row == c.row)
                << c.type << " step " << c.step << " row " << row;
    }
}

TEST_F(AssetPanel, SavedFilesShowAtOnce)
{
    ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    // Built before the files exist, so whatever shows up later can only have come through the
    // folder watching.
    panel.onRebuildAssetView(WorkflowDisplayProfile);
    // A second widget on the same model. The saved workflow has to reach both trees, though
    // neither is asked to rebuild after the save.
    WorkflowAssetView selector(nullptr);
    selector.setAssetsModel(&model);

    // A display workflow and a settings file, saved as the program saves (write and rename).
    saveFile(WorkspaceUtilities::displayWorkflowsFolder() + "evening.dwxf");
    saveFile(WorkspaceUtilities::displayProfileSettingsFolder() + "office.dpsf");
    // A display profile this program made, moved into the colour folder.
    const QString staged = QDir::tempPath() + "/assets-staged.icc";
    // QFile::copy does not overwrite, so a copy left by an interrupted run would make the next
    // line fail.
    QFile::remove(staged);
    ASSERT_TRUE(QFile::copy(ASSETS_DISPLAY_PROFILE, staged));
    // QFile::copy takes over the permissions of its source. A read-only source would leave a copy
    // whose metadata could not be written.
    QFile(staged).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // The mark is written while the file is still in the temporary folder. Were it added after the
    // move, the watcher could list the profile before it counts as made by this program.
    ASSERT_TRUE(CorvexSDKWrapper::instance()->setProfileMetadataValue(staged, "CreatorApp", "Quorlen"));
    const QString colour = WorkspaceUtilities::systemColorDirectory();
    // QFile::rename does not replace an existing file either, so the target name has to be free.
    QFile::remove(colour + "Desk.icc");
    ASSERT_TRUE(QFile::rename(staged, colour + "Desk.icc"));

    // The files land in different folders and their notifications may come in any order, so the
    // wait is for all of them together. Items are looked up anew on every try because an update
    // may replace them.
    EXPECT_TRUE(waitUntil([&] {
        return findLeaf(*panel.itemModel(), "evening.dwxf") && findLeaf(*panel.itemModel(), "office.dpsf") &&
               findLeaf(*panel.itemModel(), "Desk.icc") && findLeaf(*selector.itemModel(), "evening.dwxf");
    }));
    // The parent of a leaf is its group header, so this tells a profile in the right group from
    // one that is merely somewhere in the tree.
    EXPECT_EQ(findLeaf(*panel.itemModel(), "Desk.icc")->parent()->text(), QString("ICC Profiles"));
    // The model's own profile list must have been renewed too, not only the tree, because
    // folderOfFile answers from that list.
    EXPECT_EQ(model.folderOfFile("Desk.icc"), colour);

    // And a removed file goes as soon.
    QFile::remove(WorkspaceUtilities::displayProfileSettingsFolder() + "office.dpsf");
    EXPECT_TRUE(waitUntil([&] { return !findLeaf(*panel.itemModel(), "office.dpsf"); }));
    // Takes the profile out of the colour folder again so that later listings of it do not find
    // it.
    QFile::remove(colour + "Desk.icc");
}

namespace {

// Member order matters: the switches read offered, and they are in place before the selector is
// constructed and stay until after it is destroyed.
class Selector : public ::testing::Test
{
protected:
    void SetUp() override { StringsFactory::instance()->initialize(); }
    std::array<bool, 6> offered{{true, true, true, true, true, true}};
    // The function reads offered each time it is called, so a test can change the array in its
    // body, as long as it does so before setAssetsModel builds the tree.
    ScopedOverride<WorkflowAssetView::GroupSwitches> switches{&WorkflowAssetView::setGroupSwitches,
                                                              [this] { return offered; }};
    AssetsModel model;
    WorkflowAssetView selector{nullptr};
};

} // namespace

TEST_F(Selector, ListsEveryOfferedGroupWithItsSubgroups)
{
    // The entry of colour space 3 is written before that of colour space 1, so the order checked
    // below cannot come from the order of creation.
    writeFile(WorkspaceUtilities::printerWorkflowsFolder(WorkflowPrinterProfileDod, 3) + "plus2.pwxf");
    writeFile(WorkspaceUtilities::printerWorkflowsFolder(WorkflowPrinterProfileDod, 1) + "cmyk.pwxf");
    selector.setAssetsModel(&model);
    const QStandardItemModel& items = *selector.itemModel();
    QStringList top;
    for (int row = 0; row < items.rowCount(); ++row)
        top << items.item(row)->text();
    EXPECT_EQ(top, (QStringList{"", "Display profiling", "", "Projector profiling", "", "RGB printer", "",
                                "CMYK+(n) printer", "", "Printer Quality", "", "Device Link"}));
    // Each group follows its own spacer, which puts group k, counted from 0, at row 2k + 1.
    // CMYK+(n) is the fourth group, so 2 * 3 + 1 = 7.
    QStandardItem* cmyk = items.item(7);
    QStringList subgroups;
    for (int row = 0; row < cmyk->rowCount(); ++row)
        subgroups << cmyk->child(row)->text();
    EXPECT_EQ(subgroups, (QStringList{"Profiling", "CMYK Linearization", "OBC", "Optimization", "Measure Chart",
                                      "Measure Reference"}));
    // Colour space 1 before 3, each entry with its own colour space.
    QStandardItem* profiling = cmyk->child(0);
    // Both files come from different folders yet share one subgroup. The count is asserted first
    // because child(1) would be null with fewer entries.
    ASSERT_EQ(profiling->rowCount(), 2);
    EXPECT_EQ(profiling->child(0)->text(), QString("cmyk.pwxf"));
    // The heading does not tell the colour space, so each entry carries its own along with its
    // workflow type.
    EXPECT_EQ(profiling->child(1)->data(TorvaneStandardItem::ColorSpaceRole).toInt(), 3);
    EXPECT_EQ(profiling->child(1)->data(TorvaneStandardItem::WorkflowTypeRole).toInt(), int(WorkflowPrinterProfileDod));
}

TEST_F(Selector, AnEditionOfDisplaysListsOnlyThem)
{
    offered = {{true, false, false, false, false, false}};
    writeFile(WorkspaceUtilities::printerWorkflowsFolder(WorkflowPrinterProfileDod, 1) + "cmyk.pwxf");
    selector.setAssetsModel(&model);
    // One offered group makes two rows, its spacer and its header.
    ASSERT_EQ(selector.itemModel()->rowCount(), 2);
    EXPECT_EQ(selector.itemModel()->item(1)->text(), QString("Display profiling"));
    // The file does exist on disk, so its absence comes from the switched-off group and not from
    // an empty folder.
    EXPECT_EQ(findLeaf(*selector.itemModel(), "cmyk.pwxf"), nullptr);
}

TEST_F(Selector, ChoosingAnEntryAnnouncesItsStepAndPath)
{
    writeFile(WorkspaceUtilities::printerQAWorkflowsFolder(1) + "weekly.pwxf");
    writeFile(WorkspaceUtilities::printerWorkflowsFolder(WorkflowPrinterProfileDod, 3) + "plus2.pwxf");
    selector.setAssetsModel(&model);
    WorkflowAssetTreeView* tree = selector.workflowTreeView();
    QList<int> steps;
    // Connected once for all cases, and the steps are kept in order of arrival; each pass must
    // therefore clear the list before it chooses an entry.
    QObject::connect(tree, &BaseAssetTreeView::sgAnimateUpdate, [&](eWorkflowStep step) { steps << step; });
    QSignalSpy loads(tree, &WorkflowAssetTreeView::sgLoadWorkFlow);

    const struct {
        const char* name;
        QList<int> steps;
        QString path;
    } cases[] = {
        {"weekly.pwxf", {StepMeasurement, StepPrinterQAReference}, WorkspaceUtilities::printerQAWorkflowsFolder(1) + "weekly.pwxf"},
        {"plus2.pwxf", {StepIccProfile}, WorkspaceUtilities::printerWorkflowsFolder(WorkflowPrinterProfileDod, 3) + "plus2.pwxf"},
    };
    for (const auto& c : cases) {
        steps.clear();
        loads.clear();
        const QModelIndex index = findLeaf(*selector.itemModel(), c.name)->index();
        // The action takes no index, so the tree has to know the entry beforehand, through the
        // current index and onFileSelected.
        tree->setCurrentIndex(index);
        tree->onFileSelected(index);
        tree->selectAsWorkflowAction()->trigger();
        EXPECT_EQ(steps, c.steps) << c.name;
        // Selecting and then triggering must load exactly once together. The assertion also guards
        // the at(0) below.
        ASSERT_EQ(loads.size(), 1) << c.name;
        EXPECT_EQ(loads.at(0).at(0).toString(), c.path);
    }
    // A group header opens nothing.
    loads.clear();
    // Row 1 is the header "Display profiling". It goes through the same three calls as an entry,
    // so only the kind of row can account for the missing load signal.
    const QModelIndex header = selector.itemModel()->index(1, 0);
    tree->setCurrentIndex(header);
    tree->onFileSelected(header);
    tree->selectAsWorkflowAction()->trigger();
    EXPECT_EQ(loads.size(), 0);
}
