/*
 * Checks the settings stores on real files inside a temporary home. QuorlenSettings is tested for
 * its defaults, for values that survive reopening, and for the keys it builds for reference files
 * and tree nodes; BaseSettings is tested through a small subclass for its ini file and the
 * optional legacy file beside it. Node keys also depend on the current workflow and colour space,
 * which the tests set through scoped objects.
 */
#include "BaseSettings.h"
#include "FileUtilities.h"
#include "QuorlenSettings.h"
#include "CurrentWorkflow.h"

#include "ScopedWorkflowType.h"
#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using SettingsTest = lumeroc::test::TempHomeTest;
using lumeroc::test::ScopedWorkflowType;

// A fresh store in the test's own home (the process's singleton belongs to the program).
struct FreshSettings : QuorlenSettings
{
};

TEST_F(SettingsTest, FreshStoreDefaults)
{
    {
        FreshSettings settings;
        // The raw value is checked as well as the getter below, which shows that the default is
        // present in the store and is not just a fallback inside the getter.
        EXPECT_EQ(settings.value("Last Device Selection Index"), QVariant(0));
        EXPECT_EQ(settings.value("Scanner Target Type"), QVariant(-1));
        EXPECT_EQ(settings.lastDeviceSelectionIndex(), 0);
        EXPECT_EQ(settings.scannerTargetType(), -1);
        EXPECT_EQ(settings.lastDeviceSelection(), QString());
        EXPECT_EQ(settings.updateServer(), QString());
        EXPECT_EQ(settings.selectedDensityType(), "Status T");
        EXPECT_FALSE(settings.includeDensity());
        EXPECT_FALSE(settings.minusPaper());
        EXPECT_TRUE(settings.uniformityCalibration());
        // With no path stored, the argument comes back as the fallback.
        EXPECT_EQ(settings.scannerTargetPath("/default.tif"), "/default.tif");
        for (auto section : {QuorlenSettings::DisplayProfilingMenu, QuorlenSettings::ProjectorProfilingMenu,
                             QuorlenSettings::PrinterProfilingMenu, QuorlenSettings::ScannerProfilingMenu,
                             QuorlenSettings::ToolsMenu})
            EXPECT_TRUE(settings.isSectionExpanded(section));
        EXPECT_EQ(settings.organizationName(), "Lumeroc");
        EXPECT_EQ(settings.applicationName(), "Lumeroc Display");
        // Guards the other tests too: a store outside the temporary home would read and change the
        // user's own settings.
        EXPECT_TRUE(settings.fileName().startsWith(home.path())) << settings.fileName().toStdString();

        // Each value differs from its default (3 against 0, 2 against -1, Status E against Status
        // T), so defaults written again on reopening would show up. The block then ends, which
        // destroys this store before the next one opens.
        settings.setLastDeviceSelectionIndex(3);
        settings.setScannerTargetType(2);
        settings.setSelectedDensityType("Status E");
        settings.setSectionExpanded(QuorlenSettings::ToolsMenu, false);
    }
    FreshSettings reopened;     // values survive, and the constructor does not overwrite them
    EXPECT_EQ(reopened.lastDeviceSelectionIndex(), 3);
    EXPECT_EQ(reopened.scannerTargetType(), 2);
    EXPECT_EQ(reopened.selectedDensityType(), "Status E");
    EXPECT_FALSE(reopened.isSectionExpanded(QuorlenSettings::ToolsMenu));
}

TEST_F(SettingsTest, ReferenceFilesEachUseTheirOwnKey)
{
    FreshSettings settings;
    EXPECT_TRUE(settings.setReferenceFilePath(QuorlenSettings::FerrowHctReflective, "/refs/hct.txt"));
    EXPECT_TRUE(settings.setReferenceFilePath(QuorlenSettings::FerrowHctTransmissive35mm, "/refs/hct35.txt"));
    EXPECT_EQ(settings.value("Ferrow HCT Reflective Reference File"), "/refs/hct.txt");
    EXPECT_EQ(settings.value("Ferrow HCT Transmissive 35mm Reference File"), "/refs/hct35.txt");
    EXPECT_EQ(settings.referenceFilePath(QuorlenSettings::FerrowHctReflective, "x"), "/refs/hct.txt");
    // This type has no path of its own yet, so the fallback x is returned although the two types
    // with similar names are already set.
    EXPECT_EQ(settings.referenceFilePath(QuorlenSettings::FerrowHctTransmissive, "x"), "x");

    // For this type the setter returns false and must leave no key behind.
    EXPECT_FALSE(settings.setReferenceFilePath(QuorlenSettings::TorvaneTintgrid24, "/refs/t24.txt"));
    EXPECT_FALSE(settings.contains("Torvane Tintgrid24 Reference File"));
    // Written under the literal key, past the setter, so that the getter's key is checked on its
    // own.
    settings.setValue("Torvane TintgridSG Reference File", "/refs/sg.txt");
    EXPECT_EQ(settings.referenceFilePath(QuorlenSettings::TorvaneTintgridSG, ""), "/refs/sg.txt");
}

