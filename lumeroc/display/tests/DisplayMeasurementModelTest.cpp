// The measurement step's model: which pre-calibration and DDC choices apply and whether they are
// locked, what starting and ending a run does to the records, the warning for an instrument
// without ambient light, and documents: a saved run loads back, a damaged one leaves the current
// measurements and options as they were.
#include "DisplayInstructionPageModel.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayMeasurementModel.h"
#include "DisplayModelFactory.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayTestSupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace displaytest;

namespace {

class DisplayMeasurementModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        options.reset(1);
        model.setDisplayRestorer([this](const QString& previous, int, QString&) {
            restored << previous;
            return restoreSucceeds;
        });
        model.setLinearLutLoader([this](int) {
            ++linearLoads;
            return true;
        });
    }

    // A finished run: both passes measured, a spot-colour patch without a reading.
    void fillRun(int firstCount = 4, int secondCount = 6)
    {
        PatchList_t first, second;
        for (int i = 0; i < firstCount; ++i)
            first << measuredPatch(i * 60, 255 - i * 60, 30);
        for (int i = 0; i < secondCount; ++i)
            second << measuredPatch(i * 40, 20, 255 - i * 40);
        store.setMeasurements(0, first);
        store.setMeasurements(1, second);
        store.setMeasurements(2, {rgbPatch(10, 20, 30)});
    }

    QString write(const char* name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayMeasurementModel model{&options, &store};
    QStringList restored;
    bool restoreSucceeds = true;
    int linearLoads = 0;
    QTemporaryDir dir;
};

