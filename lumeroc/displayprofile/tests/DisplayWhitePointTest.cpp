// The white point adjustment page: the virtual lab's monitor measured through the page model, with
// its RGB gains changed in the monitor's state file; the live reading and the page's indicator of
// the channel turned down must move the right way. Also when the page is needed, the readings'
// texts, Next only after the primaries, and a reading that never comes. A picture of the page is
// kept where LUMEROC_SCREENSHOT_DIR names a folder.
#include "DisplayWhitePointModel.h"
#include "DisplayWhitePointView.h"
#include "WhiteBalanceIndicators.h"

#include "DisplayPacing.h"
#include "ScreenPatchesPainter.h"
#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "MonitorState.h"
#include "ScopedOverride.h"
#include "TempHome.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "XYZColorValue.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

// Fixed answers for the model's query about RGB controls. They are plain functions, so that a
// table row can choose between their addresses.
bool withRgbControls(const QString&) { return true; }
bool withoutRgbControls(const QString&) { return false; }

KvCT::MeasuredColorValue xyzReading(double X, double Y, double Z)
{
    KvCT::MeasuredColorValue reading(5, nullptr);
    reading.addColorValue(new KvCT::XYZColorValue(X, Y, Z));
    return reading;
}

// Every wait is zero and the paint settling does nothing, so a test feeds readings one after
// another without waiting for the screen.
DisplayPacing noPauses()
{
    DisplayPacing pacing;
    pacing.modelSettleMs = pacing.firstPatchMs = pacing.paintSettleMs = 0;
    pacing.measureDelayMs = 0;
    pacing.paintSettle = [](const QColor&) {};
    return pacing;
}

class WhitePointTest : public lumeroc::test::TempHomeTest
{
protected:
    void SetUp() override
    {
        // The reset comes first because it sets the whole record; the fields after it are what
        // make the page needed: a daylight white, pre-calibration on and, from the override below,
        // RGB controls.
        options.reset(1);
        options.whitePointKind = 3;   // D65
        options.illuminantIndex = 2;
        options.preCalibration = true;
    }
    DisplayProfileOptionsInfo options;
    WhiteBalanceIndicators indicators{&options};
    DisplayWhitePointModel model{&options, &indicators};
    lumeroc::test::ScopedOverride<DisplayWhitePointModel::RgbControlsQuery> rgb{
        &DisplayWhitePointModel::setRgbControlsQuery, &withRgbControls};
    // Replaces the pacing for as long as the fixture lives. A test that needs other waits puts its
    // own override on top, as the last test does.
    lumeroc::test::ScopedOverride<DisplayPacing> pacing{&DisplayPacing::exchange, noPauses()};
};

} // namespace

