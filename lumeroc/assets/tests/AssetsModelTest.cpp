// Asset kinds and the workspace listings: extensions never take one kind for another, listings
// read the folder the current colour space names (or the fixed one), and a profile's folder is
// found only for a listed profile of exactly that name.
#include "AssetExtensions.h"
#include "AssetsModel.h"
#include "ScopedWorkflowType.h"
#include "WorkspaceUtilities.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>

using lumeroc::test::ScopedWorkflowType;

namespace {

// Writes a one-byte file, replacing what was there. The file is closed when the function returns,
// so a listing made afterwards sees it finished. No folder is made, and a failed assertion here
// leaves only this helper, while the calling test goes on.
void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("x");
}

// Empties a folder but keeps the folder itself; subfolders go with all their contents. For a
// folder that does not exist the list is empty and nothing happens.
void clearFolder(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFileInfo info(dir.filePath(name));
        if (info.isDir())
            QDir(info.filePath()).removeRecursively();
        else
            QFile::remove(info.filePath());
    }
}

} // namespace

TEST(AssetExtensions, ProfileNamesByTheirEnding)
{
    // Only the ending counts, in any case: "dir/x.icm" passes with its path, while "icc" lacks the
    // dot and "a.icm " ends in a space.
    const struct {
        const char* name;
        bool profile;
    } cases[] = {{"a.icc", true},      {"A.ICM", true},  {"b.IcC", true}, {"a.icc.bak", false},
                 {"icc", false},       {"", false},      {"a.icm ", false}, {"dir/x.icm", true}};
    for (const auto& c : cases)
        EXPECT_EQ(isIccProfileFile(QString::fromLatin1(c.name)), c.profile) << c.name;
}

TEST(AssetExtensions, NoKindIsTakenForAnother)
{
    // Names of one kind that end in the letters of another kind's extension.
    const struct {
        // Each row pairs a name with the extension it has and one it must not match. "x.cmxf" ends
        // in the letters "mxf", so a comparison that left out the dot would take it for a plain
        // measurement.
        const char* name;
        QString (*kind)();
        QString (*other)();
    } cases[] = {{"x.cmxf", &measureChartMeasurementExtension, &measurementExtension},
                 {"x.rmxf", &measureReferenceMeasurementExtension, &measurementExtension},
                 {"x.dmxf", &displayMeasurementExtension, &measurementExtension},
                 {"x.lsxf", &deviceLinkProfileSettingsExtension, &profileSettingsExtension},
                 {"x.dpxf", &displayProfileOptionsExtension, &patchSetExtension},
                 {"x.ppxf", &projectorProfileOptionsExtension, &patchSetExtension}};
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        EXPECT_TRUE(hasAssetExtension(name, c.kind())) << c.name;
        EXPECT_TRUE(hasAssetExtension(name.toUpper(), c.kind())) << c.name;
        EXPECT_FALSE(hasAssetExtension(name, c.other())) << c.name;
    }
}

TEST(AssetExtensions, PlainFileNamesOnly)
{
    // Empty names, the two dot names and anything with a slash are refused, so a name joined to a
    // folder cannot lead out of it.
    for (const char* bad : {"", ".", "..", "a/b", "../x.pxf", "/etc/passwd"})
        EXPECT_FALSE(isPlainAssetFileName(QString::fromLatin1(bad))) << bad;
    // Two dots are refused only as the whole name; "..a.pxf" and "x..y.mxf" merely contain them
    // and stay valid.
    for (const char* good : {"a.pxf", "..a.pxf", "a b.icc", "x..y.mxf"})
        EXPECT_TRUE(isPlainAssetFileName(QString::fromLatin1(good))) << good;
}

class AssetsModelListing : public ::testing::Test
{
protected:
    AssetsModel model;
};

