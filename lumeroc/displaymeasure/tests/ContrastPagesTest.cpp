// The contrast clip test and the maximum contrast page: the decision from the last white and grey
// pair, when each page is needed, a whole clip test over a display that keeps its greys and one
// that clips them (and what the maximum contrast page does after each), and the ways out of a
// clip test.
#include "DisplayContrastClipTestModel.h"
#include "DisplayContrastClipTestView.h"
#include "DisplayMaxContrastPageModel.h"
#include "DisplayMaxContrastPageView.h"
#include "DisplayPageIndicator.h"
#include "PagesTestSupport.h"
#include "ScopedOverride.h"

#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "XYZColorValue.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

// One patch per luminance, in order. They are all painted white, even those standing for grey, so
// the decision has to go by position and measured value, not by the patch colour. A negative
// luminance leaves the patch without a measured colour.
PatchList_t sixPatches(const std::vector<double>& ys)
{
    PatchList_t patches;
    for (double y : ys) {
        KvCT::Patch patch = rgbPatch(255, 255, 255);
        if (y >= 0)
            patch.setMeasuredColor(new KvCT::MeasuredColorValue(emissiveXyz(y, y, y)));
        patches.append(patch);
    }
    return patches;
}

TEST(ContrastClipTest, TheLastWhiteAndGreyPairDecides)
{
    struct Case {
        const char* name;
        std::vector<double> ys;   // six luminances; negative: no reading
        bool passed;
        double ratio;
    };
    // The ratio is the sixth luminance over the fifth. 107 / 120 is about 0.892 and passes; 95 /
    // 100 is exactly 0.95 and fails, so the limit itself belongs to clipping. In the fifth row 99
    // / 100 fails although the pairs before it give 0.5. Where no ratio can be formed, -1 is
    // reported and the test counts as failed.
    const Case cases[] = {
        {"a gamma 2.2 display keeps its greys", {120, 120, 120, 120, 120, 107}, true, 107.0 / 120},
        {"exactly 0.95 counts as clipping", {100, 95, 100, 95, 100, 95}, false, 0.95},
        {"flat above 242", {100, 100, 100, 100, 100, 100}, false, 1.0},
        {"only the last pair counts", {100, 100, 100, 100, 100, 80}, true, 0.8},
        {"the first pairs do not rescue a clipping last pair", {100, 50, 100, 50, 100, 99}, false, 0.99},
        {"a missing grey reading: clipping assumed", {100, 50, 100, 50, 100, -1}, false, -1},
        {"a white of no light: clipping assumed", {100, 50, 100, 50, 0, 0}, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts at a value no row expects, so the function has to write the ratio in every case,
        // the -1 included.
        double ratio = 0;
        EXPECT_EQ(DisplayContrastClipTestModel::clipTest(sixPatches(c.ys), &ratio), c.passed);
        EXPECT_NEAR(ratio, c.ratio, 1e-12);
    }
}

TEST(ContrastPages, EachPageIsNeededOnlyWhereItsStepApplies)
{
    struct Case {
        bool preCalibration, ddc, ddcFailed, adjustable, clipPassed;
        bool clipTestNeeded, maxContrastNeeded;
    };
    // The rows fit two rules. The clip test needs an adjustable contrast and either
    // pre-calibration or DDC. The maximum contrast page needs an adjustable contrast, a clip test
    // not passed, and either pre-calibration or a failed DDC calibration. In the fifth row DDC is
    // on and has not failed, so the clip test runs but the maximum contrast page is skipped even
    // though clipping was found.
    const Case cases[] = {
        {true, false, false, true, false, true, true},
        {true, false, false, true, true, true, false},
        {false, false, false, true, false, false, false},
        {true, false, false, false, false, false, false},
        {false, true, false, true, false, true, false},
        {false, false, true, true, false, false, true},
        {false, true, true, true, true, true, false},
    };
    // One pair of models serves all rows, so they must read the options at each call and not keep
    // what they saw when built.
    DisplayProfileOptionsInfo options;
    DisplayContrastClipTestModel clip(&options);
    DisplayMaxContrastPageModel max(&options);
    for (const Case& c : cases) {
        // Prints the five flags as digits; the first row appears as 10010.
        SCOPED_TRACE(testing::Message() << c.preCalibration << c.ddc << c.ddcFailed << c.adjustable << c.clipPassed);
        options.preCalibration = c.preCalibration;
        options.enableDDC = c.ddc;
        options.ddcCalibrationFailed = c.ddcFailed;
        options.contrastAdjustable = c.adjustable;
        options.clipTestPassed = c.clipPassed;
        EXPECT_EQ(clip.isPageNeeded(), c.clipTestNeeded);
        EXPECT_EQ(max.isPageNeeded(), c.maxContrastNeeded);
    }
}

// Both pages work on the same options: the clip test writes its decision there and the maximum
// contrast page reads it to decide whether to show. As members are built in order, the options and
// the pacing come before the models and pages that use them.
class ContrastPageRun : public ::testing::Test
{
public:
    ContrastPageRun()
    {
        options.reset(1);
        // Together with the adjustable contrast this makes the clip test needed; a test that wants
        // it skipped clears one of the two.
        options.preCalibration = true;
        options.contrastAdjustable = true;
        clipPage.controller = &controller;
        // The default display keeps its greys apart; tests that need another display replace the
        // answer before starting the page.
        clipPage.answer = displayModelAnswer();
    }

    ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, fastPacing()};
    DisplayProfileOptionsInfo options;
    EmissionController controller;
    DisplayContrastClipTestModel clipModel{&options};
    AnsweringPage<DisplayContrastClipTestView> clipPage{&clipModel, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel};
    DisplayMaxContrastPageModel maxModel{&options};
    DisplayMaxContrastPageView maxPage{&maxModel, nullptr};
    QSignalSpy clipChanges{&clipPage, &BaseDeviceView::sgChangePage};
    QSignalSpy maxChanges{&maxPage, &BaseDeviceView::sgChangePage};
};

