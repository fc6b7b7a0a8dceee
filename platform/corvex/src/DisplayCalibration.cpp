#include "DisplayCalibration.h"
#include "DisplayCalibrationCurves.h"
#include "ProfileMetadata.h"

#include "Colorimetry.h"
#include "EngineObjects.h"
#include "Corvex.h"
#include "IccFile.h"
#include "Spectrum.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace corvex {

using namespace displaycurves;

namespace {

Vec3 sub(const Vec3& a, const Vec3& b) { return {{a[0] - b[0], a[1] - b[1], a[2] - b[2]}}; }

double srgbDecode(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

struct ProfileHandle {
    cmsHPROFILE h;
    ~ProfileHandle()
    {
        if (h)
            cmsCloseProfile(h);
    }
};

bool writeText(cmsHPROFILE h, cmsTagSignature sig, const std::string& text)
{
    cmsMLU* mlu = cmsMLUalloc(nullptr, 1);
    if (!mlu)
        return false;
    bool ok = cmsMLUsetASCII(mlu, "en", "US", text.c_str()) && cmsWriteTag(h, sig, mlu);
    cmsMLUfree(mlu);
    return ok;
}

} // namespace

std::vector<Vec3> initialDisplayPatches(int count)
{
    if (count != 11 && count != 19 && count != 27)
        return {};
    std::vector<Vec3> out{{{0, 0, 0}}, {{1, 1, 1}}, {{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}};
    auto greys = [&](std::initializer_list<double> levels) {
        for (double v : levels)
            out.push_back({{v, v, v}});
    };
    auto ramps = [&](std::initializer_list<double> levels) {
        for (double v : levels)
            for (int c = 0; c < 3; ++c) {
                Vec3 rgb{{0, 0, 0}};
                rgb[c] = v;
                out.push_back(rgb);
            }
    };
    greys({0.05, 0.2, 0.35, 0.5, 0.65, 0.8});
    if (count >= 19) {
        greys({0.1, 0.9});
        ramps({0.25, 0.5});
    }
    if (count >= 27) {
        greys({0.025, 0.15, 0.275, 0.425, 0.95});
        ramps({0.75});
    }
    return out;
}

std::vector<Vec3> displayGridPatches(int points)
{
    std::vector<Vec3> out;
    if (points < 2 || points > 17)
        return out;
    for (int r = 0; r < points; ++r)
        for (int g = 0; g < points; ++g)
            for (int b = 0; b < points; ++b)
                out.push_back({{double(r) / (points - 1), double(g) / (points - 1), double(b) / (points - 1)}});
    return out;
}

void riseStrictly(std::vector<double>& table, double minimumStep, double end)
{
    if (table.size() < 2)
        return;
    for (std::size_t i = 1; i < table.size(); ++i)
        table[i] = std::max(table[i], table[i - 1] + minimumStep);
    const double first = table.front(), span = table.back() - first;
    if (!(span > 0.0) || !(end > first))
        return;
    const double k = (end - first) / span;
    for (double& v : table)
        v = first + (v - first) * k;
}

double DisplayModel::curve(int channel, double v) const { return interpolate(m_curves[channel], v); }

double DisplayModel::inverse(int channel, double c) const { return inverseTable(m_curves[channel], c); }

Vec3 DisplayModel::xyz(const Vec3& rgb) const
{
    const Vec3 c{{curve(0, rgb[0]), curve(1, rgb[1]), curve(2, rgb[2])}};
    Vec3 out = ColorMath::multiply(m_primaries, c);
    const double gain = m_load.gain(c);
    for (int k = 0; k < 3; ++k)
        out[k] = gain * out[k] + m_black[k];
    return out;
}

bool lightXyz(int space, const double* values, std::size_t count, const SpectralLayout& layout, Vec3& xyz)
{
    if (space == KV_CS_XYZ && count == 3) {
        xyz = {{values[0], values[1], values[2]}};
    } else if (space == KV_CS_YXY && count == 3) {
        if (values[2] == 0.0)
            return false;
        xyz = ColorMath::yxyToXyz({{values[0], values[1], values[2]}});
    } else if (space == KV_CS_SPECTRAL && layout.valid() && std::size_t(layout.count) == count) {
        xyz = Colorimetry::instance().emissiveXYZ(values, layout, KV_OBSERVER_2_DEGREE);
    } else {
        return false;
    }
    return std::isfinite(xyz[0]) && std::isfinite(xyz[1]) && std::isfinite(xyz[2]);
}

bool daylightChromaticity(double kelvin, double& x, double& y)
{
    Spectrum spd;
    const Colorimetry& cie = Colorimetry::instance();
    if (!cie.daylight(kelvin, spd))
        return false;
    const Vec3 w = cie.whitePoint(spd, KV_OBSERVER_2_DEGREE);
    const double sum = w[0] + w[1] + w[2];
    x = w[0] / sum;
    y = w[1] / sum;
    return true;
}

namespace {

// The calibrated display in the profile's linear domain: u = the profile's shaper curve of the input,
// so that the tables between the curves hold a nearly linear map, which interpolates well.
struct CalibratedDisplay {
    const DisplayModel* model = nullptr;
    const std::vector<double>* luts = nullptr;
    std::vector<double> shaper[3]; // the profile's curves, DisplayModel::kCurveSize entries
    // The device side of the device-to-PCS tables: the curves of the model the tables show (the table
    // model's own prior where it has one), so that their grid holds a map near linear for that model.
    std::vector<double> tableShaper[3];
    // The same curves' variation: how far the square root of each has moved, up or down, by each
    // input (0 to 1), which spreads the grid's points where a channel bends or bumps.
    std::vector<double> variationShaper[3];
    bool useTable = false; // the table model, channel interactions included
    Vec3 white{};        // absolute XYZ of the calibrated white
    Mat3 chad{};         // to the PCS's D50
    Mat3 toLinear{};     // PCS XYZ to u, the matrix/shaper profile's own inverse
    Mat3 toRelative{};   // u to relative XYZ, the matrix/shaper profile's own matrix before adaptation

    // The drive of a u of the curves' domain (the profile's own curves unless told).
    Vec3 drive(const Vec3& u, const std::vector<double>* curves = nullptr) const
    {
        if (!curves)
            curves = shaper;
        Vec3 d;
        for (int c = 0; c < 3; ++c)
            d[std::size_t(c)] = interpolate(luts[c], inverseTable(curves[c], u[std::size_t(c)]));
        return d;
    }
    // XYZ relative to the calibrated white (its Y 1), not adapted.
    Vec3 relative(const Vec3& u, const std::vector<double>* curves = nullptr) const
    {
        const Vec3 d = drive(u, curves);
        return scaled(useTable ? model->tableXyz(d) : model->xyz(d), 1.0 / white[1]);
    }
    // Beyond what the channels reach (under a channel's black, which no input gives, or past full
    // drive) the map goes on as the matrix does, so that grid cells at the display's edges interpolate
    // a straight map, not a clipped one.
    Vec3 relativeExtended(const Vec3& u, const std::vector<double>* curves = nullptr) const
    {
        if (!curves)
            curves = shaper;
        Vec3 reachable, beyond{};
        for (int c = 0; c < 3; ++c) {
            reachable[std::size_t(c)] = std::min(1.0, std::max(u[std::size_t(c)], curves[c].front()));
            beyond[std::size_t(c)] = u[std::size_t(c)] - reachable[std::size_t(c)];
        }
        Vec3 out = relative(reachable, curves);
        const Vec3 extra = ColorMath::multiply(toRelative, beyond);
        for (int k = 0; k < 3; ++k)
            out[std::size_t(k)] += extra[std::size_t(k)];
        return out;
    }
    // The u whose colorimetric PCS value is target, on the extended map and within [low, high].
    Vec3 solve(const Vec3& target, double low, double high) const
    {
        auto bound = [&](Vec3 v) {
            for (double& x : v)
                x = std::isfinite(x) ? std::min(high, std::max(low, x)) : 0.0;
            return v;
        };
        Vec3 u = bound(ColorMath::multiply(toLinear, target));
        for (int i = 0; i < 12; ++i) {
            const Vec3 have = ColorMath::multiply(chad, relativeExtended(u));
            const Vec3 step = ColorMath::multiply(toLinear, sub(target, have));
            Vec3 next;
            for (int k = 0; k < 3; ++k)
                next[std::size_t(k)] = u[std::size_t(k)] + step[std::size_t(k)];
            next = bound(next);
            double moved = 0;
            for (int k = 0; k < 3; ++k)
                moved = std::max(moved, std::fabs(next[std::size_t(k)] - u[std::size_t(k)]));
            u = next;
            if (moved < 1e-7)
                break;
        }
        return u;
    }
};

// CIECAM02 between the display's viewing conditions and the PCS's reference conditions (D50, 500 lux,
// average surround): a colour keeps its appearance (lightness, chroma and hue), so that the
// perceptual tables show it on the display as it looks in the reference conditions.
class Appearance
{
public:
    Appearance(const Vec3& whiteAbsolute, double ambientLux)
    {
        cmsViewingConditions display{};
        display.whitePoint = {100.0 * whiteAbsolute[0] / whiteAbsolute[1], 100.0,
                              100.0 * whiteAbsolute[2] / whiteAbsolute[1]};
        display.Yb = 20.0;
        display.La = 0.2 * whiteAbsolute[1];
        // The surround: the luminance of a white lit by the room against the display's white (CIE 159);
        // none measured counts as an average surround.
        const double ratio = ambientLux < 0 ? 1.0 : ambientLux / 3.14159265358979 / whiteAbsolute[1];
        display.surround = ratio <= 0.0 ? DARK_SURROUND : ratio < 0.2 ? DIM_SURROUND : AVG_SURROUND;
        display.D_value = 1.0; // the eye adapts fully to a display that fills the view
        cmsViewingConditions reference{};
        const cmsCIEXYZ* d50 = cmsD50_XYZ();
        reference.whitePoint = {100.0 * d50->X, 100.0 * d50->Y, 100.0 * d50->Z};
        reference.Yb = 20.0;
        reference.La = 500.0 / 3.14159265358979 * 0.2;
        reference.surround = AVG_SURROUND;
        reference.D_value = 1.0;
        m_display = cmsCIECAM02Init(nullptr, &display);
        m_reference = cmsCIECAM02Init(nullptr, &reference);
    }
    ~Appearance()
    {
        if (m_display)
            cmsCIECAM02Done(m_display);
        if (m_reference)
            cmsCIECAM02Done(m_reference);
    }
    Appearance(const Appearance&) = delete;
    Appearance& operator=(const Appearance&) = delete;
    bool valid() const { return m_display && m_reference; }
    // Display-relative XYZ to the PCS XYZ of the same appearance, and back.
    Vec3 toPcs(const Vec3& relative) const { return map(m_display, m_reference, relative); }
    Vec3 fromPcs(const Vec3& pcs) const { return map(m_reference, m_display, pcs); }

private:
    static Vec3 map(cmsHANDLE from, cmsHANDLE to, const Vec3& xyz)
    {
        const cmsCIEXYZ in{std::max(0.0, xyz[0]) * 100.0, std::max(0.0, xyz[1]) * 100.0,
                           std::max(0.0, xyz[2]) * 100.0};
        if (in.Y <= 1e-9)
            return {{0, 0, 0}};
        cmsJCh jch;
        cmsCIECAM02Forward(from, &in, &jch);
        cmsCIEXYZ out;
        cmsCIECAM02Reverse(to, &jch, &out);
        Vec3 v{{out.X / 100.0, out.Y / 100.0, out.Z / 100.0}};
        for (double& x : v)
            x = std::isfinite(x) ? std::max(0.0, x) : 0.0;
        return v;
    }
    cmsHANDLE m_display = nullptr, m_reference = nullptr;
};

struct PipelineHandle {
    cmsPipeline* p = nullptr;
    ~PipelineHandle()
    {
        if (p)
            cmsPipelineFree(p);
    }
};

// Curves, a grid and curves: the pipeline of a lut16 (version 2) or lutAtoB/lutBtoA (version 4) tag.
cmsPipeline* curvesGridCurves(cmsToneCurve* const* before, const std::vector<cmsUInt16Number>& grid, int points,
                              cmsToneCurve* const* after)
{
    PipelineHandle pipeline{cmsPipelineAlloc(nullptr, 3, 3)};
    if (!pipeline.p)
        return nullptr;
    cmsStage* stages[3] = {cmsStageAllocToneCurves(nullptr, 3, before),
                           cmsStageAllocCLut16bit(nullptr, cmsUInt32Number(points), 3, 3, grid.data()),
                           cmsStageAllocToneCurves(nullptr, 3, after)};
    bool ok = true;
    for (cmsStage* stage : stages) {
        if (ok && stage && cmsPipelineInsertStage(pipeline.p, cmsAT_END, stage))
            continue;
        ok = false;
        if (stage)
            cmsStageFree(stage);
    }
    if (!ok)
        return nullptr;
    cmsPipeline* out = pipeline.p;
    pipeline.p = nullptr;
    return out;
}

// PCS XYZ as the 16-bit encoding of the tables (1.0 is 0x8000).
cmsUInt16Number encodeXyz(double v) { return cmsUInt16Number(std::lround(std::min(65535.0, std::max(0.0, v * 32768.0)))); }

// A device side of the device-to-PCS table: the square root of a linear-domain value u, and back. Its
// grid points lie closer together at the dark levels than the linear domain's (the first of 33
// within 0.1 % of full light), so that the table follows what a display does there too (where a
// channel bends or bumps); the linear domain's grid holds a map nearer linear, which interpolates
// better where the display is smooth. The profile takes whichever shows its display better.
double rootOf(double u) { return std::sqrt(std::max(0.0, u)); }
double linearOf(double t) { return t * t; }

// The device-to-PCS table: at each grid point of the linear domain or of its square roots, toPcs of
// the display's relative XYZ there.
template <typename ToPcs>
std::vector<cmsUInt16Number> forwardGrid(const CalibratedDisplay& display, int n, const std::vector<double>* curves,
                                         bool roots, ToPcs toPcs)
{
    std::vector<cmsUInt16Number> grid(std::size_t(n) * std::size_t(n) * std::size_t(n) * 3);
    std::size_t at = 0;
    auto node = [&](int i) { return roots ? linearOf(double(i) / (n - 1)) : double(i) / (n - 1); };
    for (int r = 0; r < n; ++r)
        for (int g = 0; g < n; ++g)
            for (int b = 0; b < n; ++b) {
                const Vec3 u{{node(r), node(g), node(b)}};
                const Vec3 v = toPcs(display.relativeExtended(u, curves));
                for (int k = 0; k < 3; ++k)
                    grid[at++] = encodeXyz(v[std::size_t(k)]);
            }
    return grid;
}

// The PCS-to-device table: at each grid point of the PCS's encoding, the linear-domain u of the
// colorimetric PCS value that toColorimetric gives, kept unclipped within [-0.5, 1.5] (stored as
// (u + 0.5) / 2, which the output curves undo) so that cells across the gamut's edge interpolate
// the straight map; the output curves clip to the display.
template <typename ToColorimetric>
std::vector<cmsUInt16Number> inverseGrid(const CalibratedDisplay& display, int n, ToColorimetric toColorimetric)
{
    std::vector<cmsUInt16Number> grid(std::size_t(n) * std::size_t(n) * std::size_t(n) * 3);
    std::size_t at = 0;
    const double top = 65535.0 / 32768.0;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            for (int z = 0; z < n; ++z) {
                const Vec3 pcs{{top * x / (n - 1), top * y / (n - 1), top * z / (n - 1)}};
                const Vec3 u = display.solve(toColorimetric(pcs), -0.5, 1.5);
                for (int k = 0; k < 3; ++k)
                    grid[at++] = encodeUnit((u[std::size_t(k)] + 0.5) / 2.0);
            }
    return grid;
}

// The video LUT that brings the model to the target white, luminance, black and tone curve.
bool computeVideoLut(const DisplayModel& model, const DisplayTarget& target, DisplayCalibration& out,
                     std::string& error)
{
    const Mat3& P = model.primaries();
    const Mat3& Pinv = model.inversePrimaries();
    const Vec3& black = model.black();
    const Vec3 k = ColorMath::multiply(Pinv, black); // black in channel units
    // Target white: its chromaticity, then the largest luminance the channels reach there.
    Vec3 chroma;
    if (target.nativeWhite) {
        Vec3 w = ColorMath::multiply(P, {{1, 1, 1}});
        for (int i = 0; i < 3; ++i)
            w[i] += black[i];
        chroma = {{w[0] / w[1], 1.0, w[2] / w[1]}};
    } else {
        if (!(target.whiteY > 0 && target.whiteX > 0 && target.whiteX + target.whiteY < 1)) {
            error = "bad target white chromaticity";
            return false;
        }
        chroma = {{target.whiteX / target.whiteY, 1.0, (1 - target.whiteX - target.whiteY) / target.whiteY}};
    }
    const Vec3 u = ColorMath::multiply(Pinv, chroma);
    double yMax = HUGE_VAL;
    for (int i = 0; i < 3; ++i) {
        if (!(u[i] > 0)) {
            error = "the target white lies outside the display's gamut";
            return false;
        }
        yMax = std::min(yMax, (1.0 + k[i]) / u[i]);
    }
    const double yWhite = target.hitLuminance && target.luminance > 0 ? std::min(target.luminance, yMax) : yMax;
    Vec3 whiteXyz{{chroma[0] * yWhite, yWhite, chroma[2] * yWhite}};
    // Target black: native, or raised to the asked luminance at the white's chromaticity.
    Vec3 blackXyz = black;
    double yBlack = target.blackLuminance;
    if (target.contrastRatio > 1.0)
        yBlack = std::max(yBlack, yWhite / target.contrastRatio);
    if (yBlack > black[1] && yBlack < yWhite)
        blackXyz = {{chroma[0] * yBlack, yBlack, chroma[2] * yBlack}};
    // Tone: relative luminance above black for an input x.
    auto tone = [&](double x) {
        switch (target.gammaType) {
        case KV_DISPLAY_GAMMA_SRGB:
            return srgbDecode(x);
        case KV_DISPLAY_GAMMA_NATIVE: {
            double y = 0;
            for (int i = 0; i < 3; ++i)
                y += P[1][i] * model.curve(i, x);
            return y / (P[1][0] + P[1][1] + P[1][2]);
        }
        default:
            return std::pow(x, target.gamma);
        }
    };
    if (target.gammaType != KV_DISPLAY_GAMMA_SRGB && target.gammaType != KV_DISPLAY_GAMMA_NATIVE &&
        !(target.gamma >= 0.5 && target.gamma <= 5.0)) {
        error = "bad target gamma";
        return false;
    }
    // The LUT: each channel's input that gives its share of the target grey.
    for (int i = 0; i < DisplayCalibration::kLutSize; ++i) {
        const double x = double(i) / (DisplayCalibration::kLutSize - 1);
        const double t = tone(x);
        Vec3 grey;
        for (int j = 0; j < 3; ++j)
            grey[j] = blackXyz[j] + t * (whiteXyz[j] - blackXyz[j]) - black[j];
        const Vec3 lin = ColorMath::multiply(Pinv, grey);
        Vec3 drive;
        for (int c = 0; c < 3; ++c)
            drive[c] = model.inverse(c, lin[c]);
        // Where the channels interact, the table model moves the drive until it shows that grey: each
        // step the matrix's view of what is still missing.
        if (model.corrected()) {
            Vec3 wanted;
            for (int j = 0; j < 3; ++j)
                wanted[j] = grey[j] + black[j];
            for (int step = 0; step < 8; ++step) {
                const Vec3 missing = ColorMath::multiply(Pinv, sub(wanted, model.tableXyz(drive)));
                double moved = 0.0;
                for (int c = 0; c < 3; ++c) {
                    const double next = model.inverse(c, model.curve(c, drive[c]) + missing[c]);
                    moved = std::max(moved, std::fabs(next - drive[c]));
                    drive[c] = next;
                }
                if (moved < 1e-6)
                    break;
            }
        }
        for (int c = 0; c < 3; ++c) {
            double v = drive[c];
            if (i)
                v = std::max(v, out.luts[c][std::size_t(i) - 1]);
            out.luts[c][std::size_t(i)] = v;
        }
    }
    for (auto& lut : out.luts)
        riseLikeLevels(lut);
    return true;
}

// The A2B0/B2A0 tables (colorimetric), or with CIECAM02 perceptual A2B0/B2A0 beside colorimetric
// A2B1/B2A1. Device to PCS: device curves (see below), a grid over the domain they give, identity
// curves on the PCS side. PCS to device: identity curves, a grid of the
// linear domain, the TRCs' inverses.
// How far a device-to-PCS pipeline, as Little CMS evaluates it, lies from the display it tables
// (colorimetric): the mean CIELAB difference over an even lattice of device values and two dark levels.
double tableError(const cmsPipeline* pipeline, const CalibratedDisplay& display, const std::vector<double>* curves)
{
    static const double levels[] = {2, 5, 8, 24, 40, 56, 72, 88, 104, 120, 136, 152, 168, 184, 200, 216, 232, 248};
    constexpr std::size_t count = sizeof levels / sizeof levels[0];
    const cmsCIEXYZ* d50 = cmsD50_XYZ();
    double sum = 0.0;
    for (double r : levels)
        for (double g : levels)
            for (double b : levels) {
                const Vec3 x{{r / 255.0, g / 255.0, b / 255.0}};
                Vec3 u;
                for (int c = 0; c < 3; ++c)
                    u[std::size_t(c)] = interpolate(curves[c], x[std::size_t(c)]);
                const Vec3 truth = ColorMath::multiply(display.chad, display.relativeExtended(u, curves));
                const cmsFloat32Number in[3] = {float(x[0]), float(x[1]), float(x[2])};
                cmsFloat32Number out[3];
                cmsPipelineEvalFloat(in, out, pipeline);
                // XYZ PCS floats are in units of 1 + 32767/32768.
                const double k = 65535.0 / 32768.0;
                const cmsCIEXYZ a{truth[0], truth[1], truth[2]}, t{out[0] * k, out[1] * k, out[2] * k};
                cmsCIELab la, lt;
                cmsXYZ2Lab(d50, &la, &a);
                cmsXYZ2Lab(d50, &lt, &t);
                sum += cmsDeltaE(&la, &lt);
            }
    return sum / double(count * count * count);
}

bool writeTables(cmsHPROFILE h, const CalibratedDisplay& display, const DisplayTarget& target)
{
    const int n = target.tableSize;
    const cmsUInt16Number ends[2] = {0, 65535};
    CurveHandle identity[3], inverse[3];
    for (int c = 0; c < 3; ++c) {
        identity[c].c = cmsBuildTabulatedToneCurve16(nullptr, 2, ends);
        std::vector<cmsUInt16Number> table(DisplayModel::kCurveSize);
        for (int i = 0; i < DisplayModel::kCurveSize; ++i)
            table[std::size_t(i)] = encodeUnit(
                inverseTable(display.shaper[c], 2.0 * double(i) / (DisplayModel::kCurveSize - 1) - 0.5));
        inverse[c].c = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(table.size()), table.data());
        if (!identity[c].c || !inverse[c].c)
            return false;
    }
    cmsToneCurve* const ids[3] = {identity[0].c, identity[1].c, identity[2].c};
    cmsToneCurve* const inverses[3] = {inverse[0].c, inverse[1].c, inverse[2].c};
    auto colorimetric = [&](const Vec3& relative) { return ColorMath::multiply(display.chad, relative); };
    // The device side: the profile's own curves, or those of the model the tables show, or the square
    // roots of either, where that table (as Little CMS evaluates it) lies at least four times closer to
    // the model than the profile's own curves' table does. A smaller gain is of the model's fine detail
    // (near black most), which is no surer than the smooth map; a large one is of a display whose
    // matrix/shaper curves are a compromise (its light not additive), the grid then holding a bent map.
    constexpr double kDomainGain = 0.25;
    struct Domain {
        const std::vector<double>* curves;
        bool roots;
        CurveHandle tone[3];
        PipelineHandle a2b;
        double error = HUGE_VAL;
    };
    const bool ownCurves = display.useTable;
    // Where the table model follows a low end its ramps measured, that detail is as sure as the rest:
    // those channels' grid spread by their curves' variation (which resolves a bump or dip), the
    // others' by the model's curves, is taken when it is no worse over the lattice.
    bool measuredLowEnd = false;
    std::vector<double> followed[3];
    for (int c = 0; c < 3; ++c) {
        const bool ramp = ownCurves && display.model->followsLowRamp(c);
        measuredLowEnd = measuredLowEnd || ramp;
        followed[c] = ramp ? display.variationShaper[c] : display.tableShaper[c];
    }
    Domain domains[6] = {{display.shaper, false, {}, {}},
                         {display.shaper, true, {}, {}},
                         {display.tableShaper, false, {}, {}},
                         {display.tableShaper, true, {}, {}},
                         {display.variationShaper, false, {}, {}},
                         {followed, false, {}, {}}};
    Domain* best = nullptr;
    for (Domain& d : domains) {
        if ((d.curves != display.shaper && !ownCurves) || (d.curves == followed && !measuredLowEnd))
            continue;
        for (int c = 0; c < 3; ++c) {
            std::vector<double> f = d.curves[c];
            if (d.roots)
                for (double& v : f)
                    v = rootOf(v);
            const std::vector<cmsUInt16Number> rising = risingCurve(f);
            d.tone[c].c = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(rising.size()), rising.data());
            if (!d.tone[c].c)
                return false;
        }
        cmsToneCurve* const tone[3] = {d.tone[0].c, d.tone[1].c, d.tone[2].c};
        d.a2b.p = curvesGridCurves(tone, forwardGrid(display, n, d.curves, d.roots, colorimetric), n, ids);
        if (!d.a2b.p)
            return false;
        d.error = tableError(d.a2b.p, display, d.curves);
        if (!best || d.error < (d.curves == followed ? 1.0 : kDomainGain) * best->error)
            best = &d;
    }
    PipelineHandle a2b{best->a2b.p};
    best->a2b.p = nullptr;
    cmsToneCurve* const shapers[3] = {best->tone[0].c, best->tone[1].c, best->tone[2].c};
    PipelineHandle b2a{curvesGridCurves(ids, inverseGrid(display, n, [](const Vec3& pcs) { return pcs; }), n, inverses)};
    if (!a2b.p || !b2a.p)
        return false;
    if (!target.ciecam02)
        return cmsWriteTag(h, cmsSigAToB0Tag, a2b.p) && cmsWriteTag(h, cmsSigBToA0Tag, b2a.p);
    const Appearance appearance(display.white, target.ambientLux);
    if (!appearance.valid())
        return false;
    PipelineHandle a2bSeen{curvesGridCurves(
        shapers,
        forwardGrid(display, n, best->curves, best->roots, [&](const Vec3& relative) { return appearance.toPcs(relative); }),
        n, ids)};
    PipelineHandle b2aSeen{curvesGridCurves(
        ids, inverseGrid(display, n, [&](const Vec3& pcs) { return colorimetric(appearance.fromPcs(pcs)); }), n,
        inverses)};
    return a2bSeen.p && b2aSeen.p && cmsWriteTag(h, cmsSigAToB0Tag, a2bSeen.p) &&
           cmsWriteTag(h, cmsSigBToA0Tag, b2aSeen.p) && cmsWriteTag(h, cmsSigAToB1Tag, a2b.p) &&
           cmsWriteTag(h, cmsSigBToA1Tag, b2a.p);
}

// The calibration, and the profile when there is a description for it.
bool calibrate(const DisplayModel& model, const DisplayTarget& target, const std::string* description,
               DisplayCalibration& out, std::string& error)
{
    const Mat3& P = model.primaries();
    const Mat3& Pinv = model.inversePrimaries();
    const Vec3& black = model.black();
    const Vec3 k = ColorMath::multiply(Pinv, black); // black in channel units
    if (target.table && !(target.tableSize >= 9 && target.tableSize <= 33)) {
        error = "bad table size";
        return false;
    }
    for (int c = 0; c < 3; ++c)
        out.luts[c].assign(DisplayCalibration::kLutSize, 0.0);
    if (target.linearLut) {
        // The display's own calibration stays as it is: the profile describes the display itself.
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < DisplayCalibration::kLutSize; ++i)
                out.luts[c][std::size_t(i)] = double(i) / (DisplayCalibration::kLutSize - 1);
    } else if (!computeVideoLut(model, target, out, error)) {
        return false;
    }
    // The display through the LUT: XYZ = black + sum e_i(v_i) P_i with e_i = c_i(lut_i). Black is folded
    // into the channels (black = sum k_i P_i), so the profile's curves start at k_i / (e_i(1) + k_i).
    Vec3 kk, scale;
    for (int c = 0; c < 3; ++c) {
        kk[c] = std::max(0.0, k[c]);
        scale[c] = model.curve(c, out.luts[c].back()) + kk[c];
    }
    Mat3 colorants{};
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            colorants[r][c] = P[r][c] * scale[c];
    out.white = ColorMath::multiply(colorants, {{1, 1, 1}});
    out.blackXyz = ColorMath::multiply(P, kk);
    const bool tables = target.table || target.ciecam02;
    // Tables describe the table model, and take the white and black it shows.
    const bool useTable = tables && model.corrected();
    if (useTable) {
        Vec3 top;
        for (int c = 0; c < 3; ++c)
            top[c] = out.luts[c].back();
        out.white = model.tableXyz(top);
        Vec3 bottom;
        for (int c = 0; c < 3; ++c)
            bottom[c] = out.luts[c].front();
        out.blackXyz = model.tableXyz(bottom);
    }
    const Vec3 w = out.white;
    if (!(w[1] > 0)) {
        error = "the calibrated display has no white";
        return false;
    }
    const Vec3& d50 = kPcsWhite;
    const Vec3 whiteRel{{w[0] / w[1], 1.0, w[2] / w[1]}};
    const Vec3 d50Rel{{d50[0] / d50[1], 1.0, d50[2] / d50[1]}};
    Mat3 chad{};
    for (int c = 0; c < 3; ++c) {
        Vec3 unit{{0, 0, 0}}, adapted;
        unit[c] = 1.0;
        if (!ColorMath::adapt(target.adaptation, unit, whiteRel, d50Rel, adapted)) {
            error = "unknown chromatic adaptation";
            return false;
        }
        for (int r = 0; r < 3; ++r)
            chad[r][c] = adapted[r];
    }
    out.profile.clear();
    if (!description)
        return true;

