// The pre-calibration arithmetic against independent computations: primaries along the X, Y and Z
// axes (whose weights and reachable luminance have a closed form), a display with sRGB primaries,
// the contrast indicator's sequences, the clip test's boundary, the choices of the options page,
// the page models' loops and the calibration library's observer across threads.
#include "DisplayMeasurePreCalBrightnessModel.h"
#include "DisplayMeasurePreCalContrastModel.h"
#include "DisplayTestSupport.h"
#include "LuminanceSourceTypes.h"
#include "PreCalBrightnessModel.h"
#include "PreCalConstrastModel.h"
#include "PreCalWhitePointModel.h"
#include "PrecalMessageObserver.h"

#include "Customization.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MainLogText.h"
#include "YxyColorValue.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace displaytest;

namespace {

using lumeroc::test::displayLogText;

// Counts the display log's lines holding `text` from now on.
class LogWatch
{
public:
    // The count at construction is the baseline, so earlier tests' log lines do not matter. Create
    // the watch before the call that should log.
    explicit LogWatch(QString text) : m_text(std::move(text)), m_before(displayLogText().count(m_text)) {}
    int added() const { return displayLogText().count(m_text) - m_before; }

private:
    // Must stay declared before m_before: members are initialised in declaration order, and the
    // baseline count reads m_text.
    QString m_text;
    int m_before;
};

KvCT::Patch primary(double X, double Y, double Z)
{
    KvCT::Patch patch = rgbPatch(0, 0, 0);
    patch.setMeasuredColor(new KvCT::MeasuredColorValue(emissiveXyz(X, Y, Z)));
    return patch;
}

// Primaries on the axes make the matrix diagonal, so each weight is simply the XYZ component
// divided by its primary, and expected values can be worked out by hand.
QList<KvCT::Patch> axisPrimaries(double a, double b, double c)
{
    return {primary(a, 0, 0), primary(0, b, 0), primary(0, 0, c)};
}

QList<KvCT::Patch> srgbPrimaries()
{
    return {measuredPatch(255, 0, 0), measuredPatch(0, 255, 0), measuredPatch(0, 0, 255)};
}

// XYZ (Y = 1) of a chromaticity.
std::array<double, 3> unitXyz(double x, double y)
{
    // For 0.3127, 0.3290 this gives X = 0.9505 and Z = 0.3583 / 0.3290 = 1.0891. y must not be 0.
    return {x / y, 1.0, (1.0 - x - y) / y};
}

struct TargetCase
{
    const char* name;
    double a, b, c;      // the primaries along X, Y, Z
    double x, y;         // the target white
};

} // namespace

TEST(PreCalBaseModel, MatrixInversionRefusesSingularPrimaries)
{
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double out[9];
    ASSERT_TRUE(PreCalBaseModel::invertMatrix(identity, out));
    EXPECT_DOUBLE_EQ(out[4], 1.0);
    // The determinant is 2 * 11 - 1 * 4 = 18, well away from singular, and the entries off the
    // diagonal exercise the cofactors that the identity cannot.
    const double general[9] = {2, 1, 0, 1, 3, 1, 0, 1, 4};
    ASSERT_TRUE(PreCalBaseModel::invertMatrix(general, out));
    // M * M^-1 = I
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            // The matrices are stored row by row, element (r, c) at 3 * r + c.
            for (int k = 0; k < 3; ++k)
                sum += general[3 * r + k] * out[3 * k + c];
            EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-12);
        }

    DisplayProfileOptionsInfo options;
    options.reset(1);
    // Three ways to be singular: two parallel primaries, no light at all, and a determinant of
    // 1e-9. The last can be inverted on paper, so a plain comparison with 0 in the model would not
    // pass this test.
    for (const auto& rows : {QList<KvCT::Patch>{primary(1, 2, 3), primary(2, 4, 6), primary(0, 1, 0)},
                             QList<KvCT::Patch>{primary(0, 0, 0), primary(0, 0, 0), primary(0, 0, 0)},
                             QList<KvCT::Patch>{primary(1, 0, 0), primary(0, 1, 0), primary(0, 0, 1e-9)}}) {
        PreCalBrightnessModel model(&options);
        model.setPatches(rows);
        LogWatch watch(QStringLiteral("Matrix of primaries not invertable"));
        QList<double> rgb;
        EXPECT_FALSE(model.rgbFromXYZ({1, 1, 1}, rgb));
        // A refusal must leave the list empty and write one log line, not one per primary.
        EXPECT_TRUE(rgb.isEmpty());
        EXPECT_EQ(watch.added(), 1);
    }
}

