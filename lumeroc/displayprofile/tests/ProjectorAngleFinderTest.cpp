// The projector angle finder: the advice from the readings of the half-screen masks, the steps of
// an attempt with their thresholds (a reading exactly at a threshold included), the white that is
// too dark, the advice after two relocations, and the page's buttons and advice texts. A picture of
// the page with an arrow is kept where LUMEROC_SCREENSHOT_DIR names a folder.
#include "DisplayProjectorAngleFinderPageModel.h"
#include "DisplayProjectorAngleFinderPageView.h"

#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "ScopedOverride.h"
#include "ScopedWorkflowType.h"
#include "TempHome.h"
#include "WorkflowSettings.h"
#include "XYZColorValue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Drives the angle finder model with made-up luminance readings in place of an instrument, and
// checks what it decides after each one. The first test calls the static classification on its
// own; the fixture tests feed whole attempts through processMeasurement, whose result says whether
// another reading is wanted, and watch the model's signals for the outcome. An attempt begins with
// onPageShown, while the relocation count carries over from one attempt to the next. The last test
// puts a page on the same model and checks its texts and buttons.
KvCT::MeasuredColorValue readingOfY(double Y)
{
    KvCT::MeasuredColorValue value(5, nullptr);
    // X and Z scale with Y, so readings differ in luminance but not in chromaticity: Y = 50 gives
    // (47.5, 50, 54.5).
    value.addColorValue(new KvCT::XYZColorValue(0.95 * Y, Y, 1.09 * Y));
    return value;
}

DisplayPacing noAngleFinderPauses()
{
    // With zero delays and a paint hook that returns at once, the tests spend no time waiting for
    // a display to settle.
    DisplayPacing pacing;
    pacing.paintSettleMs = pacing.firstPatchMs = pacing.measureDelayMs = 0;
    pacing.paintSettle = [](const QColor&) {};
    return pacing;
}

class AngleFinderTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override { options.reset(2); }
    // Feeds the readings of one attempt, starting with the white reference; the result of each.
    QList<bool> attempt(const QList<double>& Ys)
    {
        QList<bool> results;
        // Feeding goes on even after a false result, so a case's list of readings has to end at
        // the one expected to stop the attempt.
        for (double Y : Ys)
            results << model.processMeasurement(readingOfY(Y));
        return results;
    }

    DisplayProfileOptionsInfo options;
    // The model is given the address of options, so it is declared after it: built later and
    // destroyed earlier.
    DisplayProjectorAngleFinderPageModel model{&options};
    // Pauses are replaced by a function that returns at once, for the lifetime of one test's
    // fixture.
    lumeroc::test::ScopedOverride<DisplayProjectorAngleFinderPageModel::Pause> pause{
        &DisplayProjectorAngleFinderPageModel::setPause, [](int) {}};
    lumeroc::test::ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, noAngleFinderPauses()};
};

} // namespace

TEST(AngleFinderAdvice, FromTheHalfScreenReadings)
{
    struct Case {
        double y4, y5, y6, y7;
        int advice;
    };
    // Each ratio is the first reading of a pair over the pair's sum: 30 and 70 give 0.3. A low r45
    // means left and a high one right; a low r67 means top and a high one bottom. The two axes are
    // judged separately and then combined, and 0.4 and 0.6 themselves still count as centred.
    const Case cases[] = {
        {40, 60, 50, 50, OrientationNone},        // r45 = 0.4: no horizontal advice
        {60, 40, 50, 50, OrientationNone},        // r45 = 0.6
        {30, 70, 70, 30, OrientationLeftLow},     // r45 0.3, r67 0.7
        {30, 70, 50, 50, OrientationLeftBlack},
        {70, 30, 50, 50, OrientationRightBlack},
        {50, 50, 30, 70, OrientationTopBlack},
        {50, 50, 70, 30, OrientationBottomBlack},
        {30, 70, 30, 70, OrientationLeftHigh},
        {70, 30, 30, 70, OrientationRightHigh},
        {70, 30, 70, 30, OrientationRightLow},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.advice, DisplayProjectorAngleFinderPageModel::classify(c.y4, c.y5, c.y6, c.y7))
            << c.y4 << " " << c.y5 << " " << c.y6 << " " << c.y7;
}

