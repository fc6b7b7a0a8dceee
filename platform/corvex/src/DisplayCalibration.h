// Display calibration and profiling: the patches a display is measured with, an additive model of the
// display fitted to them (corrected by the measured grid where there is one), the video LUT that brings
// it to a target, and the profile (matrix/shaper, or tables beside it) of the display as seen through
// that LUT.
#pragma once

#include "ColorMath.h"
#include "Spectrum.h"

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace corvex {

namespace printer {
class ThreadPool;
}

// RGB 0-1 shown and XYZ measured in cd/m2.
struct DisplayPatch {
    Vec3 rgb;
    Vec3 xyz;
};

// The patch set measured first (11, 19 or 27 patches; empty for another count), RGB 0-1. The model
// needs black and the three full primaries (its matrix) and white; greys fix all three channel curves
// at once (through the matrix), with more steps near black where the eye sees small errors; larger
// sets add single-channel ramps, which show where a channel's curve departs from the grey one.
std::vector<Vec3> initialDisplayPatches(int count);
// Every combination of points levels per channel (points 2-17), RGB 0-1.
std::vector<Vec3> displayGridPatches(int points);

// What the calibration aims for.
struct DisplayTarget {
    bool nativeWhite = false;
    double whiteX = 0.3127, whiteY = 0.3290; // chromaticity, when not native
    double luminance = 0.0;                  // cd/m2; 0 or less: the display's maximum
    bool hitLuminance = true;
    int gammaType = 0; // KvDisplayGammaType
    double gamma = 2.2;
    double blackLuminance = 0.0; // cd/m2 to raise black to; 0: native black
    double contrastRatio = 0.0;  // white over black to raise black to; 0 or less: native black
    int adaptation = 2;          // KvChromaticAdaptation
    int version = 2;             // ICC major version, 2 or 4
    bool linearLut = false;      // keep the video LUT linear (a display calibrated in its own hardware)
    bool table = false;          // A2B0/B2A0 tables of the display beside the matrix/shaper tags
    int tableSize = 33;          // grid points per channel of those tables (9-33)
    bool ciecam02 = false;       // perceptual tables that carry the display's viewing conditions
    double ambientLux = -1.0;    // illuminance on the screen; below 0: not measured
    std::vector<std::pair<std::u16string, std::u16string>> metadata; // the profile's 'meta' dictionary
};

// How a display's light depends on the light it is asked for: every channel's light times
// gain(s) = 1 + a0 s + a1 s^2, s = sum share_i c_i with the shares adding up to 1. A panel that limits
// its power dims as s grows, a projector's clear segment brightens. Off: a gain of 1 (additive).
struct DisplayLoad {
    bool on = false;
    std::array<double, 2> a{};
    std::array<double, 3> share{};
    double gain(const Vec3& c) const
    {
        if (!on)
            return 1.0;
        const double s = share[0] * c[0] + share[1] * c[1] + share[2] * c[2];
        return std::max(0.2, 1.0 + a[0] * s + a[1] * s * s);
    }
};

// The display fitted to every measured patch, in two layers.
// The matrix/shaper model: XYZ = black + sum c_i(v_i) P_i, c_i(0) = 0, c_i(1) = 1, so that it shows the
// measured white (and black) exactly. Each curve c_i is a power law with an offset (the toe) times a
// smooth correction held near 1 (of three or five terms: the five only where they predict patches
// left out of the fit clearly better, each patch held out once); the curves and the primaries P_i are
// fitted together by least squares in CIELAB relative to the measured white. A primary, secondary or ramp that was not measured is what
// the fit gives there; a channel shown at fewer than three levels takes the shape of the others.
// The curves rise strictly and reach 1 at full drive, never before (their fit keeps them rising).
// The table model: the matrix/shaper model, or a prior of its own (plainer curves, or light that
// depends on the load, see DisplayLoad) where that makes the better table, with each channel's lowest
// levels as the patches show them (a bump or dip the rising curves cannot follow) where that predicts
// held-out patches better, corrected by a smoothed scattered-data fit of what it misses,
// in the cube roots of XYZ relative to the white; the smoothing is chosen by cross-validation, and no
// correction is kept when none predicts held-out patches better. It leaves white and black as they are.
class DisplayModel
{
public:
    static constexpr int kCurveSize = 4096;
    // How the fit judges its own choices (the curves' kind, the load) on patches it left out: each
    // patch held out once over stratified folds, or (the cheaper, rougher way, kept for comparison)
    // a quarter of them held out once.
    enum class FitChoice { CrossValidated, OneSplit };
    // Fits the model; false with a reason when white is missing, there are too few distinct patches,
    // the patches lie on one line of the RGB cube or the fitted primaries do not span a colour space.
    bool fit(const std::vector<DisplayPatch>& patches, std::string& error,
             FitChoice choice = FitChoice::CrossValidated);
    // The matrix/shaper model.
    Vec3 xyz(const Vec3& rgb) const;
    // The table model (xyz where no correction was kept): the display as the patches show it, channel
    // interactions included.
    Vec3 tableXyz(const Vec3& rgb) const;
    bool corrected() const
    {
        return m_tableBase || !m_correction.empty() || !m_lowEnd[0].empty() || !m_lowEnd[1].empty() || !m_lowEnd[2].empty();
    }
    // Why the profile cannot follow a channel's darkest levels (the patches show none of them), for the
    // user; empty when it can.
    const std::string& lowEndNote() const { return m_lowEndNote; }
    // True when the table model follows the channel's low end as its ramp measured it.
    bool followsLowRamp(int channel) const { return tableModel().m_lowEndFromRamp[channel]; }
    // The model the table model corrects: its own prior where it has one, else this.
    const DisplayModel& tableModel() const { return m_tableBase ? *m_tableBase : *this; }
    // A channel's curve as the table model sees it: its curve and its low end (which may fall).
    double tableCurve(int channel, double v) const;
    double curve(int channel, double v) const;
    // The input whose curve value is c (clamped to 0-1).
    double inverse(int channel, double c) const;
    const Vec3& black() const { return m_black; }
    const Vec3& white() const { return m_white; }
    const Mat3& primaries() const { return m_primaries; } // columns P_r, P_g, P_b
    const Mat3& inversePrimaries() const { return m_inverse; }

private:
    Vec3 m_black{}, m_white{};
    Mat3 m_primaries{}, m_inverse{};
    DisplayLoad m_load; // on only in a table model's own prior (m_tableBase)
    std::vector<double> m_curves[3];
    // The correction of the cube-root components, sampled on a lattice over the RGB cube (red slowest);
    // empty: none.
    static constexpr int kLatticePoints = 33;
    std::vector<Vec3> m_correction;
    // The table model's own prior with its correction, where plainer curves serve it better than the
    // matrix/shaper model's; null: the table model corrects this one.
    std::shared_ptr<const DisplayModel> m_tableBase;
    // The table model's low end: what each channel gives at its lowest levels beyond its curve (channel
    // units at the inner knots m_lowEndAt, which run from 0 to where the low end ends; empty: nothing),
    // a bump or dip no rising curve follows. The knots are the levels the patches show, or where a
    // channel's own ramp shows its low end, the ramp's levels (m_lowEndFromRamp).
    std::vector<double> m_lowEnd[3];
    std::vector<double> m_lowEndAt[3];
    bool m_lowEndFromRamp[3] = {false, false, false};
    // Why the low end of a channel could not be followed (no patch shows its darkest levels); empty
    // when every channel's could.
    std::string m_lowEndNote;
    double lowEnd(int channel, double v) const;
    // Follows each channel's ramp at its lowest levels where that predicts the ramp's levels left out
    // clearly better than the curve alone; notes the channels whose darkest levels no patch shows.
    void followLowRamps(const std::vector<DisplayPatch>& points);
    // xyz with the low end.
    Vec3 lowXyz(const Vec3& rgb) const;
    void fitLowEnd(const std::vector<DisplayPatch>& points);
    Vec3 correction(const Vec3& rgb) const;
    void followRamps(const std::vector<DisplayPatch>& patches);
    bool fitShaper(const std::vector<DisplayPatch>& fitted, const Vec3* black, int curveParams,
                   printer::ThreadPool& pool, std::string& error, bool loaded = false, bool freeWhite = false);
    // folds: each point's fold, -1 for one every fit keeps.
    double fitCorrection(const std::vector<DisplayPatch>& points, const std::vector<int>& folds,
                         printer::ThreadPool& pool);
    // A kind of matrix/shaper fit judged on held-out patches: its curve parameters, with the load or not.
    struct HeldOutFit {
        int curveParams;
        bool loaded;
    };
    // Each kind's CIELAB error on every patch its fit left out, in the order of fitted (NaN for a patch
    // no fit left out, HUGE_VAL where the fit failed).
    std::vector<std::vector<double>> heldOutErrors(const std::vector<DisplayPatch>& fitted, const Vec3* black,
                                      const std::vector<HeldOutFit>& fits, printer::ThreadPool& pool,
                                      FitChoice choice) const;
};

// Makes a curve table rise strictly: each entry at least minimumStep above the one before it, then the
// whole scaled about its first entry so that its last is end. A table that already rises by that much
// keeps its shape exactly (scaled by 1 when its last entry is end).
void riseStrictly(std::vector<double>& table, double minimumStep, double end);

struct DisplayCalibration {
    std::vector<double> luts[3]; // video LUT per channel, 0-1, DisplayCalibration::kLutSize entries
    Vec3 white{};                // XYZ cd/m2 of the calibrated white
    Vec3 blackXyz{};             // XYZ cd/m2 of the calibrated black
    std::vector<std::uint8_t> profile;
    static constexpr int kLutSize = 256;
};

// The video LUT that brings the model to the target and the ICC profile (matrix/shaper, version of
// the target) of the display through that LUT; false with a reason.
bool calibrateDisplay(const DisplayModel& model, const DisplayTarget& target, const std::string& description,
                      DisplayCalibration& out, std::string& error);
// The same without the profile (out.profile stays empty): the video LUT and the calibrated white and
// black, each refused for the same reasons as above, at a fraction of the cost of the profile's tables.
bool calibrateDisplay(const DisplayModel& model, const DisplayTarget& target, DisplayCalibration& out,
                      std::string& error);

// XYZ of measured light: an XYZ or Y x y colour, or an emissive spectrum of the layout (2 degree
// observer); false for another colour space, a wrong count or values that give no finite XYZ.
bool lightXyz(int space, const double* values, std::size_t count, const SpectralLayout& layout, Vec3& xyz);

// Display matching: one white chromaticity and luminance for several displays, each reached through a
// new video LUT on top of the calibration its profile describes.
struct DisplayMatchTarget {
    Vec3 white{};            // chromaticity as X/Y, 1, Z/Y
    double luminance = 0.0;  // cd/m2
};
// The calibrated white of a display profile (X/Y, 1, Z/Y); false with a reason when the profile is not
// a matrix/shaper display profile.
bool displayProfileWhite(cmsHPROFILE profile, Vec3& white, std::string& error);
// The most luminance the profile's display reaches at a white chromaticity: CX_SUCCESS, else
// CX_NOT_VALID_ICC for a profile that is not a matrix/shaper display profile or CX_BAD_VALUE when its
// display cannot show the white, with a reason.
int displayProfileReach(cmsHPROFILE profile, const Vec3& white, double& luminance, std::string& error);
// Rewrites an opened display profile for the target: video LUT, colorants, curves, white and
// luminance (the tables of a table profile are dropped: the matched profile is matrix/shaper); luts
// receive the new video LUT (DisplayCalibration::kLutSize entries per channel).
bool matchDisplayProfile(cmsHPROFILE profile, const DisplayMatchTarget& target, std::vector<double> luts[3],
                         std::vector<std::uint8_t>& bytes, std::string& error);

struct ParamsData;
// The metadata dictionary of display parameters (KvProfileDisplayParamsSetDictTagMap), in name order.
std::vector<std::pair<std::u16string, std::u16string>> displayDictionary(const ParamsData& params);

// The chromaticity x, y of CIE daylight of a colour temperature (4000-25000 K); false outside.
bool daylightChromaticity(double kelvin, double& x, double& y);

} // namespace corvex
