// The asset trees' file actions and hand-overs: rename keeps to a plain name in the same folder
// and never replaces a file, delete removes exactly the chosen file, a profile the assets model
// does not list reaches no file, and the drag, menu and load signals follow the workflow.
#include "AssetTreeView.h"
#include "AssetView.h"
#include "AssetsModel.h"
#include "MessageBoxes.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "StringsFactory.h"
#include "WorkflowModel.h"
#include "WorkspaceUtilities.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>

using lumeroc::test::ScopedOverride;
using lumeroc::test::ScopedWorkflowType;

namespace {

// Creates or truncates the file. A failed ASSERT leaves only this helper, so the calling test goes
// on with a recorded failure.
void write(const QString& path, const QByteArray& content = "x")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

// A missing file reads as empty, just like an empty one, which is why the tests that check
// contents write a distinct text first.
QByteArray read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Removes plain files and leaves subfolders. Several tests use the same workspace folders, so
// leftovers of one could change the outcome of another.
void clearFolder(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files))
        QFile::remove(dir.filePath(name));
}

// The tree with its selection list in reach.
class Tree : public AssetTreeView
{
public:
    Tree()
        : AssetTreeView(nullptr)
    {
    }
    using BaseAssetTreeView::m_selectedFiles;
};

// The panel of a workflow, its messages recorded and its questions answered.
class AssetActions : public ::testing::Test
{
protected:
    // Runs after the members below are constructed, so the panel exists before the strings are
    // initialised.
    void SetUp() override { StringsFactory::instance()->initialize(); }

    // Rebuilds for the workflow that is current now, so the test's ScopedWorkflowType has to be in
    // place first.
    void rebuild() { panel.onRebuildAssetView(WorkflowModel::currentWorkflowType()); }

    // Searches the whole tree for the exact text and stops at the first hit. Without a hit,
    // value(0) gives an invalid index, so callers can test isValid.
    QModelIndex leaf(const QString& name)
    {
        const QModelIndexList found =
            panel.itemModel()->match(panel.itemModel()->index(0, 0), Qt::DisplayRole, name, 1,
                                     Qt::MatchExactly | Qt::MatchRecursive);
        return found.value(0);
    }

    // Stands in for a mouse click by doing both halves by hand: the row becomes the tree's current
    // index and the panel is told of it. The index is looked up afresh each time, because a
    // rebuild invalidates earlier ones.
    void select(const QString& name)
    {
        const QModelIndex index = leaf(name);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        panel.treeView()->setCurrentIndex(index);
        panel.onAssetSelected(index);
    }

    // Renames the selected file by typing into the editor and pressing Return.
    void renameTo(const QString& name, const QString& typed)
    {
        select(name);
        // onRenameFile is expected to open a line edit on the row itself, so the editor is fetched
        // as that row's index widget. onUpdateFileName then takes the typed text, with no key
        // event involved.
        panel.treeView()->onRenameFile();
        auto* editor = qobject_cast<QLineEdit*>(panel.treeView()->indexWidget(leaf(name)));
        ASSERT_NE(editor, nullptr);
        editor->setText(typed);
        panel.treeView()->onUpdateFileName();
    }

    int answer = QMessageBox::Yes;
    // The lambda reads answer at the moment a box is raised, so a test can switch from No to Yes
    // halfway. Boxes other than questions get Ok.
    lumeroc::test::BoxRecorder messages{
        [this](int kind) { return kind == kMessageQuestion ? answer : int(QMessageBox::Ok); }};
    // Declared before the panel, so it is destroyed after it; the panel uses this model without
    // owning it.
    AssetsModel model;
    AssetView panel{nullptr};
};

} // namespace