TEST(PreCalBrightnessModel, WhiteOfThePrimariesHasUnitWeightsAndItsOwnLuminance)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);
    PreCalBrightnessModel model(&options);
    EXPECT_EQ(model.patches().size(), 3);
    model.setPatches(srgbPrimaries());
    const auto w = displayXyz(255, 255, 255);
    // The fixture's black light is in every primary: white = R + G + B - 2 * black.
    const auto k = displayXyz(0, 0, 0);
    // Adding two blacks gives exactly the sum of the three primaries, so each weight is 1. The
    // display's plain white would fall short by those two blacks.
    const KvCT::MeasuredColorValue white = emissiveXyz(w[0] + 2 * k[0], w[1] + 2 * k[1], w[2] + 2 * k[2]);
    QList<double> rgb;
    ASSERT_TRUE(model.calcRGBfromXYZ(white, rgb));
    for (double weight : rgb)
        EXPECT_NEAR(weight, 1.0, 1e-9);
    // A target white of the white's own chromaticity reaches the white's luminance.
    const double X = w[0] + 2 * k[0], Y = w[1] + 2 * k[1], Z = w[2] + 2 * k[2];
    options.whitePointKind = 1;
    // Y is 1 here because only the chromaticity is of interest; the luminance is what the model
    // has to find. Equal weights reach their limit of 1 together, at the white's own Y.
    options.setCustomWhiteYxy(1.0, X / (X + Y + Z), Y / (X + Y + Z));
    double luminance = 0;
    ASSERT_TRUE(model.calcTargetLuminance(white, luminance));
    EXPECT_NEAR(luminance, Y, 1e-6 * Y);
}

TEST(PreCalBrightnessModel, ReachableLuminanceMatchesTheClosedFormOfAxisPrimaries)
{
    // Primaries (a,0,0), (0,b,0), (0,0,c) and white (a,b,c): a target white t (Y = 1) scaled by k
    // needs weights k t_i / p_i, each at most 1, so the reachable Y is min(a/tX, b/tY, c/tZ).
    const TargetCase cases[] = {
        {"D65 on a bluish white", 100, 110, 150, 0.3127, 0.3290},
        {"D50 on a neutral white", 95, 100, 108, 0.3457, 0.3585},
        {"9300 K on a reddish white", 120, 100, 80, 0.2848, 0.2932},
    };
    for (const TargetCase& t : cases) {
        SCOPED_TRACE(t.name);
        DisplayProfileOptionsInfo options;
        options.reset(1);
        options.whitePointKind = 1;
        options.setCustomWhiteYxy(1.0, t.x, t.y);
        PreCalBrightnessModel model(&options);
        model.setPatches(axisPrimaries(t.a, t.b, t.c));
        const auto u = unitXyz(t.x, t.y);
        // The first case is limited by X, 100 / 0.9505 = 105.2. The second is also limited by X,
        // 95 / 0.9643 = 98.5, and the third by Z, 80 / 1.4393 = 55.6.
        const double expected = std::min({t.a / u[0], t.b / u[1], t.c / u[2]});
        double luminance = -1;
        ASSERT_TRUE(model.calcTargetLuminance(emissiveXyz(t.a, t.b, t.c), luminance));
        EXPECT_NEAR(luminance, expected, 1e-9 * expected);
    }
}

