// The flare page and its model: five readings reach the engine and the store, the sixth completes
// the run; a run the engine refuses, a reading without colour data, a reply that never comes and
// a lost instrument end the readings with a message and never leave with next; the store never
// points at readings that are gone. And the device factory's measuring pages across a change of
// the default instrument.
#include "DisplayContrastClipTestView.h"
#include "DisplayDeviceFactory.h"
#include "DisplayFlarePageModel.h"
#include "DisplayFlarePageView.h"
#include "DisplayMaxContrastPageView.h"
#include "DisplayModelFactory.h"
#include "DisplayPageIndicator.h"
#include "DisplayRunEngineObject.h"
#include "PagesTestSupport.h"
#include "ScopedOverride.h"

#include "DeviceSettings.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "XYZColorValue.h"

#include <QCoreApplication>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

// Answers the Y of the stored flare reading at index, or -1 when the list is shorter or the
// reading has no XYZ value. The readings compared by the tests are positive, so -1 fails the
// comparison instead of crashing the test. Only the upper bound is checked: index must not be
// negative.
double storedY(const DisplayMeasurementInfo& store, int index)
{
    KvCT::ColorValue* value = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    const auto& flare = store.measurementList();
    // The order matters: the size check comes before the list is indexed, and colorValue() has to
    // fill value before asXYZ() is called on it.
    if (index >= flare.size() || !flare[index]->colorValue(KV_CS_XYZ, value) || !value->asXYZ(xyz))
        return -1;
    return xyz->Y();
}

class FlareModel : public ::testing::Test
{
protected:
    FlareModel() { options.reset(1); }

    // Feeds the readings (Y values; a negative one is refused by the engine, NaN a Lab-only reading)
    // and answers what the model said to the last.
    bool feed(const std::vector<double>& ys)
    {
        // An empty list of readings therefore answers true, as if the model still waited.
        bool more = true;
        for (double y : ys) {
            KvCT::MeasuredColorValue reading(5, nullptr);
            if (std::isnan(y))
                reading.addColorValue(new KvCT::LabColorValue(50, 0, 0));
            else
                reading.addColorValue(new KvCT::XYZColorValue(y * 0.95, y, y * 1.08));
            // Each answer overwrites the one before, and the loop goes on after a refusal. In {1,
            // 2, -3, 4, 5, 6} the readings 4, 5 and 6 still reach the model, which shows that they
            // do not revive a refused run.
            more = model->processMeasurement(reading);
        }
        return more;
    }

    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    // Declared after options and store, so it is destroyed before them. Held by pointer so that a
    // test can end it early: model.reset() destroys the model, while model->reset() only prepares
    // it for another run.
    std::unique_ptr<DisplayFlarePageModel> model = std::make_unique<DisplayFlarePageModel>(&options, &store);
};

// Each row feeds one run and compares three views of its end: the completion signal, the model's
// own state and the content of the store.
TEST_F(FlareModel, RunsEndAsTheEngineAndTheReadingsAllow)
{
    struct Case {
        const char* name;
        std::vector<double> readings;
        bool completed;             // sgFlareMeasurementCompleted(true)
        std::vector<double> stored; // the store's flare Y values afterwards
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"six readings: five kept, the sixth completes", {1, 2, 3, 4, 5, 99}, true, {1, 2, 3, 4, 5}},
        {"five readings: still waiting", {1, 2, 3, 4, 5}, false, {}},
        {"a negative reading: the engine refuses the run", {1, 2, -3, 4, 5, 6}, false, {}},
        {"a Lab-only reading ends the run as failed", {1, nan}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one model and one store, so both are brought back to the start before
        // the spy is attached; the spy then counts only signals of this run.
        model->reset();
        store.setFlareMeasurements({});
        QSignalSpy completed(model.get(), &DisplayFlarePageModel::sgFlareMeasurementCompleted);
        const bool more = feed(c.readings);
        // No signal and a signal carrying false both count as not ended well; the checks below
        // tell them apart. The isEmpty() test guards first().
        const bool endedWell = !completed.isEmpty() && completed.first().at(0).toBool();
        EXPECT_EQ(endedWell, c.completed);
        // A run has failed exactly when it ended without success. Five readings give no signal, so
        // that run is neither completed nor failed.
        EXPECT_EQ(model->failed(), !completed.isEmpty() && !c.completed);
        // The model asks for more exactly as long as it has not reported an end.
        EXPECT_EQ(more, completed.isEmpty());
        // Five readings without the sixth leave the store empty: readings are handed over at the
        // end of a run, not one by one. The sixth value, 99, is not stored.
        ASSERT_EQ(store.measurementList().size(), int(c.stored.size()));
        for (std::size_t i = 0; i < c.stored.size(); ++i)
            EXPECT_DOUBLE_EQ(storedY(store, int(i)), c.stored[i]);
    }
}