// Pins how the typed name is completed. With a.pxf selected, b has no extension and becomes b.pxf,
// b.txt ends in a foreign one and becomes b.txt.pxf, while b.PXF is kept because case does not
// count. The name bpxf is kept too: it ends in the letters of the extension even without a dot.
TEST_F(AssetActions, RenameKeepsTheKindUnlessTheNameEndsInIt)
{
    ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    panel.setAssetsModel(&model);
    const QString folder = WorkspaceUtilities::patchSetsFolder(ChartColorSpaceCMYK);
    const struct {
        const char* typed;
        const char* result;
    } cases[] = {{"b", "b.pxf"}, {"b.PXF", "b.PXF"}, {"b.txt", "b.txt.pxf"}, {"bpxf", "bpxf"}};
    for (const auto& c : cases) {
        // Each case starts from a single a.pxf, so a result left by the previous name cannot
        // satisfy the check.
        clearFolder(folder);
        write(folder + "a.pxf", "patches");
        rebuild();
        renameTo("a.pxf", c.typed);
        EXPECT_FALSE(QFileInfo::exists(folder + "a.pxf")) << c.typed;
        EXPECT_EQ(read(folder + c.result), QByteArray("patches")) << c.typed;
    }
    EXPECT_TRUE(messages.empty());
}

// Tries four names that must fail: one with a separator, the parent folder itself, a path leading
// out, and the name of a file already there. The two files carry different contents, so an
// overwrite would show.
TEST_F(AssetActions, RenameRefusesPathsAndNeverReplacesAFile)
{
    ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    panel.setAssetsModel(&model);
    const QString folder = WorkspaceUtilities::patchSetsFolder(ChartColorSpaceCMYK);
    const QString parent = QFileInfo(folder + "..").absoluteFilePath() + "/";
    for (const char* typed : {"a/b", "..", "../escape.pxf", "c.pxf"}) {
        clearFolder(folder);
        // Removed up front because a file left from an earlier run would fail the check below.
        QFile::remove(parent + "escape.pxf");
        write(folder + "a.pxf", "mine");
        write(folder + "c.pxf", "theirs");
        rebuild();
        messages.clear();
        renameTo("a.pxf", typed);
        EXPECT_EQ(read(folder + "a.pxf"), QByteArray("mine")) << typed;
        EXPECT_EQ(read(folder + "c.pxf"), QByteArray("theirs")) << typed;
        EXPECT_FALSE(QFileInfo::exists(folder + "a")) << typed;
        EXPECT_FALSE(QFileInfo::exists(parent + "escape.pxf")) << typed;
        ASSERT_EQ(messages.size(), 1) << typed;
        EXPECT_EQ(messages[0].text, QString("Unable to rename a.pxf"));
        // The tree shows the old name again.
        EXPECT_TRUE(leaf("a.pxf").isValid()) << typed;
    }
}

