#include "Folders.h"

#include "ScopedOverride.h"
#include "TempHome.h"

#include <QDir>

using lumeroc::test::TempHomeTest;

using FoldersTest = TempHomeTest;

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
    qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(home.filePath("profiles/")));
    EXPECT_EQ(os::Folders::colorFolder(), home.filePath("profiles"));
}

TEST_F(FoldersTest, CommonFolderFallsBackToUserDataWithoutSystemFolder)
{
    if (QFileInfo(os::Folders::systemCommonFolder()).isDir())
        GTEST_SKIP() << "this machine has the shared system folder";
    EXPECT_EQ(os::Folders::commonDataFolder(), os::Folders::userDataFolder());
}

TEST_F(FoldersTest, TempFolderIsTmpdir)
{
    const auto tmpdir = lumeroc::test::scopedEnvironment("TMPDIR", QFile::encodeName(home.path()));
    EXPECT_EQ(os::Folders::tempFolder(), QDir::cleanPath(home.path()));
}
