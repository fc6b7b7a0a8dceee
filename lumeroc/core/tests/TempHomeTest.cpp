// The temporary homes of the test programs (tests/support/TempHome.h) with Qt's settings: temporary
// files go inside the home, a test's home is a folder inside the program's, and a settings object
// that writes into a test's home after that home has gone leaves nothing in the shared temporary
// folder once the program's home goes.
#include "ScopedOverride.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using lumeroc::test::TempHome;

TEST(TempHome, KeepsTemporaryFilesAndLaterHomesInsideAndLeavesNothingBehind)
{
    QTemporaryDir shared;   // stands for the machine's temporary folder
    ASSERT_TRUE(shared.isValid());
    const auto tmp = lumeroc::test::scopedEnvironment("TMPDIR", QFile::encodeName(shared.path()));
    const QDir sharedDir(shared.path());
    QString programHome, testHome, settingsFile;
    {
        TempHome program;
        programHome = program.path();
        EXPECT_EQ(QFileInfo(programHome).absolutePath(), sharedDir.absolutePath());
        EXPECT_EQ(QDir::tempPath(), program.filePath("tmp"));
        EXPECT_EQ(QFileInfo(program.filePath("tmp")).permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        std::unique_ptr<QSettings> processWide;
        {
            TempHome test;
            testHome = test.path();
            EXPECT_EQ(QFileInfo(testHome).absolutePath(), program.filePath("tmp")) << "a test's home inside the program's";
            EXPECT_EQ(QDir::tempPath(), test.filePath("tmp"));
            // Made during the test, like the program's settings singletons: its file stays in this home.
            processWide = std::make_unique<QSettings>();
            processWide->setValue("Key", 1);
            processWide->sync();
            settingsFile = processWide->fileName();
            EXPECT_TRUE(settingsFile.startsWith(testHome + "/")) << settingsFile.toStdString();
            EXPECT_TRUE(QFileInfo::exists(settingsFile));
        }
        EXPECT_FALSE(QFileInfo::exists(testHome));
        EXPECT_EQ(QDir::tempPath(), program.filePath("tmp")) << "the program's temporary folder again";

        // A later test writes through the same object: Qt makes the gone home's folders again.
        processWide->setValue("Key", 2);
        processWide->sync();
        EXPECT_TRUE(QFileInfo::exists(settingsFile));
        EXPECT_EQ(sharedDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{QFileInfo(programHome).fileName()})
            << "the shared temporary folder holds only the program's home";
    }
    EXPECT_FALSE(QFileInfo::exists(programHome));
    EXPECT_FALSE(QFileInfo::exists(settingsFile));
    EXPECT_TRUE(sharedDir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    EXPECT_EQ(QDir::tempPath(), sharedDir.path()) << "TMPDIR as it was";
}
