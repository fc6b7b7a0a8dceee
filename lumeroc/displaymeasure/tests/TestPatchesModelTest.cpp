// The test-patch model on the real colour engine with a simulated display: the two passes, what a
// reading may and may not do in each status, the remaining-time message, the profile build and its
// outcome codes, and an engine that hands out an empty target list.
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayPacing.h"
#include "DisplayTestSupport.h"
#include "ScopedOverride.h"

#include "CorvexTarget.h"
#include "DisplayProfileOptionsInfo.h"
#include "IDisplayProfileBuilder.h"

#include <lcms2.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

KvCT::MeasuredColorValue readingOf(const QColor& colour)
{
    const auto xyz = displayXyz(colour);
    return emissiveXyz(xyz[0], xyz[1], xyz[2]);
}

// An engine whose target lists are empty although it reports success.
class EmptyTargets : public CorvexTarget
{
public:
    bool nextList(PatchList_t&) override { return true; }
};

class FailingBuilder : public IDisplayProfileBuilder
{
public:
    bool buildProfile(KvDisplayProfileObjectRef) override { return false; }
    bool saveProfile(KvDisplayProfileObjectRef, const QString&, const QString&, QString*) override { return false; }
};

class TestPatchesModel : public ::testing::Test
{
protected:
    TestPatchesModel()
    {
        options.reset(1);
        options.standardChartType = 0;
        options.setName(QStringLiteral("Model test display"));
        model.setLutLoader([this](const QString& path, int) {
            loadedLuts = path;
            return lutsLoad;
        });
    }

    ~TestPatchesModel() override
    {
        if (!model.profilePath().isEmpty())
            QFile::remove(model.profilePath());
    }

    // Answers every patch of the current pass with the simulated display; the status after it.
    PreCalStatus measurePass()
    {
        const int count = model.currentTargets().size();
        PreCalStatus status = PreCalStatus_None;
        for (int i = 0; i < count; ++i)
            status = model.processMeasurement(readingOf(model.currentPatchColor()));
        return status;
    }

    // Both passes, then the build; the code it ends with (-1: no end within the limit).
    int measureAndBuild()
    {
        if (!model.onPageShown())
            return -1;
        measurePass();
        if (measurePass() != PreCalStatus_TestPatchesDone)
            return -1;
        QSignalSpy done(&model, &DisplayMeasureTestPatchesModel::sgProfilingDone);
        model.startProfilingThread();
        return done.wait(120000) ? done.takeFirst().at(0).toInt() : -1;
    }

    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, fastPacing()};
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayMeasureTestPatchesModel model{&options, &store};
    QString loadedLuts;
    bool lutsLoad = true;
};

TEST_F(TestPatchesModel, TwoPassesFillTheStoreAndThenStop)
{
    ASSERT_TRUE(model.onPageShown());
    EXPECT_EQ(model.status(), PreCalStatus_MeasureTestPatches);
    const int first = model.currentTargets().size();
    ASSERT_EQ(first, options.numInitialPatchSet());
    EXPECT_EQ(store.measurements(0).size(), first);

    EXPECT_EQ(measurePass(), PreCalStatus_MeasureTestPatches) << "the iterative pass follows";
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_TRUE(store.isComplete(0));
    EXPECT_FALSE(store.isComplete(1));
    EXPECT_GT(model.currentTargets().size(), 0);
    EXPECT_EQ(store.measurements(1).size(), model.currentTargets().size());

    EXPECT_EQ(measurePass(), PreCalStatus_TestPatchesDone);
    EXPECT_TRUE(store.isComplete(1));

    // Before the build has finished a further reading is neither a white point nor stored.
    const double whiteBefore = options.measuredWhiteResult.Y();
    EXPECT_EQ(model.processMeasurement(readingOf(Qt::white)), PreCalStatus_TestPatchesDone);
    EXPECT_EQ(options.measuredWhiteResult.Y(), whiteBefore);
}

TEST_F(TestPatchesModel, AReadingWithoutXyzOrSpectrumChangesNothing)
{
    ASSERT_TRUE(model.onPageShown());
    model.processMeasurement(readingOf(model.currentPatchColor()));
    ASSERT_EQ(model.currentIndex(), 1);
    KvCT::MeasuredColorValue labOnly(5, nullptr);
    labOnly.addColorValue(new KvCT::LabColorValue(QVector<double>{50, 0, 0}, 1, 0));
    EXPECT_EQ(model.processMeasurement(labOnly), PreCalStatus_NoXYZData);
    EXPECT_EQ(model.currentIndex(), 1);
    EXPECT_EQ(model.status(), PreCalStatus_MeasureTestPatches);
}