TEST_F(ContrastPageRun, ADisplayThatKeepsItsGreysPassesAndTheMaximumContrastStepIsSkipped)
{
    clipPage.initializePage(PageActionNext);
    ASSERT_TRUE(clipChanges.wait(10000));
    EXPECT_EQ(clipChanges.first().at(0).toInt(), int(PageActionNext));
    // Three pairs of white and grey, one command for each patch.
    EXPECT_EQ(clipPage.commands, 6);
    // Index 1 is Y, the luminance. The expected ratio comes from the same display model that
    // answered the page, at levels 242 and 255.
    const double white = displayXyz(255, 255, 255)[1], grey = displayXyz(242, 242, 242)[1];
    EXPECT_NEAR(clipModel.lastRatio(), grey / white, 1e-9);
    EXPECT_TRUE(options.clipTestPassed);
    EXPECT_FALSE(clipPage.isVisible());
    maxPage.initializePage(PageActionNext);
    // Checked without waiting: a page that is not needed passes the action on within the call and
    // is not shown.
    ASSERT_EQ(maxChanges.size(), 1);
    EXPECT_EQ(maxChanges.first().at(0).toInt(), int(PageActionNext));
    EXPECT_FALSE(maxPage.isVisible());
}

TEST_F(ContrastPageRun, ADisplayThatClipsFailsAndTheMaximumContrastPageWaitsForTheUser)
{
    clipPage.answer = [](const QColor& painted, int) {
        // Levels from 242 up read like full white while darker ones stay as they are. The grey
        // patch at 242 therefore measures the same as the white one, and the ratio is 1.0.
        const int level = painted.red() >= 242 ? 255 : painted.red();
        return std::optional(instrumentReading(displayXyz(level, level, level)));
    };
    clipPage.initializePage(PageActionNext);
    ASSERT_TRUE(clipChanges.wait(10000));
    EXPECT_FALSE(options.clipTestPassed);
    EXPECT_NEAR(clipModel.lastRatio(), 1.0, 1e-12);
    // The page is opened once per button, through pointers to the indicator's getters, and must
    // send the action that belongs to the button.
    for (const auto& [button, action] : {std::pair{&DisplayPageIndicator::nextButton, PageActionNext},
                                         std::pair{&DisplayPageIndicator::previousButton, PageActionPrevious}}) {
        maxChanges.clear();
        // Entered with Next both times, so the Previous seen in the second round can only come
        // from the click.
        maxPage.initializePage(PageActionNext);
        EXPECT_TRUE(maxChanges.isEmpty());
        EXPECT_TRUE(maxPage.isVisible());
        (maxPage.indicator()->*button)()->click();
        ASSERT_EQ(maxChanges.size(), 1);
        EXPECT_EQ(maxChanges.first().at(0).toInt(), int(action));
        EXPECT_FALSE(maxPage.isVisible());
    }
}