TEST(PreCalBrightnessModel, FailuresLeaveTheOutputAlone)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);
    PreCalBrightnessModel model(&options);
    model.setPatches(axisPrimaries(100, 100, 100));
    // A marker that no calculation here gives. It passes through all three failures and is checked
    // once at the end.
    double luminance = -7;

    // A native white point: no target, no log line of this model.
    options.whitePointKind = 4;
    EXPECT_FALSE(model.calcTargetLuminance(emissiveXyz(100, 100, 100), luminance));
    // A reading without XYZ.
    options.whitePointKind = 3;
    KvCT::MeasuredColorValue labOnly(5, nullptr);
    labOnly.addColorValue(new KvCT::LabColorValue(50, 0, 0));
    EXPECT_FALSE(model.calcTargetLuminance(labOnly, luminance));
    // A target white outside the primaries' gamut gives a weight that is not positive: no division.
    options.whitePointKind = 1;
    options.setCustomWhiteYxy(1.0, 0.75, 0.3);   // Z < 0
    LogWatch watch(QStringLiteral("is not positive"));
    EXPECT_FALSE(model.calcTargetLuminance(emissiveXyz(100, 100, 100), luminance));
    EXPECT_EQ(watch.added(), 1);
    EXPECT_EQ(luminance, -7);
}

// The model scales the measured white to Y = 1 before it takes the difference from the target, so
// the luminances 80, 120 and 150 must drop out. Both whites then have Y = 1, which makes the
// second indicator 0 in each case.
TEST(PreCalWhitePointModel, IndicatorsAreThePrimaryWeightsOfTheWhiteDifference)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);   // D65 target (illuminant index 2)
    PreCalWhitePointModel model(&options);
    EXPECT_EQ(model.patches().size(), 3);
    model.setPatches(axisPrimaries(95, 100, 109));
    const QList<double> target = options.whitePointCoordinates();
    // The list is Y, x, y; elements 1 and 2 are read below, so the size is asserted first.
    ASSERT_EQ(target.size(), 3);
    const auto t = unitXyz(target[1], target[2]);
    struct Case
    {
        const char* name;
        double x, y, Y;
    } cases[] = {{"the target itself at 120", target[1], target[2], 120.0},
                 {"D65 at 80", 0.3127, 0.3290, 80.0},
                 {"D50 at 120", 0.3457, 0.3585, 120.0},
                 {"bluish at 150", 0.28, 0.29, 150.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto m = unitXyz(c.x, c.y);
        QList<double> indicators;
        double kelvin = 0;
        ASSERT_TRUE(model.calcIndicators(emissiveXyz(m[0] * c.Y, c.Y, m[2] * c.Y), indicators, kelvin));
        ASSERT_EQ(indicators.size(), 3);
        // Axis primaries: weight i = 100 (m_i - t_i) / p_i.
        const double p[3] = {95, 100, 109};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(indicators[i], 100.0 * (m[i] - t[i]) / p[i], 1e-9);
        // Only a rough check that a colour temperature was filled in; its value is not tested
        // here.
        EXPECT_GT(kelvin, 1000);
    }
}

TEST(PreCalWhitePointModel, FailuresAreLogged)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);
    PreCalWhitePointModel model(&options);
    model.setPatches(axisPrimaries(95, 100, 109));
    QList<double> indicators;
    double kelvin = -1;
    {
        // The watch lives in its own block, so that its baseline is taken right before the call it
        // counts.
        LogWatch watch(QStringLiteral("Could not convert Yxy white patch to XYZ."));
        options.whitePointKind = 4;
        EXPECT_FALSE(model.calcIndicators(emissiveXyz(95, 100, 109), indicators, kelvin));
        EXPECT_EQ(watch.added(), 1);
    }
    options.whitePointKind = 3;
    // The luminance is the divisor when the white is scaled to Y = 1, so both zero and a negative
    // reading have to be refused.
    for (double Y : {0.0, -5.0}) {
        LogWatch watch(QStringLiteral("luminance is not positive"));
        EXPECT_FALSE(model.calcIndicators(emissiveXyz(0, Y, 0), indicators, kelvin));
        EXPECT_EQ(watch.added(), 1);
    }
    // None of the three failures may have touched the outputs.
    EXPECT_TRUE(indicators.isEmpty());
    EXPECT_EQ(kelvin, -1);
}

