// Printers the project did not define, for judging printer profiles from outside the virtual lab: the
// colorimetry of a CMYK output profile as Little CMS evaluates it, and a Neugebauer model with strong
// dot gain. Charts measured on them (with noise), and Lab targets printed through a profile's B2A
// table onto them.
#pragma once

#include "PrinterTestData.h"

#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace printertest {

class OutsidePrinter
{
public:
    virtual ~OutsidePrinter() = default;
    // XYZ under D50 (Y = 100 for a perfect white) of device values: CMYK in percent (RGB 0-255 for
    // an RGB printer).
    virtual std::array<double, 3> xyz(const double* device) const = 0;
    // The device value that leaves the paper blank.
    virtual std::vector<double> paper() const { return {0, 0, 0, 0}; }
    // Media-relative Lab (the paper scaled to D50) of a device value.
    std::array<double, 3> relativeLab(const double* device) const;
};

// The A2B1 of a CMYK output profile (null when the file is not such a profile).
std::unique_ptr<OutsidePrinter> profilePrinter(const std::string& path);
// Sixteen Neugebauer primaries mixed by Demichel's weights with a Yule-Nielsen factor of 2, every ink
// with a dot gain of 22 % at 50 % (black 26 %).
std::unique_ptr<OutsidePrinter> neugebauerPrinter();
// An RGB printer whose driver separates RGB 0-255 into the CMYK of a CMYK printer: the complements,
// a black that sets in at mid-grey, and the chromatic inks reduced under it.
std::unique_ptr<OutsidePrinter> rgbDriverPrinter(std::unique_ptr<OutsidePrinter> cmyk);

// Measures a CMYK chart on a printer: XYZ and Lab (D50) with Gaussian noise of the given standard
// deviation added to each Lab coordinate (seeded).
void measureOn(const OutsidePrinter& printer, Chart& chart, double labNoise, unsigned seed);

// count random CMYK values (percent) under an ink limit (percent).
std::vector<std::vector<double>> printableInks(int count, double limit, unsigned seed);

// Lab targets through a profile's B2A table of an intent (Little CMS) to CMYK, printed on the printer:
// the media-relative Lab printed; inks receives the CMYK (percent) when given.
std::vector<std::array<double, 3>> printThrough(const std::string& profile, int intent, const OutsidePrinter& printer,
                                                const std::vector<std::array<double, 3>>& targets,
                                                std::vector<std::array<double, 4>>* inks = nullptr);

// The measurements the tests and the benchmark judge on, for one of the two printers (0 the output
// profile's colorimetry, 1 the Neugebauer model): the 1617-patch chart measured with 0.3 CIELAB noise,
// 500 in-gamut targets (the colorimetry of random printable CMYK) and 1,000 held-out patches under
// 300 % ink with their colorimetry, all seeded. printer is null when the output profile is not installed.
struct OutsideCase {
    std::unique_ptr<OutsidePrinter> printer;
    Chart chart, heldOut;
    std::vector<std::array<double, 3>> targets, heldOutLab;
};
OutsideCase outsideCase(int which);
extern const char* const kOutsideProfile;   // the output profile printer 0 prints with

// The mean of Lab values per coordinate (what identifies a set of measurements in a fixture).
std::array<double, 3> meanLab(const std::vector<std::array<double, 3>>& values);

// Our profile of a chart, default settings otherwise: CMYK at an ink limit (percent; 300 % is that of
// these judgements), RGB as it comes; written to path, gives the engine's status. smallInverse gives the
// B2A tables their smallest size (for judgements of the A2B tables alone).
int buildOurs(const Chart& chart, const QString& path, int version = 4, bool smallInverse = false,
              int inkLimit = 300);

} // namespace printertest
