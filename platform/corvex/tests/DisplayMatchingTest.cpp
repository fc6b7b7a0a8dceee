// Display matching and uniformity, judged by simulating the monitor pipeline they feed: a panel
// with its own primaries, tone curves and black, and pre-LUT -> matrix -> post-LUT in front of it.
#include "CorvexDisplayMatching.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

using corvextest::Color;
using corvextest::color;
using corvextest::coordinates;

namespace {

using Vec = std::array<double, 3>;

using MatchingParams = corvextest::Owned<KvDisplayMatchingParams, KvDisplayMatchingParamsRelease>;
using MatchingObject = corvextest::Owned<KvDisplayMatchingObject, KvDisplayMatchingObjectRefRelease>;
using UniformObject = corvextest::Owned<KvDisplayUniformObject, KvDisplayUniformObjectRefRelease>;

// A panel: XYZ of the three channels at full drive, per-channel gammas, black.
struct Panel
{
    // Each row is one channel's X, Y and Z at full drive. The three Y values add up to 100 (21.26
    // + 71.52 + 7.22), so full white measures 100.2 once the black below is added.
    std::array<Vec, 3> primaries{{{41.24, 21.26, 1.93}, {35.76, 71.52, 11.92}, {18.05, 7.22, 95.05}}};
    // The three exponents differ, so equal drives do not give a neutral grey. A correction that
    // used one curve for the three channels would fail the grey checks further down.
    Vec gammas{{2.1, 2.25, 2.4}};
    // Light that is there even at zero drive. It is part of whatever emit returns, so a test that
    // wants the light of the channels alone has to subtract it.
    Vec black{{0.19, 0.2, 0.22}};

    // Adds to the black each channel's primary scaled by drive raised to that channel's gamma. The
    // drive is clamped to 0..1 first, since a negative base with a fractional exponent would turn
    // the sum into NaN.
    Vec emit(const Vec& drive) const
    {
        Vec xyz = black;
        for (std::size_t c = 0; c < 3; ++c)
            for (std::size_t k = 0; k < 3; ++k)
                xyz[k] += primaries[c][k] * std::pow(std::clamp(drive[c], 0.0, 1.0), gammas[c]);
        return xyz;
    }
};

// Linear interpolation in a table spread evenly over 0..1. Inputs outside the range take the end
// values, and the table needs at least two entries.
double lookUp(const std::vector<double>& lut, double x)
{
    const double pos = std::clamp(x, 0.0, 1.0) * double(lut.size() - 1);
    // At x = 1 with 1024 entries pos is 1023, but i is held at 1022. The fraction is then 1 and
    // the result is the last entry, while reading lut[i + 1] stays inside the table.
    const std::size_t i = std::min(lut.size() - 2, std::size_t(pos));
    return lut[i] + (lut[i + 1] - lut[i]) * (pos - double(i));
}

// The correction read back from a matching object, applied in software the way the monitor would
// apply it. calibrate fills it, and the tests feed the result of drive into Panel::emit.
struct Tables
{
    std::array<std::vector<double>, 3> pre, post;
    // Row by row: entry r * 3 + c is the share of input channel c in output channel r, which puts
    // the diagonal at 0, 4 and 8.
    std::array<double, 9> matrix{};