TEST(PreCalWhitePointModel, DaylightChromaticityFollowsTheCieDaylightLocus)
{
    // CIE 15: x_D for 4000-7000 K, y_D = -3 x^2 + 2.87 x - 0.275 (T in kelvin as given).
    for (double kelvin : {5003.0, 5503.0, 6504.0}) {
        SCOPED_TRACE(kelvin);
        // The caller owns the returned value, hence the unique_ptr.
        std::unique_ptr<KvCT::YxyColorValue> yxy(PreCalWhitePointModel::daylightChromaticity(kelvin));
        ASSERT_TRUE(yxy);
        const double T = kelvin;
        const double x = -4.6070e9 / (T * T * T) + 2.9678e6 / (T * T) + 0.09911e3 / T + 0.244063;
        // At 6504 K the polynomial gives x = 0.3127 and y = 0.3291. The tolerance of 5e-4 allows
        // for small differences in the constants used.
        const double y = -3.0 * x * x + 2.87 * x - 0.275;
        EXPECT_NEAR(yxy->x(), x, 5e-4);
        EXPECT_NEAR(yxy->y(), y, 5e-4);
    }
    // A temperature far outside the daylight range gives a null pointer, which callers have to
    // test for.
    EXPECT_EQ(PreCalWhitePointModel::daylightChromaticity(100.0), nullptr);
}

namespace {

// Row 0 is the white and row 1 the gray. X and Z follow Y by the same factors in both, so the two
// differ only in luminance.
QList<KvCT::Patch> whiteGray(double white, double gray)
{
    QList<KvCT::Patch> pair = PreCalConstrastModel::patches();
    pair[0].setMeasuredColor(new KvCT::MeasuredColorValue(emissiveXyz(white * 0.95, white, white * 1.09)));
    pair[1].setMeasuredColor(new KvCT::MeasuredColorValue(emissiveXyz(gray * 0.95, gray, gray * 1.09)));
    return pair;
}

} // namespace