TEST_F(WhitePointTest, MonitorGainsMoveTheReadingAndTheIndicator)
{
    lumeroc::test::TestLab lab;
    lab.write();
    QString error;
    auto loaded = lab.load(&error);
    ASSERT_TRUE(loaded) << error.toStdString();
    ASSERT_TRUE(loaded->monitor().present);

    // The lab monitor's light for a drive colour, as the instrument would report it.
    auto measure = [&](int r, int g, int b) {
        // The drive colour goes through the lab monitor to a spectrum and from there to absolute
        // XYZ. The gains are not passed in: setGains only writes the state file, so each call here
        // must take up what that file holds.
        virtuallab::Spectrum radiance;
        QString why;
        EXPECT_TRUE(loaded->monitorEmission(r, g, b, 0.5, 0.5, radiance, &why)) << why.toStdString();
        const virtuallab::Xyz xyz = loaded->colorimetry().absoluteXyz(radiance);
        return xyzReading(xyz.X, xyz.Y, xyz.Z);
    };
    // An existing state is loaded first so that only the gains change and the rest of the file is
    // kept; without a file a default state is written. A failed ASSERT leaves just this lambda,
    // not the test.
    auto setGains = [&](int r, int g, int b) {
        virtuallab::MonitorState state;
        QString why;
        if (QFile::exists(loaded->monitorStateFile())) {
            ASSERT_TRUE(virtuallab::MonitorState::load(loaded->monitorStateFile(), state, &why)) << why.toStdString();
        }
        state.gains = {{r, g, b}};
        ASSERT_TRUE(state.save(loaded->monitorStateFile(), &why)) << why.toStdString();
    };

    DisplayWhitePointView page(&model, "test");
    QSignalSpy currentX(&model, &DisplayWhitePointModel::sgUpdateCurrentX);
    QSignalSpy currentY(&model, &DisplayWhitePointModel::sgUpdateCurrentY);
    // Showing the page puts the model at its first patch, so the next three readings count as the
    // red, green and blue primaries, in the order of the table below. White readings mean
    // something only after them.
    model.onPageShown();
    const int drive[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (const auto& p : drive)
        ASSERT_TRUE(model.processMeasurement(measure(p[0], p[1], p[2])));
    EXPECT_TRUE(page.isNextEnabled());

    struct Reading {
        QList<double> indicators;
        double x, y, Y;
    };
    // Takes one white reading through the model and returns what the page then shows together with
    // the x, y and Y worked out here, so the cases can compare two readings as a whole.
    auto white = [&] {
        const KvCT::MeasuredColorValue reading = measure(255, 255, 255);
        EXPECT_TRUE(model.processMeasurement(reading));
        KvCT::ColorValue* value = nullptr;
        EXPECT_TRUE(reading.colorValue(KV_CS_XYZ, value));
        // x and y are X and Y divided by the sum of all three. For XYZ 95.0, 100.0, 108.8 the sum
        // is 303.8 and x is 0.3127, which the page writes as "x: 0.313".
        const QVector<double> c = value->coordinates();
        const double sum = c[0] + c[1] + c[2];
        // The page shows what the model computed.
        EXPECT_EQ(model.lastIndicators(), page.indicatorValues());
        EXPECT_EQ(QStringLiteral("x: %1").arg(c[0] / sum, 0, 'f', 3), currentX.last().at(0).toString());
        EXPECT_EQ(QStringLiteral("y: %1").arg(c[1] / sum, 0, 'f', 3), currentY.last().at(0).toString());
        return Reading{page.indicatorValues(), c[0] / sum, c[1] / sum, c[1]};
    };
    const Reading factory = white();
    ASSERT_EQ(3, factory.indicators.size());
    // The record keeps the luminance as a whole number with the fraction cut off, not rounded:
    // 119.8 would be kept as 119.
    EXPECT_EQ(int(factory.Y), options.currentLuminance);

    struct Case {
        const char* what;
        int gains[3];
        int channel;       // the channel turned down
        int xMoves, yMoves; // -1 down, +1 up
    };
    // Less light from one channel moves the white away from that primary. Blue has low x and y, so
    // less blue raises both; less green lowers y and lets x rise; less red lowers both.
    const Case cases[] = {
        {"red down", {190, 255, 255}, 0, -1, -1},
        {"green down", {255, 190, 255}, 1, +1, -1},
        {"blue down", {255, 255, 190}, 2, +1, +1},
    };
    for (const Case& c : cases) {
        setGains(c.gains[0], c.gains[1], c.gains[2]);
        const Reading now = white();
        EXPECT_LT(now.Y, factory.Y) << c.what;
        // Multiplying by the expected sign lets one comparison serve both directions: with xMoves
        // -1 and x going from 0.313 to 0.309 the product is +0.004, which passes. A move the wrong
        // way gives a negative number.
        EXPECT_GT(c.xMoves * (now.x - factory.x), 0.001) << c.what;
        EXPECT_GT(c.yMoves * (now.y - factory.y), 0.001) << c.what;
        for (int k = 0; k < 3; ++k) {
            // The indicators are relative to each other: the channel turned down must fall by more
            // than 5 while the two untouched ones rise, although their own light did not change.
            if (k == c.channel)
                EXPECT_LT(now.indicators[k], factory.indicators[k] - 5.0) << c.what << " channel " << k;
            else
                EXPECT_GT(now.indicators[k], factory.indicators[k]) << c.what << " channel " << k;
        }
        // Back to the factory gains: back to the first reading.
        setGains(255, 255, 255);
        // The same gains must give the same indicators again, so nothing of the dimmed reading may
        // stay in the model. It also starts the next case from the factory state.
        const Reading back = white();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(factory.indicators[k], back.indicators[k], 1e-6) << c.what;
    }
}

TEST_F(WhitePointTest, PageIsNeededOnlyForAnAdjustableWhite)
{
    struct Case {
        const char* what;
        bool preCalibration, hardwareFailed;
        int whitePointKind;
        bool rgbControls;
        bool needed;
    };
    // The page is needed when pre-calibration is on or the hardware calibration failed, and in
    // both cases only with an adjustable white and RGB controls. Each of the last three rows takes
    // away one of these conditions.
    const Case cases[] = {
        {"pre-calibration, D65, RGB controls", true, false, 3, true, true},
        {"hardware calibration failed", false, true, 3, true, true},
        {"neither", false, false, 3, true, false},
        {"native white", true, false, 4, true, false},
        {"no RGB controls", true, false, 3, false, false},
    };
    for (const Case& c : cases) {
        options.preCalibration = c.preCalibration;
        options.ddcCalibrationFailed = c.hardwareFailed;
        options.whitePointKind = c.whitePointKind;
        // Laid over the fixture's override for this row only; it ends with the loop body, before
        // the next row sets its own.
        lumeroc::test::ScopedOverride<DisplayWhitePointModel::RgbControlsQuery> query(
            &DisplayWhitePointModel::setRgbControlsQuery, c.rgbControls ? &withRgbControls : &withoutRgbControls);
        EXPECT_EQ(c.needed, model.isPageNeeded()) << c.what;

        // A page that is not needed answers at once with the action it was entered with.
        DisplayWhitePointView page(&model, "test");
        QSignalSpy answers(&page, &BaseDeviceView::sgChangePage);
        if (!c.needed) {
            // Entered with Previous because a fixed answer of Next would send a user who is
            // stepping back through a skipped page forward again.
            page.showPage(PageActionPrevious);
            ASSERT_EQ(1, answers.size()) << c.what;
            EXPECT_EQ(int(PageActionPrevious), answers.at(0).at(0).toInt()) << c.what;
            EXPECT_FALSE(page.isVisible()) << c.what;
        }
    }
}

TEST_F(WhitePointTest, ReadingsAndNextAfterThePrimaries)
{
    DisplayWhitePointView page(&model, "test");
    QSignalSpy targetCct(&model, &DisplayWhitePointModel::sgUpdateTargetCCT);
    QSignalSpy currentCct(&model, &DisplayWhitePointModel::sgUpdateCurrentCCT);
    model.onPageShown();
    ASSERT_EQ(1, targetCct.size());
    // D65 lies near 6504 K. The temperature is computed from the target white, so a difference of
    // up to 15 K is accepted.
    EXPECT_NEAR(6504, model.targetColorTemperature(), 15);
    EXPECT_EQ(QStringLiteral("x: 0.313"), page.readingText(QStringLiteral("targetX")));
    EXPECT_EQ(QColor(255, 0, 0), model.currentPatchColor());

    // sRGB-like primaries in cd/m2.
    const double primaries[3][3] = {{41.2, 21.3, 1.9}, {35.8, 71.5, 11.9}, {18.0, 7.2, 95.0}};
    // Next and the readings must still be off before each of the three primaries, the last
    // included; the checks come before the reading is handed over.
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(page.isNextEnabled()) << i;
        EXPECT_FALSE(page.areReadingsShown()) << i;
        ASSERT_TRUE(model.processMeasurement(xyzReading(primaries[i][0], primaries[i][1], primaries[i][2])));
    }
    EXPECT_TRUE(page.isNextEnabled());
    EXPECT_TRUE(page.areReadingsShown());
    EXPECT_EQ(QColor(255, 255, 255), model.currentPatchColor());
    EXPECT_TRUE(page.informationText().contains(QStringLiteral("press \"Next\" to continue.")));

    struct Case {
        const char* what;
        double X, Y, Z;
        bool temperatureShown;
        bool balanced;
    };
    // The first row is exactly the sum of the primaries above: X 41.2 + 35.8 + 18.0 = 95.0, Y
    // 100.0 and Z 108.8, so all channels are in balance. The second has the sum 300, giving x
    // 0.293 and y 0.373.
    const Case cases[] = {
        {"the sum of the primaries (D65)", 95.0, 100.0, 108.8, true, true},
        // 0.03 away from daylight in y: the temperature is not shown, x and y are.
        {"greenish white", 88.0, 112.0, 100.0, false, false},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(model.processMeasurement(xyzReading(c.X, c.Y, c.Z))) << c.what;
        EXPECT_EQ(3, model.patchIndex()) << c.what;   // white again and again
        const QString shown = currentCct.last().at(0).toString();
        EXPECT_EQ(c.temperatureShown, shown != QStringLiteral("N/A")) << c.what << ": " << shown.toStdString();
        const double sum = c.X + c.Y + c.Z;
        EXPECT_EQ(QStringLiteral("x: %1").arg(c.X / sum, 0, 'f', 3), page.readingText(QStringLiteral("currentX"))) << c.what;
        // Checked for every channel: for the balanced white each indicator stays within 1 of zero,
        // for the greenish one each must be at least 1 away.
        for (double v : page.indicatorValues())
            EXPECT_EQ(c.balanced, std::abs(v) < 1.0) << c.what << " " << v;
    }

    // A reading without XYZ is refused and changes nothing.
    KvCT::MeasuredColorValue empty(5, nullptr);
    EXPECT_FALSE(model.processMeasurement(empty));
    EXPECT_EQ(3, model.patchIndex());

    const QByteArray keep = qgetenv("LUMEROC_SCREENSHOT_DIR");
    if (!keep.isEmpty()) {
        QFile sheet(QStringLiteral(LUMEROC_STYLESHEET));
        if (sheet.open(QIODevice::ReadOnly))
            qApp->setStyleSheet(QString::fromUtf8(sheet.readAll()));
        page.patchPainter()->setColor(Qt::white);
        page.patchPainter()->setActive(true);
        page.show();
        page.resize(1280, 1024);
        // Lets the pending layout and paint events of the new size run before the page is grabbed.
        QApplication::processEvents();
        page.grab().save(QDir(QFile::decodeName(keep)).filePath(QStringLiteral("white-point-page.png")), "PNG");
        page.hide();
        // The style sheet belongs to the whole application, so it is taken off again before later
        // tests in this process make their pages.
        qApp->setStyleSheet(QString());
    }
}

TEST_F(WhitePointTest, AReadingThatNeverComesLetsTheUserLeave)
{
    // No instrument at all: the page says so and Previous leaves at once.
    DisplayPacing quick = noPauses();
    quick.readingTimeoutMs = 1;
    lumeroc::test::ScopedOverride<DisplayPacing> fast(&DisplayPacing::exchange, quick);
    DisplayWhitePointView page(&model, "no-such-instrument");
    QSignalSpy answers(&page, &BaseDeviceView::sgChangePage);
    page.showPage(PageActionNext);
    // Called directly instead of waiting for the page's own delayed call, so the message is there
    // when the next line reads it.
    page.onDelayedMeasureNextPatch();
    EXPECT_TRUE(page.informationText().contains(QStringLiteral("No instrument")));
    page.previousButton()->click();
    ASSERT_EQ(1, answers.size());
    EXPECT_EQ(int(PageActionPrevious), answers.at(0).at(0).toInt());
}