    // Takes a code of 0..1 per channel to the panel drive. The order is fixed: the pre tables work
    // per channel, the matrix mixes their outputs, and the post tables act on the mixed values.
    Vec drive(const Vec& code) const
    {
        Vec pre3, out;
        for (std::size_t c = 0; c < 3; ++c)
            pre3[c] = lookUp(pre[c], code[c]);
        // A matrix row may add up to less than 0 or more than 1; lookUp then clamps it to the ends
        // of the post table.
        for (std::size_t r = 0; r < 3; ++r)
            out[r] = lookUp(post[r], matrix[r * 3] * pre3[0] + matrix[r * 3 + 1] * pre3[1] + matrix[r * 3 + 2] * pre3[2]);
        return out;
    }
};

// Returns x, y and then Y, not Y first. The sum must not be zero; the panel's black patch still
// qualifies, because its black light alone sums to 0.61.
Vec xyOf(const Vec& xyz)
{
    const double s = xyz[0] + xyz[1] + xyz[2];
    return {xyz[0] / s, xyz[1] / s, xyz[1]};
}

// Runs both rounds of targets against the panel (measurements as Yxy) and builds the tables.
Tables calibrate(KvDisplayMatchingParamsRef params, const Panel& panel)
{
    int status = -1;
    MatchingObject object(KvDisplayMatchingObjectRefCreate(params, &status));
    EXPECT_EQ(status, CX_SUCCESS);
    std::vector<Color> targets, measured;
    // Asks for targets until a call reports none left. No measurement goes back between the
    // rounds; the patches are collected and handed over together after the loop.
    for (;;) {
        int count = -1;
        KvColorRef* next = KvDisplayMatchingObjectGetNextTarget(object.get(), &count, &status);
        EXPECT_EQ(status, CX_SUCCESS);
        if (count == 0)
            break;
        for (int i = 0; i < count; ++i) {
            const auto rgb = coordinates(next[i]);
            // The target is copied into a colour of its own because the chart it came from is
            // released at the end of this round, well before SetPatches needs it.
            targets.push_back(color(KV_CS_RGB, rgb));
            const Vec xyz = panel.emit({rgb[0] / 255, rgb[1] / 255, rgb[2] / 255});
            const Vec xy = xyOf(xyz);
            // The engine's Yxy puts the luminance first, while xyOf returns the chromaticity
            // first, hence the reordering.
            measured.push_back(color(KV_CS_YXY, {xyz[1], xy[0], xy[1]}));
        }
        KvReleaseChart(next, count);
    }
    // These arrays hold borrowed handles. The colours in targets and measured own them and have to
    // stay alive until SetPatches returns; entry i of one array belongs to entry i of the other.
    std::vector<KvColorRef> t, m;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        t.push_back(targets[i].get());
        m.push_back(measured[i].get());
    }
    EXPECT_EQ(KvDisplayMatchingObjectSetPatches(object.get(), t.data(), m.data(), int(t.size())), CX_SUCCESS);
    EXPECT_EQ(KvDisplayMatchingObjectBuildMatchingTransforms(object.get()), CX_SUCCESS);
    Tables tables;
    // The getters write through raw pointers, so the six tables must have their 1024 entries
    // before data() is taken, and the count passed along must be the same.
    for (auto* l : {&tables.pre, &tables.post})
        for (auto& v : *l)
            v.resize(1024);
    EXPECT_EQ(KvDisplayMatchingGetPreLuts(object.get(), tables.pre[0].data(), tables.pre[1].data(),
                                          tables.pre[2].data(), 1024), CX_SUCCESS);
    EXPECT_EQ(KvDisplayMatchingGetPostLuts(object.get(), tables.post[0].data(), tables.post[1].data(),
                                           tables.post[2].data(), 1024), CX_SUCCESS);
    EXPECT_EQ(KvDisplayMatchingGetMatrix(object.get(), tables.matrix.data()), CX_SUCCESS);
    return tables;
}

MatchingParams params()
{
    int status = -1;
    MatchingParams p(KvDisplayMatchingParamsCreate(&status));
    EXPECT_EQ(status, CX_SUCCESS);
    return p;
}

} // namespace