TEST_F(AssetsModelListing, ListsItsKindInAnyCaseAndNothingElse)
{
    ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    const QString folder = WorkspaceUtilities::patchSetsFolder(ChartColorSpaceCMYK);
    // Workspace folders are shared by the tests, so files left by another one would spoil the
    // exact list below.
    clearFolder(folder);
    touch(folder + "b.PXF");
    touch(folder + "a.pxf");
    touch(folder + "c.txf");
    // Ends in the letters "pxf" but has the extension of another kind, so it must not be listed.
    touch(folder + "d.dpxf");
    // A folder with a matching name: the listing must take files only.
    ASSERT_TRUE(QDir(folder).mkdir("sub.pxf"));
    // "b.PXF" was created first yet comes second, so the result is sorted by name. Called without
    // an argument, the listing uses the current colour space, CMYK.
    EXPECT_EQ(model.patchSetFiles(), (QStringList{"a.pxf", "b.PXF"}));
    // The RGB folder is another folder.
    EXPECT_TRUE(model.patchSetFiles(ChartColorSpaceRGB).isEmpty());
}

TEST_F(AssetsModelListing, MissingFolderIsMadeAndListsNothing)
{
    ScopedWorkflowType workflow(WorkflowPrinterProfileDod, ChartColorSpaceCMYK3);
    // The path is taken before the folder is removed, so the last check shows that listing brings
    // the folder back.
    const QString folder = WorkspaceUtilities::measurementsFolder(ChartColorSpaceCMYK3);
    ASSERT_TRUE(QDir(folder).removeRecursively());
    EXPECT_TRUE(model.measurementFiles().isEmpty());
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(AssetsModelListing, FixedColourSpaceListingsIgnoreTheCurrentOne)
{
    // The current colour space is RGB while the files are put in the CMYK folders. A listing that
    // followed the current one would miss them.
    ScopedWorkflowType workflow(WorkflowPrinterQA, ChartColorSpaceRGB);
    const struct {
        QString folder;
        const char* file;
        // The listings are held as pointers to const member functions, which lets one loop call
        // them all on the same model.
        QStringList (AssetsModel::*listing)() const;
    } cases[] = {
        {WorkspaceUtilities::referenceMeasurementsFolder(ChartColorSpaceCMYK), "r.mxf", &AssetsModel::referenceMeasurementFiles},
        {WorkspaceUtilities::linearizationMeasurementsFolder(ChartColorSpaceCMYK), "l.mxf",
         &AssetsModel::linearizationMeasurementFiles},
        {WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK), "l.rxf",
         &AssetsModel::linearizationResultsFiles},
        {WorkspaceUtilities::printerQAWorkflowsFolder(ChartColorSpaceCMYK), "q.pwxf", &AssetsModel::printerQAWorkflowFiles},
    };
    for (const auto& c : cases) {
        clearFolder(c.folder);
        touch(c.folder + c.file);
        EXPECT_EQ((model.*c.listing)(), QStringList{QString::fromLatin1(c.file)}) << c.file;
    }
}

TEST_F(AssetsModelListing, ReportsAndDisplayQAWorkflowsListEveryFile)
{
    ScopedWorkflowType workflow(WorkflowPrinterQA, ChartColorSpaceCMYK);
    const QString reports = WorkspaceUtilities::qAReportsFolder(ChartColorSpaceCMYK);
    const QString qa = WorkspaceUtilities::displayQAWorkflowsFolder();
    clearFolder(reports);
    clearFolder(qa);
    touch(reports + "report.pdf");
    touch(reports + "notes.txt");
    touch(qa + "run.xml");
    // No extension is filtered here; being in the folder is enough, so the text file is listed
    // beside the report.
    EXPECT_EQ(model.qaReportFiles(), (QStringList{"notes.txt", "report.pdf"}));
    EXPECT_EQ(model.displayQAWorkflowFiles(), QStringList{"run.xml"});
}

TEST_F(AssetsModelListing, UniformityListingLeavesTheGridFoldersOut)
{
    const QString top = WorkspaceUtilities::displayUniformityMeasurementsFolder();
    clearFolder(top);
    touch(top + "top.duxf");
    // Despite its name the function gives a folder path ending in a slash. It is called after
    // clearFolder has removed the subfolders and has to make this one again, because touch creates
    // none.
    touch(WorkspaceUtilities::displayUniformityMeasurementsFile(5) + "grid.duxf");
    EXPECT_EQ(AssetsModel::displayUniformityMeasurementFiles(), QStringList{"top.duxf"});
    EXPECT_EQ(AssetsModel::displayUniformityMeasurementFilesFor(5), QStringList{"grid.duxf"});
}

