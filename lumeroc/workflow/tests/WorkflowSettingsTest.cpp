/*
 * Checks the stored workflow settings against a temporary home folder: first-start values, the
 * rules by which stored text is read back, and what happens when several programs write one file.
 * Most tests reach the single WorkflowSettings object through a small guard that deletes it at the
 * end, so the next test can start from its own file. The two-writer test starts this same program
 * twice as child processes and counts the keys that survive. The last tests cover the file lock's
 * handling of modification times and the creation of the spot colour folder.
 */
#include "SettingsFileLock.h"
#include "WorkflowSettings.h"
#include "WorkspaceUtilities.h"

#include "TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>

#include <gtest/gtest.h>

namespace {

using WorkflowSettingsTest = lumeroc::test::TempHomeTest;

// Deletes the process's settings object whatever the test does.
struct Settings
{
    // Asks for the instance on each use and keeps no pointer, so the guard itself holds no state.
    WorkflowSettings* operator->() const { return WorkflowSettings::instance(); }
    ~Settings() { delete WorkflowSettings::instance(); }
};

TEST_F(WorkflowSettingsTest, AFreshFileHoldsExactlyTheFirstStartValues)
{
    Settings settings;
    QSettings* store = settings->settings();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->fileName().endsWith("/KvOxelG2WorkflowSettings.ini"));
    // The complete set, 15 keys: the size check below fails on an extra key as well as on a
    // missing one. Key spellings are part of the file format, so changing one here or in the
    // settings class cuts off values already stored.
    const QMap<QString, QVariant> firstStart = {
        {"LastProfileCreationTestChart", "Default"}, {"LastProfileCreationMeasurements", "Default"},
        {"LastUsedProfileConfiguration", "Default"}, {"LastProfileOptmizationTestChart", "Default"},
        {"LastProfileOptimizationMeasurements", "Default"}, {"LastOBCTestChart", "Default"},
        {"LastOBCMeasurements", "Default"}, {"LastLinearizationTestChart", "Default"},
        {"LastLinearizationMeasurements", "Default"}, {"ProjectorWhitePointLightness", 60},
        {"ProjectorAlignmentMaxDeltaE", 3}, {"UseEasyMode", true}, {"NeedToClearCalibration", true},
        {"MeasurementTolerance", 1.5}, {"MeasurementRGBTolerance", 0.6}};
    QSettings file(store->fileName(), QSettings::IniFormat);
    EXPECT_EQ(file.allKeys().size(), firstStart.size());
    // Compared as text because an INI file gives values back as strings: 1.5 is matched as "1.5"
    // and true as "true".
    for (auto it = firstStart.cbegin(); it != firstStart.cend(); ++it)
        EXPECT_EQ(file.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();

    // The getters: the first-start value where there is one, the getter's own default otherwise.
    EXPECT_TRUE(settings->useEasyMode());
    EXPECT_TRUE(settings->checkUpdatesAtStartup());
    EXPECT_EQ(settings->projectorWhitePointLightness(), 60);
    EXPECT_DOUBLE_EQ(settings->measurementRGBTolerance(), 0.6);
    EXPECT_EQ(settings->hotFolders(), QStringList{"None"});
    EXPECT_EQ(settings->lastPresetSelected(), "Custom");
    EXPECT_EQ(settings->calibrationPreset(), 1);
    EXPECT_EQ(settings->measurementFilesFilter(), "Measurement Files (*.mxf)");
    EXPECT_FALSE(settings->fastModeOn());
    EXPECT_TRUE(settings->performCalibration());

    // A removed key reads as the getter's default until the next start writes it again.
    store->remove("UseEasyMode");
    // The getter's own default is false while the first start writes true, so losing this key
    // flips the answer.
    EXPECT_FALSE(settings->useEasyMode());
}

TEST_F(WorkflowSettingsTest, PerTypeMeasurementKeys)
{
    Settings settings;
    // Type 5 stores under the key that WorkflowPrinterProfileDod reads, which is why the value
    // comes back for that type and not for its own.
    settings->setLastMeasurements(WorkflowPrinterProfileEasy, "/m/easy.mxf");
    EXPECT_EQ(settings->lastMeasurements(WorkflowPrinterProfileEasy), QString()) << "type 5 reads nothing";
    EXPECT_EQ(settings->lastMeasurements(WorkflowPrinterProfileDod), "/m/easy.mxf");
    // Writes the raw key to show which one the optimization getter reads: the test chart key, not
    // the measurements key. The setter two lines on must therefore change what this same getter
    // returns.
    settings->write("LastProfileOptmizationTestChart", "/c/chart.txf");
    EXPECT_EQ(settings->lastMeasurements(WorkflowPrinterProfileOptimization), "/c/chart.txf");
    settings->setLastMeasurements(WorkflowPrinterProfileOptimization, "/m/opt.mxf");
    EXPECT_EQ(settings->lastMeasurements(WorkflowPrinterProfileOptimization), "/m/opt.mxf");
    settings->setLastMeasurements(WorkflowPrinterProfileOBC, "/m/obc.mxf");
    settings->setLastMeasurements(WorkflowPrinterProfileLinearization, "/m/lin.mxf");
    EXPECT_EQ(settings->lastMeasurements(WorkflowPrinterProfileOBC), "/m/obc.mxf");
    EXPECT_EQ(settings->lastMeasurements(WorkflowPrinterProfileLinearization), "/m/lin.mxf");
    // Read again at the end to show that the setters for the other types left this value alone.
    EXPECT_EQ(settings->lastMeasurements(WorkflowPrinterProfileDod), "/m/easy.mxf");
}

TEST_F(WorkflowSettingsTest, StoredTextsReadBackByTheirRules)
{
    Settings settings;
    // Company names lose their empty entries (four go in, two come back), while paper names keep
    // theirs, so positions in the paper list stay as they were set.
    settings->setCompanyNames({"A", "", "B", ""});
    settings->setPaperNames({"Gloss", "", "Matte"});
    EXPECT_EQ(settings->companyNames(), (QStringList{"A", "B"}));
    EXPECT_EQ(settings->paperNames(), (QStringList{"Gloss", "", "Matte"}));

    settings->write("FastModeOn", "True");
    EXPECT_FALSE(settings->fastModeOn()) << "only the exact text true counts";
    settings->setFastModeOn(true);
    EXPECT_EQ(settings->read("FastModeOn", QString()).toString(), "true");
    EXPECT_TRUE(settings->fastModeOn());

    // Valid text is exactly six numbers with single spaces between them. Five numbers, a doubled
    // space and an empty text are each refused.
    const struct
    {
        const char* text;
        bool ok;
    } primaries[] = {{"0.64 0.33 0.3 0.6 0.15 0.06", true}, {"0.64 0.33 0.3 0.6 0.15", false},
                     {"0.64  0.33 0.3 0.6 0.15 0.06", false}, {"", false}};
    for (const auto& p : primaries) {
        SCOPED_TRACE(p.text);
        settings->write("LastRGBPrimary_xy", p.text);
        // The -1 values show whether a refused text touched the outputs: after a failure the first
        // and last must still be -1, so callers may preset their own defaults.
        double v[6] = {-1, -1, -1, -1, -1, -1};
        EXPECT_EQ(settings->rgbPrimariesXy(v[0], v[1], v[2], v[3], v[4], v[5]), p.ok);
        EXPECT_DOUBLE_EQ(v[0], p.ok ? 0.64 : -1.0);
        EXPECT_DOUBLE_EQ(v[5], p.ok ? 0.06 : -1.0);
    }
    EXPECT_TRUE(settings->setRgbPrimariesUv(0.4507, 0.5229, 0.125, 0.5625, 0.1754, 0.1579));
    // The stored form is the six numbers in argument order with single spaces, the same layout the
    // xy reader accepts.
    EXPECT_EQ(settings->read("LastRGBPrimary_uv", QString()).toString(), "0.4507 0.5229 0.125 0.5625 0.1754 0.1579");
}

TEST_F(WorkflowSettingsTest, TheAutomationFileKeepsTheCalibration)
{
    Settings settings;
    // The first half runs without the automation file and shows that true is normally kept; the
    // same call is repeated once the file exists.
    settings->setNeedToClearCalibration(true);
    EXPECT_TRUE(settings->needToClearCalibration());
    const QString path = WorkflowSettings::automationSwitchPath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile automation(path);
    // Opening for writing is enough to create the file. It stays empty, so its presence alone
    // decides the result.
    ASSERT_TRUE(automation.open(QIODevice::WriteOnly));
    automation.close();
    settings->setNeedToClearCalibration(true);
    EXPECT_FALSE(settings->needToClearCalibration());
}

// The child side of the two-writer test: writes its own keys (and a shared counter key) under the
// prefix given in the environment. Skipped in a normal run.
TEST(WorkflowSettingsWriter, WritesItsKeys)
{
    const QByteArray prefix = qgetenv("LUMEROC_SETTINGS_WRITER");
    if (prefix.isEmpty())
        GTEST_SKIP() << "only run as the child of TwoProgramsLoseNoKey";
    const int count = qEnvironmentVariableIntValue("LUMEROC_SETTINGS_WRITES");
    // The parent's data folder, not the one this program's test main made for itself.
    qputenv("XDG_DATA_HOME", qgetenv("LUMEROC_SETTINGS_DATA_HOME"));
    WorkflowSettings* settings = WorkflowSettings::instance();
    // With prefix A and a count of 1000 this writes A_0 to A_999, each holding its own number, so
    // the parent can check values as well as names.
    for (int i = 0; i < count; ++i)
        settings->write(QStringLiteral("%1_%2").arg(QString::fromLatin1(prefix)).arg(i), i);
    delete settings;
}

TEST_F(WorkflowSettingsTest, TwoProgramsWritingAtOnceLoseNoKey)
{
    const int writes = 1000;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("LUMEROC_SETTINGS_WRITES", QString::number(writes));
    environment.insert("LUMEROC_SETTINGS_DATA_HOME", qEnvironmentVariable("XDG_DATA_HOME"));
    QProcess children[2];
    const char* prefixes[2] = {"A", "B"};
    for (int i = 0; i < 2; ++i) {
        QProcessEnvironment own = environment;
        own.insert("LUMEROC_SETTINGS_WRITER", prefixes[i]);
        children[i].setProcessEnvironment(own);
        children[i].setProcessChannelMode(QProcess::ForwardedChannels);
        // Both children are started before either is waited for, so their writes can overlap. The
        // filter limits each child to the writer test, which keeps it from starting children of
        // its own.
        children[i].start(WORKFLOW_TESTS_EXE, {"--gtest_filter=WorkflowSettingsWriter.*"});
    }
    for (QProcess& child : children) {
        // Waits up to five minutes for each child. A skipped test also exits with 0, so a good
        // exit code does not prove that anything was written; the key count below does.
        ASSERT_TRUE(child.waitForFinished(300000));
        ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(child.exitCode(), 0);
    }
    // Opened only after both children have ended, so this process takes no part in the contest.
    Settings settings;
    QSettings file(settings->settings()->fileName(), QSettings::IniFormat);
    int missing = 0;
    for (const char* prefix : prefixes) {
        for (int i = 0; i < writes; ++i) {
            const QString key = QStringLiteral("%1_%2").arg(prefix).arg(i);
            // The contains check matters for i = 0, since a missing key also converts to 0.
            if (!file.contains(key) || file.value(key).toInt() != i)
                ++missing;
        }
    }
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(file.contains("UseEasyMode")) << "the first-start keys survive the writers";
}

// Readers look for changes by size and millisecond modification time. A rewrite of the same size that
// the file system stamps with the time the file already had (one coarse clock tick, here a time set
// ahead) must still leave with a later time, or another program keeps its stale copy and writes it back.
TEST_F(WorkflowSettingsTest, ARewriteUnderTheLockAlwaysMovesTheFileTimeOn)
{
    const QString path = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath("same-size.ini");
    // An ASSERT inside the lambda leaves only the lambda; the test is marked as failed but carries
    // on. Both texts passed to it are 16 bytes long, so size alone cannot reveal the rewrite.
    auto writeFile = [&](const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
    };
    writeFile("[General]\nA_1=1\n");
    // A minute ahead of the clock, so an ordinary write would stamp an earlier time than the file
    // already had.
    const QDateTime ahead = QDateTime::currentDateTimeUtc().addSecs(60);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    {
        // The lock must outlive the write and be released before the time is read, hence the inner
        // block.
        SettingsFileLock lock(path);
        ASSERT_TRUE(lock.isLocked());
        writeFile("[General]\nB_1=1\n");
    }
    EXPECT_GT(QFileInfo(path).lastModified().toMSecsSinceEpoch(), ahead.toMSecsSinceEpoch());
    {
        // Puts the known time back, so that the next lock can be checked for exact equality.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(ahead, QFileDevice::FileModificationTime));
    }
    { SettingsFileLock untouched(path); }
    EXPECT_EQ(QFileInfo(path).lastModified().toMSecsSinceEpoch(), ahead.toMSecsSinceEpoch())
        << "a lock that wrote nothing leaves the time alone";
}

TEST_F(WorkflowSettingsTest, TheSpotColourFolderIsMadeWithItsParents)
{
    const QString folder = WorkspaceUtilities::spotColorsFolder();
    EXPECT_TRUE(folder.endsWith("/Lumeroc Display/SpotColors/"));
    // Asking for the path must not create the folder; the temporary home guarantees that no
    // earlier run left one.
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(WorkspaceUtilities::createSpotColorsFolder());
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(WorkspaceUtilities::createSpotColorsFolder()) << "a second call finds it";
}

} // namespace
