// The calibration value classes: XYZ <-> Yxy at and around their threshold, the white of a colour
// temperature against CIE 15's daylight locus and Planck's law, missing coordinates, the QColor
// form of RGB targets and the values' engine colours read back through the engine's own calls.
#include "CalibrationValues.h"
#include "Corvex.h"
#include "IMessageObserver.h"
#include "Velmire.h"

#include <QColor>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The library's error lines while a test runs.
class Errors : public IMessageObserver
{
public:
    Errors() { Velmire::getInstance()->attach(this); }
    ~Errors() override { Velmire::getInstance()->detach(this); }
    void update(const std::string& text) override
    {
        if (text.rfind("Error: ", 0) == 0)
            lines.push_back(text);
    }
    void statusUpdate(int) override {}
    bool saw(const std::string& part) const
    {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> lines;
};

// The coordinates of an engine colour, read through the engine.
std::vector<double> engineCoordinates(KvColorRef color, int& space)
{
    int error = 0;
    space = KvColorGetColorSpace(color, &error);
    std::vector<double> v(std::size_t(KvColorGetNumberOfCoordinates(color, &error)));
    KvColorGetCoordinates(color, v.data(), &error);
    EXPECT_EQ(error, 0);
    return v;
}

// One conversion between two spaces of three coordinates: the source's coordinates, whether they
// convert, and the result's three coordinates in the result's order.
struct Conversion
{
    std::vector<double> from;
    bool converts;
    std::array<double, 3> expected;
};

template <class Value>
using Getters = std::array<double (Value::*)() const, 3>;

// Converts each case into a value that starts at `start`. A refused conversion leaves that value
// untouched and logs `refusal`; an accepted one gives the expected coordinates, each within its
// tolerance. The getters read the source's and the result's coordinates in order.
template <class From, class To>
void expectConversions(const std::vector<Conversion>& cases, const Getters<From>& source, const Getters<To>& result,
                       const std::vector<double>& start, const char* refusal, const std::array<double, 3>& tolerance)
{
    for (const auto& c : cases) {
        Errors errors;
        const From from(c.from);
        To out(start);
        EXPECT_EQ(from.convertTo(out), c.converts)
            << (from.*source[0])() << " " << (from.*source[1])() << " " << (from.*source[2])();
        if (!c.converts) {
            EXPECT_EQ(out.coordinates(), start) << "untouched";
            EXPECT_TRUE(errors.saw(refusal));
            continue;
        }
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR((out.*result[i])(), c.expected[i], tolerance[i]);
    }
}

TEST(ValueClasses, XyzToYxyAtTheThreshold)
{
    using CVAL::XYZColorValue;
    using CVAL::YxyColorValue;
    expectConversions<XYZColorValue, YxyColorValue>(
        {
            {{0, 0, 0}, false, {0, 0, 0}},
            {{0.0004, 0.0005, 0}, false, {0, 0, 0}},   // sum 0.0009, below the threshold
            {{0.001, 0, 0}, true, {0, 1, 0}},          // sum exactly the threshold
            {{0.25, 0.5, 0.25}, true, {0.5, 0.25, 0.5}},
            {{95.047, 100.0, 108.883}, true, {100.0, 0.312727, 0.329023}},
            {{}, false, {0, 0, 0}},                    // no coordinates: each reads -10000
        },
        {&XYZColorValue::X, &XYZColorValue::Y, &XYZColorValue::Z},
        {&YxyColorValue::Y, &YxyColorValue::x, &YxyColorValue::y},
        {7, 0.7, 0.7}, "Cannot convert XYZ to Yxy when X+Y+Z == 0.", {1e-9, 1e-6, 1e-6});
}

TEST(ValueClasses, YxyToXyzAtTheThreshold)
{
    using CVAL::XYZColorValue;
    using CVAL::YxyColorValue;
    expectConversions<YxyColorValue, XYZColorValue>(
        {
            {{1, 0.3127, 0.329}, true, {0.950456, 1.0, 1.089058}},
            {{1, 0.3, 0}, false, {0, 0, 0}},
            {{1, 0.3, 0.0009}, false, {0, 0, 0}},
            {{2, 0.5, 0.001}, true, {1000.0, 2.0, 998.0}},   // y exactly the threshold
            {{0, 0.64, 0.33}, true, {0, 0, 0}},
            {{1, 0.3}, false, {0, 0, 0}},                    // y missing: it reads -10000
        },
        {&YxyColorValue::Y, &YxyColorValue::x, &YxyColorValue::y},
        {&XYZColorValue::X, &XYZColorValue::Y, &XYZColorValue::Z},
        {5, 5, 5}, "Cannot convert Yxy to XYZ when y == 0.", {1e-5, 1e-9, 1e-5});
}

// CIE 15: the daylight locus of 4000 K to 25000 K.
void daylight(double t, double& x, double& y)
{
    x = t <= 7000 ? -4.6070e9 / (t * t * t) + 2.9678e6 / (t * t) + 0.09911e3 / t + 0.244063
                  : -2.0064e9 / (t * t * t) + 1.9018e6 / (t * t) + 0.24748e3 / t + 0.237040;
    y = -3.000 * x * x + 2.870 * x - 0.275;
}

TEST(ValueClasses, TheWhiteOfAColourTemperatureIsCieDaylight)
{
    for (double t : {5000.0, 5003.0, 6504.0, 7500.0, 9300.0}) {
        CVAL::YxyColorValue white;
        ASSERT_TRUE(white.fromTemperature(t, false)) << t;
        double x = 0, y = 0;
        daylight(t, x, y);
        EXPECT_NEAR(white.x(), x, 2e-4) << t << " K";
        EXPECT_NEAR(white.y(), y, 2e-4) << t << " K";
    }
    // Tungsten: CIE illuminant A (2856 K) is x 0.44757, y 0.40745.
    CVAL::YxyColorValue a;
    ASSERT_TRUE(a.fromTemperature(2856.0, true));
    EXPECT_NEAR(a.x(), 0.44757, 3e-4);
    EXPECT_NEAR(a.y(), 0.40745, 3e-4);
    Errors errors;
    CVAL::YxyColorValue none({3, 0.2, 0.2});
    EXPECT_FALSE(none.fromTemperature(-1.0, false));
    EXPECT_EQ(none.Y(), 3.0) << "untouched";
    EXPECT_TRUE(errors.saw("Could not create an illuminant from temperature"));
}

TEST(ValueClasses, TheConstantsOfTheConversions)
{
    EXPECT_EQ(CVAL::ColorValue::NOT_A_COORDINATE, -10000.0);
    EXPECT_EQ(CVAL::ColorValue::ZERO_THRESHOLD, 0.001);
    EXPECT_EQ(CVAL::ColorValue::DEFAULT_DISPLAY, -1);
}

TEST(ValueClasses, MissingCoordinatesReadAsNotACoordinateAndAreNotSet)
{
    const CVAL::RgbColorValue rgb;
    EXPECT_TRUE(rgb.coordinates().empty());
    EXPECT_EQ(rgb.R(), CVAL::ColorValue::NOT_A_COORDINATE);
    EXPECT_EQ(rgb.B(), CVAL::ColorValue::NOT_A_COORDINATE);
    EXPECT_FALSE(QColor(CVAL::RgbColorValue(rgb)).isValid());

    CVAL::XYZColorValue xyz(std::vector<double>{});
    xyz.setX(0.5);
    EXPECT_EQ(xyz.X(), CVAL::ColorValue::NOT_A_COORDINATE);
    CVAL::xyColorValue xy;
    EXPECT_EQ(xy.coordinates(), (std::vector<double>{0, 0}));
    xy.sety(0.3);
    EXPECT_EQ(xy.y(), 0.3);
    EXPECT_EQ(CVAL::YxyColorValue().coordinates(), (std::vector<double>{0, 0, 0}));
}

TEST(ValueClasses, AnRgbTargetAndItsQColor)
{
    CVAL::RgbColorValue rgb;
    rgb = QColor(10, 20, 30, 128);
    EXPECT_EQ(rgb.coordinates(), (std::vector<double>{10, 20, 30})) << "alpha is no coordinate";
    const QColor back = rgb;
    EXPECT_EQ(back.red(), 10);
    EXPECT_EQ(back.green(), 20);
    EXPECT_EQ(back.blue(), 30);
    EXPECT_EQ(back.alphaF(), 1.0);
    rgb.setValue(300, 0, 0);
    EXPECT_FALSE(QColor(rgb).isValid()) << "out of range";
}

TEST(ValueClasses, EngineColoursOfTheValuesReadBackThroughTheEngine)
{
    // Each value as an engine colour: its space code and its coordinates, as the engine reads them.
    CVAL::RgbColorValue rgb(std::vector<double>{255, 128, 0});
    CVAL::XYZColorValue xyz({0.4, 0.5, 0.6});
    CVAL::YxyColorValue yxy({80, 0.3127, 0.329});
    CVAL::xyColorValue xy({0.64, 0.33});
    const struct
    {
        CVAL::ColorValue* value;
        int space;
    } cases[] = {{&rgb, KV_CS_RGB}, {&xyz, KV_CS_XYZ}, {&yxy, KV_CS_YXY}, {&xy, KV_CS_XY}};
    for (const auto& c : cases) {
        const KvColorRef color = *c.value;
        ASSERT_NE(color, nullptr) << c.space;
        int space = -1;
        EXPECT_EQ(engineCoordinates(color, space), c.value->coordinates());
        EXPECT_EQ(space, c.space);
    }

    // From the engine: a colour of the value's space fills it; one of another space is refused.
    const double lab[3] = {50, 10, -10};
    const double other[3] = {0.2, 0.3, 0.1};
    int error = 0;
    KvColorRef labColor = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &error);
    KvColorRef xyzColor = KvColorCreate(other, 3, KV_CS_XYZ, nullptr, &error);
    ASSERT_EQ(error, 0);
    Errors errors;
    rgb = labColor;
    EXPECT_EQ(rgb.coordinates(), (std::vector<double>{255, 128, 0})) << "unchanged";
    EXPECT_TRUE(errors.saw("Attempt to assign color from colorspace 1 to colorspace 5."));
    CVAL::XYZColorValue filled(std::vector<double>{});
    filled = xyzColor;
    EXPECT_EQ(filled.coordinates(), (std::vector<double>{0.2, 0.3, 0.1}));
    CVAL::XYZColorValue untouched({1, 2, 3});
    untouched = KvColorRef(nullptr);
    EXPECT_TRUE(errors.saw("NULL KvColorRef."));
    EXPECT_EQ(untouched.X(), 1.0);
    KvColorRelease(labColor);
    KvColorRelease(xyzColor);