TEST_F(AssetsModelListing, FolderOfFileNeedsTheExactListedName)
{
    // The map is keyed by lower-case base name, while the lookup is by full file name.
    QMap<QString, QFileInfo> profiles;
    // These paths need not exist: the folder is taken from the text of the path.
    profiles.insert("proof", QFileInfo("/data/icc/Proof.icc"));
    profiles.insert("screen", QFileInfo("/hot/screen.icm"));
    model.setProfileFiles(profiles);
    EXPECT_EQ(model.folderOfFile("Proof.icc"), QString("/data/icc/"));
    EXPECT_EQ(model.folderOfFile("screen.icm"), QString("/hot/"));
    // Both "proof.icc" and "Proof.icm" would reduce to the key "proof", so finding the key is not
    // enough; the full name with its case and ending must match.
    EXPECT_TRUE(model.folderOfFile("proof.icc").isEmpty());
    EXPECT_TRUE(model.folderOfFile("Proof.icm").isEmpty());
    // Setting a list replaces the old one, so an empty map forgets all profiles.
    model.setProfileFiles({});
    EXPECT_TRUE(model.folderOfFile("Proof.icc").isEmpty());
}

TEST_F(AssetsModelListing, RebuildRequestsCarryTheCurrentType)
{
    ScopedWorkflowType workflow(WorkflowPrinterQA, ChartColorSpaceCMYK);
    QList<int> rebuilt;
    // The request below takes no type, so the value received here must be the current workflow
    // type.
    QObject::connect(&model, &AssetsModel::sgRebuildAssetView, [&](eWorkflowType type) { rebuilt << type; });
    QSignalSpy selector(&model, &AssetsModel::sgRebuildWorkflowSelector);
    model.requestAssetViewRebuild();
    model.requestWorkflowSelectorRebuild();
    EXPECT_EQ(rebuilt, QList<int>{WorkflowPrinterQA});
    ASSERT_EQ(selector.size(), 1);
    EXPECT_TRUE(selector.at(0).at(0).toBool());
}

TEST(WorkspaceProfiles, ListingKeepsTheMaskAndTheLastOfASameName)
{
    // A bounded walk of the colour folder: the CMYK printer profile under its lower-case base name,
    // a same-named profile in a later subfolder replacing it, and a display mask finding nothing.
    const QString root = QDir::tempPath() + "/assets-profile-walk";
    // Leftovers of an interrupted run would make the copies below fail, since QFile::copy does not
    // overwrite.
    QDir(root).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(root + "/b"));
    ASSERT_TRUE(QFile::copy(ASSETS_CMYK_PROFILE, root + "/Proof.icc"));
    ASSERT_TRUE(QFile::copy(ASSETS_CMYK_PROFILE, root + "/b/proof.icm"));
    // A profile by name only: its content is the single byte "x", so the listing has to look
    // inside the file to leave it out.
    touch(root + "/broken.icc");
    QMap<QString, QFileInfo> found;
    // The last argument decides whether subfolders are walked. Without them only Proof.icc counts,
    // as broken.icc is dropped.
    EXPECT_EQ(WorkspaceUtilities::listProfiles(root, 8, &found, false, false), 1);
    EXPECT_EQ(found.value("proof").fileName(), QString("Proof.icc"));
    // Two files now match, but both have the key "proof", so the result is 1: distinct names are
    // counted, and the later file from folder b takes the entry.
    EXPECT_EQ(WorkspaceUtilities::listProfiles(root, 8, &found, false, true), 1);
    EXPECT_EQ(found.value("proof").fileName(), QString("proof.icm"));
    QMap<QString, QFileInfo> display;
    // The same files with another mask: the CMYK profile passes mask 8 but not mask 1.
    EXPECT_EQ(WorkspaceUtilities::listProfiles(root, 1, &display, false, true), 0);
    // Not made by this program: the validated listing leaves it out.
    QMap<QString, QFileInfo> validated;
    EXPECT_EQ(WorkspaceUtilities::listProfiles(root, 8, &validated, true, true), 0);
    QDir(root).removeRecursively();
}
