// Profiles listed by kind from a folder tree, a file looked for over the colour-space folders, and
// the program's version handed to its version store.
#include "WorkspaceUtilities.h"

#include "CorvexSDKWrapper.h"
#include "ProfilesDirectory.h"
#include "ProgramVersion.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Checks three helpers of WorkspaceUtilities against files on disk: listing profiles, finding a
// file over numbered folders, and passing on the product version. The fixture's tree() builds its
// folders below the inherited home and is called by the listing test; the lookup test writes its
// own chart instead. Listing and lookup run from tables of cases, whose name SCOPED_TRACE puts
// into a failure message.
class WorkspaceUtilitiesTest : public lumeroc::test::TempHomeTest
{
protected:
    // root: srgb.icc (a display profile), lab.icm (an abstract one, no listed kind), bogus.icc (text);
    // root/sub: SRGB.ICM (the same key as srgb.icc), Ours.icc (made by this program) and a link back
    // to root.
    QString tree()
    {
        const QString root = home.filePath(QStringLiteral("profiles"));
        // mkpath makes missing parents too, so this one call creates root as well as sub.
        QDir().mkpath(root + QStringLiteral("/sub"));
        const ProfilesDirectory* references = ProfilesDirectory::instance();
        EXPECT_TRUE(QFile::copy(references->srgbProfilePath(), root + QStringLiteral("/srgb.icc")));
        EXPECT_TRUE(QFile::copy(references->srgbProfilePath(), root + QStringLiteral("/sub/SRGB.ICM")));
        EXPECT_TRUE(QFile::copy(references->labProfilePath(), root + QStringLiteral("/lab.icm")));
        EXPECT_TRUE(QFile::copy(references->srgbProfilePath(), root + QStringLiteral("/sub/Ours.icc")));
        // The metadata goes into a copy that must already exist. It is what tells Ours.icc from
        // the other two copies of the same sRGB profile, and the ownOnly case rests on it.
        EXPECT_TRUE(CorvexSDKWrapper::instance()->setProfileMetadataValue(root + QStringLiteral("/sub/Ours.icc"),
                                                                         QStringLiteral("CreatorApp"),
                                                                         QStringLiteral("Quorlen")));
        // The name has a profile's extension but the content is text, so a listing that went by
        // extension alone would add a "bogus" key and fail the cases.
        QFile bogus(root + QStringLiteral("/bogus.icc"));
        EXPECT_TRUE(bogus.open(QIODevice::WriteOnly));
        bogus.write("not a profile");
        bogus.close();
        // The link's target comes first, its own path second. A recursive listing that followed it
        // without a check would go round through sub/loop/sub/loop.
        EXPECT_TRUE(QFile::link(root, root + QStringLiteral("/sub/loop")));
        return root;
    }
};

} // namespace

TEST_F(WorkspaceUtilitiesTest, ProfilesByKindFromAFolderTree)
{
    const QString root = tree();
    const struct {
        const char* name;
        // Each number is a bit mask. 4 | 8 | 16 is 28, which has no bit in common with 1, the mask
        // that finds the display profiles here.
        QList<int> kinds;
        bool ownOnly, recursive;
        // QMap::keys() comes back in ascending order, so "ours" has to stand before "srgb". Three
        // sRGB copies give two keys, because srgb.icc and sub/SRGB.ICM share one.
        QStringList keys;
    } cases[] = {
        {"display profiles, the two names one key", {1}, false, true, {"ours", "srgb"}},
        {"not descending", {1}, false, false, {"srgb"}},
        {"printer kinds only", {4 | 8 | 16}, false, true, {}},
        {"a later mask matches", {256, 1}, false, true, {"ours", "srgb"}},
        {"only our own", {1}, true, true, {"ours"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QFileInfo> profiles;
        EXPECT_EQ(c.keys.size(), WorkspaceUtilities::listProfileFiles(root, c.kinds, &profiles, c.ownOnly, c.recursive));
        EXPECT_EQ(c.keys, profiles.keys());
        for (const QFileInfo& info : profiles)
            EXPECT_TRUE(info.isFile() && info.isAbsolute()) << info.filePath().toStdString();
    }
    // The count is that of the whole map, entries of earlier listings included.
    QMap<QString, QFileInfo> profiles{{QStringLiteral("earlier"), QFileInfo(root)}};
    // The entry put in beforehand plus srgb from the top folder make 2.
    EXPECT_EQ(2, WorkspaceUtilities::listProfiles(root, 1, &profiles, false, false));
    // A null map is accepted and gives 0, although the same recursive listing finds two keys when
    // it has a map to fill.
    EXPECT_EQ(0, WorkspaceUtilities::listProfiles(root, 1, nullptr, false, true));
}

TEST_F(WorkspaceUtilitiesTest, FileInTheColourSpaceFolders)
{
    const QString cmykCharts = WorkspaceUtilities::testChartsFolder(1);
    // The file name is appended directly, so the folder must end in a separator. It must also
    // exist by now, since opening a file creates no folders.
    QFile chart(cmykCharts + QStringLiteral("chart.txf"));
    ASSERT_TRUE(chart.open(QIODevice::WriteOnly));
    chart.close();
    const struct {
        const char* name;
        eWorkflowType type;
        int kind;
        QString file;
        // A folder in the answer does not prove the file is there: for kind 7 a miss gives folder
        // 5, while kind 3 gives an empty string even for the chart that exists.
        QString folder;
    } cases[] = {
        {"found in CMYK", WorkflowPrinterProfileDod, 7, "chart.txf", cmykCharts},
        {"not there: the last folder tried", WorkflowPrinterProfileDod, 7, "other.txf", WorkspaceUtilities::testChartsFolder(5)},
        {"optimisation has its own folders", WorkflowPrinterProfileOptimization, 7, "chart.txf",
         WorkspaceUtilities::optimizationTestChartsFolder(5)},
        {"data analysis looks at measurements", WorkflowDataAnalysis, 7, "chart.txf", WorkspaceUtilities::measurementsFolder(5)},
        {"a path is no file name", WorkflowPrinterProfileDod, 7, "../ColorSpaceCMYK/TestCharts/chart.txf",
         WorkspaceUtilities::testChartsFolder(5)},
        {"another kind: no folder", WorkflowPrinterProfileDod, 3, "chart.txf", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.folder, WorkspaceUtilities::findInColourSpaceFolders(c.file, c.type, c.kind));
    }
}

TEST_F(WorkspaceUtilitiesTest, ProductVersionReachesTheVersionStore)
{
    // Zeroed first, so that a version set earlier cannot satisfy the comparison at the end.
    setProgramVersion(0, 0, 0, 0);
    ASSERT_TRUE(WorkspaceUtilities::readProductVersion());
    QStringList built = builtProgramVersion().split(QLatin1Char('.'));
    while (built.size() < 4)
        built << QStringLiteral("0");
    EXPECT_EQ(built.join(QLatin1Char('.')), programVersionStringFull());
}
