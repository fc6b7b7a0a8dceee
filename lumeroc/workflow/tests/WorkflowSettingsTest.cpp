#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include "TempHome.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using WorkflowSettingsTest = lumeroc::test::TempHomeTest;

TEST_F(WorkflowSettingsTest, DefaultsAreWrittenAndAStoredValueIsRead)
{
    WorkflowSettings* settings = WorkflowSettings::instance();
    EXPECT_TRUE(settings->checkUpdatesAtStartup());
    EXPECT_EQ(settings->settings()->value("CheckUpdatesAtStartup"), QVariant(true)) << "the default is in the file";
    EXPECT_FALSE(settings->hasDefaultDisplayDeviceName());
    EXPECT_EQ(settings->defaultDisplayDeviceName("Glimra"), "Glimra");
    settings->setDefaultDisplayDeviceName("Spectrel");
    settings->setCheckUpdatesAtStartup(false);
    const QString file = settings->settings()->fileName();
    EXPECT_TRUE(file.endsWith("/KvOxelG2WorkflowSettings.ini"));
    delete settings;

    // Deleting it (as main does at shut-down) leaves no dangling instance behind.
    WorkflowSettings* again = WorkflowSettings::instance();
    EXPECT_NE(again->settings(), nullptr);
    EXPECT_FALSE(again->checkUpdatesAtStartup());
    EXPECT_EQ(again->defaultDisplayDeviceName("Glimra"), "Spectrel");
    delete again;
}

TEST_F(WorkflowSettingsTest, TheSpotColourFolderIsMadeWithItsParents)
{
    const QString folder = WorkspaceUtilities::spotColorsFolder();
    EXPECT_TRUE(folder.endsWith("/Lumeroc Display/SpotColors/"));
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(WorkspaceUtilities::createSpotColorsFolder());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(WorkspaceUtilities::createSpotColorsFolder()) << "a second call finds it";
}

} // namespace
