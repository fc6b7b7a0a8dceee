// The display measurement sequence end to end: "kvdd app" with the spectrel plug-in on a private
// copy of the default virtual lab, this process its client, under xvfb-run. The program's own
// test-patch page (from the display device factory) paints every patch full screen, the daemon's
// instrument reads the X screen, and the page's model stores the readings and builds the profile,
// which must predict the lab's display (seen through the video LUT the run loaded) within a mean
// CIEDE2000 of 0.5. Then the same run with the lab's measurement noise on, a run that is quit in
// the middle (under ASan: nothing leaks, nothing is used after it is freed) and a run whose
// instrument is unplugged (the lab file rewritten without it). Every wait is bounded and driven
// by the event loop.
#include "DaemonProcess.h"
#include "DisplayPrediction.h"
#include "EmissionInstrument.h"
#include "ScopedOverride.h"
#include "ScreenPatch.h"
#include "TestLab.h"

#include "BaseDeviceView.h"
#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "MessageBoxes.h"
#include "SpectrelDeviceController.h"

#include "ScreenReader.h"
#include "VirtualLab.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonValue>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kRunMs = 900000;   // a whole run of the "Medium" set through the daemon

bool waitFor(const std::function<bool()>& condition, int limitMs = kWaitMs)
{
    return QTest::qWaitFor(condition, limitMs);
}

class DisplayMeasurementRun : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!lumeroc::test::ScreenPatch::available())
            return;
        session = std::make_unique<lumeroc::test::SpectrelLab>();
        const std::string failure =
            session->start(QStringLiteral(KVDD_PATH), QStringLiteral(SPECTREL_PLUGIN_PATH), &model);
        ASSERT_TRUE(failure.empty()) << failure;
    }

    static void TearDownTestSuite()
    {
        session.reset();
        model.reset();
    }

    static void startDaemon()
    {
        const std::string failure = session->startDaemon();
        ASSERT_TRUE(failure.empty()) << failure;
    }

    // What the instruction page leaves behind: the instrument connected, calibrated and in the
    // spot emission mode.
    static void prepareInstrument()
    {
        ASSERT_TRUE(lumeroc::test::prepareEmissionInstrument(kWaitMs)) << "the instrument in the emission mode";
    }

    void SetUp() override
    {
        if (!lumeroc::test::ScreenPatch::available())
            GTEST_SKIP() << "needs an X display (xvfb-run)";
        int status = -1;
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(0)) << status;
        options.reset(1);
        options.standardChartType = 1;   // "Medium"
        options.displayIndex = 0;
        options.setName(QStringLiteral("Lab display %1").arg(QCoreApplication::applicationPid()));
        models = std::make_unique<DisplayModelFactory>(&options, &store);
        devices = std::make_unique<DisplayDeviceFactory>(models.get());
    }

    void TearDown() override
    {
        devices.reset();
        models.reset();
        DisplayProfileUtil::setLinearLuts(0);
    }

    // The page's pacing: no fixed pause; a painted patch has settled when the X screen shows it.
    DisplayPacing screenPacing()
    {
        DisplayPacing pacing;
        pacing.modelSettleMs = 0;
        pacing.firstPatchMs = 0;
        pacing.measureDelayMs = 0;
        pacing.paintSettleMs = 0;
        pacing.paintSettle = [this](const QColor& colour) {
            ++painted;
            EXPECT_TRUE(lumeroc::test::screenShows(reader, colour, kWaitMs))
                << "the screen shows " << colour.name().toStdString();
            if (onPainted)
                onPainted(painted);
        };
        return pacing;
    }

    DisplayMeasureTestPatchesView* startRun()
    {
        DisplayMeasureTestPatchesView* page = nullptr;
        EXPECT_TRUE(waitFor([&] { return (page = devices->measureTestPatchesView()) != nullptr; }))
            << "the factory hears the connected instrument";
        if (page)
            page->showPage();
        return page;
    }

    // The profile of a finished run against the lab's display seen through the loaded LUT.
    lumeroc::test::PredictionError accuracy(const QString& profilePath)
    {
        QVector<unsigned short> extracted;
        EXPECT_TRUE(DisplayProfileUtil::extractDisplayLuts(profilePath, extracted));
        const std::vector<std::uint16_t> luts(extracted.begin(), extracted.end());
        const std::vector<std::uint16_t> current = [] {
            const QVector<unsigned short> c = DisplayProfileUtil::currentLuts(0);
            return std::vector<std::uint16_t>(c.begin(), c.end());
        }();
        EXPECT_EQ(current, luts) << "the run loaded the profile's LUT into the display";
        return lumeroc::test::predictionError(
            profilePath,
            [&](int r, int g, int b) {
                const virtuallab::Xyz xyz = model->colorimetry().absoluteXyz(model->display().emissionThroughLut(r, g, b, luts));
                return std::array<double, 3>{xyz.X, xyz.Y, xyz.Z};
            },
            500, 28);
    }

    void fullRunMeetsTheAccuracy(const char* label)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        DisplayMeasureTestPatchesView* page = startRun();
        ASSERT_NE(page, nullptr);
        QSignalSpy done(page, &DisplayMeasureTestPatchesView::sgMeasurementsDone);
        ASSERT_TRUE(waitFor([&] { return !done.isEmpty(); }, kRunMs)) << "the run ends by itself";
        EXPECT_TRUE(done.first().at(0).toBool()) << shown.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(store.isComplete(0));
        EXPECT_TRUE(store.isComplete(1));
        EXPECT_EQ(store.measurements(0).size(), 19) << "the Medium set's first targets";
        EXPECT_GT(options.measuredWhiteResult.Y(), 50.0) << "the white point in cd/m2";
        const QString profile = models->measureTestPatchesModel()->profilePath();
        const lumeroc::test::PredictionError error = accuracy(profile);
        QFile::remove(profile);
        EXPECT_GE(error.mean, 0.0) << "the profile cannot be read";
        EXPECT_LT(error.mean, 0.5);
        std::cout << label << ": " << painted << " patches painted, mean dE2000 " << error.mean << ", max "
                  << error.max << "\n";
    }

    static std::unique_ptr<lumeroc::test::SpectrelLab> session;
    static std::unique_ptr<virtuallab::VirtualLab> model;

    ScopedOverride<MessagePresenter> boxes{&setMessagePresenter,
                                           [this](int, QWidget*, const QString&, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                               shown << text;
                                               return int(QMessageBox::Ok);
                                           }};
    QStringList shown;
    virtuallab::ScreenReader reader;
    int painted = 0;
    std::function<void(int)> onPainted;
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    std::unique_ptr<DisplayModelFactory> models;
    std::unique_ptr<DisplayDeviceFactory> devices;
};