TEST_F(TestPatchesModel, AnEmptyTargetListEndsTheRunInsteadOfStoringIntoIt)
{
    model.setTargetSource(std::make_unique<EmptyTargets>());
    EXPECT_FALSE(model.onPageShown());
    EXPECT_TRUE(model.currentTargets().isEmpty());
    EXPECT_EQ(model.currentPatchColor(), QColor(Qt::black));
    EXPECT_EQ(model.processMeasurement(readingOf(Qt::gray)), PreCalStatus_SetTargetError);
    EXPECT_TRUE(store.measurements(0).isEmpty());
}

TEST_F(TestPatchesModel, RemainingTimeCountsDownFromTheEstimate)
{
    struct Case {
        int estimate;
        QStringList expected;   // after readings 1..6
    };
    const QString less = QStringLiteral("Less than 1 minute remaining...");
    const QString two = QStringLiteral("Approximately 2 minutes remaining...");
    const Case cases[] = {
        {120000, {two, two, two, two, two, less}},
        {-1, {less, less, less, less, less, less}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.estimate);
        store.resetPatchSets();
        store.setMeasurements(0, rgbPatches(10));
        model.setEstimatedDuration(c.estimate);
        ASSERT_TRUE(model.onPageShown());
        ASSERT_EQ(model.totalPatches(), 10);
        QSignalSpy messages(&model, &DisplayMeasureTestPatchesModel::sgStatusMessage);
        for (int i = 0; i < 6; ++i)
            model.processMeasurement(readingOf(model.currentPatchColor()));
        QStringList got;
        for (const QList<QVariant>& m : messages)
            got << m.at(0).toString();
        EXPECT_EQ(got, c.expected);
    }
}

// "Patch n of N" follows every patch of both passes: n counts on from 1 across the passes; N
// counts the second pass by what the patch-set step stored until its own list is known, then
// exactly. The run also starts with the time left for all its patches.
TEST_F(TestPatchesModel, PatchProgressCountsEveryPatchOfBothPasses)
{
    const struct {
        int storedSecond;   // the second pass as the patch-set step stored it
    } cases[] = {{0}, {7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedSecond);
        store.resetPatchSets();
        store.setMeasurements(0, rgbPatches(10));
        if (c.storedSecond > 0)
            store.setMeasurements(1, rgbPatches(c.storedSecond));
        model.setEstimatedDuration(120000);
        QSignalSpy progress(&model, &DisplayMeasureTestPatchesModel::sgPatchProgress);
        QSignalSpy messages(&model, &DisplayMeasureTestPatchesModel::sgStatusMessage);
        ASSERT_TRUE(model.onPageShown());
        const int first = model.currentTargets().size();
        ASSERT_GT(first, 2);
        ASSERT_EQ(messages.size(), 1) << "the time left before the first reading";
        EXPECT_EQ(messages.at(0).at(0).toString(), QStringLiteral("Approximately 3 minutes remaining..."));

        ASSERT_EQ(measurePass(), PreCalStatus_MeasureTestPatches);
        const int second = model.currentTargets().size();
        ASSERT_GT(second, 0);
        ASSERT_EQ(measurePass(), PreCalStatus_TestPatchesDone);
        EXPECT_EQ(model.patchesRead(), first + second);

        ASSERT_EQ(progress.size(), first + second) << "one announcement per patch, none after the last";
        for (int i = 0; i < progress.size(); ++i) {
            const int n = progress.at(i).at(0).toInt();
            const int total = progress.at(i).at(1).toInt();
            EXPECT_EQ(n, i + 1);
            EXPECT_EQ(total, i < first ? first + c.storedSecond : first + second) << "patch " << n;
        }
    }
}