TEST_F(DisplayMeasurementModelTest, ChoicesAndTheirLocksFollowTheDisplayAndTheTargets)
{
    struct Case {
        const char* name;
        int whitePointKind;
        int luminanceChoice;
        bool apple;
        bool blocked;
        bool storedPreCal, storedDdc;
        bool preCal, preCalLocked, ddc, ddcLocked;
    };
    const Case cases[] = {
        {"targets to reach: the stored choices, unlocked", 0, 0, false, false, true, true, true, false, true, false},
        {"native white and luminance: nothing to adjust", 4, 3, false, false, true, true, false, true, true, true},
        {"native white, chosen luminance", 4, 0, false, false, true, false, true, false, false, false},
        {"Apple display with native luminance", 0, 3, true, false, true, true, false, true, true, true},
        {"Apple display with a chosen luminance", 0, 0, true, false, true, false, true, false, false, false},
        {"display blocked for DDC", 0, 0, false, true, false, true, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        options.whitePointKind = c.whitePointKind;
        options.luminanceChoice = c.luminanceChoice;
        options.appleDisplay = c.apple;
        options.displayName = QStringLiteral("Lab display");
        model.setDdcBlockedCheck([&](const QString& name) { return c.blocked && name == QLatin1String("Lab display"); });
        model.setPreCalibration(c.storedPreCal);
        model.setDDCCalibration(c.storedDdc);
        QSignalSpy ddc(&model, &DisplayMeasurementModel::sgDDC);
        QSignalSpy preCal(&model, &DisplayMeasurementModel::sgPreCal);
        model.onPageShown();
        ASSERT_EQ(ddc.size(), 1);
        ASSERT_EQ(preCal.size(), 1);
        EXPECT_EQ(preCal.first().at(0).toBool(), c.preCal);
        EXPECT_EQ(preCal.first().at(1).toBool(), c.preCalLocked);
        EXPECT_EQ(ddc.first().at(0).toBool(), c.ddc);
        EXPECT_EQ(ddc.first().at(1).toBool(), c.ddcLocked);
        EXPECT_EQ(model.isDisplayBlockedForDDC(), c.blocked);
        // What applies is written back.
        EXPECT_EQ(options.preCalibration, c.preCal);
        EXPECT_EQ(options.enableDDC, c.ddc);
    }
}

TEST_F(DisplayMeasurementModelTest, StartingARunDropsTheReadingsAndTheAmbientOptionsWithoutAmbientLight)
{
    for (bool ambient : {true, false}) {
        SCOPED_TRACE(ambient ? "instrument measures ambient light" : "no ambient light");
        fillRun();
        options.veilmend = true;
        bool smartControl = true;
        model.setAmbientSmartControlAccess([&] { return smartControl; }, [&](bool on) { smartControl = on; });
        model.onStartMeasure(ambient);
        EXPECT_EQ(emissiveReadingCount(store.measurements(0)), 0);
        EXPECT_EQ(store.measurements(0).size(), 4) << "the targets stay";
        EXPECT_EQ(options.veilmend, ambient);
        EXPECT_EQ(smartControl, ambient);
    }
    EXPECT_EQ(linearLoads, 2);
}

TEST_F(DisplayMeasurementModelTest, EndingARunKeepsOrDropsTheReadingsAndPutsTheDisplayBack)
{
    struct Case {
        const char* name;
        bool success;
        bool restoreSucceeds;
        int announced;
        int readings;
        int linearLoads;
    };
    const Case cases[] = {
        {"success", true, true, 1, 4, 0},
        {"failed run", false, true, 0, 0, 0},
        {"success, the previous profile cannot be put back", true, false, 1, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fillRun();
        restored.clear();
        linearLoads = 0;
        restoreSucceeds = c.restoreSucceeds;
        options.beforeProfilePath = dir.filePath(QStringLiteral("before.icc"));
        QSignalSpy updated(&model, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
        model.onMeasurementsDone(c.success);
        EXPECT_EQ(restored, QStringList{options.beforeProfilePath});
        ASSERT_EQ(updated.size(), c.announced);
        if (c.announced) {
            EXPECT_EQ(updated.first().at(0).toString(), QStringLiteral("Default Measurement"));
        }
        EXPECT_EQ(emissiveReadingCount(store.measurements(0)), c.readings);
        EXPECT_EQ(store.measurements(0).size(), 4) << "the targets stay";
        EXPECT_EQ(linearLoads, c.linearLoads);
    }
}

TEST_F(DisplayMeasurementModelTest, TheAmbientWarningNamesTheOptionsItSwitchesOff)
{
    struct Case {
        bool flare, smart;
        bool result;
        const char* list;
    };
    const Case cases[] = {{false, false, false, ""},
                          {true, false, true, "Veilgard\n"},
                          {false, true, true, "Roomtune\n"},
                          {true, true, true, "Veilgard\nRoomtune\n"}};
    for (const Case& c : cases) {
        options.veilmend = c.flare;
        model.setAmbientSmartControlAccess([&] { return c.smart; }, [](bool) {});
        QString text = QStringLiteral("unchanged");
        EXPECT_EQ(model.ambientUnavailableText(text), c.result);
        if (c.result) {
            EXPECT_TRUE(text.endsWith(QStringLiteral("disabled: \n") + QString::fromLatin1(c.list))) << text.toStdString();
        } else {
            EXPECT_EQ(text, QStringLiteral("unchanged"));
        }
    }
}

TEST_F(DisplayMeasurementModelTest, ASavedRunLoadsBackWithItsTitle)
{
    fillRun();
    options.gammaValue = 2.4;
    const QString path = dir.filePath(QStringLiteral("Office run.dmxf"));
    ASSERT_TRUE(model.saveMeasurements(path));
    store.resetPatchSets();
    options.reset(1);

    QSignalSpy animated(&model, &DisplayMeasurementModel::sgAnimateUpdate);
    QSignalSpy title(&model, &DisplayMeasurementModel::sgUpdateIndependentTitleString);
    QSignalSpy updated(&model, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
    QSignalSpy view(&model, &DisplayMeasurementModel::sgUpdateView);
    ASSERT_TRUE(model.loadMeasurements(path));
    QList<int> steps;
    for (const QList<QVariant>& s : animated)
        steps << s.at(0).toInt();
    EXPECT_EQ(steps, (QList<int>{16, 17, 18, 19}));
    ASSERT_EQ(title.size(), 1);
    EXPECT_EQ(title.first().at(0).toString(), QStringLiteral("Office run"));
    ASSERT_EQ(updated.size(), 1);
    EXPECT_EQ(updated.first().at(0).toString(), QStringLiteral("Office run"));
    EXPECT_EQ(view.size(), 1);
    EXPECT_EQ(options.settingsName, QStringLiteral("Office run"));
    EXPECT_DOUBLE_EQ(options.gammaValue, 2.4);
    EXPECT_TRUE(model.measurementsComplete());
    EXPECT_EQ(model.allPatches().size(), 4 + 6 + 1);
}

// The reader empties the records it reads into before it knows the document is whole; a damaged
// document must leave the current run as it was.
TEST_F(DisplayMeasurementModelTest, ADamagedDocumentLeavesTheCurrentMeasurementsAndOptions)
{
    fillRun();
    const QString good = dir.filePath(QStringLiteral("good.dmxf"));
    ASSERT_TRUE(model.saveMeasurements(good));
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    f.close();
    // A whole CxF3 document whose display settings are gone: its patches read, its settings not.
    QByteArray withoutSettings = text;
    const int from = withoutSettings.indexOf("<cc:CustomResources");
    const int to = withoutSettings.indexOf("</cc:CustomResources>");
    ASSERT_GE(from, 0);
    ASSERT_GT(to, from);
    withoutSettings.remove(from, to + int(qstrlen("</cc:CustomResources>")) - from);

    struct Case {
        const char* name;
        QString path;
    };
    const Case cases[] = {
        {"no such file", dir.filePath(QStringLiteral("missing.dmxf"))},
        {"empty file", write("empty.dmxf", QByteArray())},
        {"cut in the middle", write("cut.dmxf", text.left(text.size() / 2))},
        {"settings missing", write("nosettings.dmxf", withoutSettings)},
    };
    // The current run differs from the good document.
    fillRun(3, 5);
    options.settingsName = QStringLiteral("Current run");
    options.gammaValue = 1.8;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QSignalSpy updated(&model, &DisplayMeasurementModel::sgDisplayMeasurementsUpdated);
        EXPECT_FALSE(model.loadMeasurements(c.path));
        EXPECT_TRUE(updated.isEmpty());
        EXPECT_EQ(store.measurements(0).size(), 3);
        EXPECT_EQ(emissiveReadingCount(store.measurements(0)), 3);
        EXPECT_EQ(store.measurements(1).size(), 5);
        EXPECT_EQ(emissiveReadingCount(store.measurements(1)), 5);
        EXPECT_EQ(store.measurements(2).size(), 1);
        EXPECT_EQ(options.settingsName, QStringLiteral("Current run"));
        EXPECT_DOUBLE_EQ(options.gammaValue, 1.8);
    }
}

TEST_F(DisplayMeasurementModelTest, AMissingProfileIsReportedBeforeAnythingMoves)
{
    fillRun();
    QSignalSpy animated(&model, &DisplayMeasurementModel::sgAnimateUpdate);
    EXPECT_FALSE(model.loadMeasurementsFromProfile(dir.filePath(QStringLiteral("none.icc"))));
    EXPECT_TRUE(animated.isEmpty());
    // A file that is no profile at all animates, fails, and keeps the run.
    EXPECT_FALSE(model.loadMeasurementsFromProfile(write("not-a-profile.icc", "plain text")));
    EXPECT_EQ(animated.size(), 4);
    EXPECT_EQ(emissiveReadingCount(store.measurements(0)), 4);
}

// The factory hands out one model of each kind, on its shared records, for the whole run.
TEST_F(DisplayMeasurementModelTest, TheFactoryKeepsOneModelOfEachKindOnTheSharedRecords)
{
    DisplayModelFactory factory(&options, &store);
    DisplayMeasurementModel* measurement = factory.measurementModel();
    EXPECT_EQ(factory.measurementModel(), measurement);
    EXPECT_EQ(measurement->options(), &options);
    EXPECT_EQ(measurement->store(), &store);
    DisplayInstructionPageModel* instruction = factory.instructionPageModel();
    EXPECT_EQ(factory.instructionPageModel(), instruction);
    EXPECT_EQ(instruction->options(), &options);
}

} // namespace