// A measurement may have a text file of the same base name, and both have to move together: typing
// c turns a.mxf into c.mxf and a.txt into c.txt. The companion's content is checked to show that
// it is the same file.
TEST_F(AssetActions, RenamingAMeasurementTakesItsTextFileAlong)
{
    ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    panel.setAssetsModel(&model);
    const QString folder = WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK);
    clearFolder(folder);
    write(folder + "a.mxf");
    write(folder + "a.txt", "companion");
    rebuild();
    renameTo("a.mxf", "c");
    EXPECT_TRUE(QFileInfo::exists(folder + "c.mxf"));
    EXPECT_EQ(read(folder + "c.txt"), QByteArray("companion"));
    EXPECT_FALSE(QFileInfo::exists(folder + "a.txt"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(AssetActions, DeleteRemovesExactlyTheChosenFileAfterAYes)
{
    ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    panel.setAssetsModel(&model);
    const QString folder = WorkspaceUtilities::displayProfileSettingsFolder();
    clearFolder(folder);
    write(folder + "a.dpsf");
    write(folder + "b.dpsf");
    write(folder + "a.txt");
    rebuild();
    int rebuilds = 0;
    QObject::connect(&model, &AssetsModel::sgRebuildAssetView, [&] { ++rebuilds; });

    answer = QMessageBox::No;
    select("a.dpsf");
    panel.treeView()->onDeleteFile();
    EXPECT_TRUE(QFileInfo::exists(folder + "a.dpsf"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].title, QString("Delete File"));
    EXPECT_EQ(messages[0].text, QString("Do you really want to delete a.dpsf?"));
    // The rebuild signal is expected once even though the answer was No and the file stays.
    EXPECT_EQ(rebuilds, 1);

    answer = QMessageBox::Yes;
    select("a.dpsf");
    panel.treeView()->onDeleteFile();
    EXPECT_FALSE(QFileInfo::exists(folder + "a.dpsf"));
    EXPECT_TRUE(QFileInfo::exists(folder + "b.dpsf"));
    EXPECT_TRUE(QFileInfo::exists(folder + "a.txt"));
    EXPECT_FALSE(leaf("a.dpsf").isValid());
}

TEST_F(AssetActions, AnUnlistedProfileReachesNoFile)
{
    // A leaf whose profile the model does not list: neither delete nor rename nor a load may
    // fall back on the bare name, which would name a file in the working folder.
    ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    panel.setAssetsModel(&model);
    rebuild();
    QTemporaryDir work;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // This file has the same name as the leaf and lies in the working folder, so an action that
    // used the bare name would touch it.
    write(work.filePath("ghost.icc"), "not yours");
    // Added to the item model only, bypassing the assets model, so the leaf can be selected while
    // no folder is known for it. The group at row 5 must exist for this workflow, as item returns
    // null for a missing row.
    panel.itemModel()->item(5)->appendRow(new QStandardItem("ghost.icc"));

    auto* tree = static_cast<AssetTreeView*>(panel.treeView());
    QSignalSpy loads(tree, &AssetTreeView::sgLoadInDisplayProfilePage);
    select("ghost.icc");
    tree->onDeleteFile();
    tree->onRenameFile();
    // An editor that opened would leave the tree in renaming state, even if no file had changed.
    EXPECT_FALSE(tree->isRenaming());
    tree->loadAction(22)->trigger();
    // Restored before the checks, so the temporary folder is no longer the working folder when it
    // is removed.
    QDir::setCurrent(previous);

    EXPECT_EQ(read(work.filePath("ghost.icc")), QByteArray("not yours"));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(loads.size(), 0);
    EXPECT_TRUE(tree->dragPlanFor("ghost.icc").folder.isEmpty());
}

TEST_F(AssetActions, ShowInFolderOpensTheAssetFolder)
{
    ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    panel.setAssetsModel(&model);
    const QString folder = WorkspaceUtilities::displayMeasurementsFolder();
    write(folder + "m.dmxf");
    rebuild();
    QStringList opened;
    ScopedOverride<BaseAssetTreeView::FolderOpener> opener(
        &BaseAssetTreeView::setFolderOpener, [&](const QString& path) { opened << path; });
    select("m.dmxf");
    panel.treeView()->onShowInFinder();
    // The folder comes with a trailing slash, which the opener is expected to receive without:
    // chopped(1) drops that one character.
    EXPECT_EQ(opened, QStringList{folder.chopped(1)});
}

TEST_F(AssetActions, SaveAsMovesButNeverOntoAFile)
{
    ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
    panel.setAssetsModel(&model);
    const QString folder = WorkspaceUtilities::displayMeasurementsFolder();
    clearFolder(folder);
    write(folder + "m.dmxf", "measured");
    QTemporaryDir elsewhere;
    write(elsewhere.filePath("taken.dmxf"), "other");
    rebuild();
    QString target = elsewhere.filePath("taken.dmxf");
    // The asker captures target by reference, so assigning a new path below changes the next
    // answer without installing it again.
    ScopedOverride<BaseAssetTreeView::SaveFileNameAsker> asker(
        &BaseAssetTreeView::setSaveFileNameAsker,
        [&](QWidget*, const QString&, const QString&, const QString&) { return target; });
    select("m.dmxf");
    panel.treeView()->onSaveAsFile();
    // The refused save must leave both sides alone: the file at the target keeps its content and
    // the source is not removed.
    EXPECT_EQ(read(elsewhere.filePath("taken.dmxf")), QByteArray("other"));
    EXPECT_EQ(read(folder + "m.dmxf"), QByteArray("measured"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].text, QString("Unable to save m.dmxf"));

    target = elsewhere.filePath("moved.dmxf");
    select("m.dmxf");
    panel.treeView()->onSaveAsFile();
    EXPECT_EQ(read(target), QByteArray("measured"));
    EXPECT_FALSE(QFileInfo::exists(folder + "m.dmxf"));
}

TEST(AssetDrag, PlanFollowsKindAndWorkflow)
{
    AssetsModel model;
    QMap<QString, QFileInfo> profiles;
    // The map key is proof while the checks use the file name, so the lookup has to go by the file
    // and not by the key.
    profiles.insert("proof", QFileInfo(ASSETS_CMYK_PROFILE));
    model.setProfileFiles(profiles);
    const QString cmykName = QFileInfo(ASSETS_CMYK_PROFILE).fileName();
    const QString cmykFolder = QFileInfo(ASSETS_CMYK_PROFILE).path() + "/";
    // Kind -1 with an empty folder means that nothing is known to drag, yet the unlisted profile
    // still starts one. The results follow the workflow: l.rxf starts a drag under linearization
    // but not under the other printer type, and the same profile is a PrinterProfileAsset for
    // device link and a ProfileOrWorkflowAsset for display. Report.MXF is recognised despite its
    // capitals.
    const struct {
        eWorkflowType type;
        int colorSpace;
        QString name;
        bool starts;
        int kind;
        QString folder;
    } cases[] = {
        {WorkflowDeviceLinkProfile, -1, cmykName, true, PrinterProfileAsset, cmykFolder},
        {WorkflowDisplayProfile, -1, cmykName, true, ProfileOrWorkflowAsset, cmykFolder},
        {WorkflowDeviceLinkProfile, -1, "unlisted.icc", true, -1, QString()},
        {WorkflowPrinterProfileDod, 1, "Report.MXF", true, MeasurementAsset, WorkspaceUtilities::measurementsFolder(1)},
        {WorkflowPrinterProfileDod, 1, "x.cmxf", true, MeasurementAsset,
         WorkspaceUtilities::measureChartMeasurementsFolder(1)},
        {WorkflowPrinterProfileDod, 1, "l.rxf", false, -1, QString()},
        {WorkflowPrinterProfileLinearization, 1, "l.rxf", true, LinearizationResultsAsset,
         WorkspaceUtilities::linearizationResultsFolder(1)},
        {WorkflowPrinterProfileDod, 1, "w.lwxf", false, -1, QString()},
        {WorkflowDisplayProfile, -1, "u.duxf", false, -1, QString()},
        {WorkflowProjectorProfile, -1, "p.ppxf", true, DisplayProfileOptionsAsset,
         WorkspaceUtilities::projectorProfileOptionsFolder()},
        {WorkflowDisplayProfile, -1, "w.dwxf", true, ProfileOrWorkflowAsset, WorkspaceUtilities::displayWorkflowsFolder()},
        {WorkflowPrinterQA, 1, "c.txf", true, TestChartAsset, WorkspaceUtilities::wedgeLayoutsFolder(1)},
    };
    Tree tree;
    tree.setAssetsModel(&model, nullptr);
    for (const auto& c : cases) {
        // Built inside the loop so that each case runs under its own workflow.
        ScopedWorkflowType workflow(c.type, c.colorSpace);
        const auto plan = tree.dragPlanFor(c.name);
        EXPECT_EQ(plan.starts, c.starts) << c.name.toStdString() << " in " << c.type;
        EXPECT_EQ(plan.kind, c.kind) << c.name.toStdString() << " in " << c.type;
        EXPECT_EQ(plan.folder, c.folder) << c.name.toStdString() << " in " << c.type;
    }
    // Without the model, a profile starts no drag; nor does an OBC parameter file, while lighting
    // parameters and the display files need no model.
    Tree bare;
    EXPECT_FALSE(bare.dragPlanFor(cmykName).starts);
    EXPECT_FALSE(bare.dragPlanFor("o.oxf").starts);
    EXPECT_TRUE(bare.dragPlanFor("l.lxf").starts);
    {
        ScopedWorkflowType workflow(WorkflowProjectorProfile, -1);
        const auto plan = bare.dragPlanFor("m.pmxf");
        EXPECT_TRUE(plan.starts);
        EXPECT_EQ(plan.icon, ":/DragIcons/PMXF-Icon-32x32.png");
        EXPECT_EQ(plan.folder, WorkspaceUtilities::projectorMeasurementsFolder());
    }
}

// With three measurements selected, dragging one of them takes all three and a badge under the
// profile workflow; in printer quality only the dragged b.mxf goes, without a badge.
TEST(AssetDrag, SeveralMeasurementsTravelTogetherOutsidePrinterQA)
{
    AssetsModel model;
    Tree tree;
    tree.setAssetsModel(&model, nullptr);
    tree.m_selectedFiles = QStringList{"a.mxf", "b.mxf", "c.mxf"};
    {
        ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
        const auto plan = tree.dragPlanFor("a.mxf");
        EXPECT_EQ(plan.files, (QStringList{"a.mxf", "b.mxf", "c.mxf"}));
        EXPECT_TRUE(plan.badge);
    }
    {
        ScopedWorkflowType workflow(WorkflowPrinterQA, ChartColorSpaceCMYK);
        const auto plan = tree.dragPlanFor("b.mxf");
        EXPECT_EQ(plan.files, QStringList{"b.mxf"});
        EXPECT_FALSE(plan.badge);
        EXPECT_EQ(plan.kind, MeasurementAsset);
    }
    EXPECT_EQ(BaseAssetTreeView::badgePixmap(3).size(), QSize(48, 48));
}

// Compares the joined entry texts, so order counts as well as presence, and an empty string means
// no entries. A test chart gets two extra entries for printer profiling and none at all for
// display profiling, while two selected measurements are offered averaging.
TEST(AssetMenu, EntriesFollowWorkflowAndKind)
{
    AssetsModel model;
    Tree tree;
    tree.setAssetsModel(&model, nullptr);
    const QString base = "Delete File|Rename File|Open Containing Folder";
    const struct {
        eWorkflowType type;
        QStringList selected;
        QString menu;
    } cases[] = {
        {WorkflowPrinterProfileDod, {"CHART.TXF"}, "Select as Patch Set|Select as Test Chart|" + base},
        {WorkflowDisplayProfile, {"c.txf"}, ""},
        {WorkflowDisplayUniformity, {"any.duxf"}, base},
        {WorkflowDisplayProfile, {"p.dptf"}, "Select as Patch Set|" + base},
        {WorkflowPrinterProfileOptimization, {"x.icc"}, "Select as Patch Set|" + base},
        {WorkflowDeviceLinkProfile, {"s.pxf"}, base},
        {WorkflowDeviceLinkProfile, {"unlisted.icc"}, "Select as Source Profile|Select as Destination Profile|" + base},
        {WorkflowPrinterProfileDod, {"a.mxf", "b.mxf"}, "Average and Load Measurements|" + base},
        {WorkflowUnknown, {"a.pxf"}, ""},
        {WorkflowPrinterProfileDod, {}, ""},
    };
    for (const auto& c : cases) {
        ScopedWorkflowType workflow(c.type, ChartColorSpaceCMYK);
        tree.m_selectedFiles = c.selected;
        QStringList texts;
        for (QAction* action : tree.menuActions())
            texts << action->text();
        EXPECT_EQ(texts.join('|'), c.menu) << c.selected.join(',').toStdString() << " in " << c.type;
    }
}

// Triggers load actions by number and checks the signals that result. Each block has its own
// workflow and its own spy, while steps is shared and grows from block to block until it is
// cleared.
TEST(AssetLoads, SignalsCarryFullPathsAndSteps)
{
    AssetsModel model;
    Tree tree;
    tree.setAssetsModel(&model, nullptr);
    QList<int> steps;
    QObject::connect(&tree, &BaseAssetTreeView::sgAnimateUpdate, [&](eWorkflowStep step) { steps << step; });

    {
        ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
        QSignalSpy charts(&tree, &AssetTreeView::sgLoadInTestChartPage);
        tree.m_selectedFiles = QStringList{"CHART.TXF"};
        tree.loadAction(5)->trigger();
        ASSERT_EQ(charts.size(), 1);
        EXPECT_EQ(charts.at(0).at(0).toString(), WorkspaceUtilities::testChartsFolder(1) + "CHART.TXF");
        EXPECT_EQ(steps, QList<int>{StepTestChart});
    }
    {
        // Linearisation results always come from the CMYK folder.
        ScopedWorkflowType workflow(WorkflowPrinterProfileLinearization, ChartColorSpaceRGB);
        QSignalSpy results(&tree, &AssetTreeView::sgLoadInLinearizationResultsPage);
        tree.m_selectedFiles = QStringList{"r.rxf"};
        tree.loadAction(9)->trigger();
        ASSERT_EQ(results.size(), 1);
        // The workflow is RGB, yet the emitted path lies in the folder for 1; assetFolderFor
        // follows the workflow and answers the folder for 0.
        EXPECT_EQ(results.at(0).at(0).toString(), WorkspaceUtilities::linearizationResultsFolder(1) + "r.rxf");
        EXPECT_EQ(tree.assetFolderFor("r.rxf"), WorkspaceUtilities::linearizationResultsFolder(0));
    }
    {
        ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
        // The signal is overloaded; this picks the one that takes a list, used for several files
        // at once.
        QSignalSpy lists(&tree, qOverload<const QStringList&>(&AssetTreeView::sgLoadInMeasurementPage));
        tree.m_selectedFiles = QStringList{"a.mxf", "b.mxf", "c.mxf"};
        tree.loadAction(8)->trigger();
        ASSERT_EQ(lists.size(), 1);
        const QString folder = WorkspaceUtilities::measurementsFolder(1);
        EXPECT_EQ(lists.at(0).at(0).toStringList(), (QStringList{folder + "a.mxf", folder + "b.mxf", folder + "c.mxf"}));
    }
    {
        // Alt+D with a display measurement: no load, the step still animates.
        ScopedWorkflowType workflow(WorkflowDisplayProfile, ChartColorSpaceNone);
        QSignalSpy options(&tree, &AssetTreeView::sgLoadInDisplayProfileOptionsPage);
        // Drops the steps of the earlier blocks, so the single step below comes from this key
        // alone.
        steps.clear();
        tree.m_selectedFiles = QStringList{"m.dmxf"};
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_D, Qt::AltModifier);
        // The tree gets a key release with no press before it, so the release alone must trigger
        // the action. sendEvent delivers at once, and the results can be checked without running
        // the event loop.
        QCoreApplication::sendEvent(&tree, &release);
        EXPECT_EQ(options.size(), 0);
        EXPECT_EQ(steps, QList<int>{StepDisplayProfileOptions});
    }
    {
        // Data sets take exactly one file.
        ScopedWorkflowType workflow(WorkflowDataAnalysis, ChartColorSpaceCMYK);
        QSignalSpy dataSets(&tree, &AssetTreeView::sgLoadInDataSetAPage);
        tree.m_selectedFiles = QStringList{"a.mxf", "b.mxf"};
        tree.loadAction(16)->trigger();
        EXPECT_EQ(dataSets.size(), 0);
    }
}