TEST_F(ContrastPageRun, ANotNeededClipTestPassesTheActionOnAndNeverMeasures)
{
    // Enough by itself to make the page unneeded, although pre-calibration is still on.
    options.contrastAdjustable = false;
    // Both directions matter: if a skipped page answered Previous with Next, the user could not
    // get back past it.
    for (int action : {int(PageActionNext), int(PageActionPrevious)}) {
        clipChanges.clear();
        clipPage.initializePage(action);
        ASSERT_EQ(clipChanges.size(), 1);
        EXPECT_EQ(clipChanges.first().at(0).toInt(), action);
    }
    // Gives a measurement queued by mistake the chance to run, so the count of 0 below means
    // something.
    QCoreApplication::processEvents();
    EXPECT_EQ(clipPage.commands, 0);
    EXPECT_FALSE(clipPage.isVisible());
}

TEST_F(ContrastPageRun, EveryWayOutOfTheClipTestLeavesASanePage)
{
    struct Case {
        const char* name;
        Answer answer;
        bool back;   // left with previous; else stays with a message until the user goes back
    };
    const Case cases[] = {
        {"no reply", [](const QColor&, int n) {
             // The first readings arrive and then the replies stop, so the run is abandoned part
             // of the way through and not at its start.
             return n < 3 ? std::optional(instrumentReading({100, 100, 100})) : std::nullopt;
         }, false},
        {"a reading without colour data", [](const QColor&, int) {
             return std::optional(instrumentReading({50, 0, 0}, "Spectral?"));
         }, false},
        {"previous with a reading on its way", [this](const QColor&, int n) {
             // Clicks once, in the middle of the run, and still returns a reading, which then has
             // to be dropped.
             if (n == 2)
                 QMetaObject::invokeMethod(clipPage.indicator()->previousButton(), "click", Qt::QueuedConnection);
             return std::optional(instrumentReading({100, 100, 100}));
         }, true},
        {"an instrument error", [this](const QColor&, int n) {
             if (n < 4)
                 return std::optional(instrumentReading({100, 100, 100}));
             // Queued, so the page hears of the error after its command has returned. No reading
             // goes with it, so the error alone ends the run.
             QMetaObject::invokeMethod(&clipPage, [this] { clipPage.deviceControllerDidFail(&controller, 7); },
                                       Qt::QueuedConnection);
             return std::optional<TorvaneDevice::Measurement>();
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayPacing casePacing = fastPacing();
        // The case is picked out by its name, so the text here must match the table. The other
        // cases keep the normal timeout, as running out of time would hide the way out they are
        // about.
        if (std::string(c.name) == "no reply")
            casePacing.readingTimeoutMs = 0;
        ScopedOverride<DisplayPacing> restored(&DisplayPacing::exchange, casePacing);
        clipChanges.clear();
        // Set to true because a decision would change it: the usable readings here are all 100, a
        // ratio of 1.0, which would store false.
        options.clipTestPassed = true;
        clipPage.answer = c.answer;
        clipPage.commands = 0;
        clipPage.initializePage(PageActionNext);
        // Leaving the page ends the wait, and so does a run that stops with the page still open.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !clipChanges.isEmpty() || !clipPage.isMeasuring(); }, 10000));
        QCoreApplication::processEvents();   // a late reading arrives now and is dropped
        EXPECT_FALSE(clipPage.isMeasuring());
        EXPECT_TRUE(options.clipTestPassed) << "no decision was taken";
        if (c.back) {
            ASSERT_EQ(clipChanges.size(), 1);
            EXPECT_EQ(clipChanges.first().at(0).toInt(), int(PageActionPrevious));
            EXPECT_FALSE(clipPage.isVisible());
        } else {
            EXPECT_TRUE(clipChanges.isEmpty());
            EXPECT_TRUE(clipPage.isVisible());
            // The progress text must have been replaced, otherwise the user would go on waiting
            // for a run that is over.
            EXPECT_NE(clipPage.statusText(), QStringLiteral("Measurement in progress. Please wait..."));
            // The page stays open until the user acts, and going back from the message must send
            // Previous exactly once.
            clipPage.indicator()->previousButton()->click();
            ASSERT_EQ(clipChanges.size(), 1);
            EXPECT_EQ(clipChanges.first().at(0).toInt(), int(PageActionPrevious));
        }
    }
}

} // namespace
