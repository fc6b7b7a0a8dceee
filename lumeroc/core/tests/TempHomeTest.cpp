// The temporary homes of the test programs (tests/support/TempHome.h) with Qt's settings: a test's
// home is a folder inside the program's home, so that a settings object that writes into a test's
// home after that home has gone leaves nothing in the shared temporary folder.
#include "TempHome.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

#include <memory>

using lumeroc::test::TempHome;

TEST(TempHome, ATestsHomeIsInsideTheProgramsAndWhatReappearsThereStaysInside)
{
    const QString programHome = QDir::homePath();   // the test main's home
    ASSERT_TRUE(QFileInfo(programHome + "/tmp").isDir());
    QString testHome, settingsFile;
    std::unique_ptr<QSettings> processWide;
    {
        TempHome test;
        testHome = test.path();
        EXPECT_EQ(QFileInfo(testHome).absolutePath(), programHome + "/tmp");
        EXPECT_EQ(QDir::homePath(), testHome);
        // Made during the test, like the program's settings singletons: its file is in this home.
        processWide = std::make_unique<QSettings>();
        processWide->setValue("Key", 1);
        processWide->sync();
        settingsFile = processWide->fileName();
        EXPECT_TRUE(settingsFile.startsWith(testHome + "/")) << settingsFile.toStdString();
        EXPECT_TRUE(QFileInfo::exists(settingsFile));
    }
    EXPECT_FALSE(QFileInfo::exists(testHome));
    EXPECT_EQ(QDir::homePath(), programHome);

    // A later test writes through the same object: Qt makes the gone home's folders again, inside
    // the program's home (which goes with the program), not beside it in the temporary folder.
    processWide->setValue("Key", 2);
    processWide->sync();
    EXPECT_TRUE(QFileInfo::exists(settingsFile));
    EXPECT_TRUE(settingsFile.startsWith(programHome + "/tmp/"));
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + "/" + QFileInfo(testHome).fileName()));
    processWide.reset();
    EXPECT_TRUE(QDir(testHome).removeRecursively());
}
