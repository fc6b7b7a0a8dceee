// The flare and contrast clip test pages end to end: "kvdd app" with the spectrel plug-in on a
// private copy of the default virtual lab, this process its client, under xvfb-run. The pages come
// from the display device factory; the daemon's instrument reads the X screen. The clip test's
// ratio is judged against the lab's own display model: the default display (gamma 2.2, black
// 0.2 cd/m2) keeps its greys, one whose tone table is flat above 242 clips them. Then the flare
// page's readings reach the store, and an instrument unplugged during the flare readings takes the
// page back. Every wait is bounded and driven by the event loop.
#include "DisplayRunTest.h"

#include "BaseDeviceView.h"
#include "DeviceSettings.h"
#include "DisplayContrastClipTestModel.h"
#include "DisplayContrastClipTestView.h"
#include "DisplayDeviceFactory.h"
#include "DisplayFlarePageModel.h"
#include "DisplayFlarePageView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "MessageBoxes.h"

#include "VirtualLab.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;

namespace {

constexpr int kWaitMs = 30000;
constexpr int kPageMs = 120000;

class DisplayPagesRun : public lumeroc::test::DisplayRunTest
{
protected:
    void setUpRun() override
    {
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(0));
        ASSERT_NO_FATAL_FAILURE(prepareInstrument());
        options.reset(1);
        options.displayIndex = 0;
        options.preCalibration = true;
        options.contrastAdjustable = true;
        makeFactories();
    }

    template <class Page>
    Page* page(Page* (DisplayDeviceFactory::*getter)())
    {
        Page* p = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (p = (devices.get()->*getter)()) != nullptr; }, kWaitMs))
            << "the factory hears the connected instrument";
        return p;
    }

    // Grey 242 over white 255 of the lab's display model, from its spectra and tone curves.
    static double labClipRatio()
    {
        QString error;
        const std::unique_ptr<virtuallab::VirtualLab> model = session->lab().load(&error);
        EXPECT_TRUE(model) << error.toStdString();
        if (!model)
            return -1;
        const auto luminance = [&](int level) {
            return model->colorimetry().absoluteXyz(model->display().emission8(level, level, level)).Y;
        };
        return luminance(242) / luminance(255);
    }

    void clipTestDecides(bool passes, double expectedRatio)
    {
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        DisplayContrastClipTestView* clip = page(&DisplayDeviceFactory::contrastClipTestView);
        ASSERT_NE(clip, nullptr);
        QSignalSpy changes(clip, &BaseDeviceView::sgChangePage);
        options.clipTestPassed = !passes;
        clip->initializePage(PageActionNext);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty(); }, kPageMs)) << "the test ends by itself";
        EXPECT_EQ(changes.first().at(0).toInt(), int(PageActionNext));
        const double ratio = models->contrastClipTestModel()->lastRatio();
        std::cout << "clip ratio " << ratio << " (lab model " << expectedRatio << ")\n";
        EXPECT_NEAR(ratio, expectedRatio, 0.005);
        EXPECT_EQ(options.clipTestPassed, passes);
        EXPECT_TRUE(shown.isEmpty());
    }
};

TEST_F(DisplayPagesRun, TheDefaultLabDisplayPassesTheClipTest)
{
    const double expected = labClipRatio();
    EXPECT_NEAR(expected, 0.891, 0.005) << "gamma 2.2 over a black of 0.2 cd/m2";
    clipTestDecides(true, expected);
}

TEST_F(DisplayPagesRun, TheFlarePageHandsFiveReadingsToTheStore)
{
    ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
    DisplayFlarePageView* flare = page(&DisplayDeviceFactory::flarePageView);
    ASSERT_NE(flare, nullptr);
    QSignalSpy changes(flare, &BaseDeviceView::sgChangePage);
    QSignalSpy failures(flare, &DisplayFlarePageView::sgMeasurementFailed);
    flare->showPage();
    QTest::keyClick(flare, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty() || !failures.isEmpty(); }, kPageMs));
    ASSERT_TRUE(failures.isEmpty()) << failures.first().at(0).toString().toStdString();
    EXPECT_EQ(changes.first().at(0).toInt(), int(PageActionNext));
    EXPECT_EQ(store.measurementList().size(), 5);
    EXPECT_FALSE(flare->isVisible());
}

// Runs after the default display: the daemon starts again on a lab whose tone table clips.
TEST_F(DisplayPagesRun, ADisplayFlatAbove242FailsTheClipTest)
{
    QJsonArray table;
    for (int i = 0; i <= 255; ++i)
        table.append(std::pow(std::min(i, 242) / 242.0, 2.2));
    for (const char* channel : {"red", "green", "blue"})
        ASSERT_NO_FATAL_FAILURE(restartWith(QStringLiteral("display.toneCurves.%1").arg(QLatin1String(channel)), table));
    ASSERT_TRUE(lumeroc::test::prepareEmissionInstrument(kWaitMs));
    const double expected = labClipRatio();
    EXPECT_NEAR(expected, 1.0, 1e-9);
    clipTestDecides(false, expected);
}

// Runs last: it takes the instrument away during the flare readings.
TEST_F(DisplayPagesRun, UnpluggingTheInstrumentDuringTheFlareReadingsTakesThePageBack)
{
    DisplayPacing pacing = screenPacing();
    DisplayFlarePageView* flare = page(&DisplayDeviceFactory::flarePageView);
    ASSERT_NE(flare, nullptr);
    QSignalSpy changes(flare, &BaseDeviceView::sgChangePage);
    QSignalSpy failures(flare, &DisplayFlarePageView::sgMeasurementFailed);
    QObject::connect(models->flarePageModel(), &DisplayFlarePageModel::sgMeasureInProgress, [&](int count, int) {
        if (count == 1) {
            unplugInstrument();
        }
    });
    ScopedOverride<DisplayPacing> paced(&DisplayPacing::exchange, pacing);
    flare->showPage();
    QTest::keyClick(flare, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty() || !failures.isEmpty(); }, kPageMs))
        << "the readings end by themselves";
    ASSERT_FALSE(changes.isEmpty()) << "a lost instrument takes the page back";
    EXPECT_EQ(changes.first().at(0).toInt(), int(PageActionPrevious));
    EXPECT_FALSE(flare->isVisible());
    EXPECT_TRUE(store.measurementList().isEmpty());
    EXPECT_FALSE(flare->isMeasuring());
}

} // namespace