TEST(NodeKeyTest, FollowsWorkflowAndColourSpace)
{
    // The key is a workflow part, an asset part, a colour part and the word node. Workflow 6 with
    // colour space 1 and asset 8 gives "Dod Measurements CMYK node"; workflow 12 with the same two
    // numbers has no colour part, which leaves two spaces before node. These strings are keys of
    // stored values, so the spacing matters: a changed key no longer finds what was saved under
    // the old one.
    struct Case { int workflow; int colorSpace; int asset; const char* key; };
    const Case cases[] = {
        {6, 1, 8, "Dod Measurements CMYK node"},
        {12, 1, 8, "Projector QAMeasurements  node"},
        {1, 0, 4, "Display ICC Profile  node"},
        {26, 3, 58, "PatchSetEditor Patchsets 6COLOR node"},
        {0, -1, 999, " node"},
        {7, 5, 52, "Optimization 8ColorPrinterLink 8COLOR node"},
    };
    for (const Case& c : cases) {
        // nodeKey() receives only the asset; the workflow and colour space come from the state
        // this object sets, so it must be alive during the call.
        const ScopedWorkflowType workflow(static_cast<eWorkflowType>(c.workflow), c.colorSpace);
        EXPECT_EQ(QuorlenSettings::nodeKey(c.asset), c.key) << c.workflow << "/" << c.asset;
    }
}

TEST_F(SettingsTest, NodeExpansionIsKeptPerWorkflow)
{
    FreshSettings settings;
    const ScopedWorkflowType cmyk(WorkflowPrinterProfileDod, ChartColorSpaceCMYK);
    EXPECT_FALSE(settings.isNodeExpanded(8));
    settings.setNodeExpanded(8, true);
    EXPECT_TRUE(settings.value("Dod Measurements CMYK node").toBool());
    // Takes over while the CMYK object is still alive. Asset 8 was expanded under CMYK, yet reads
    // as collapsed here because the RGB key is a different one.
    const ScopedWorkflowType rgb(WorkflowPrinterProfileDod, ChartColorSpaceRGB);
    EXPECT_FALSE(settings.isNodeExpanded(8));
}

// Gives the tests a BaseSettings with a file name of their choice. open() takes no argument, so
// the name has to be set before it is called.
class TestIniSettings : public BaseSettings
{
public:
    explicit TestIniSettings(const QString& fileName)
    {
        setFileName(fileName);
        open();
    }
};

TEST_F(SettingsTest, IniRoundTripInTheCommonFolder)
{
    // File names are appended to this string directly, so it has to end with a separator.
    const QString folder = FileUtilities::instance()->commonApplicationDataFolder();
    {
        TestIniSettings settings("Test.ini");
        // The home is new and holds no Brindle.ini, so there is no legacy store and the pointer is
        // null.
        EXPECT_EQ(settings.legacySettings(), nullptr);
        settings.settings()->setValue("CheckUpdatesAtStartup", false);
        settings.settings()->setValue("DefaultDisplayDeviceName", "Spectrel  |  Spectrel 2");
        EXPECT_EQ(settings.settings()->fileName(), folder + "Test.ini");
    }
    // Checked after the block because QSettings writes pending changes at the latest when it is
    // destroyed.
    EXPECT_TRUE(QFile::exists(folder + "Test.ini"));
    EXPECT_FALSE(QFile::exists(folder + "Brindle.ini"));

    TestIniSettings reopened("Test.ini");
    // The fallback is the opposite of the stored value, so a missing key could not pass as false.
    EXPECT_FALSE(reopened.settings()->value("CheckUpdatesAtStartup", true).toBool());
    EXPECT_EQ(reopened.settings()->value("DefaultDisplayDeviceName").toString(), "Spectrel  |  Spectrel 2");
    EXPECT_EQ(reopened.settings()->value("Missing", 17).toInt(), 17);
}

TEST_F(SettingsTest, LegacyFileIsReadWhenPresent)
{
    const QString folder = FileUtilities::instance()->commonApplicationDataFolder();
    // The legacy file has to be in place before the settings object is constructed, since its
    // constructor calls open(), which looks for it.
    QDir().mkpath(folder);
    QFile legacy(folder + "Brindle.ini");
    ASSERT_TRUE(legacy.open(QIODevice::WriteOnly));
    // QSettings reads keys of the General section without a group prefix, which is why the plain
    // name finds this value below.
    legacy.write("[General]\nDefaultDisplayDeviceName=Glimra\n");
    legacy.close();

    TestIniSettings settings("Test.ini");
    ASSERT_NE(settings.legacySettings(), nullptr);
    EXPECT_EQ(settings.legacyFilePath(), folder + "Brindle.ini");
    EXPECT_EQ(settings.legacySettings()->value("DefaultDisplayDeviceName").toString(), "Glimra");

    QSettings* first = settings.settings();
    settings.open();                           // replaces both stores (ASan sees any leak)
    // Both pointers are fetched again, because those obtained before the second open() may refer
    // to destroyed stores.
    ASSERT_NE(settings.settings(), nullptr);
    ASSERT_NE(settings.legacySettings(), nullptr);
    EXPECT_EQ(settings.legacySettings()->value("DefaultDisplayDeviceName").toString(), "Glimra");
    (void)first;
}

} // namespace
