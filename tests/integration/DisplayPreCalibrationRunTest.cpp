// The pre-calibration brightness page end to end: "kvdd app" with the spectrel plug-in on a
// private copy of the default virtual lab (noise off), this process its client, under xvfb-run.
// The page paints red, green, blue and white full screen, the instrument reads the X screen, and
// the measured primaries and white give the luminance at the target white point and the white
// point indicators. Each is judged against the lab's own display model: the truth of what the
// screen emits for those drive values, put through the same colorimetry here with an independent
// solve (Cramer's rule), and the correlated colour temperature from McCamy's formula.
#include "DisplayRunTest.h"

#include "DeviceConstants.h"
#include "DeviceSettings.h"
#include "DisplayDeviceFactory.h"
#include "DisplayMeasurePreCalBrightnessModel.h"
#include "DisplayMeasurePreCalBrightnessView.h"
#include "DisplayMeasurementInfo.h"
#include "DisplayModelFactory.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "PreCalBrightnessModel.h"
#include "PreCalWhitePointModel.h"
#include "QualityIndicatorRGB.h"
#include "SpectrelDeviceController.h"

#include "MeasuredColorValue.h"
#include "ScreenReader.h"
#include "VirtualLab.h"
#include "XYZColorValue.h"

#include <QGuiApplication>
#include <QJsonArray>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <iostream>
#include <memory>

using lumeroc::test::ScopedOverride;
using TorvaneDevice::SpectrelDeviceController;

namespace {

constexpr int kWaitMs = 60000;

using Vec3 = std::array<double, 3>;

double det3(const Vec3& a, const Vec3& b, const Vec3& c)
{
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
}

// The weights w with w0 R + w1 G + w2 B = t, by Cramer's rule on the columns R, G, B.
Vec3 weights(const Vec3& r, const Vec3& g, const Vec3& b, const Vec3& t)
{
    const double d = det3(r, g, b);
    return {det3(t, g, b) / d, det3(r, t, b) / d, det3(r, g, t) / d};
}

// McCamy's approximation of the correlated colour temperature.
double mccamy(const Vec3& xyz)
{
    const double sum = xyz[0] + xyz[1] + xyz[2];
    const double n = (xyz[0] / sum - 0.3320) / (0.1858 - xyz[1] / sum);
    return 449.0 * n * n * n + 3525.0 * n * n + 6823.3 * n + 5520.33;
}

class DisplayPreCalibrationRun : public lumeroc::test::DisplayRunTest
{
protected:
    static void SetUpTestSuite()
    {
        startSession([](lumeroc::test::TestLab& lab) { lab.set(QStringLiteral("noise.enabled"), false); });
    }

    // The lab display's white moved to (x, y): the daemon and the truth here read the new file.
    static void moveLabWhite(double x, double y)
    {
        restartWith(QStringLiteral("display.whitePoint"), QJsonArray{x, y}, true);
    }

    void setUpRun() override
    {
        ASSERT_TRUE(DisplayProfileUtil::setLinearLuts(0));
        options.reset(1);   // D65 white point, preset luminance
        options.luminanceChoice = 2;
        options.luminance = 120.0;
        options.displayIndex = 0;
        makeFactories();
    }

    // No pause: a painted patch has settled when the X screen shows it.
    DisplayPacing screenPacing()
    {
        DisplayPacing pacing = DisplayRunTest::screenPacing(kWaitMs);
        pacing.readingTimeoutMs = kWaitMs;
        return pacing;
    }

    static Vec3 truth(int r, int g, int b)
    {
        const virtuallab::Xyz xyz = model->colorimetry().absoluteXyz(model->display().emission8(r, g, b));
        return {xyz.X, xyz.Y, xyz.Z};
    }

    struct Result
    {
        double luminance = -1;   // at the target white point, from the page's indicator level
        QList<double> indicators;
        double kelvin = 0;
        int marks[3] = {2, 2, 2};
    };