TEST(DisplayMatching, NativeGamutToD50AndGamma22)
{
    const Panel panel;
    auto p = params();
    int status = -1;
    KvDisplayMatchingParamsSetRGBColorSpace(p.get(), KV_DISPLAY_NATIVE, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    KvDisplayMatchingParamsSetGamma(p.get(), 2.2, &status);
    KvDisplayMatchingParamsSetWhiteChromaticityToStandard(p.get(), 1, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    const Tables t = calibrate(p.get(), panel);

    // The complete chain for a full white: code, tables, drive, light. The white is judged with
    // the black light included, whereas the greys below are judged without it.
    const Vec white = panel.emit(t.drive({1, 1, 1}));
    const Vec xy = xyOf(white);
    EXPECT_NEAR(xy[0], 0.34567, 0.0005);
    EXPECT_NEAR(xy[1], 0.35850, 0.0005);
    // Native gamut: the matrix is diagonal, one channel at full.
    EXPECT_NEAR(std::max({t.matrix[0], t.matrix[4], t.matrix[8]}), 1.0, 1e-9);
    EXPECT_NEAR(t.matrix[1] + t.matrix[2] + t.matrix[3] + t.matrix[5] + t.matrix[6] + t.matrix[7], 0.0, 1e-9);
    // Every grey follows gamma 2.2 above black and keeps the white's chromaticity.
    for (double v : {0.25, 0.5, 0.75}) {
        const Vec grey = panel.emit(t.drive({v, v, v}));
        const double ratio = (grey[1] - panel.black[1]) / (white[1] - panel.black[1]);
        // Recovers the exponent from one grey. For v = 0.5 a perfect result has ratio 0.5^2.2 =
        // 0.218, and log(0.218) / log(0.5) gives 2.2 again. v must stay off 0 and 1, where the
        // logarithm is infinite or the divisor is zero.
        EXPECT_NEAR(std::log(ratio) / std::log(v), 2.2, 0.02) << v;
        const Vec greyXy = xyOf({grey[0] - panel.black[0], grey[1] - panel.black[1], grey[2] - panel.black[2]});
        EXPECT_NEAR(greyXy[0], 0.34567, 0.002) << v;
        EXPECT_NEAR(greyXy[1], 0.35850, 0.002) << v;
    }
}

TEST(DisplayMatching, ColourSpacesBringTheirPrimariesAndWhite)
{
    // A wide panel so that sRGB and Rec. 601 lie inside it.
    Panel panel;
    // The red of this panel lies at x = 48.7 / 71.6 = 0.680, y = 0.320, outside the 0.64 / 0.33
    // that sRGB asks for. The gammas and the black keep their defaults.
    panel.primaries = {{{48.7, 22.9, 0.0}, {26.6, 69.2, 4.5}, {19.8, 7.9, 104.4}}};
    // The chromaticities use just the first two entries of a Vec; the third is filler.
    struct Case { int code; Vec red; Vec white; };
    const Case cases[] = {{KV_DISPLAY_SRGB, {0.64, 0.33, 0}, {0.31271, 0.32902, 0}},
                          {KV_DISPLAY_REC601, {0.64, 0.33, 0}, {0.31271, 0.32902, 0}},
                          {KV_DISPLAY_SMPTE_C, {0.63, 0.34, 0}, {0.31271, 0.32902, 0}}};
    for (const Case& c : cases) {
        auto p = params();
        int status = -1;
        KvDisplayMatchingParamsSetRGBColorSpace(p.get(), c.code, &status);
        ASSERT_EQ(status, CX_SUCCESS);
        // The white was never set here, so reading a type back shows that choosing the colour
        // space also chose the white.
        int type = KvDisplayMatchingParamsGetWhiteChromaticityIlluminantType(p.get(), &status);
        EXPECT_EQ(type, 3) << c.code;
        Color red(KvDisplayMatchingParamsGetRedChromaticity(p.get(), &status));
        EXPECT_NEAR(coordinates(red.get())[0], c.red[0], 1e-9);
        // The matrix has to mix channels in this test: a red of x = 0.64 on a panel whose own red
        // is at 0.680 needs some green and blue light as well. The off-diagonal range is therefore
        // set to -2..2 before the calibration.
        KvDisplayMatchingParamsSetMinimumMatrixNonDiagonalValue(p.get(), -2, &status);
        KvDisplayMatchingParamsSetMaximumMatrixNonDiagonalValue(p.get(), 2, &status);
        const Tables t = calibrate(p.get(), panel);
        // The black light is taken off before the chromaticity is computed. It would otherwise
        // pull the single channel towards the panel's near-neutral black and blur the comparison
        // with the nominal red.
        Vec r = panel.emit(t.drive({1, 0, 0}));
        for (std::size_t k = 0; k < 3; ++k)
            r[k] -= panel.black[k];
        r = xyOf(r);
        EXPECT_NEAR(r[0], c.red[0], 0.003) << c.code;
        EXPECT_NEAR(r[1], c.red[1], 0.003) << c.code;
        const Vec w = xyOf(panel.emit(t.drive({1, 1, 1})));
        EXPECT_NEAR(w[0], c.white[0], 0.002) << c.code;
        EXPECT_NEAR(w[1], c.white[1], 0.002) << c.code;
    }
    auto p = params();
    int status = -1;
    KvDisplayMatchingParamsSetRGBColorSpace(p.get(), KV_DISPLAY_DCI_P3, &status);
    Color white(KvDisplayMatchingParamsGetWhiteChromaticity(p.get(), &status));
    EXPECT_NEAR(coordinates(white.get())[0], 0.314, 1e-9);
    // Code 7 names no supported space, and the call reports that through the status.
    KvDisplayMatchingParamsSetRGBColorSpace(p.get(), 7, &status);
    EXPECT_EQ(status, CX_COLORSPACE_NOTSUPPORTED);
}

TEST(DisplayMatching, MisuseIsReportedNotComputed)
{
    auto p = params();
    int status = -1;
    MatchingObject object(KvDisplayMatchingObjectRefCreate(p.get(), &status));
    double lut[1024], matrix[9];
    // Reading results before a build is an error of its own. One buffer serves for the three
    // channels because the status is what counts here.
    EXPECT_EQ(KvDisplayMatchingGetPreLuts(object.get(), lut, lut, lut, 1024), CX_OBJECT_NOT_INITIALIZED);
    EXPECT_EQ(KvDisplayMatchingGetMatrix(object.get(), matrix), CX_OBJECT_NOT_INITIALIZED);
    // Measurements without the full channels cannot be built.
    Color target = color(KV_CS_RGB, {255, 255, 255});
    Color measured = color(KV_CS_YXY, {100, 0.3457, 0.3585});
    KvColorRef t = target.get(), m = measured.get();
    // A lone white is accepted as a patch set; the lack of the full channels shows up at the
    // build. The colour space of a target, in contrast, is checked as soon as the patches are set.
    EXPECT_EQ(KvDisplayMatchingObjectSetPatches(object.get(), &t, &m, 1), CX_SUCCESS);
    EXPECT_EQ(KvDisplayMatchingObjectBuildMatchingTransforms(object.get()), CX_COLOR_CALCULATION_ERROR);
    // A target that is not RGB.
    EXPECT_EQ(KvDisplayMatchingObjectSetPatches(object.get(), &m, &m, 1), CX_COLORSPACE_MISMATCH);
    KvDisplayMatchingParamsSetGamma(p.get(), 0.0, &status);
    EXPECT_EQ(status, CX_OUT_OF_RANGE);
    KvDisplayMatchingParamsSetWhiteChromaticityToStandard(p.get(), 5, &status);
    EXPECT_EQ(status, CX_WRONG_ILLUMINANT);
    EXPECT_EQ(KvDisplayMatchingObjectBuildMatchingTransforms(nullptr), CX_INVALID_HANDLE);
}

TEST(DisplayUniformity, DimCornersSetTheLevelOfTheWholeScreen)
{
    int status = -1;
    UniformObject u(KvDisplayUniformObjectRefCreate(&status));
    // Makes a one-patch set, a white target and its reading. The caller has to keep the returned
    // pair, since the raw handles taken from it are borrowed.
    const auto patches = [](const Vec& xyz) {
        std::vector<Color> t, m;
        t.push_back(color(KV_CS_RGB, {255, 255, 255}));
        m.push_back(color(KV_CS_XYZ, {xyz[0], xyz[1], xyz[2]}));
        return std::make_pair(std::move(t), std::move(m));
    };
    auto centre = patches({95, 100, 80});
    KvColorRef ct = centre.first[0].get(), cm = centre.second[0].get();
    KvDisplayUniformityObjectSetPrimaryTarget(u.get(), &ct, &cm, 1, 1, 1, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    // With the centre set but no secondary position, there is nothing to scale against yet, and
    // the query says so.
    Color none(KvDisplayUniformityObjectGetScalingValues(u.get(), 0, 0, &status));
    EXPECT_EQ(status, CX_OBJECT_NOT_INITIALIZED);
    // The corner is the centre times 0.85 in X, Y and Z (95 to 80.75, 100 to 85, 80 to 68), so it
    // differs in luminance and not in colour. It can stay at full scale while the centre has to
    // come down to about 0.85.
    auto corner = patches({80.75, 85, 68});
    KvColorRef kt = corner.first[0].get(), km = corner.second[0].get();
    KvDisplayUniformityObjectSetSecondaryPatches(u.get(), &kt, &km, 1, 0.0, 0.0, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    Color atCorner(KvDisplayUniformityObjectGetScalingValues(u.get(), 0.0, 0.0, &status));
    Color atCentre(KvDisplayUniformityObjectGetScalingValues(u.get(), 0.5, 0.5, &status));
    ASSERT_EQ(status, CX_SUCCESS);
    EXPECT_NEAR(coordinates(atCorner.get())[1], 1.0, 1e-9);
    EXPECT_NEAR(coordinates(atCentre.get())[1], 0.85, 0.05);
}

// The centre's primary targets: white, the three full channels and black, then greys lightest
// first; measured on a panel whose corner lacks red, they let the correction work per channel.
TEST(DisplayUniformity, PrimaryTargetsCarryTheFullChannelsAndGreys)
{
    int status = -1, count = -1;
    KvColorRef* targets = KvDisplayUniformityGetPrimaryTarget(15, KV_CS_RGB, &count, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    ASSERT_EQ(count, 15);
    const std::vector<Vec> head{{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {0, 0, 0}};
    // Starting at 255 with a strict comparison means the ten greys after the fixed five can repeat
    // neither the white nor one another; the check against 0 keeps the black from appearing twice.
    double previous = 255;
    for (int i = 0; i < count; ++i) {
        const auto v = coordinates(targets[i]);
        ASSERT_EQ(v.size(), 3u);
        if (i < 5) {
            EXPECT_EQ(Vec({v[0], v[1], v[2]}), head[i]) << i;
            continue;
        }
        EXPECT_TRUE(v[0] == v[1] && v[1] == v[2]) << i;
        EXPECT_LT(v[0], previous) << i;
        EXPECT_GT(v[0], 0) << i;
        previous = v[0];
    }
    // A panel of three primaries (linear light); the corner gives 90 % of the red.
    const auto measure = [&](double redGain) {
        std::vector<Color> m;
        for (int i = 0; i < count; ++i) {
            const auto rgb = coordinates(targets[i]);
            double xyz[3] = {0, 0, 0};
            // The gain scales red's X, Y and Z together, so the corner's red keeps its
            // chromaticity and just gives less light.
            const double prim[3][3] = {{41.2 * redGain, 21.3 * redGain, 1.9 * redGain}, {35.8, 71.5, 11.9}, {18.0, 7.2, 95.0}};
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 3; ++k)
                    xyz[k] += prim[c][k] * std::pow(rgb[c] / 255.0, 2.2);
            m.push_back(color(KV_CS_XYZ, {xyz[0] + 0.1, xyz[1] + 0.1, xyz[2] + 0.1}));
        }
        return m;
    };
    // Returns borrowed handles, valid as long as the colours passed in live. In the calls below
    // the temporary vector itself lasts until the end of the full expression, which covers the use
    // of its data().
    const auto refs = [](const std::vector<Color>& colors) {
        std::vector<KvColorRef> r;
        for (const Color& c : colors)
            r.push_back(c.get());
        return r;
    };
    UniformObject u(KvDisplayUniformObjectRefCreate(&status));
    const auto centre = measure(1.0), corner = measure(0.9);
    KvDisplayUniformityObjectSetPrimaryTarget(u.get(), targets, refs(centre).data(), count, 1, 1, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    KvDisplayUniformityObjectSetSecondaryPatches(u.get(), targets, refs(corner).data(), count, 0.0, 0.0, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    // The corner keeps its whole red and gives up green and blue to match its own white to the
    // centre's; the full channels make that a per-channel correction, not one of luminance.
    Color atCorner(KvDisplayUniformityObjectGetScalingValues(u.get(), 0.0, 0.0, &status));
    ASSERT_EQ(status, CX_SUCCESS);
    const auto f = coordinates(atCorner.get());
    // With 90 % of the red, green and blue must fall to about 0.9 of red's factor to restore the
    // white. A correction by luminance would give three equal factors and fail this margin of
    // 0.05.
    EXPECT_GT(f[0], f[1] + 0.05);
    EXPECT_NEAR(f[1], f[2], 0.01);
    // The targets are read by measure and by both setter calls, so they are released after the
    // last of these.
    KvColorArrayRelease(targets, count);

    // A count too small, a count too large, and the count accepted above paired with a colour
    // space that is not RGB. The failing call must also set count to 0, which still holds 15 on
    // the first pass.
    for (const auto& bad : {std::make_pair(4, KV_CS_RGB), std::make_pair(65, KV_CS_RGB), std::make_pair(15, KV_CS_XYZ)}) {
        KvColorRef* none = KvDisplayUniformityGetPrimaryTarget(bad.first, bad.second, &count, &status);
        EXPECT_EQ(none, nullptr);
        EXPECT_EQ(count, 0);
        EXPECT_EQ(status, CX_BAD_PARAMETER);
    }
}

TEST(Illuminants, TungstenIsAPlanckianLampAndYxyItsWhite)
{
    int status = -1;
    KvIlluminantRef lamp = KvIlluminantCreateForTungsten(2856, &status);
    ASSERT_EQ(status, CX_SUCCESS);
    Color yxy(KvComputeIlluminantYxy(lamp, &status));
    ASSERT_EQ(status, CX_SUCCESS);
    const auto v = coordinates(yxy.get());
    EXPECT_NEAR(v[0], 100.0, 1e-6);
    EXPECT_NEAR(v[1], 0.44757, 0.0005);   // CIE illuminant A
    EXPECT_NEAR(v[2], 0.40745, 0.0005);
    // The lamp is a plain handle without an owner object, so it is released by hand once its Yxy
    // has been computed.
    KvIlluminantRelease(lamp);
    EXPECT_EQ(KvIlluminantCreateForTungsten(100, &status), nullptr);
    EXPECT_EQ(status, CX_OUT_OF_RANGE);
}