// Each case plays a series of readings into one model, because the model remembers references
// between calls. A white more than 0.1 above the reference only sets new references and gives no
// value; otherwise a level comes out.
TEST(PreCalConstrastModel, IndicatorFollowsTheBrightestWhite)
{
    struct Step
    {
        double white, gray;
        bool value;
        double level;
    };
    struct Case
    {
        const char* name;
        std::vector<Step> steps;
    } cases[] = {
        {"first pass only sets the references", {{100, 90, false, 0}}},
        {"a white 0.1 or less after reset gives a value", {{0.1, 0.1, true, 1.0}}},
        {"rise of exactly 0.1 is computed", {{100, 99, false, 0}, {100.1, 100.1, true, 1.0}}},
        {"gray at the reference white", {{100, 99, false, 0}, {100, 100, true, 1.0}}},
        {"gray 2 below the white", {{100, 99, false, 0}, {100, 98.6, true, 0.3}}},
        {"gray 10.5 below the reference gray", {{100, 99, false, 0}, {100, 88.5, true, -1.0}}},
        {"a still rising white keeps back the value", {{100, 99, false, 0}, {101, 99, false, 0}, {101, 100.5, true, 0.75}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case, so that no reference carries over.
        PreCalConstrastModel model;
        for (const Step& s : c.steps) {
            // The marker shows that a step without a value leaves the output alone.
            double level = -42;
            EXPECT_EQ(model.calcContrastIndicator(level, whiteGray(s.white, s.gray)), s.value);
            if (s.value)
                EXPECT_NEAR(level, s.level, 1e-9);
            else
                EXPECT_EQ(level, -42);
        }
    }
    PreCalConstrastModel model;
    double level = 0;
    LogWatch watch(QStringLiteral("Unable to find White or Gray measurement from patches"));
    // Both calls must log: the first has two rows without readings, the second has the white but
    // no gray row.
    EXPECT_FALSE(model.calcContrastIndicator(level, PreCalConstrastModel::patches()));
    EXPECT_FALSE(model.calcContrastIndicator(level, whiteGray(1, 1).mid(0, 1)));
    EXPECT_EQ(watch.added(), 2);
}

// The gray must give less than 0.95 of the white's light to pass. The limit itself fails, 119 of
// 120 is a ratio of 0.99 and fails, and a white without light fails instead of being divided by.
TEST(PreCalConstrastModel, ClipTestPassesBelowNinetyFivePercent)
{
    struct Case
    {
        const char* name;
        double white, gray;
        bool passed;
    } cases[] = {{"gamma 2.2 gray", 120.0, 120.0 * 0.891, true},
                 {"exactly 0.95", 100.0, 95.0, false},
                 {"clipped", 120.0, 119.0, false},
                 {"no white light", 0.0, 0.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<KvCT::Patch> six = PreCalConstrastModel::clipTestPatches();
        ASSERT_EQ(six.size(), 6);
        const QList<KvCT::Patch> last = whiteGray(c.white, c.gray);
        // Only the last two of the six rows get readings, so they alone decide the result; the
        // first four stay unmeasured.
        six[4] = last[0];
        six[5] = last[1];
        EXPECT_EQ(PreCalConstrastModel().isClipTestPassed(six), c.passed);
    }
    // Lab readings without XYZ: L* decides.
    QList<KvCT::Patch> six = PreCalConstrastModel::clipTestPatches();
    six[4].setMeasuredColor(new KvCT::MeasuredColorValue([] {
        KvCT::MeasuredColorValue v(5, nullptr);
        v.addColorValue(new KvCT::LabColorValue(100, 0, 0));
        return v;
    }()));
    six[5].setMeasuredColor(new KvCT::MeasuredColorValue([] {
        KvCT::MeasuredColorValue v(5, nullptr);
        v.addColorValue(new KvCT::LabColorValue(90, 0, 0));
        return v;
    }()));
    // L* 90 against 100 is a ratio of 0.9, below the limit. Without the sixth row there is no gray
    // to compare, and the test counts as failed.
    EXPECT_TRUE(PreCalConstrastModel().isClipTestPassed(six));
    EXPECT_FALSE(PreCalConstrastModel().isClipTestPassed(six.mid(0, 5)));
}

// The items are pairs of identifier and text, and the identifier -1 marks a separator, whose text
// is "-". Positions and identifiers therefore part after the first separator: position 5 is a
// separator, while identifier 5 comes at position 6.
TEST(LuminanceSourceTypes, ItemsAndPresets)
{
    LuminanceSourceTypes types;
    const auto ids = [](const QList<LuminanceSourceTypes::Item>& items) {
        std::vector<int> out;
        for (const auto& item : items)
            out.push_back(item.first);
        return out;
    };
    struct Case
    {
        bool saved, measured, easy;
        // Item 7 appears in the second row, with only saved set, but not in the third, where all
        // flags are set and a separator and item 9 are added at the end.
        std::vector<int> ids;
    } cases[] = {{false, false, false, {0, 1, 2, 3, 4, -1, 5, -1, 6, 8}},
                 {true, false, false, {0, 1, 2, 3, 4, -1, 5, -1, 6, 7, 8}},
                 {true, true, true, {0, 1, 2, 3, 4, -1, 5, -1, 6, 8, -1, 9}}};
    for (const Case& c : cases)
        EXPECT_EQ(ids(types.luminanceItems(c.saved, c.measured, c.easy)), c.ids);
    const auto items = types.luminanceItems(false, false, false);
    EXPECT_EQ(items[0].second, QStringLiteral("  80 cd/m\u00B2"));
    EXPECT_EQ(items[3].second, QStringLiteral("160 cd/m\u00B2 (ISO 3664 condition P2)"));
    EXPECT_EQ(items[5].second, QStringLiteral("-"));
    // Identifiers 0 to 4 are the fixed luminances and convert both ways. Identifier 5 has no fixed
    // value and 150 is not a preset, so each gives -1.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(LuminanceSourceTypes::luminanceIndex(LuminanceSourceTypes::luminanceValue(i)), i);
    EXPECT_EQ(LuminanceSourceTypes::luminanceValue(2), 120);
    EXPECT_EQ(LuminanceSourceTypes::luminanceValue(5), -1);
    EXPECT_EQ(LuminanceSourceTypes::luminanceIndex(150), -1);
    const QMap<int, QString> black = types.blackPointItems();
    EXPECT_EQ(black.keys(), (QList<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(black.value(2), QStringLiteral("ICC PCS Black point (287:1)"));
}

// The page needs pre-calibration switched on and an adjustable brightness. With the native
// luminance, choice 3, it also needs the notice, which appears when measured and white-point
// luminance differ by more than 3: 120 against 117 does not, 120 against 116 does.
TEST(DisplayMeasurePreCalBrightnessModel, NoticeAndPageNeed)
{
    struct Case
    {
        const char* name;
        int luminanceChoice, measured, whitePoint;
        bool preCal, adjustable;
        bool notice, needed;
    } cases[] = {{"preset luminance", 0, -1, -1, true, true, false, true},
                 {"pre-calibration off", 0, -1, -1, false, true, false, false},
                 {"no brightness control", 0, -1, -1, true, false, false, false},
                 {"native, difference exactly 3", 3, 120, 117, true, true, false, false},
                 {"native, difference 4", 3, 120, 116, true, true, true, true},
                 {"native, no white-point luminance", 3, 120, 0, true, true, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DisplayProfileOptionsInfo options;
        options.reset(1);
        options.luminanceChoice = c.luminanceChoice;
        options.nativeLuminance = c.measured;
        options.whitePointLuminance = c.whitePoint;
        options.preCalibration = c.preCal;
        options.brightnessAdjustable = c.adjustable;
        PreCalBrightnessModel record(&options);
        DisplayMeasurePreCalBrightnessModel model(&options, &record);
        EXPECT_EQ(model.needsLuminanceNotice(), c.notice);
        EXPECT_EQ(model.isPageNeeded(), c.needed);
    }
}

// The model asks for the three primaries once and then for white again and again; each white after
// them updates the indicator and the current luminance.
TEST(DisplayMeasurePreCalBrightnessModel, PrimariesThenWhiteOverAndOver)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);
    options.luminance = 100.0;
    options.luminanceChoice = 1;
    PreCalBrightnessModel record(&options);
    DisplayMeasurePreCalBrightnessModel model(&options, &record);
    QSignalSpy next(&model, &DisplayMeasurePreCalBrightnessModel::sgEnableNextButton);
    QSignalSpy level(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateBrightnessIndicator);
    QSignalSpy current(&model, &DisplayMeasurePreCalBrightnessModel::sgUpdateCurrentLuminance);
    model.onPageShown();
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue, Qt::white, Qt::white};
    for (const QColor& colour : expected) {
        // Read before the measurement is handed in, because processing it moves the model on to
        // the next patch.
        EXPECT_EQ(model.currentPatchColor(), colour);
        const auto xyz = displayXyz(colour);
        EXPECT_TRUE(model.processMeasurement(emissiveXyz(xyz[0], xyz[1], xyz[2])));
    }
    // Five readings but one signal: the second white must not announce the button again.
    EXPECT_EQ(next.count(), 1);
    ASSERT_EQ(level.count(), 2);
    ASSERT_EQ(current.count(), 2);
    // The fixture's white is near D65 at 120.6: the estimate lies a little below and the level is
    // (estimate - 100) * 0.05.
    const int shown = current.last().at(0).toInt();
    // The luminance is signalled as a whole number. Rounding it by up to 1 shifts the level by up
    // to 0.05, which is the tolerance. A shown 118 would mean a level near 0.9.
    EXPECT_NEAR(level.last().at(0).toDouble(), (shown - 100) * 0.05, 0.05);
    EXPECT_GT(shown, 110);
    EXPECT_LE(shown, 121);
    // Stop: the next reading ends the loop and the next showing starts at red again.
    model.stopMeasuring();
    EXPECT_FALSE(model.processMeasurement(emissiveXyz(1, 1, 1)));
    EXPECT_EQ(model.currentPatchColor(), QColor(Qt::red));
    // A reading without XYZ stops the loop.
    KvCT::MeasuredColorValue labOnly(5, nullptr);
    labOnly.addColorValue(new KvCT::LabColorValue(50, 0, 0));
    EXPECT_FALSE(model.processMeasurement(labOnly));
}

TEST(DisplayMeasurePreCalContrastModel, WhiteAndGrayAlternate)
{
    DisplayProfileOptionsInfo options;
    options.reset(1);
    PreCalConstrastModel record;
    DisplayMeasurePreCalContrastModel model(&options, &record);
    QSignalSpy level(&model, &DisplayMeasurePreCalContrastModel::sgUpdateContrastIndicator);
    model.onPageShown();
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(model.currentPatchColor(), QColor(Qt::white));
        EXPECT_TRUE(model.processMeasurement(emissiveXyz(95, 100, 109)));
        EXPECT_EQ(model.currentPatchColor(), QColor(242, 242, 242));
        EXPECT_TRUE(model.processMeasurement(emissiveXyz(90, 99.5, 100)));
    }
    ASSERT_EQ(level.count(), 2);   // the first pair only sets the references
    // White 100 and gray 99.5 give 1 - 0.5 / 2 = 0.75, the same rule as in the indicator test
    // above.
    EXPECT_NEAR(level.last().at(0).toDouble(), 0.75, 1e-9);
    // A reading without any colour value ends the loop.
    EXPECT_FALSE(model.processMeasurement(KvCT::MeasuredColorValue(5, nullptr)));

    struct Case
    {
        bool preCal, ddcFailed, clipPassed, adjustable, needed;
    } cases[] = {{true, false, false, true, true},   {true, false, true, true, false},
                 {false, true, false, true, true},   {false, false, false, true, false},
                 {true, false, false, false, false}};
    // In these rows contrastClipping set to true means that the clip test was passed, and it takes
    // the page away in the second row. The third row needs the page with pre-calibration off,
    // because the DDC calibration failed. Without an adjustable contrast there is nothing to do on
    // it.
    for (const Case& c : cases) {
        options.preCalibration = c.preCal;
        options.ddcCalibrationFailed = c.ddcFailed;
        options.contrastClipping = c.clipPassed;
        options.contrastAdjustable = c.adjustable;
        EXPECT_EQ(model.isPageNeeded(), c.needed);
    }
}

namespace {

// Records what arrives, and on which thread. The vectors have no lock: they are filled from the
// page's own event loop, the same thread on which the test reads them.
class StatusPage : public QObject, public PrecalStatusReceiver
{
public:
    std::vector<int> codes;
    std::vector<int> progress;
    bool offThread = false;

    void onCalibrationStatus(int code) override
    {
        // thread() is the thread the page belongs to. The |= keeps a single wrong delivery visible
        // to the end.
        offThread |= QThread::currentThread() != thread();
        codes.push_back(code);
    }
    void setCalibrationProgress(int value) override { progress.push_back(value); }
};

} // namespace

TEST(PrecalMessageObserver, StatusesReachTheGuiThreadOnlyAfterSetReceiver)
{
    PrecalMessageObserver observer;
    StatusPage page;
    std::thread early([&] { observer.statusUpdate(9); });
    early.join();
    // Would deliver a queued status if there were one, so the empty list below shows that the
    // early status was dropped and not merely waiting.
    QCoreApplication::processEvents();
    EXPECT_TRUE(page.codes.empty());

    observer.setReceiver(&page);
    std::thread library([&] {
        for (int code : {1, 9, 9, 3, 9})
            observer.statusUpdate(code);
    });
    // After the join all five statuses have been handed over, yet no event has been processed
    // since. Anything already in codes would have come directly from the other thread.
    library.join();
    EXPECT_TRUE(page.codes.empty()) << "delivered straight from the library's thread";
    // Runs the event loop while waiting, which is what delivers the queued statuses, for 5 seconds
    // at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.codes.size() == 5; }, 5000));
    EXPECT_EQ(page.codes, (std::vector<int>{1, 9, 9, 3, 9}));
    // Three statuses of 9 give 0, 1, 2, so each passes on the count as it was before being raised.
    // The count is static and shared by all observers; setReceiver restarts it.
    EXPECT_EQ(page.progress, (std::vector<int>{0, 1, 2}));
    EXPECT_FALSE(page.offThread);

    // A receiver that is not a status page is no receiver; one that is destroyed gets nothing.
    QObject plain;
    // This also detaches page: the status sent next must not go to the receiver set before.
    observer.setReceiver(&plain);
    observer.statusUpdate(2);
    {
        auto gone = std::make_unique<StatusPage>();
        observer.setReceiver(gone.get());
        // The status is sent while the receiver exists, but the receiver is destroyed at the end
        // of the block, before any event is processed. The delivery below then has no target and
        // must do nothing.
        observer.statusUpdate(2);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(page.codes.size(), 5u);
}