    // Shows the brightness page until it has evaluated two whites, then presses Next.
    Result runBrightnessPage()
    {
        Result result;
        ScopedOverride<DisplayPacing> pacing(&DisplayPacing::exchange, screenPacing());
        DisplayMeasurePreCalBrightnessView* page = nullptr;
        EXPECT_TRUE(QTest::qWaitFor([&] { return (page = devices->preCalBrightnessView()) != nullptr; }, kWaitMs));
        if (!page)
            return result;
        DisplayMeasurePreCalBrightnessModel* pageModel = models->preCalBrightnessModel();
        QSignalSpy level(pageModel, &DisplayMeasurePreCalBrightnessModel::sgUpdateBrightnessIndicator);
        QSignalSpy change(page, &BaseDeviceView::sgChangePage);
        page->showPage(PageActionNext);
        EXPECT_TRUE(QTest::qWaitFor([&] { return level.count() >= 2; }, 4 * kWaitMs)) << "two whites measured";
        EXPECT_TRUE(page->indicatorWindow()->nextButton()->isEnabled());
        // LUMEROC_SCREENSHOT_DIR: a picture of the page for a person to look at.
        const QString shots = qEnvironmentVariable("LUMEROC_SCREENSHOT_DIR");
        if (!shots.isEmpty())
            QGuiApplication::primaryScreen()->grabWindow(0).save(shots + QStringLiteral("/precal-brightness-page.png"));
        page->indicatorWindow()->nextButton()->click();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !change.isEmpty(); }, kWaitMs)) << "Next takes effect";
        EXPECT_FALSE(page->isVisible());
        if (level.isEmpty())
            return result;
        result.luminance = options.targetLuminance() + level.last().at(0).toDouble() / 0.05;

        // The white-point record on the primaries and the white the page measured.
        PreCalWhitePointModel* whitePoint = models->preCalWhitePointRecord();
        whitePoint->setPatches(models->preCalBrightnessRecord()->storedPatches());
        KvCT::MeasuredColorValue* white = nullptr;
        EXPECT_TRUE(pageModel->whitePatch().measuredColor(5, white) && white);
        if (!white)
            return result;
        EXPECT_TRUE(whitePoint->calcIndicators(*white, result.indicators, result.kelvin));
        if (const KvCT::XYZColorValue* xyz = PreCalBaseModel::xyzOf(*white)) {
            const Vec3 w = truth(255, 255, 255);
            std::cout << "white measured " << xyz->X() << " " << xyz->Y() << " " << xyz->Z() << ", lab " << w[0] << " "
                      << w[1] << " " << w[2] << "\n";
        }
        if (result.indicators.size() == 3) {
            MonitorCalibrationIndicatorWindow window;
            window.setRgbQuality(result.indicators[0], result.indicators[1], result.indicators[2]);
            for (int c = 0; c < 3; ++c)
                result.marks[c] = window.rgbIndicator()->visibleMark(c);
        }
        return result;
    }

    // What the page should find: the truth's primaries and white through the same definitions.
    struct Expected
    {
        double luminance;
        Vec3 indicators;
        double kelvin;
    };

    static Expected expected(double targetX, double targetY)
    {
        const Vec3 r = truth(255, 0, 0), g = truth(0, 255, 0), b = truth(0, 0, 255), w = truth(255, 255, 255);
        const Vec3 t{targetX / targetY * 100.0, 100.0, (1.0 - targetX - targetY) / targetY * 100.0};
        const Vec3 a = weights(r, g, b, t), m = weights(r, g, b, w);
        const double k = std::min({m[0] / a[0], m[1] / a[1], m[2] / a[2]});
        const Vec3 diff{w[0] * 100.0 / w[1] - t[0], 0.0, w[2] * 100.0 / w[1] - t[2]};
        return {k * 100.0, weights(r, g, b, diff), mccamy(w)};
    }

    // The instrument made ready, then the brightness page run on the options' target white: what
    // the page found, and what it should find for that target.
    void runOnTarget(Result* result, Expected* wanted)
    {
        prepareInstrument(kWaitMs);
        const QList<double> target = options.whitePointCoordinates();
        ASSERT_EQ(target.size(), 3);
        *result = runBrightnessPage();
        *wanted = expected(target[1], target[2]);
    }
};

} // namespace

TEST_F(DisplayPreCalibrationRun, D65DisplayMeetsTheD65TargetWithOkMarks)
{
    Result result;
    Expected truth{};
    ASSERT_NO_FATAL_FAILURE(runOnTarget(&result, &truth));
    std::cout << "D65 lab: luminance " << result.luminance << " (truth " << truth.luminance << "), CCT "
              << result.kelvin << " (McCamy " << truth.kelvin << ")\n";
    EXPECT_NEAR(result.luminance, truth.luminance, 0.01 * truth.luminance);
    EXPECT_NEAR(result.luminance, 120.0, 1.2);
    ASSERT_EQ(result.indicators.size(), 3);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(result.indicators[c], truth.indicators[size_t(c)], 0.02) << "channel " << c;
        EXPECT_LE(std::abs(result.indicators[c]), 0.02) << "channel " << c;
        EXPECT_EQ(result.marks[c], 0) << "OK mark of channel " << c;
    }
    EXPECT_NEAR(result.kelvin, 6504.0, 50.0);
    EXPECT_NEAR(truth.kelvin, 6504.0, 50.0);
}

// Runs last: the lab display's white moves to D50.
TEST_F(DisplayPreCalibrationRun, D50WhiteOnAD65TargetShowsTooMuchRedAndTooLittleBlue)
{
    moveLabWhite(0.3457, 0.3585);
    Result result;
    Expected truth{};
    ASSERT_NO_FATAL_FAILURE(runOnTarget(&result, &truth));
    std::cout << "D50 lab: luminance " << result.luminance << " (truth " << truth.luminance << "), indicators "
              << result.indicators.value(0) << " " << result.indicators.value(1) << " " << result.indicators.value(2)
              << "\n";
    EXPECT_NEAR(result.luminance, truth.luminance, 0.01 * truth.luminance);
    EXPECT_LT(result.luminance, 119.0) << "a D65 white on a D50 display is dimmer than its white";
    ASSERT_EQ(result.indicators.size(), 3);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(result.indicators[c], truth.indicators[size_t(c)], 0.02) << "channel " << c;
    EXPECT_GT(result.indicators[0], 0.02);
    EXPECT_LT(result.indicators[2], -0.02);
    EXPECT_EQ(result.marks[0], 1) << "red: the down arrow";
    EXPECT_EQ(result.marks[2], -1) << "blue: the up arrow";
}
