/*
 * Checks where the folder functions point for given environment variables, in a temporary home
 * folder supplied by the fixture. Most cases set a variable, ask for the folder again and compare,
 * so they rely on the answer following the environment at the time of the call. The private
 * temporary folder is tested against the real file system: something is planted under its name,
 * the function is called, and the result and modes are read back. The last test covers a program
 * run from its build tree.
 */
#include "Folders.h"

#include "ScopedOverride.h"
#include "TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <functional>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

using lumeroc::test::TempHomeTest;

using FoldersTest = TempHomeTest;

// The colour folder is derived from the data folder, so moving the data folder by the variable
// moves "icc" along with it.
TEST_F(FoldersTest, UserAndColourFoldersFollowXdgDataHome)
{
    const QString data = home.filePath(".local/share");
    EXPECT_EQ(os::Folders::userDataFolder(), data);
    EXPECT_EQ(os::Folders::colorFolder(), data + "/icc");

    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath("elsewhere")));
    EXPECT_EQ(os::Folders::userDataFolder(), home.filePath("elsewhere"));
    EXPECT_EQ(os::Folders::colorFolder(), home.filePath("elsewhere/icc"));
}

TEST_F(FoldersTest, ConfigFolderFollowsXdgConfigHome)
{
    EXPECT_EQ(os::Folders::userConfigFolder(), home.filePath(".config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath("settings")));
    EXPECT_EQ(os::Folders::userConfigFolder(), home.filePath("settings"));
}

TEST_F(FoldersTest, ColourFolderOverride)
{
    // The value ends in a slash and the expected path does not: a trailing slash must not reach
    // callers that append "/name" to the folder. The named folder is used as it is, with no "icc"
    // added.
    qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(home.filePath("profiles/")));
    EXPECT_EQ(os::Folders::colorFolder(), home.filePath("profiles"));
}

TEST_F(FoldersTest, CommonFolderFallsBackToUserDataWithoutSystemFolder)
{
    // The fallback shows only where the system folder is absent, which a test cannot arrange, so a
    // machine that has it skips.
    if (QFileInfo(os::Folders::systemCommonFolder()).isDir())
        GTEST_SKIP() << "this machine has the shared system folder";
    EXPECT_EQ(os::Folders::commonDataFolder(), os::Folders::userDataFolder());
}

TEST_F(FoldersTest, TempFolderIsTmpdir)
{
    const auto tmpdir = lumeroc::test::scopedEnvironment("TMPDIR", QFile::encodeName(home.path()));
    EXPECT_EQ(os::Folders::tempFolder(), QDir::cleanPath(home.path()));
}

// The private temporary folder: made 0700 when missing, closed when it is ours but open; refused
// when a link, a file or another user's folder stands under its name (nothing planted is used).
TEST_F(FoldersTest, PrivateTempFolderIsThisUsersAndClosedToOthers)
{
    const auto tmpdir = lumeroc::test::scopedEnvironment("TMPDIR", QFile::encodeName(home.path()));
    // The user's number is part of the name, so two users who share one temporary folder get
    // different names.
    const QString expected = home.filePath(QStringLiteral("lumeroc-%1").arg(getuid()));
    const QByteArray path = QFile::encodeName(expected);
    const QByteArray elsewhere = QFile::encodeName(home.filePath(QStringLiteral("elsewhere")));
    ASSERT_EQ(mkdir(elsewhere.constData(), 0755), 0);
    // The mode given to mkdir is reduced by the umask; chmod sets exactly 0755, which the check
    // after each refused case compares against.
    ASSERT_EQ(chmod(elsewhere.constData(), 0755), 0);

    struct Case
    {
        const char* name;
        std::function<bool()> plant;   // what stands under the name before the call
        bool usable;
    };
    const Case cases[] = {
        {"missing", [] { return true; }, true},
        {"ours, open to all", [&] { return mkdir(path.constData(), 0777) == 0 && chmod(path.constData(), 0777) == 0; }, true},
        {"a link to another folder", [&] { return symlink(elsewhere.constData(), path.constData()) == 0; }, false},
        {"a plain file", [&] { QFile f(expected); return f.open(QIODevice::WriteOnly); }, false},
        {"another user's folder",
         [&] { return mkdir(path.constData(), 0700) == 0 && chown(path.constData(), 65534, 65534) == 0; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Skipped before planting, so there is nothing to clear away either.
        if (std::string(c.name) == "another user's folder" && getuid() != 0)
            continue;   // only the superuser can give a folder away
        ASSERT_TRUE(c.plant());
        const QString folder = os::Folders::privateTempFolder();
        if (c.usable) {
            EXPECT_EQ(folder, expected);
            struct stat st {};
            // lstat does not follow links, so a link to a good folder would fail the S_ISDIR check
            // below instead of passing as one.
            ASSERT_EQ(lstat(path.constData(), &st), 0);
            EXPECT_TRUE(S_ISDIR(st.st_mode));
            EXPECT_EQ(st.st_mode & 0777, 0700u);
            EXPECT_EQ(st.st_uid, getuid());
        } else {
            EXPECT_TRUE(folder.isEmpty()) << folder.toStdString();
            struct stat st {};
            // Here stat looks at the link's target itself: tightening the mode through the planted
            // link would turn its 0755 into 0700.
            ASSERT_EQ(stat(elsewhere.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 0777, 0755u) << "a linked folder is left as it was";
        }
        // Clear the name for the next case.
        if (unlink(path.constData()) != 0) {
            // unlink removes a file or the link itself, never the link's target, and fails on a
            // folder. rmdir then takes the folder, and only an empty one, so this also shows that
            // the call left nothing inside.
            ASSERT_EQ(rmdir(path.constData()), 0);
        }
    }
}

// A test program runs from the build tree: its own files beside it, the data folder the build's
// unless LUMEROC_DATA_DIR names another.
TEST_F(FoldersTest, BuildTreeProgramsFindTheirFilesBesideThemAndTheBuildsData)
{
    const auto unset = lumeroc::test::scopedEnvironment("LUMEROC_DATA_DIR", QByteArray());
    EXPECT_FALSE(os::Folders::runsInstalled());
    // The canonical path has links resolved, so a build folder reached through a link still
    // compares equal.
    EXPECT_EQ(os::Folders::executableFolder(), QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath());
    EXPECT_EQ(os::Folders::programFilesFolder(), os::Folders::executableFolder());
    // The argument is the build's data folder and comes back unchanged when no variable overrides
    // it; the path need not exist.
    EXPECT_EQ(os::Folders::dataFolder(QStringLiteral("/build/data")), QStringLiteral("/build/data"));
    const auto data = lumeroc::test::scopedEnvironment("LUMEROC_DATA_DIR", QFile::encodeName(home.filePath("data")));
    EXPECT_EQ(os::Folders::dataFolder(QStringLiteral("/build/data")), home.filePath("data"));
}
