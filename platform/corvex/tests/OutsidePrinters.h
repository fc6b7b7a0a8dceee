// Printers the project did not define, for judging printer profiles from outside the virtual lab: the
// colorimetry of a CMYK output profile as Little CMS evaluates it, and a Neugebauer model with strong
// dot gain. Charts measured on them (with noise), and Lab targets printed through a profile's B2A
// table onto them.
#pragma once

#include "PrinterTestData.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace printertest {

class OutsidePrinter
{
public:
    virtual ~OutsidePrinter() = default;
    // XYZ under D50 (Y = 100 for a perfect white) of CMYK in percent.
    virtual std::array<double, 3> xyz(const double* cmyk) const = 0;
    // Media-relative Lab (the paper scaled to D50) of CMYK in percent.
    std::array<double, 3> relativeLab(const double* cmyk) const;
};

// The A2B1 of a CMYK output profile (null when the file is not such a profile).
std::unique_ptr<OutsidePrinter> profilePrinter(const std::string& path);
// Sixteen Neugebauer primaries mixed by Demichel's weights with a Yule-Nielsen factor of 2, every ink
// with a dot gain of 22 % at 50 % (black 26 %).
std::unique_ptr<OutsidePrinter> neugebauerPrinter();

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

} // namespace printertest