TEST_F(FlareModel, AFailedRunKeepsTheStoredReadingsAndTheModelNeverLeavesThemDangling)
{
    // The sixth value, 0, only completes the run, so the store holds 1 to 5.
    feed({1, 2, 3, 4, 5, 0});
    ASSERT_EQ(store.measurementList().size(), 5);
    model->reset();   // the page shown again
    // The refused reading stands second, and the check reads index 1: still 2.0 there means that
    // nothing of this run replaced the earlier one.
    EXPECT_FALSE(feed({7, -1, 7, 7, 7, 7}));
    EXPECT_TRUE(model->failed());
    EXPECT_DOUBLE_EQ(storedY(store, 1), 2.0) << "the last good run stays in the store";
    model->reset();
    feed({6, 6, 6, 6, 6, 0});
    EXPECT_DOUBLE_EQ(storedY(store, 4), 6.0) << "a new run replaces it";
    // Destroys the model while the store lives on, so the store can still be asked whether it let
    // go of the readings.
    model.reset();   // the factory ends before the store
    EXPECT_TRUE(store.measurementList().isEmpty());
}

// The page over the model with a simulated instrument (no pauses).
class FlarePage : public ::testing::Test
{
public:
    FlarePage()
    {
        options.reset(1);
        page.controller = &controller;
        // The values grow with n, which starts at 1, so a stored reading tells which reply it came
        // from: the fifth has Y = 0.21 * 5 = 1.05.
        page.answer = [](const QColor&, int n) { return std::optional(instrumentReading({0.2 * n, 0.21 * n, 0.22 * n})); };
    }

    // Shows the page and starts the readings with a key press; the replies come later, so callers
    // have to wait for a signal.
    void start()
    {
        page.showPage();
        QTest::keyClick(&page, Qt::Key_Space);
    }

    // Members are destroyed in reverse order: the lease goes back before options, the spies end
    // before the page, and the page goes before the model, controller and store it works with.
    // Keep this order when adding members.
    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, fastPacing()};
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    EmissionController controller;
    DisplayFlarePageModel model{&options, &store};
    AnsweringPage<DisplayFlarePageView> page{&model, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel};
    QSignalSpy changes{&page, &BaseDeviceView::sgChangePage};
    QSignalSpy failures{&page, &DisplayFlarePageView::sgMeasurementFailed};
    std::unique_ptr<DisplayProfileObjectHolder::Lease> lease;
};

TEST_F(FlarePage, AnyKeyStartsSixReadingsAndThePageLeavesWithNext)
{
    start();
    ASSERT_TRUE(changes.wait(10000));
    EXPECT_EQ(changes.first().at(0).toInt(), int(PageActionNext));
    // Six commands for five stored readings: the sixth reading completes the run without being
    // kept.
    EXPECT_EQ(page.commands, 6);
    EXPECT_EQ(store.measurementList().size(), 5);
    EXPECT_DOUBLE_EQ(storedY(store, 4), 0.21 * 5);
    EXPECT_EQ(page.progressBar()->value(), page.progressBar()->maximum());
    EXPECT_FALSE(page.isVisible());
    EXPECT_TRUE(failures.isEmpty());
}

