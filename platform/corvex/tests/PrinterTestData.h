// Printer charts for the printer-profiling tests and benchmarks: device values (the checked-in
// 1617-patch CMYK chart or seeded random sets), printed and measured by the virtual lab's printer,
// written as a CGATS .ti3 for the peer profiler, and the peer tools run with argument lists.
#pragma once

#include "Corvex.h"

#include <lcms2.h>

#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace printertest {

struct Chart {
    int space = KV_CS_CMYK;     // KV_CS_CMYK (percent) or KV_CS_RGB (0-255)
    int channels = 4;
    std::vector<std::vector<double>> device;
    std::vector<std::array<double, 36>> spectra;  // reflectance, 380-730 nm by 10 nm
    std::vector<std::array<double, 3>> xyz;       // D50, Y = 100 for a perfect white
    std::vector<std::array<double, 3>> lab;       // D50
};

// The checked-in chart (tests/data/cmyk1617.txt).
Chart cmykFixture();
// count seeded random device values (CMYK percent or RGB 0-255), all channels uniform.
Chart randomChart(int space, int count, unsigned seed);
// Prints and measures every patch on the default lab's printer and its default paper (M1), with the
// lab's noise settings unless noise is given (standard deviation per band), the lab changed by
// changes (paths and values as TestLab::set takes them) first.
void measure(Chart& chart, double noise = -1.0, const std::vector<std::pair<QString, QJsonValue>>& changes = {});

// The chart as a CGATS .ti3 at path: its XYZ, or its Lab when lab is true.
void writeTi3(const Chart& chart, const QString& path, bool lab = false);
// Runs a program with arguments in a folder, at most timeout seconds; true when it exits with 0.
bool run(const QString& program, const QStringList& arguments, const QString& folder, int timeoutSeconds,
         QString* output = nullptr);
bool haveTool(const QString& program);

// Engine colours of the chart: device targets and Lab (or spectral) measurements. Released by the
// caller with KvColorArrayRelease.
KvColorRef* targets(const Chart& chart);
KvColorRef* measurements(const Chart& chart, bool spectral = false);

// Relative Lab of the chart's patches (XYZ scaled so that the paper becomes D50).
std::vector<std::array<double, 3>> relativeLab(const Chart& chart, const std::array<double, 3>& paperXyz);

// Evaluates a profile's A2B (device to Lab D50) with Little CMS for an intent: count rows of device values.
std::vector<std::array<double, 3>> forward(const std::string& profile, int intent, const Chart& chart);

// Lab of a PCS value (0..1 per channel) in the encoding of a profile version.
std::array<double, 3> decodeLab(const float* u, int version);
// The darkest lightness a CMYK A2B table gives over its 17-point grid under 300 % ink.
double darkestUnderLimit(const cmsPipeline* table, int version);
// The largest total ink of an entry of a B2A table's grid (1 for 100 %), read from the table itself:
// the entries of its 16-bit CLUT through the output curves after it; -1 when it has no such grid.
double largestEntryInk(const cmsPipeline* table);

struct Stats {
    double mean = 0, p95 = 0, max = 0;
};
Stats deltaE2000(const std::vector<std::array<double, 3>>& a, const std::vector<std::array<double, 3>>& b);

} // namespace printertest