    // A copy holds an engine colour of its own: both are released once, at their own ends.
    CVAL::YxyColorValue copy(yxy);
    const KvColorRef original = yxy;
    const KvColorRef copied = copy;
    EXPECT_NE(original, copied);
    int space = -1;
    EXPECT_EQ(engineCoordinates(copied, space), yxy.coordinates());
}

TEST(ValueClasses, PatchesGiveTheirTargetsAndMeasurementsInListOrder)
{
    CVAL::PatchList patches;
    QVector<KvColorRef> none;
    EXPECT_TRUE(CVAL::PatchVec(&patches).kvTargets(none));
    EXPECT_TRUE(none.isEmpty());
    for (int i = 0; i < 3; ++i) {
        CVAL::CalibrationPatch p;
        p.setTargetColor(std::uint16_t(10 * i), 20, 30);
        const CVAL::YxyColorValue reading({double(i + 1), 0.3, 0.3});
        p.setMeasuredColor(&reading);
        patches.append(p);
    }
    QVector<KvColorRef> targets, measured;
    const CVAL::PatchVec vec(&patches);
    ASSERT_TRUE(vec.kvTargets(targets));
    ASSERT_TRUE(vec.kvMeasurements(measured));
    ASSERT_EQ(targets.size(), 3);
    ASSERT_EQ(measured.size(), 3);
    for (int i = 0; i < 3; ++i) {
        int space = -1;
        EXPECT_EQ(engineCoordinates(targets[i], space), (std::vector<double>{10.0 * i, 20, 30}));
        EXPECT_EQ(space, KV_CS_RGB);
        EXPECT_EQ(engineCoordinates(measured[i], space), (std::vector<double>{double(i + 1), 0.3, 0.3}));
        EXPECT_EQ(space, KV_CS_YXY);
        KvColorRelease(targets[i]);
        KvColorRelease(measured[i]);
    }
}

} // namespace