// All cases run on the same page, one after another, so each round has to undo what the previous
// one arranged.
TEST_F(FlarePage, EveryWayOutEndsTheReadingsWithoutNext)
{
    struct Case {
        const char* name;
        std::function<void(FlarePage&)> arrange;   // before the readings start
        bool back;                                 // left with previous; else stays with a message
    };
    const Case cases[] = {
        {"no reply",
         [](FlarePage& t) {
             t.page.answer = [](const QColor&, int n) {
                 return n < 3 ? std::optional(instrumentReading({1, 1, 1})) : std::nullopt;
             };
             DisplayPacing noWait = fastPacing();
             // With no time allowed for a reading, the missing third reply ends the run at once.
             noWait.readingTimeoutMs = 0;
             DisplayPacing::exchange(noWait);
         },
         false},
        {"the engine's object is with the build thread",
         [](FlarePage& t) {
             // The object is asked for first, so that there is one to lend. A failed ASSERT in
             // here leaves only the lambda, not the test.
             ASSERT_NE(currentDisplayProfileObject(&t.options), nullptr);
             // Kept in the fixture because a local lease would end with the lambda, before the
             // readings start.
             t.lease = t.options.profileObject.lend();
         },
         false},
        {"a reading without colour data",
         [](FlarePage& t) {
             t.page.answer = [](const QColor&, int) { return std::optional(instrumentReading({50, 0, 0}, "Lab")); };
         },
         false},
        {"previous with a reading on its way",
         [](FlarePage& t) {
             t.page.answer = [&t](const QColor&, int n) {
                 // The click is queued, so it is delivered from the event loop after this reply
                 // has been handed back, not in the middle of the command.
                 if (n == 2)
                     QMetaObject::invokeMethod(t.page.indicator()->previousButton(), "click", Qt::QueuedConnection);
                 return std::optional(instrumentReading({1, 1, 1}));
             };
         },
         true},
        {"the instrument is unplugged",
         [](FlarePage& t) {
             t.page.answer = [&t](const QColor&, int n) {
                 if (n < 3)
                     return std::optional(instrumentReading({1, 1, 1}));
                 // Two readings have arrived by now; the loss is also set to come later, after
                 // this call has returned without a reply.
                 t.page.loseInstrumentLater();
                 return std::optional<TorvaneDevice::Measurement>();
             };
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sets the fast pacing anew in every round, so the zero timeout of the first case does not
        // reach the others.
        ScopedOverride<DisplayPacing> restored(&DisplayPacing::exchange, fastPacing());
        store.setFlareMeasurements({});
        changes.clear();
        failures.clear();
        // Gives the engine's object back; otherwise the cases after the lent one would fail for
        // that reason and not their own.
        lease.reset();
        page.commands = 0;
        page.answer = [](const QColor&, int) { return std::optional(instrumentReading({1, 1, 1})); };
        // Has to follow the defaults above, since most cases replace page.answer.
        c.arrange(*this);
        start();
        // Either outcome ends the wait, so a wrong one shows up in the checks below and not as a
        // timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !changes.isEmpty() || !failures.isEmpty(); }, 10000));
        QCoreApplication::processEvents();   // a late reading arrives now and is dropped
        EXPECT_FALSE(page.isMeasuring());
        EXPECT_TRUE(store.measurementList().isEmpty());
        if (c.back) {
            ASSERT_EQ(changes.size(), 1);
            EXPECT_EQ(changes.first().at(0).toInt(), int(PageActionPrevious));
            EXPECT_FALSE(page.isVisible());
        } else {
            EXPECT_TRUE(changes.isEmpty()) << "a failed run never goes on with next";
            EXPECT_TRUE(page.isVisible());
            EXPECT_FALSE(page.messageText().isEmpty());
            EXPECT_EQ(failures.first().at(0).toString(), page.messageText());
            EXPECT_TRUE(page.indicator()->nextButton()->isEnabled()) << "Next tries again";
            EXPECT_TRUE(page.indicator()->previousButton()->isEnabled());
            // Closes the page that stayed open, so the next round starts from a hidden one. The
            // page change this causes is cleared there too.
            page.indicator()->previousButton()->click();
            EXPECT_FALSE(page.isVisible());
        }
    }
}

TEST_F(FlarePage, ReadingsFromTheInstrumentsButtonOrAnotherModeAreIgnored)
{
    page.answer = nullptr;   // the page's own commands get no reply
    page.showPage();
    page.indicator()->nextButton()->click();
    // The page's own command must be out first, so that the readings handed in below meet a page
    // that is waiting for one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page.commands == 1; }, 5000));
    page.deviceControllerDidBeginMeasurement(&controller, true);
    page.deviceControllerDidReceiveMeasurement(&controller, {instrumentReading({1, 1, 1})});
    // Takes back the button flag, leaving the ambient mode as the only reason to drop the next
    // reading.
    page.deviceControllerDidBeginMeasurement(&controller, false);
    controller.currentMode = DeviceConstants::kKvDeviceModeSpotAmbientLight;
    page.deviceControllerDidReceiveMeasurement(&controller, {instrumentReading({1, 1, 1})});
    EXPECT_EQ(model.count(), 0);
    controller.currentMode = DeviceConstants::kKvDeviceModeSpotEmission;
    // The counter-check: the same reading counts once flag and mode are right, so the zero above
    // came from these two conditions.
    page.deviceControllerDidReceiveMeasurement(&controller, {instrumentReading({1, 1, 1})});
    EXPECT_EQ(model.count(), 1);
    page.indicator()->previousButton()->click();
}

} // namespace

namespace {

// A page made for one instrument family measures with that family's controller: when the default
// display instrument changes, the factory makes the measuring pages anew.
TEST(DisplayDeviceFactoryPages, AChangeOfTheDefaultInstrumentMakesTheMeasuringPagesAnew)
{
    DeviceSettings::instance()->setDefaultDisplayDevice(QString::fromLatin1(DeviceSettings::kSpectrelName));
    DisplayProfileOptionsInfo options;
    DisplayMeasurementInfo store;
    DisplayModelFactory models(&options, &store);
    DisplayDeviceFactory factory(&models);
    QCoreApplication::processEvents();
    factory.deviceControllerDidChangeState(
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel), 1);
    QCoreApplication::processEvents();
    // A QPointer turns null when its object is deleted, so the test can see that a page is gone
    // without touching it.
    QPointer<DisplayFlarePageView> flare = factory.flarePageView();
    QPointer<DisplayContrastClipTestView> clip = factory.contrastClipTestView();
    QPointer<DisplayMaxContrastPageView> max = factory.maxContrastPageView();
    ASSERT_TRUE(flare && clip && max);
    EXPECT_EQ(factory.flarePageView(), flare.data()) << "asked again: the same page";
    EXPECT_EQ(flare->deviceFamily(), DeviceConstants::kKvDeviceIdentifierSpectrel);
    // The signal is emitted by hand with the setting unchanged, so the signal alone makes the
    // factory drop the pages. No events are processed before the checks: the pages must be deleted
    // during the emit, not later.
    emit DeviceSettings::instance()->sgDefaultDisplayDeviceChanged();
    EXPECT_TRUE(flare.isNull());
    EXPECT_TRUE(clip.isNull());
    EXPECT_FALSE(max.isNull()) << "the page that never measures stays";
    EXPECT_EQ(factory.currentPage(), nullptr);
}

} // namespace
