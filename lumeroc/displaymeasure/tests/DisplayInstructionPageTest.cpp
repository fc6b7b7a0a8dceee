// The instruction page: the instrument-on-screen test of its model (black then white, more than
// 10 cd/m2 between them), the texts per workflow, and every way the page's test can end without an
// answer from the instrument: no instrument, no reply within the time limit, an instrument that
// goes away, Previous.
#include "DisplayInstructionPageModel.h"
#include "DisplayInstructionPageView.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayTestSupport.h"
#include "ScopedOverride.h"

#include "CurrentWorkflow.h"
#include "DeviceConstants.h"
#include "DeviceController.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace displaytest;
using lumeroc::test::ScopedOverride;

namespace {

// The page under test with the instrument cut out: takeMeasurement answers from commandSent, so a
// case decides whether the command counts as sent, and any reply has to be delivered by calling
// the page's listener methods.
class PlainInstructionPage : public DisplayInstructionPageView
{
public:
    using DisplayInstructionPageView::DisplayInstructionPageView;
    // The measure command: false as without an instrument, or true with a reply that never comes.
    bool commandSent = false;
    // Counts calls, not accepted commands: it goes up before commandSent is returned, so a refused
    // command counts too.
    int commands = 0;
    bool takeMeasurement() override
    {
        ++commands;
        return commandSent;
    }

protected:
    QPixmap instructionPixmap() override { return QPixmap(); }
};

// options is declared before model because the model is built with its address and has to be
// destroyed first.
class InstructionPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The workflow is global, and TextsFollowTheWorkflow leaves another type behind, so it is
        // set anew for each test; the colour space is passed back as it stands.
        CurrentWorkflow::set(WorkflowDisplayProfile, CurrentWorkflow::colorSpace());
        options.reset(1);
    }

    DisplayProfileOptionsInfo options;
    DisplayInstructionPageModel model{&options};
};