TEST_F(TestPatchesModel, TheBuiltProfileIsLoadedAndWhiteAndBlackFollow)
{
    EXPECT_EQ(measureAndBuild(), 0);
    EXPECT_TRUE(options.profileBuilt);
    EXPECT_EQ(loadedLuts, model.profilePath());
    EXPECT_TRUE(model.profilePath().endsWith(QStringLiteral("Model test display.icc")));
    cmsHPROFILE icc = cmsOpenProfileFromFile(model.profilePath().toLocal8Bit().constData(), "r");
    ASSERT_NE(icc, nullptr) << "Little CMS reads the profile";
    EXPECT_EQ(cmsGetDeviceClass(icc), cmsSigDisplayClass);
    cmsCloseProfile(icc);

    EXPECT_EQ(model.processMeasurement(readingOf(Qt::white)), PreCalStatus_MeasureBlack);
    EXPECT_NEAR(options.measuredWhiteResult.Y(), displayXyz(255, 255, 255)[1], 1e-9);
    EXPECT_EQ(model.processMeasurement(readingOf(Qt::black)), PreCalStatus_ResultsDone);
    EXPECT_NEAR(options.measuredBlackResult.Y(), displayXyz(0, 0, 0)[1], 1e-9);
}

// The built profile is written into a fresh folder of the run's own, never to a fixed name in the
// shared temporary folder: a link planted there under the display's name leads nowhere, a second
// build gets a new folder and the first one goes.
TEST_F(TestPatchesModel, TheProfileIsBuiltInAFolderOfItsOwn)
{
    QTemporaryDir shared, elsewhere;
    ASSERT_TRUE(shared.isValid() && elsewhere.isValid());
    const auto tmp = lumeroc::test::scopedEnvironment("TMPDIR", QFile::encodeName(shared.path()));
    ASSERT_EQ(QDir(QDir::tempPath()).canonicalPath(), QDir(shared.path()).canonicalPath());
    const QString victim = elsewhere.filePath(QStringLiteral("victim.icc"));
    {
        QFile file(victim);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a profile");
    }
    ASSERT_TRUE(QFile::link(victim, shared.filePath(QStringLiteral("Model test display.icc"))));

    ASSERT_EQ(measureAndBuild(), 0);
    const QFileInfo first(model.profilePath());
    ASSERT_TRUE(first.isFile());
    EXPECT_FALSE(first.isSymLink());
    EXPECT_EQ(first.fileName(), QStringLiteral("Model test display.icc"));
    const QFileInfo folder(first.absolutePath());
    EXPECT_EQ(QFileInfo(folder.absolutePath()).canonicalFilePath(), QDir(shared.path()).canonicalPath())
        << "a folder inside TMPDIR";
    EXPECT_EQ(folder.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        << "only the owner reaches the folder";
    QFile planted(victim);
    ASSERT_TRUE(planted.open(QIODevice::ReadOnly));
    EXPECT_EQ(planted.readAll(), QByteArray("not a profile"));

    // A second run of the same page: a new folder, the first one removed.
    options.setName(QStringLiteral("Studio 12/2026"));
    store.resetPatchSets();
    ASSERT_EQ(measureAndBuild(), 0);
    const QFileInfo second(model.profilePath());
    ASSERT_TRUE(second.isFile());
    EXPECT_FALSE(options.name().contains(QLatin1Char('/'))) << "the options keep a slash out of the name";
    EXPECT_EQ(second.fileName(), options.name() + QStringLiteral(".icc"));
    EXPECT_NE(second.absolutePath(), first.absolutePath());
    EXPECT_FALSE(QFileInfo::exists(first.absolutePath()));
    EXPECT_EQ(QFileInfo(QFileInfo(second.absolutePath()).absolutePath()).canonicalFilePath(),
              QDir(shared.path()).canonicalPath());
    cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(second.filePath()).constData(), "r");
    ASSERT_NE(icc, nullptr) << "Little CMS reads the second profile";
    cmsCloseProfile(icc);
}

TEST_F(TestPatchesModel, BuildAndLutFailuresAnswerTheirCodes)
{
    struct Case {
        const char* name;
        bool builderFails;
        bool lutsLoad;
        bool builtFlag;
        bool failureCodeIsOther;   // else 82
    };
    const Case cases[] = {
        {"the build fails", true, true, false, true},
        {"the LUTs cannot be loaded", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lutsLoad = c.lutsLoad;
        model.setProfileBuilder(c.builderFails ? std::make_shared<FailingBuilder>() : nullptr);
        const int code = measureAndBuild();
        if (c.failureCodeIsOther)
            EXPECT_TRUE(code != 0 && code != 12 && code != 82 && code != 125) << code;
        else
            EXPECT_EQ(code, 82);
        EXPECT_EQ(options.profileBuilt, c.builtFlag);
        EXPECT_EQ(model.status(), PreCalStatus_TestPatchesDone) << "no white point is measured after a failure";
    }
}

} // namespace