std::unique_ptr<lumeroc::test::SpectrelLab> DisplayMeasurementRun::session;
std::unique_ptr<virtuallab::VirtualLab> DisplayMeasurementRun::model;

TEST_F(DisplayMeasurementRun, TheMediumSetBuildsAProfileThatPredictsTheDisplay)
{
    prepareInstrument();
    // LUMEROC_SCREENSHOT_DIR: a picture of the page in the second pass, for a person to look at.
    const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
    if (!shots.isEmpty())
        onPainted = [shots](int n) {
            if (n == 40)
                QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QStringLiteral("/test-patch-page.png"));
        };
    fullRunMeetsTheAccuracy("noise off");
}

// Quitting while a measure command is on its way: the factories go as at shut-down, the reply
// that still arrives reaches nothing.
TEST_F(DisplayMeasurementRun, QuittingInTheMiddleOfAMeasurementLeavesNothingBehind)
{
    prepareInstrument();
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    bool quit = false;
    onPainted = [&](int n) { quit = quit || n == 7; };
    DisplayMeasureTestPatchesView* page = startRun();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitFor([&] { return quit; }, kRunMs));
    devices.reset();
    models.reset();
    auto* c = TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    ASSERT_TRUE(waitFor([c] { return !c->isCommandPending(); })) << "the last reply has come";
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown.isEmpty());
}

// Runs after the noise-free ones: the daemon starts again on the lab file with noise on.
TEST_F(DisplayMeasurementRun, WithMeasurementNoiseTheProfileStillPredictsTheDisplay)
{
    session->daemon().stop();
    session->lab().set(QStringLiteral("noise.enabled"), true);
    session->lab().write();
    startDaemon();
    prepareInstrument();
    fullRunMeetsTheAccuracy("noise on");
}

// Runs last: it takes the instrument away in the middle of the second pass.
TEST_F(DisplayMeasurementRun, UnpluggingTheInstrumentEndsTheRunAndKeepsWhatWasMeasured)
{
    prepareInstrument();
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    onPainted = [&](int n) {
        if (n == 19 + 10) {
            session->lab().set(QStringLiteral("instruments[0]"), QJsonValue(QJsonValue::Undefined));
            session->lab().write();
        }
    };
    DisplayMeasureTestPatchesView* page = startRun();
    ASSERT_NE(page, nullptr);
    QSignalSpy done(page, &DisplayMeasureTestPatchesView::sgMeasurementsDone);
    QSignalSpy back(page, &BaseDeviceView::sgChangePage);
    ASSERT_TRUE(waitFor([&] { return !done.isEmpty(); }, kRunMs)) << "the run ends by itself";
    EXPECT_FALSE(done.first().at(0).toBool());
    ASSERT_FALSE(back.isEmpty());
    EXPECT_EQ(back.first().at(0).toInt(), int(PageActionPrevious)) << "back to the page before";
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(shown.isEmpty()) << "a lost instrument shows no box of this page";
    EXPECT_TRUE(store.isComplete(0)) << "the first pass stays in the store";
    EXPECT_FALSE(store.isComplete(1));
    EXPECT_EQ(store.measurements(0).size(), 19);
}

} // namespace