TEST_F(AngleFinderTest, StepsOfAnAttempt)
{
    struct Case {
        const char* what;
        QList<double> Ys;            // white reference, then states 1, 2, ...
        QList<bool> measureAgain;
        int finished;                // sgMeasurementsDone(true) count
        int advice;                  // last advice, -1 none
    };
    // After the white reference and state 1, the third reading is black and the fourth the centre
    // field. Against a white of 100, black may reach 50 but 51 ends the attempt. A centre of 95
    // finishes at once, whereas exactly 90 is not above the 0.9 limit, so the four mask readings
    // follow and are classified.
    const Case cases[] = {
        {"centred: the centre field holds the light", {100, 100, 40, 95}, {true, true, true, false}, 1, -1},
        {"black exactly half of white continues", {100, 100, 50, 95}, {true, true, true, false}, 1, -1},
        {"black too bright: not pointing at the screen", {100, 100, 51}, {true, true, false}, 0, OrientationBlack},
        {"centre exactly 0.9 of white: the masks follow, none off", {100, 100, 10, 90, 50, 50, 50, 50},
         {true, true, true, true, true, true, true, false}, 1, -1},
        {"masks say left and too low", {100, 100, 10, 50, 30, 70, 70, 30},
         {true, true, true, true, true, true, true, false}, 0, OrientationLeftLow},
    };
    for (const Case& c : cases) {
        // The cases share one model and some of them end in a relocation, so the count is cleared
        // to keep an earlier case from turning a later one into "too far".
        model.resetRelocateCount();
        model.onPageShown();
        // New spies for each case, made after onPageShown, count just the signals its readings
        // cause.
        QSignalSpy done(&model, &DisplayProjectorAngleFinderPageModel::sgMeasurementsDone);
        QSignalSpy advice(&model, &DisplayProjectorAngleFinderPageModel::sgRelocateDevice);
        EXPECT_EQ(c.measureAgain, attempt(c.Ys)) << c.what;
        EXPECT_EQ(c.finished, done.size()) << c.what;
        EXPECT_EQ(c.advice, advice.isEmpty() ? -1 : advice.last().at(0).toInt()) << c.what;
    }
}

TEST_F(AngleFinderTest, TwoRelocationsThenTooFar)
{
    // The masks give 30 / (30 + 70) = 0.3 across and 0.5 up and down, so each full attempt ends in
    // one relocation to the left.
    const QList<double> left{100, 100, 10, 50, 30, 70, 50, 50};
    QSignalSpy advice(&model, &DisplayProjectorAngleFinderPageModel::sgRelocateDevice);
    model.onPageShown();
    attempt(left);
    model.onPageShown();
    attempt(left);
    EXPECT_EQ(2, model.relocateCount());
    model.onPageShown();
    // With two relocations behind it, the third attempt stops at its second reading, before black
    // or any mask is measured, and the count returns to zero.
    EXPECT_EQ((QList<bool>{true, false}), attempt({100, 100}));
    ASSERT_EQ(3, advice.size());
    EXPECT_EQ(int(OrientationTooFar), advice.last().at(0).toInt());
    EXPECT_EQ(0, model.relocateCount());
}