    ProfileHandle h{cmsCreateProfilePlaceholder(nullptr)};
    if (!h.h) {
        error = "out of memory";
        return false;
    }
    cmsSetProfileVersion(h.h, target.version == 4 ? 4.3 : 2.4);
    cmsSetDeviceClass(h.h, cmsSigDisplayClass);
    cmsSetColorSpace(h.h, cmsSigRgbData);
    cmsSetPCS(h.h, cmsSigXYZData);
    cmsSetHeaderRenderingIntent(h.h, INTENT_PERCEPTUAL);
    bool ok = writeText(h.h, cmsSigProfileDescriptionTag, *description) &&
              writeText(h.h, cmsSigCopyrightTag, "No copyright, use freely");
    const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature trcTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    CurveHandle trc[3], vcgt[3];
    CalibratedDisplay display;
    display.model = &model;
    display.luts = out.luts;
    display.useTable = useTable;
    display.white = w;
    display.chad = chad;
    // The colorant tags as their s15Fixed16 encoding will read back: where the colorants add up to the
    // white, each row is rounded so that they add up to the PCS white's encoding exactly, and white
    // reads back as L* 100, a* = b* = 0.
    Mat3 pcsColorants{};
    for (int c = 0; c < 3; ++c) {
        const Vec3 a = ColorMath::multiply(chad, {{colorants[0][c] / w[1], colorants[1][c] / w[1], colorants[2][c] / w[1]}});
        for (int r = 0; r < 3; ++r)
            pcsColorants[r][c] = a[r];
    }
    for (int r = 0; r < 3; ++r) {
        double q[3], sum = 0.0, exact = 0.0;
        int largest = 0;
        for (int c = 0; c < 3; ++c) {
            q[c] = std::round(pcsColorants[r][c] * 65536.0);
            sum += q[c];
            exact += pcsColorants[r][c];
            if (std::fabs(pcsColorants[r][c]) > std::fabs(pcsColorants[r][largest]))
                largest = c;
        }
        const double encodedWhite = std::round(d50Rel[r] * 65536.0);
        if (std::fabs(exact - d50Rel[r]) < 1e-4)
            q[largest] += encodedWhite - sum;
        for (int c = 0; c < 3; ++c)
            pcsColorants[r][c] = q[c] / 65536.0;
    }
    Mat3 toPcs{};
    for (int c = 0; c < 3 && ok; ++c) {
        Vec3 rel{{colorants[0][c] / w[1], colorants[1][c] / w[1], colorants[2][c] / w[1]}};
        const Vec3 a{{pcsColorants[0][c], pcsColorants[1][c], pcsColorants[2][c]}};
        for (int r = 0; r < 3; ++r) {
            toPcs[r][c] = a[r];
            display.toRelative[r][c] = rel[r];
        }
        cmsCIEXYZ xyz{a[0], a[1], a[2]};
        ok = cmsWriteTag(h.h, colorantTags[c], &xyz) != 0;
        std::vector<double> f(DisplayModel::kCurveSize);
        for (int i = 0; i < DisplayModel::kCurveSize; ++i) {
            const double v = double(i) / (DisplayModel::kCurveSize - 1);
            f[std::size_t(i)] = (model.curve(c, interpolate(out.luts[c], v)) + kk[c]) / scale[c];
        }
        const std::vector<cmsUInt16Number> table = risingCurve(f);
        std::vector<double>& shaper = display.shaper[c];
        shaper.resize(DisplayModel::kCurveSize);
        for (int i = 0; i < DisplayModel::kCurveSize; ++i)
            shaper[std::size_t(i)] = table[std::size_t(i)] / 65535.0;
        trc[c].c = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(table.size()), table.data());
        // The tables' own curves, the same way from the model they show.
        const DisplayModel& shown = useTable ? model.tableModel() : model;
        const double kt = std::max(0.0, ColorMath::multiply(shown.inversePrimaries(), shown.black())[std::size_t(c)]);
        const double st = shown.curve(c, out.luts[c].back()) + kt;
        for (int i = 0; i < DisplayModel::kCurveSize; ++i) {
            const double v = double(i) / (DisplayModel::kCurveSize - 1);
            f[std::size_t(i)] = (shown.curve(c, interpolate(out.luts[c], v)) + kt) / st;
        }
        const std::vector<cmsUInt16Number> tableCurve = risingCurve(f);
        display.tableShaper[c].resize(DisplayModel::kCurveSize);
        for (int i = 0; i < DisplayModel::kCurveSize; ++i)
            display.tableShaper[c][std::size_t(i)] = tableCurve[std::size_t(i)] / 65535.0;
        std::vector<double>& variation = display.variationShaper[c];
        variation.assign(DisplayModel::kCurveSize, 0.0);
        double before = std::sqrt(std::max(0.0, model.tableCurve(c, interpolate(out.luts[c], 0.0)) + kt));
        for (int i = 1; i < DisplayModel::kCurveSize; ++i) {
            const double now = std::sqrt(
                std::max(0.0, model.tableCurve(c, interpolate(out.luts[c], double(i) / (DisplayModel::kCurveSize - 1))) + kt));
            variation[std::size_t(i)] = variation[std::size_t(i) - 1] + std::fabs(now - before);
            before = now;
        }
        const std::vector<cmsUInt16Number> varied = risingCurve(scaled(variation, 1.0 / std::max(1e-12, variation.back())));
        for (int i = 0; i < DisplayModel::kCurveSize; ++i)
            variation[std::size_t(i)] = varied[std::size_t(i)] / 65535.0;
        std::vector<float> lut(out.luts[c].begin(), out.luts[c].end());
        vcgt[c].c = cmsBuildTabulatedToneCurveFloat(nullptr, cmsUInt32Number(lut.size()), lut.data());
        ok = ok && trc[c].c && vcgt[c].c && cmsWriteTag(h.h, trcTags[c], trc[c].c);
    }
    if (ok) {
        cmsCIEXYZ media{whiteRel[0], 1.0, whiteRel[2]};
        if (target.version == 4)
            media = {d50Rel[0], 1.0, d50Rel[2]};
        cmsCIEXYZ lumi{0.0, w[1], 0.0};
        cmsFloat64Number m[9];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m[r * 3 + c] = chad[r][c];
        cmsToneCurve* curves[3] = {vcgt[0].c, vcgt[1].c, vcgt[2].c};
        ok = cmsWriteTag(h.h, cmsSigMediaWhitePointTag, &media) && cmsWriteTag(h.h, cmsSigLuminanceTag, &lumi) &&
             cmsWriteTag(h.h, cmsSigChromaticAdaptationTag, m) && cmsWriteTag(h.h, cmsSigVcgtTag, curves) &&
             writeProfileMetadata(h.h, target.metadata);
        display.toLinear = ColorMath::inverse(toPcs, ok);
    }
    if (ok && tables && !writeTables(h.h, display, target)) {
        error = "the profile's tables could not be built";
        return false;
    }
    ok = ok && IccFile::save(h.h, out.profile);
    if (!ok) {
        error = "the profile could not be written";
        return false;
    }
    return true;
}

} // namespace

bool calibrateDisplay(const DisplayModel& model, const DisplayTarget& target, const std::string& description,
                      DisplayCalibration& out, std::string& error)
{
    return calibrate(model, target, &description, out, error);
}

bool calibrateDisplay(const DisplayModel& model, const DisplayTarget& target, DisplayCalibration& out,
                      std::string& error)
{
    return calibrate(model, target, nullptr, out, error);
}

} // namespace corvex