// processMeasurement returns true while another patch follows and false once the last is read; the
// verdict itself comes by sgDeviceOnScreen.
TEST_F(InstructionPageTest, TheInstrumentIsOnTheScreenWhenWhiteOutshinesBlackByMoreThanTen)
{
    struct Case {
        const char* name;
        double blackY, whiteY;
        bool store;
        bool onScreen;
        int luminanceAfter;
    };
    // The limit is strict: 11.0 - 1.0 = 10 fails, 11.01 - 1.0 = 10.01 passes. The stored luminance
    // is the white reading without its fraction, 120.7 giving 120, and a failed test or store ==
    // false leaves it at -1.
    const Case cases[] = {
        {"a display", 0.2, 120.7, true, true, 120},
        {"exactly 10 apart fails", 1.0, 11.0, true, false, -1},
        {"just over 10", 1.0, 11.01, true, true, 11},
        {"dark room, instrument off the screen", 0.01, 0.02, true, false, -1},
        {"uniformity keeps the stored luminance", 0.2, 120.7, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one options object; without this reset the 120 stored by the first would
        // still be there in the second, which expects -1.
        options.nativeLuminance = -1;
        model.setStoreWhiteLuminance(c.store);
        model.preparePatches();
        EXPECT_EQ(model.currentPatchColor(), QColor(Qt::black));
        QSignalSpy verdict(&model, &DisplayInstructionPageModel::sgDeviceOnScreen);
        EXPECT_TRUE(model.processMeasurement(emissiveXyz(c.blackY, c.blackY, c.blackY)));
        EXPECT_EQ(model.currentPatchColor(), QColor(Qt::white));
        EXPECT_FALSE(model.processMeasurement(emissiveXyz(c.whiteY, c.whiteY, c.whiteY)));
        ASSERT_EQ(verdict.size(), 1);
        EXPECT_EQ(verdict.first().at(0).toBool(), c.onScreen);
        EXPECT_EQ(options.nativeLuminance, c.luminanceAfter);
        EXPECT_EQ(model.currentIndex(), 0) << "ready for another try";
    }
}

// A false return also means "last patch done", so the unchanged index and the missing verdict are
// what show that the reading was refused.
TEST_F(InstructionPageTest, AReadingWithoutColourDataDoesNotAdvance)
{
    model.preparePatches();
    KvCT::MeasuredColorValue empty(5, nullptr);
    QSignalSpy verdict(&model, &DisplayInstructionPageModel::sgDeviceOnScreen);
    EXPECT_FALSE(model.processMeasurement(empty));
    EXPECT_EQ(model.currentIndex(), 0);
    EXPECT_TRUE(verdict.isEmpty());
    // A model whose patches were never prepared has to turn down even a good reading.
    DisplayInstructionPageModel unprepared(&options);
    EXPECT_FALSE(unprepared.processMeasurement(emissiveXyz(1, 1, 1)));
}

TEST_F(InstructionPageTest, TextsFollowTheWorkflow)
{
    struct Case {
        eWorkflowType type;
        bool preCal;
        const char* title;
        const char* instruction;
    };
    // The leading "1. " appears for display profiling with pre-calibration; the display check has
    // preCal set too and stays without a number, so the option alone is not enough.
    const Case cases[] = {
        {WorkflowDisplayProfile, true, "Rudarov Oz Odevova",
         "1. Please hang the device at the center of the display and press Next."},
        {WorkflowDisplayProfile, false, "Rudarov Oz Odevova",
         "Please hang the device at the center of the display and press Next."},
        {WorkflowProjectorProfile, true, "Profile My Projector",
         "Please target the center of the projected image and press Next."},
        {WorkflowDisplayQA, true, "Check My Display", "Please hang the device at the center of the display and press Next."},
        {WorkflowProjectorQA, false, "Check My Projector",
         "Please target the center of the projected image and press Next."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CurrentWorkflow::set(c.type, CurrentWorkflow::colorSpace());
        options.preCalibration = c.preCal;
        options.enableDDC = false;
        PlainInstructionPage page(&model, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel);
        page.showPage(PageActionNext);
        EXPECT_EQ(page.indicatorTitle(), QString::fromLatin1(c.title));
        EXPECT_EQ(page.instructionText(), QString::fromLatin1(c.instruction));
        EXPECT_FALSE(page.isWarningShown());
        page.hidePage();
    }
}

TEST_F(InstructionPageTest, EveryTestWithoutAnAnswerEndsWithAWayOut)
{
    DisplayPacing pacing = fastPacing();
    // Zero spares the cases that end by the limit any real wait. The cases that send an instrument
    // event do so right after the click, before the test runs the event loop.
    pacing.readingTimeoutMs = 0;
    ScopedOverride<DisplayPacing> fast{&DisplayPacing::exchange, pacing};
    struct Case {
        const char* name;
        bool commandSent;
        std::function<void(PlainInstructionPage&)> act;   // after Next
        bool warning;    // back to the page with the warning and both buttons
        int back;        // or the page leaves backwards
    };
    auto* controller =
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel);
    const Case cases[] = {
        {"no instrument to send the command to", false, nullptr, true, 0},
        {"no reply within the time limit", true, nullptr, true, 0},
        {"the instrument goes away", true, [&](PlainInstructionPage& p) { p.deviceControllerDidChangeState(controller, 0); },
         false, 1},
        {"the measure command fails", true, [&](PlainInstructionPage& p) { p.deviceControllerDidFail(controller, 4); },
         false, 1},
        {"a reading in another mode is ignored until the time limit", true,
         [&](PlainInstructionPage& p) { p.deviceControllerDidReceiveMeasurement(controller, {instrumentReading({1, 1, 1})}); },
         true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlainInstructionPage page(&model, nullptr, DeviceConstants::kKvDeviceIdentifierSpectrel);
        page.commandSent = c.commandSent;
        QSignalSpy moved(&page, QOverload<int, eWorkflowType>::of(&DisplayInstructionPageView::sgChangePage));
        page.showPage(PageActionNext);
        page.nextButton()->click();
        // Holds even where the command could not be sent: the warning, which enables both buttons
        // again, is looked for further down once events have run.
        EXPECT_FALSE(page.nextButton()->isEnabled()) << "no second test while one runs";
        if (c.act)
            c.act(page);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.isWarningShown() || !moved.isEmpty(); }, 5000));
        EXPECT_EQ(page.isWarningShown(), c.warning);
        // A page that leaves backwards keeps both buttons disabled, so a further click cannot
        // start a test on the way out.
        EXPECT_EQ(page.nextButton()->isEnabled(), c.warning);
        EXPECT_EQ(page.previousButton()->isEnabled(), c.warning);
        ASSERT_EQ(moved.size(), c.back);
        if (c.back) {
            EXPECT_EQ(moved.first().at(0).toInt(), int(PageActionPrevious));
        }
        // The white patch would need a second command, and none of the cases delivers a usable
        // black reading.
        EXPECT_LE(page.commands, 1) << "the black patch at most";
        page.hidePage();
    }
}

} // namespace