TEST_F(AngleFinderTest, TooDarkWhite)
{
    struct Case {
        int lightness;   // the workflow setting
        double Y;        // -1: a reading without XYZ
        bool passes;
    };
    // L* is 116 (Y / 100)^(1/3) - 16, so Y = 18.42 gives 116 x 0.569 - 16 = 50.0 and just meets a
    // setting of 50. The last row shows that a reading without XYZ fails even when the setting is
    // 0.
    const Case cases[] = {
        {0, 1, true},      // a setting of 0 lets every white with a reading pass
        {50, 5, false},    // L* about 27
        {50, 18.42, true}, // L* 50.0
        {50, 60, true},    // L* about 82
        {0, -1, false},
    };
    // The settings object is shared beyond this test, so its value is put back at the end. The
    // checks in the loop are EXPECTs, which do not leave the test early and skip that.
    const int saved = WorkflowSettings::instance()->projectorWhitePointLightness();
    for (const Case& c : cases) {
        WorkflowSettings::instance()->write(QStringLiteral("ProjectorWhitePointLightness"), c.lightness);
        QSignalSpy failed(&model, &DisplayProjectorAngleFinderPageModel::sgWhitePatchFailed);
        model.onPageShown();
        const bool measureAgain = c.Y < 0 ? model.processMeasurement(KvCT::MeasuredColorValue(5, nullptr))
                                          : model.processMeasurement(readingOfY(c.Y));
        EXPECT_EQ(c.passes, measureAgain) << c.lightness << " " << c.Y;
        EXPECT_EQ(c.passes ? 0 : 1, failed.size()) << c.lightness << " " << c.Y;
    }
    WorkflowSettings::instance()->write(QStringLiteral("ProjectorWhitePointLightness"), saved);
}

TEST_F(AngleFinderTest, PageAdviceAndButtons)
{
    // Set before isPageNeeded is asked and kept until the test ends.
    lumeroc::test::ScopedWorkflowType type(WorkflowProjectorProfile, ChartColorSpaceRGB);
    EXPECT_TRUE(model.isPageNeeded());
    DisplayProjectorAngleFinderPageView page(&model, "no-such-instrument");
    QSignalSpy answers(&page, &BaseDeviceView::sgChangePage);

    // No instrument: the page says so and offers its buttons.
    page.startPage();
    // Called directly, so the missing instrument is reported without waiting for a delayed call.
    page.onDelayedMeasureNextPatch();
    EXPECT_TRUE(page.isPanelShown());
    EXPECT_TRUE(page.messageText().contains(QStringLiteral("No instrument")));

    model.onPageShown();
    // The readings go to the model, not the page; the page has to pick up the advice from it. 0.3
    // across means left and 0.7 up and down means low.
    attempt({100, 100, 10, 50, 30, 70, 70, 30});
    EXPECT_EQ(int(OrientationLeftLow), page.drawnAdvice());
    EXPECT_TRUE(page.messageText().contains(QStringLiteral("pointing too far left and too low")));

    const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        QFile sheet(QStringLiteral(LUMEROC_STYLESHEET));
        if (sheet.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        page.show();
        page.resize(1280, 1024);
        // Lets the pending show and resize events run, so the grabbed picture has the final
        // layout.
        QApplication::processEvents();
        page.grab().save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("projector-angle-page.png")), "PNG");
        // The style sheet belongs to the whole application, so it is cleared before other tests
        // run.
        qApp->setStyleSheet(QString());
    }

    // Try Again starts over from white; Continue ends with Next; Cancel with Previous.
    page.tryAgainButton()->click();
    EXPECT_FALSE(page.isPanelShown());
    EXPECT_EQ(0, page.drawnAdvice());
    // Try Again stays on the page, so no page change is announced.
    EXPECT_EQ(0, answers.size());
    page.continueButton()->click();
    ASSERT_EQ(1, answers.size());
    EXPECT_EQ(int(PageActionNext), answers.at(0).at(0).toInt());
    // Continue has ended the page, so it is started again before Cancel is tried. The spy is not
    // cleared in between, which puts the answer to Cancel at index 1.
    page.startPage();
    page.cancelButton()->click();
    ASSERT_EQ(2, answers.size());
    EXPECT_EQ(int(PageActionPrevious), answers.at(1).at(0).toInt());
}
