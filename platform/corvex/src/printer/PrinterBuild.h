// The printer profile build: measured patches to an ICC output profile (forward fit, A2B tables,
// constrained inversion to the B2A tables of the three intents, gamut tag).
#pragma once

#include "ColorMath.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvex {

class IccFile;

namespace printer {

class Progress;

// The black generation a build follows: K over the position along the grey axis (0 at the paper, 100 at
// the printer's darkest neutral), faded out with chroma.
struct BlackRule {
    std::vector<double> position; // rising, 0..100
    std::vector<double> k;        // percent
    double width = 50;            // C* at which the fade halves black

    // K (0..1) at a position (0..100) and chroma.
    double operator()(double position, double chroma) const;
    // The curve alone (percent) at a position.
    double curve(double position) const;
};

// The generation of one extra ink: its amount over the demand for it (0..1), the demand growing as a
// colour's hue nears the ink's and its chroma nears the ink's solid.
struct InkRule {
    std::vector<double> demand{0.0, 1.0};        // rising, 0..1
    std::vector<double> percent{0.0, 100.0};
    double hueLikeness = 50;                     // 0..100: the hue range the ink serves, 20-100 degrees
    // 0..100: how much the ink takes part in near-neutrals (none at 0), growing from the paper toward
    // the darkest neutral and fading out by C* 15.
    double neutralAmount = 0;
    // The ink's solid stays reachable: at full demand the ink goes to 100 % whatever its curve, and it
    // does not give way to black and CMY under the ink limit.
    bool preserveGamut = false;

    double amount(double demand) const;          // 0..1
};

struct BuildSettings {
    int version = 4;            // 2 or 4
    int bits = 16;              // 8 or 16
    int a2bPoints = 17;         // grid points per device channel
    int b2aPoints = 33;         // grid points per Lab channel
    double inkLimit = 3.0;      // total coverage as a sum of fractions (CMYK)
    BlackRule black;
    // Intelligent black: the curve is black's ceiling and preferred amount; an entry whose colour the
    // curve's black cannot reach takes less black, as little less as reaching it needs.
    bool intelligentBlack = true;
    std::vector<InkRule> extraInks;   // one per channel after CMYK (defaults when fewer)
    double saturation = 50, contrast = 50, smoothness = 50;
    double neutralizeGray = 0;  // 0..100: how far the perceptual and saturation tables pull near-greys (C* < 10) to grey
    int perceptualType = 0;     // the perceptual tables' rendering (KvPerceptualType)
    std::string description;
    std::vector<std::pair<std::u16string, std::u16string>> metadata;
    std::string cxf;            // embedded in KV_TAG_CXF when not empty
    // The chromatic adaptation (XYZ, rows) that carried the measurements from a viewing illuminant to D50:
    // written as the chad tag when set.
    bool adapted = false;
    Mat3 adaptation{};
};

struct BuildInput {
    int space = 0;                  // KV_CS_RGB, KV_CS_CMYK or KV_CS_CMYK1-4
    int channels = 0;               // 3, 4, or 5-8 (CMYK and the extra inks)
    std::vector<double> device;     // count * channels, 0..1 (RGB: value / 255; inks: percent / 100)
    std::vector<Vec3> xyz;          // the measurements, XYZ seen under D50 (Y = 100 for a perfect white)
};

// The preset curve of a type (0-8): points (K percent, position).
void presetBlackCurve(double start, double maximum, int type, std::vector<double>& k, std::vector<double>& position);

// Builds the profile; throws EngineError (CX_ABORTED when stopped).
std::vector<std::uint8_t> buildPrinterProfile(const BuildInput& input, const BuildSettings& settings,
                                              const Progress& progress);

// A printer profile corrected by a verification chart measured on the printer (device values and XYZ
// of its patches); settings as for a new profile. Throws EngineError (CX_ABORTED when stopped).
std::vector<std::uint8_t> optimizePrinterProfile(const IccFile& original, const BuildInput& verification,
                                                 const BuildSettings& settings, const Progress& progress);

// count patches (device values in engine units) for a verification chart of a printer profile: spread
// evenly in Lab over its gamut, as its colorimetric inverse prints them, the paper first.
std::vector<std::vector<double>> optimizationTargets(const IccFile& profile, int count);

} // namespace printer
} // namespace corvex
