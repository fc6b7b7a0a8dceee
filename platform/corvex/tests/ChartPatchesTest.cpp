// The target patches of printer charts, judged on the virtual lab's printer: how well a chart covers
// the printer (every colour the printer can make under the limit near some patch, by CIEDE2000) against
// ArgyllCMS's targen, the dark-to-light ratio, a linearisation, and the OBC grey chart printed and read.
#include "CorvexChart.h"
#include "CorvexObcGrayRows.h"

#include "OutsidePrinters.h"
#include "PrinterTestData.h"
#include "SharmaPairs.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <random>
#include <set>

namespace {

using Lab = std::array<double, 3>;
using Rows = std::vector<std::vector<double>>;
using Changes = std::vector<std::pair<QString, QJsonValue>>;

// CIEDE2000 (Sharma, Wu and Dalal 2005), written here apart from the engine's. bench/CorvexBench.cpp's
// plainCiede2000 reads alike but is a speed baseline of plain square roots; this judge keeps std::hypot.
double de2000(const Lab& x, const Lab& y)
{
    const double pi = 3.14159265358979323846;
    const double c1 = std::hypot(x[1], x[2]), c2 = std::hypot(y[1], y[2]);
    // x^7 as products (the judge runs on every sample of a covering; pow is most of its time).
    auto seventh = [](double v) {
        const double v2 = v * v;
        return v2 * v2 * v2 * v;
    };
    const double p25 = 6103515625.0; // 25^7
    const double cm = (c1 + c2) / 2;
    const double g = 0.5 * (1 - std::sqrt(seventh(cm) / (seventh(cm) + p25)));
    const double a1 = (1 + g) * x[1], a2 = (1 + g) * y[1];
    const double cp1 = std::hypot(a1, x[2]), cp2 = std::hypot(a2, y[2]);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        double h = std::atan2(b, a) * 180 / pi;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(x[2], a1), h2 = hue(y[2], a2);
    const double dl = y[0] - x[0], dc = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        if (dh > 180)
            dh -= 360;
        else if (dh < -180)
            dh += 360;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(dh / 2 * pi / 180);
    const double lm = (x[0] + y[0]) / 2, cpm = (cp1 + cp2) / 2;
    double hm = h1 + h2;
    if (cp1 * cp2 != 0) {
        if (std::abs(h1 - h2) <= 180)
            hm = (h1 + h2) / 2;
        else
            hm = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos((hm - 30) * pi / 180) + 0.24 * std::cos(2 * hm * pi / 180) +
                     0.32 * std::cos((3 * hm + 6) * pi / 180) - 0.20 * std::cos((4 * hm - 63) * pi / 180);
    const double dtheta = 30 * std::exp(-((hm - 275) / 25) * ((hm - 275) / 25));
    const double rc = 2 * std::sqrt(seventh(cpm) / (seventh(cpm) + p25));
    const double sl = 1 + 0.015 * (lm - 50) * (lm - 50) / std::sqrt(20 + (lm - 50) * (lm - 50));
    const double sc = 1 + 0.045 * cpm, sh = 1 + 0.015 * cpm * t;
    const double rt = -std::sin(2 * dtheta * pi / 180) * rc;
    const double l = dl / sl, c = dc / sc, h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

Rows engineChart(KvColorRef* colors, int count)
{
    Rows rows;
    for (int i = 0; i < count; ++i) {
        int status = -1;
        std::vector<double> v(std::size_t(KvColorGetNumberOfCoordinates(colors[i], &status)));
        KvColorGetCoordinates(colors[i], v.data(), &status);
        EXPECT_EQ(CX_SUCCESS, status);
        rows.push_back(v);
    }
    KvColorArrayRelease(colors, count);
    return rows;
}

// The engine's chart for a request; a request made before (several tests ask for the same chart)
// is answered with the patches the engine gave then.
Rows variableChart(int type, int requested, int darkLight = 50, int inkLimit = 300)
{
    static std::map<std::array<int, 4>, Rows> made;
    const std::array<int, 4> key{{type, requested, darkLight, inkLimit}};
    const auto found = made.find(key);
    if (found != made.end())
        return found->second;
    int status = -1, count = 0;
    KvInkLimitRef limit = KvInkLimitCreate(type == 18 ? KV_CS_RGB : KV_CS_CMYK, inkLimit, &status);
    KvColorRef* colors = KvChartCreateAdv(type, limit, nullptr, 0, 3, darkLight, requested, &count, &status);
    KvInkLimitRelease(limit);
    EXPECT_EQ(CX_SUCCESS, status);
    Rows rows = engineChart(colors, count);
    if (status == CX_SUCCESS)
        made[key] = rows;
    return rows;
}

// The engine's fixed chart of a type under a 300 % limit; asked for again, the patches the engine gave
// then.
Rows fixedChart(int type)
{
    static std::map<int, Rows> made;
    const auto found = made.find(type);
    if (found != made.end())
        return found->second;
    int status = -1, count = 0;
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
    KvColorRef* colors = KvChartCreate(type, limit, &count, &status);
    KvInkLimitRelease(limit);
    EXPECT_EQ(CX_SUCCESS, status);
    if (status != CX_SUCCESS)
        return {};
    return made[type] = engineChart(colors, count);
}

// The device values of a targen .ti1 (percent; print RGB as 0-255).
Rows readTi1(const QString& path, bool rgb)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    Rows rows;
    bool data = false;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line == QLatin1String("BEGIN_DATA")) {
            data = true;
            continue;
        }
        if (line == QLatin1String("END_DATA"))
            break;
        if (!data)
            continue;
        const QStringList fields = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        std::vector<double> v;
        for (int k = 1; k <= (rgb ? 3 : 4); ++k)
            v.push_back(rgb ? fields.at(k).toDouble() * 2.55 : fields.at(k).toDouble());
        rows.push_back(v);
    }
    return rows;
}

// A kept chart of tests/data: device values in percent, one patch a line after a comment line (print RGB
// as 0-255).
Rows readKept(const QString& name, bool rgb)
{
    QFile file(QStringLiteral(CORVEX_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << name.toStdString();
    Rows rows;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        std::vector<double> v;
        for (const QString& field : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            v.push_back(rgb ? field.toDouble() * 2.55 : field.toDouble());
        rows.push_back(v);
    }
    return rows;
}

std::vector<Lab> printed(const Rows& rows, bool rgb, const Changes& changes = {})
{
    printertest::Chart chart;
    chart.space = rgb ? KV_CS_RGB : KV_CS_CMYK;
    chart.channels = rgb ? 3 : 4;
    chart.device = rows;
    printertest::measure(chart, 0.0, changes);
    return chart.lab;
}

// Device values the printer can print: uniform, CMYK under the ink limit.
Rows samples(bool rgb, int count, double limit)
{
    std::mt19937 random(20261218);
    std::uniform_real_distribution<double> uniform(0.0, rgb ? 255.0 : 100.0);
    Rows rows;
    while (int(rows.size()) < count) {
        std::vector<double> v(rgb ? 3 : 4);
        double sum = 0;
        for (double& x : v)
            sum += x = uniform(random);
        if (rgb || sum <= limit)
            rows.push_back(v);
    }
    return rows;
}

struct Coverage {
    double mean = 0;
    double p95 = 0;
    double max = 0;
};

// How far each sample lies from its nearest patch (CIEDE2000; the nearest is sought among the 24
// nearest by Euclidean Lab distance, ties by the patch's place). The 24 are found through a grid of
// cells over the patches, ring by ring around the sample's cell, until no cell farther out can hold a
// nearer patch: the same 24 as a search through every patch would give.
Coverage coverage(const std::vector<Lab>& patches, const std::vector<Lab>& sampleLabs)
{
    Lab low = patches.front(), high = patches.front();
    for (const Lab& p : patches)
        for (std::size_t k = 0; k < 3; ++k) {
            low[k] = std::min(low[k], p[k]);
            high[k] = std::max(high[k], p[k]);
        }
    const double cell = std::max(1.0, std::cbrt((high[0] - low[0] + 1) * (high[1] - low[1] + 1) *
                                                (high[2] - low[2] + 1) / double(patches.size())));
    std::array<int, 3> size;
    for (std::size_t k = 0; k < 3; ++k)
        size[k] = int((high[k] - low[k]) / cell) + 1;
    auto cellOf = [&](const Lab& v, std::size_t k) {
        return std::min(size[k] - 1, std::max(0, int(std::floor((v[k] - low[k]) / cell))));
    };
    std::vector<std::vector<std::size_t>> cells(std::size_t(size[0]) * std::size_t(size[1]) * std::size_t(size[2]));
    auto at = [&](int x, int y, int z) -> std::vector<std::size_t>& {
        return cells[(std::size_t(x) * std::size_t(size[1]) + std::size_t(y)) * std::size_t(size[2]) + std::size_t(z)];
    };
    for (std::size_t i = 0; i < patches.size(); ++i)
        at(cellOf(patches[i], 0), cellOf(patches[i], 1), cellOf(patches[i], 2)).push_back(i);

    const std::size_t keep = std::min<std::size_t>(24, patches.size());
    std::vector<double> nearest;
    std::vector<std::pair<double, std::size_t>> best; // a max-heap of the nearest so far
    for (const Lab& s : sampleLabs) {
        best.clear();
        const std::array<int, 3> c{{cellOf(s, 0), cellOf(s, 1), cellOf(s, 2)}};
        for (int r = 0;; ++r) {
            for (int x = c[0] - r; x <= c[0] + r; ++x)
                for (int y = c[1] - r; y <= c[1] + r; ++y)
                    for (int z = c[2] - r; z <= c[2] + r; ++z) {
                        if (std::max({std::abs(x - c[0]), std::abs(y - c[1]), std::abs(z - c[2])}) != r ||
                            x < 0 || y < 0 || z < 0 || x >= size[0] || y >= size[1] || z >= size[2])
                            continue;
                        for (std::size_t i : at(x, y, z)) {
                            const double d0 = s[0] - patches[i][0], d1 = s[1] - patches[i][1],
                                         d2 = s[2] - patches[i][2];
                            const std::pair<double, std::size_t> e{d0 * d0 + d1 * d1 + d2 * d2, i};
                            if (best.size() < keep) {
                                best.push_back(e);
                                std::push_heap(best.begin(), best.end());
                            } else if (e < best.front()) {
                                std::pop_heap(best.begin(), best.end());
                                best.back() = e;
                                std::push_heap(best.begin(), best.end());
                            }
                        }
                    }
            // The nearest a patch outside the cells read so far can lie.
            double reach = std::numeric_limits<double>::max();
            bool all = true;
            for (std::size_t k = 0; k < 3; ++k) {
                if (c[k] - r > 0) {
                    reach = std::min(reach, s[k] - (low[k] + (c[k] - r) * cell));
                    all = false;
                }
                if (c[k] + r < size[k] - 1) {
                    reach = std::min(reach, low[k] + (c[k] + r + 1) * cell - s[k]);
                    all = false;
                }
            }
            if (all || (best.size() == keep && reach > 0 && reach * reach > best.front().first))
                break;
        }
        double d = 1e9;
        for (const auto& e : best)
            d = std::min(d, de2000(s, patches[e.second]));
        nearest.push_back(d);
    }
    Coverage c;
    for (double d : nearest)
        c.mean += d;
    c.mean /= double(nearest.size());
    std::sort(nearest.begin(), nearest.end());
    c.p95 = nearest[std::size_t(0.95 * double(nearest.size() - 1))];
    c.max = nearest.back();
    return c;
}

// A printer outside the lab: 0 the output profile's colorimetry, 1 the Neugebauer press; for RGB
// charts, a driver separating onto it.
std::unique_ptr<printertest::OutsidePrinter> outsidePrinter(bool rgb, int which)
{
    auto cmyk = which == 0 ? printertest::profilePrinter(printertest::kOutsideProfile) : printertest::neugebauerPrinter();
    return rgb ? printertest::rgbDriverPrinter(std::move(cmyk)) : std::move(cmyk);
}

// Seeded device values the printer can print (CMYK under the ink limit, percent: 400 for none), with
// the printer's Lab as measured and media-relative: the first 1,000 are the held-out colours of the
// profiles, all 10,000 the colours a chart has to cover (twice as many tell the charts apart no better).
struct Printable {
    printertest::Chart heldOut;
    std::vector<Lab> heldOutLab, labs;
};

const Printable& printable(bool rgb, int which, int inkLimit)
{
    static std::map<std::array<int, 3>, Printable> made;
    Printable& p = made[{{int(rgb), which, rgb ? 0 : inkLimit}}];
    if (p.labs.empty()) {
        const auto printer = outsidePrinter(rgb, which);
        printertest::Chart all;
        all.device = samples(rgb, 10000, double(inkLimit));
        printertest::measureOn(*printer, all, 0.0, 0);
        p.labs = all.lab;
        p.heldOut.space = rgb ? KV_CS_RGB : KV_CS_CMYK;
        p.heldOut.channels = rgb ? 3 : 4;
        p.heldOut.device.assign(all.device.begin(), all.device.begin() + 1000);
        for (const auto& v : p.heldOut.device)
            p.heldOutLab.push_back(printer->relativeLab(v.data()));
    }
    return p;
}

// The chart read with 0.3 CIELAB of noise (0.3 / sqrt(3) per coordinate) in one draw of the noise. A
// reading's noise follows from its colour (the device value), how many times the chart has held that
// colour before and the draw: two charts that hold the same colour are read alike there (the paper,
// the solids, corners), so that a comparison of two charts weighs their spreads rather than their luck.
void readWithNoise(const printertest::OutsidePrinter& printer, printertest::Chart& chart, int draw, int which)
{
    printertest::measureOn(printer, chart, 0.0, 0);
    std::map<std::vector<long>, int> seen;
    for (std::size_t i = 0; i < chart.device.size(); ++i) {
        std::vector<long> key;
        for (double x : chart.device[i])
            key.push_back(std::lround(x * 100)); // 0.01 of a percent (of an RGB step)
        std::uint64_t seed = 1469598103934665603ull; // FNV-1a over the key, the reading's turn and the draw
        auto mix = [&](std::uint64_t v) { seed = (seed ^ v) * 1099511628211ull; };
        for (long k : key)
            mix(std::uint64_t(k));
        mix(std::uint64_t(seen[key]++));
        mix(std::uint64_t(draw) * 7919u + std::uint64_t(which));
        std::mt19937_64 random(seed);
        const double sigma = 0.3 / std::sqrt(3.0);
        auto normal = [&] { // Box-Muller: the same numbers with every library
            const double u = (double(random() >> 11) + 0.5) / 9007199254740992.0;
            const double v = double(random() >> 11) / 9007199254740992.0;
            return std::sqrt(-2 * std::log(u)) * std::cos(2 * 3.14159265358979323846 * v);
        };
        for (double& x : chart.lab[i])
            x += sigma * normal();
    }
}

// Draws of the noise per chart of 100 and of 400 patches.
constexpr int kDraws100 = 5;
constexpr int kDraws400 = 4;
// Of the charts judged besides them on every run, so that the run stays short: fewer draws at 50
// patches and without an ink limit.
constexpr int kDrawsSmall = 3;

struct Judged {
    printertest::Stats fit;                // the profile's A2B1 on the held-out colours, CIEDE2000, over the draws
    std::vector<printertest::Stats> draws; // the same of each draw
    Coverage cover;                        // the printable colours to their nearest patch, CIEDE2000
};

// How much worse a figure of ours may come out than the peer's before the draws tell the two apart: the
// mean over the draws of the difference (ours - peer, draw by draw: each draw reads the colours both
// charts hold alike) against twice its standard error. Positive: ours is worse by more than that.
double worseBeyondTheDraws(const Judged& ours, const Judged& peer, double printertest::Stats::*figure,
                           double* allowance)
{
    const std::size_t n = ours.draws.size();
    std::vector<double> d;
    double mean = 0;
    for (std::size_t i = 0; i < n; ++i) {
        d.push_back(ours.draws[i].*figure - peer.draws[i].*figure);
        mean += d.back() / double(n);
    }
    // One draw tells nothing apart: the difference stands as it came.
    double variance = 0;
    for (double x : d)
        variance += n > 1 ? (x - mean) * (x - mean) / double(n - 1) : 0.0;
    *allowance = 2 * std::sqrt(variance / double(n));
    return mean - *allowance;
}

// The printable colours (under the ink limit, percent) to the nearest patch of a chart printed on an
// outside printer as it is.
Coverage covering(const Rows& rows, bool rgb, int which, int inkLimit = 300)
{
    const auto printer = outsidePrinter(rgb, which);
    printertest::Chart chart;
    chart.device = rows;
    printertest::measureOn(*printer, chart, 0.0, 0);
    return coverage(chart.lab, printable(rgb, which, inkLimit).labs);
}

// A chart printed on an outside printer as it is (a chart that holds the paper several times is read
// there several times), read in draws of the noise (readWithNoise), profiled by the engine for each
// draw and judged: the figures are their means over the draws.
Judged judge(const Rows& rows, bool rgb, int which, int inkLimit, int draws, const QString& path)
{
    const auto printer = outsidePrinter(rgb, which);
    const Printable& p = printable(rgb, which, inkLimit);
    printertest::Chart chart;
    chart.space = rgb ? KV_CS_RGB : KV_CS_CMYK;
    chart.channels = rgb ? 3 : 4;
    chart.device = rows;
    Judged j;
    for (int draw = 0; draw < draws; ++draw) {
        readWithNoise(*printer, chart, draw, which);
        EXPECT_EQ(CX_SUCCESS, printertest::buildOurs(chart, path, 4, true, inkLimit));
        const printertest::Stats fit = printertest::deltaE2000(
            printertest::forward(path.toStdString(), INTENT_RELATIVE_COLORIMETRIC, p.heldOut), p.heldOutLab);
        j.draws.push_back(fit);
        j.fit.mean += fit.mean / draws;
        j.fit.p95 += fit.p95 / draws;
        j.fit.max += fit.max / draws;
    }
    j.cover = covering(rows, rgb, which, inkLimit);
    return j;
}

// targen's chart of a count (CMYK under a 300 % limit, or none: 400), as kept in tests/data; with
// LUMEROC_PEER_CHART=1 targen makes it again (in folder) and it must be the kept one.
Rows peerChart(bool rgb, int patches, const QTemporaryDir& folder, int inkLimit = 300)
{
    const bool unlimited = !rgb && inkLimit >= 400;
    const QString name =
        QStringLiteral("%1%2%3").arg(rgb ? "rgb" : "cmyk").arg(patches).arg(unlimited ? "-unlimited" : "");
    Rows peer = readKept(QStringLiteral("peer-chart-%1.txt").arg(name), rgb);
    if (!qEnvironmentVariableIsEmpty("LUMEROC_PEER_CHART")) {
        QStringList arguments{QString::fromLatin1(rgb ? "-d2" : "-d4")};
        if (!rgb && !unlimited)
            arguments << QStringLiteral("-l%1").arg(inkLimit);
        EXPECT_TRUE(printertest::run(QStringLiteral("targen"),
                                     QStringList(arguments) << QStringLiteral("-f%1").arg(patches)
                                                            << QStringLiteral("peer"),
                                     folder.path(), 300));
        const Rows made = readTi1(folder.filePath(QStringLiteral("peer.ti1")), rgb);
        EXPECT_TRUE(made == peer) << "targen made another chart of " << name.toStdString() << ": keep its new one";
        peer = made;
    }
    EXPECT_EQ(std::size_t(patches), peer.size()) << name.toStdString();
    return peer;
}

TEST(ChartPatches, IndependentDeltaEAgreesWithThePublishedPairs)
{
    for (const auto& p : lumeroc::test::kSharmaPairs)
        EXPECT_NEAR(p.de2000, de2000({{p.lab1[0], p.lab1[1], p.lab1[2]}}, {{p.lab2[0], p.lab2[1], p.lab2[2]}}),
                    1e-4);
}

// What a chart is for: the profile built from it. Each chart is printed on printers the project did
// not define (a CMYK output profile's colorimetry and a Neugebauer press; for RGB, a driver that
// separates RGB onto each of them) and judged as judge() does, against targen's chart of the same
// count, each chart as it is printed (ours holds the paper several times, as targen's does). On each
// printer, at each count and ink limit on its own: the profile's held-out mean and 95th percentile no
// worse than from targen's chart, and random printable colours no farther from their nearest patch
// (95th percentile and worst). The charts of 1600 patches are judged by their profiles from one draw
// of the noise on every run, from two with LUMEROC_CHART_LARGE=1; those of 3000 by their covering.
// targen's charts are the same on every run (its arguments fix them) and take it up to forty seconds:
// they are kept in tests/data; LUMEROC_PEER_CHART=1 runs targen again and checks that it still makes
// the kept charts.
TEST(ChartPatches, ProfilesFromTheChartsAreAtLeastAsGoodAsFromTargens)
{
    if (!qEnvironmentVariableIsEmpty("LUMEROC_PEER_CHART") && !printertest::haveTool(QStringLiteral("targen")))
        GTEST_SKIP() << "ArgyllCMS targen is not installed";
    if (!printertest::profilePrinter(printertest::kOutsideProfile))
        GTEST_SKIP() << "the output profile " << printertest::kOutsideProfile << " is not installed";
    const bool large = !qEnvironmentVariableIsEmpty("LUMEROC_CHART_LARGE");
    // How far ours is still known to come out worse than targen's on a printer beyond what the draws
    // tell apart (CIEDE2000; the covering's 95th percentile): each a shortfall left to mend, its
    // figures of the last run beside it (none at present).
    struct Behind {
        double mean = 0, p95 = 0, coverP95 = 0;
    };
    struct Case {
        bool rgb;
        int patches;
        int inkLimit;             // CMYK, percent: 400 for none
        int draws;                // 0: the covering alone
        int printers = 3;         // bit 0 printer 0, bit 1 printer 1
        std::array<Behind, 2> behind{};
    };
    // The smaller the chart, the more a draw of the noise moves its profile's figures (and the less
    // a profile of it costs): more draws for fewer patches. On every run the charts of 1600 patches
    // under the limit are judged by the profile from one draw of the CMYK chart on printer 0 (each
    // profile of so many patches takes seconds under the sanitizers) and the others by their covering;
    // with LUMEROC_CHART_LARGE=1 by the profiles from two draws on both printers, and CMYK 400 without
    // a limit by its profiles too.
    const int both = 3;
    const std::vector<Case> cases = {
        {false, 50, 300, kDrawsSmall},
        {false, 100, 300, kDraws100},
        {false, 400, 300, kDraws400},
        {false, 100, 400, kDrawsSmall},
        {false, 400, 400, large ? kDraws400 : 0},
        {false, 1600, 400, 0},
        {true, 50, 300, kDrawsSmall},
        {true, 100, 300, kDraws100},
        {true, 400, 300, kDraws400},
        {false, 1600, 300, large ? 2 : 1, large ? both : 1},
        {true, 1600, 300, large ? 2 : 0},
        {false, 3000, 300, 0},
        {true, 3000, 300, 0}};
    QTemporaryDir folder;
    for (const Case& c : cases) {
        const QString name = QStringLiteral("%1%2%3")
                                 .arg(c.rgb ? "rgb" : "cmyk")
                                 .arg(c.patches)
                                 .arg(!c.rgb && c.inkLimit >= 400 ? " without a limit" : "");
        SCOPED_TRACE(name.toStdString());
        const Rows ours = variableChart(c.rgb ? 18 : 17, c.patches, 50, c.inkLimit);
        ASSERT_EQ(std::size_t(c.patches), ours.size());
        // Every device value once but the paper's: first, and read again at even steps over the chart.
        const std::vector<double> paper(c.rgb ? 3 : 4, c.rgb ? 255.0 : 0.0);
        EXPECT_EQ(paper, ours.front());
        std::vector<std::size_t> papers;
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (ours[i] == paper)
                papers.push_back(i);
        EXPECT_EQ(ours.size() - papers.size() + 1, std::set<std::vector<double>>(ours.begin(), ours.end()).size());
        EXPECT_LE(4u, papers.size());
        for (std::size_t k = 1; k < papers.size(); ++k)
            EXPECT_EQ(k * ours.size() / papers.size(), papers[k]);
        for (const auto& v : ours) {
            double sum = 0;
            for (double x : v) {
                EXPECT_GE(x, 0.0);
                EXPECT_LE(x, c.rgb ? 255.0 : 100.0);
                sum += x;
            }
            if (!c.rgb) {
                EXPECT_LE(sum, c.inkLimit + 1e-6);
            }
        }
        const Rows peer = peerChart(c.rgb, c.patches, folder, c.inkLimit);
        ASSERT_EQ(std::size_t(c.patches), peer.size());
        for (int which = 0; which < 2; ++which) {
            SCOPED_TRACE(which);
            if (!(c.printers & (1 << which)))
                continue;
            const Behind& behind = c.behind[std::size_t(which)];
            if (c.draws == 0) {
                const Coverage a = covering(ours, c.rgb, which, c.inkLimit),
                               b = covering(peer, c.rgb, which, c.inkLimit);
                std::printf("%s on printer %d: covering p95 %.2f max %.2f (targen %.2f %.2f)\n", qPrintable(name),
                            which, a.p95, a.max, b.p95, b.max);
                EXPECT_LE(a.p95, b.p95 + behind.coverP95);
                EXPECT_LE(a.max, b.max);
                continue;
            }
            const Judged a =
                judge(ours, c.rgb, which, c.inkLimit, c.draws, folder.filePath(QStringLiteral("ours.icc")));
            const Judged b =
                judge(peer, c.rgb, which, c.inkLimit, c.draws, folder.filePath(QStringLiteral("peer.icc")));
            std::printf("%s on printer %d, %d draws: held-out mean %.3f p95 %.3f max %.3f (targen %.3f %.3f %.3f), "
                        "covering p95 %.2f max %.2f (targen %.2f %.2f)\n",
                        qPrintable(name), which, c.draws, a.fit.mean, a.fit.p95, a.fit.max, b.fit.mean, b.fit.p95,
                        b.fit.max, a.cover.p95, a.cover.max, b.cover.p95, b.cover.max);
            double meanAllowance = 0, p95Allowance = 0;
            EXPECT_LE(worseBeyondTheDraws(a, b, &printertest::Stats::mean, &meanAllowance), behind.mean)
                << "held-out mean " << a.fit.mean << " against " << b.fit.mean << ", allowance " << meanAllowance;
            EXPECT_LE(worseBeyondTheDraws(a, b, &printertest::Stats::p95, &p95Allowance), behind.p95)
                << "held-out p95 " << a.fit.p95 << " against " << b.fit.p95 << ", allowance " << p95Allowance;
            std::printf("  the draws tell apart differences of mean %.4f, p95 %.4f\n", meanAllowance, p95Allowance);
            EXPECT_LE(a.cover.p95, b.cover.p95 + behind.coverP95);
            EXPECT_LE(a.cover.max, b.cover.max);
        }
    }
}

// The dark-to-light ratio is the user's say in where the patches go: each step up puts more of them
// into the dark, over the whole range, and from one end to the other it moves a good share of the chart.
TEST(ChartPatches, DarkLightRatioMovesPatchesIntoTheDark)
{
    struct Kind {
        int type, requested, inkLimit;
    };
    for (const Kind& k : {Kind{17, 400, 300}, Kind{17, 100, 400}, Kind{18, 400, 300}}) {
        SCOPED_TRACE(std::to_string(k.type) + "/" + std::to_string(k.requested) + "/" + std::to_string(k.inkLimit));
        std::vector<double> dark;
        for (int ratio : {0, 30, 50, 70, 100}) {
            const std::vector<Lab> labs = printed(variableChart(k.type, k.requested, ratio, k.inkLimit), k.type == 18);
            dark.push_back(double(std::count_if(labs.begin(), labs.end(), [](const Lab& l) { return l[0] < 50; })) /
                           labs.size());
            std::cout << "chart type " << k.type << ", " << k.requested << " patches, darkLight " << ratio << ": "
                      << dark.back() * 100 << " % of the patches below L* 50\n";
            if (dark.size() > 1) {
                EXPECT_GT(dark.back(), dark[dark.size() - 2]) << ratio;
            }
        }
        EXPECT_GT(dark.back() - dark.front(), 0.25);
    }
}

TEST(ChartPatches, LinearisationOfAGainyPrinterImprovesItsCoverage)
{
    Changes gain;
    for (int i = 0; i < 4; ++i)
        gain.push_back({QStringLiteral("printer.colorants[%1].dotGain").arg(i), 0.25});
    int status = -1, count = 0;
    KvColorRef* wedgeColors = KvLinearizationPatchesCreate(KV_CS_CMYK, 10, &count, &status);
    const Rows wedges = engineChart(wedgeColors, count);
    ASSERT_EQ(41u, wedges.size());
    printertest::Chart measured;
    measured.device = wedges;
    printertest::measure(measured, 0.0, gain);
    KvColorRef* targets = printertest::targets(measured);
    KvColorRef* spectra = printertest::measurements(measured, true);
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
    KvColorRef* colors = KvChartCreateAdvWithLinearization(17, limit, nullptr, 0, 50, 1000, &count, targets, spectra,
                                                           int(wedges.size()), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const Rows linearised = engineChart(colors, count);
    KvInkLimitRelease(limit);
    KvColorArrayRelease(targets, int(wedges.size()));
    KvColorArrayRelease(spectra, int(wedges.size()));
    ASSERT_EQ(1000u, linearised.size());

    const std::vector<Lab> sampleLabs = printed(samples(false, 20000, 300.0), false, gain);
    const Coverage with = coverage(printed(linearised, false, gain), sampleLabs);
    const Coverage without = coverage(printed(variableChart(17, 1000), false, gain), sampleLabs);
    std::cout << "dot gain 0.25, CMYK 1000: 95th percentile " << with.p95 << " with the linearisation, "
              << without.p95 << " without (means " << with.mean << ", " << without.mean << ")\n";
    EXPECT_LT(with.p95, without.p95);
}

// Saved charts and their measurements are matched to the patches the generator gives: the same
// request must give the same patches, to the last bit, from one version to the next.
TEST(ChartPatches, RequestsKeepTheirPatchesToTheLastBit)
{
    struct Kept {
        int type, requested, darkLight, inkLimit;
        std::uint64_t digest;
    };
    const Kept kept[] = {{17, 400, 50, 300, 0xca0d181ebf168a1full},
                         {18, 250, 60, 300, 0x045965e86010d537ull},
                         {17, 1000, 70, 260, 0x89e0dd88d46d5ccaull}};
    for (const Kept& k : kept) {
        SCOPED_TRACE(k.requested);
        std::uint64_t digest = 1469598103934665603ull; // FNV-1a over the values' bits
        for (const auto& row : variableChart(k.type, k.requested, k.darkLight, k.inkLimit))
            for (double x : row) {
                std::uint64_t bits;
                std::memcpy(&bits, &x, sizeof bits);
                digest = (digest ^ bits) * 1099511628211ull;
            }
        EXPECT_EQ(k.digest, digest) << std::hex << digest;
    }
}

// The fixed RGB chart types cover each printer at least as closely as targen's chart of as many patches
// (95th percentile and worst). (The fixed CMYK types are spreads as the variable charts are, whose
// covering the test above judges up to 3000 patches.) (Just before the next test, which asks the engine for the
// same RGB charts again: it has them at hand.)
TEST(ChartPatches, FixedChartsCoverAtLeastAsCloselyAsTargens)
{
    if (!qEnvironmentVariableIsEmpty("LUMEROC_PEER_CHART") && !printertest::haveTool(QStringLiteral("targen")))
        GTEST_SKIP() << "ArgyllCMS targen is not installed";
    if (!printertest::profilePrinter(printertest::kOutsideProfile))
        GTEST_SKIP() << "the output profile " << printertest::kOutsideProfile << " is not installed";
    struct Fixed {
        int type;
        int patches;
        bool rgb;
    };
    const Fixed fixed[] = {{2, 343, true}, {3, 729, true}, {4, 1728, true}};
    QTemporaryDir folder;
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.patches);
        const Rows ours = fixedChart(f.type);
        ASSERT_EQ(std::size_t(f.patches), ours.size());
        const Rows peer = peerChart(f.rgb, f.patches, folder);
        ASSERT_EQ(std::size_t(f.patches), peer.size());
        for (int which = 0; which < 2; ++which) {
            SCOPED_TRACE(which);
            const Coverage a = covering(ours, f.rgb, which), b = covering(peer, f.rgb, which);
            std::printf("%s %d on printer %d: covering mean %.2f p95 %.2f max %.2f (targen %.2f %.2f %.2f)\n",
                        f.rgb ? "RGB" : "CMYK", f.patches, which, a.mean, a.p95, a.max, b.mean, b.p95, b.max);
            EXPECT_LE(a.p95, b.p95);
            EXPECT_LE(a.max, b.max);
        }
    }
}

TEST(ChartPatches, FixedChartsAndRefusals)
{
    struct Fixed {
        int type;
        int count;
        int space;
    };
    const Fixed fixed[] = {{0, 50, KV_CS_CMYK},   {1, 50, KV_CS_RGB},    {2, 343, KV_CS_RGB},  {3, 729, KV_CS_RGB},
                           {4, 1728, KV_CS_RGB},  {5, 328, KV_CS_CMYK},  {6, 530, KV_CS_CMYK}, {7, 917, KV_CS_CMYK},
                           {8, 1379, KV_CS_CMYK}, {9, 2989, KV_CS_CMYK}};
    int status = -1;
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK, 300, &status);
    for (const Fixed& f : fixed) {
        SCOPED_TRACE(f.type);
        int count = 0;
        KvColorRef* colors = KvChartCreate(f.type, limit, &count, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        ASSERT_EQ(f.count, count);
        EXPECT_EQ(f.space, KvColorGetColorSpace(colors[0], &status));
        const Rows rows = engineChart(colors, count);
        // The paper comes first; CMYK patches keep to the limit; every device value is there once but
        // the paper's.
        EXPECT_EQ(std::vector<double>(rows[0].size(), f.space == KV_CS_RGB ? 255.0 : 0.0), rows[0]);
        for (const auto& v : rows) {
            double sum = 0;
            for (double x : v)
                sum += x;
            if (f.space == KV_CS_CMYK) {
                EXPECT_LE(sum, 300.0 + 1e-6);
            }
        }
        const std::vector<double> paper = rows[0];
        const auto papers = std::count(rows.begin(), rows.end(), paper);
        EXPECT_EQ(rows.size() - std::size_t(papers) + 1,
                  std::set<std::vector<double>>(rows.begin(), rows.end()).size());
    }
    // The same request gives the same patches.
    int a = 0, b = 0;
    KvColorRef* first = KvChartCreate(6, limit, &a, &status);
    KvColorRef* second = KvChartCreate(6, limit, &b, &status);
    EXPECT_EQ(engineChart(first, a), engineChart(second, b));

    int count = 0;
    EXPECT_EQ(nullptr, KvChartCreate(13, limit, &count, &status));
    EXPECT_EQ(CX_INVALID_TARGET_TYPE, status);
    EXPECT_EQ(nullptr, KvChartCreateAdv(17, limit, nullptr, 0, 3, 50, 19, &count, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    EXPECT_EQ(nullptr, KvChartCreateAdv(17, limit, nullptr, 0, 3, 101, 100, &count, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    EXPECT_EQ(nullptr, KvChartCreateAdv(14, limit, nullptr, 1, 3, 50, 100, &count, &status));
    EXPECT_EQ(CX_WRONG_NUM_COMP, status);
    KvInkLimitRef tiny = KvInkLimitCreate(KV_CS_CMYK, 60, &status);
    EXPECT_EQ(nullptr, KvChartCreateAdv(17, tiny, nullptr, 0, 3, 50, 100, &count, &status));
    EXPECT_EQ(CX_OUT_OF_RANGE, status);
    KvInkLimitRelease(tiny);

    // CMYK+2: the extra inks' solids are among the patches, in the space of six colorants.
    const double orange[3] = {65, 50, 70}, green[3] = {55, -60, 20};
    KvColorRef inks[2] = {KvColorCreate(orange, 3, KV_CS_LAB, nullptr, &status),
                          KvColorCreate(green, 3, KV_CS_LAB, nullptr, &status)};
    KvColorRef* colors = KvChartCreateAdv(14, limit, inks, 2, 3, 50, 200, &count, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(KV_CS_CMYK2, KvColorGetColorSpace(colors[0], &status));
    const Rows plus = engineChart(colors, count);
    EXPECT_EQ(200u, plus.size());
    EXPECT_NE(plus.end(), std::find(plus.begin(), plus.end(), std::vector<double>{0, 0, 0, 0, 0, 100}));
    KvColorRelease(inks[0]);
    KvColorRelease(inks[1]);
    KvInkLimitRelease(limit);

    // Linearisation wedges: the paper, then each colorant alone in even steps.
    KvColorRef* wedgeColors = KvLinearizationPatchesCreate(KV_CS_RGB, 4, &count, &status);
    const Rows wedges = engineChart(wedgeColors, count);
    ASSERT_EQ(13u, wedges.size());
    EXPECT_EQ((std::vector<double>{255, 255, 255}), wedges[0]);
    EXPECT_EQ((std::vector<double>{191.25, 255, 255}), wedges[1]);
    EXPECT_EQ((std::vector<double>{255, 0, 255}), wedges[8]);
    EXPECT_EQ(nullptr, KvLinearizationPatchesCreate(KV_CS_LAB, 4, &count, &status));
    EXPECT_EQ(CX_COLORSPACE_NOTSUPPORTED, status);
}

// A chart asked for again, whatever was asked in between, has the same patches to the last bit; a
// request that differs only in its extra ink's solid gets patches of its own.
TEST(ChartPatches, ARequestAskedAgainHasTheSamePatches)
{
    int status = -1;
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK1, 300, &status);
    auto plusOne = [&](const std::array<double, 3>& lab, int darkLight, int requested) {
        int count = 0;
        KvColorRef ink = KvColorCreate(lab.data(), 3, KV_CS_LAB, nullptr, &status);
        KvColorRef* colors = KvChartCreateAdv(13, limit, &ink, 1, 3, darkLight, requested, &count, &status);
        EXPECT_EQ(CX_SUCCESS, status);
        KvColorRelease(ink);
        return engineChart(colors, count);
    };
    auto sameBits = [](const Rows& a, const Rows& b) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (a[i].size() != b[i].size() || std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)) != 0)
                return false;
        return true;
    };
    const std::array<double, 3> orange{{65, 50, 70}}, violet{{40, 30, -50}};
    const Rows first = plusOne(orange, 50, 150);
    ASSERT_EQ(150u, first.size());
    EXPECT_FALSE(sameBits(first, plusOne(violet, 50, 150)));
    EXPECT_TRUE(sameBits(first, plusOne(orange, 50, 150)));
    // Enough other requests that none of the earlier answers can still be at hand.
    for (int darkLight = 30; darkLight < 50; ++darkLight)
        EXPECT_EQ(20u, plusOne(orange, darkLight, 20).size());
    EXPECT_TRUE(sameBits(first, plusOne(orange, 50, 150)));
    KvInkLimitRelease(limit);
}

// ---------------------------------------------------------------- the OBC grey chart

struct Reading {
    std::vector<std::array<double, 36>> m0, m2;
};

// Prints CMYK patches on the lab's default (brightened) paper and reads them under M0 and M2.
Reading readUnderUv(const Rows& rows)
{
    lumeroc::test::TestLab testLab;
    QString error;
    std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    EXPECT_TRUE(lab) << error.toStdString();
    Reading out;
    if (!lab)
        return out;
    const virtuallab::Paper* paper = lab->printer().paper(QString());
    for (const auto& v : rows) {
        std::vector<double> coverage;
        for (double x : v)
            coverage.push_back(x / 100.0);
        out.m0.push_back(lab->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M0).values());
        out.m2.push_back(lab->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2).values());
    }
    return out;
}

Lab labOf(const std::array<double, 36>& reflectance)
{
    const virtuallab::Colorimetry* cie = virtuallab::Colorimetry::instance();
    const virtuallab::Spectrum d50 = cie->illuminant(QStringLiteral("D50"));
    const virtuallab::Xyz white = cie->reflectiveXyz(virtuallab::Spectrum(1.0), d50);
    virtuallab::Spectrum s(0.0);
    for (std::size_t i = 0; i < 36; ++i)
        s[i] = reflectance[i];
    const virtuallab::Lab l = virtuallab::Colorimetry::lab(cie->reflectiveXyz(s, d50), white);
    return {{l.L, l.a, l.b}};
}

KvColorRef* spectralColors(const std::vector<std::array<double, 36>>& spectra)
{
    KvColorRef* out = new KvColorRef[spectra.size()];
    for (std::size_t i = 0; i < spectra.size(); ++i) {
        int status = -1;
        out[i] = KvColorCreate(spectra[i].data(), 36, KV_CS_SPECTRAL, nullptr, &status);
    }
    return out;
}

TEST(ObcGrayChart, PrintedGreysMatchTheirStandardsUnderEachRowsLight)
{
    const Rows chart = variableChart(17, 600);
    const Reading reading = readUnderUv(chart);
    ASSERT_EQ(chart.size(), reading.m0.size());
    printertest::Chart device;
    device.device = chart;
    KvColorRef* targets = printertest::targets(device);
    KvColorRef* m0 = spectralColors(reading.m0);
    KvColorRef* m2 = spectralColors(reading.m2);
    // Grey standards: flat reflectances of the table's lightness.
    std::vector<std::array<double, 36>> standards;
    std::vector<Lab> standardLabs;
    for (double l : kvObcGrayColumnLightness) {
        const double y = std::pow((l + 16) / 116, 3);
        std::array<double, 36> flat;
        flat.fill(y);
        standards.push_back(flat);
        standardLabs.push_back(labOf(flat));
    }
    KvColorRef* grays = spectralColors(standards);

    int status = -1, count = 0;
    KvColorRef* measured = nullptr;
    KvColorRef* greys = KvOpticalBrightenerValuesCreate(m0, m2, int(chart.size()), targets, 4, grays, &count,
                                                        &measured, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    ASSERT_EQ(KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS, count);
    EXPECT_EQ(72, KvColorGetNumberOfCoordinates(measured[0], &status));
    const Rows predicted = engineChart(measured, count); // M2's 36 bands, then M0's
    const Rows greyTargets = engineChart(greys, count);
    KvColorArrayRelease(targets, int(chart.size()));
    KvColorArrayRelease(m0, int(chart.size()));
    KvColorArrayRelease(m2, int(chart.size()));
    KvColorArrayRelease(grays, 4);

    // The grey chart printed and read: the readings predicted for each grey are what it reads, and each
    // row's mix of its two readings matches the standard.
    const Reading printedGreys = readUnderUv(greyTargets);
    double worstPrediction = 0;
    for (std::size_t i = 0; i < greyTargets.size(); ++i) {
        std::array<double, 36> readM2, readM0;
        std::copy_n(predicted[i].begin(), 36, readM2.begin());
        std::copy_n(predicted[i].begin() + 36, 36, readM0.begin());
        worstPrediction = std::max({worstPrediction, de2000(labOf(readM2), labOf(printedGreys.m2[i])),
                                    de2000(labOf(readM0), labOf(printedGreys.m0[i]))});
    }
    std::cout << "OBC greys' predicted readings: worst CIEDE2000 " << worstPrediction << "\n";
    EXPECT_LT(worstPrediction, 0.6);
    for (int k = 0; k < 3; ++k) {
        double previousB = -1e9, worst = 0;
        for (int r = 0; r < KV_OBC_GRAY_ROWS; ++r) {
            const std::size_t i = std::size_t(k * KV_OBC_GRAY_ROWS + r); // column by column
            std::array<double, 36> mix;
            for (std::size_t b = 0; b < 36; ++b)
                mix[b] = printedGreys.m2[i][b] + kvObcGrayRowFraction[r] * (printedGreys.m0[i][b] - printedGreys.m2[i][b]);
            const double d = de2000(standardLabs[std::size_t(k)], labOf(mix));
            worst = std::max(worst, d);
            EXPECT_LE(d, 2.0) << "column " << k << " row " << kvObcGrayRowNames[r];
            // The more of the brightener a row allows for, the yellower its patch reads without it.
            const double b = labOf(printedGreys.m2[i])[2];
            EXPECT_GT(b, previousB) << "column " << k << " row " << kvObcGrayRowNames[r];
            previousB = b;
        }
        std::cout << "OBC column " << k << ": worst CIEDE2000 " << worst << "\n";
    }
}

} // namespace

namespace {

TEST(ObcGrayChart, RefusesReadingsItCannotUse)
{
    const Rows chart = variableChart(17, 40);
    const Reading reading = readUnderUv(chart);
    printertest::Chart device;
    device.device = chart;
    KvColorRef* targets = printertest::targets(device);
    KvColorRef* m0 = spectralColors(reading.m0);
    KvColorRef* m2 = spectralColors(reading.m2);
    const int n = int(chart.size());
    int status = -1, count = -5;
    KvColorRef* measured = nullptr;
    // Two grey standards are neither none nor the four columns.
    EXPECT_EQ(nullptr, KvOpticalBrightenerValuesCreate(m0, m2, n, targets, 2, m0, &count, &measured, &status));
    EXPECT_EQ(CX_WRONG_NUM_SPECTRALS, status);
    EXPECT_EQ(nullptr, KvOpticalBrightenerValuesCreate(m0, m2, 19, targets, 0, nullptr, &count, &measured, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
    // Readings of other bands than each other.
    const double short31[31] = {0.5};
    KvColorRef odd = KvColorCreate(short31, 31, KV_CS_SPECTRAL, nullptr, &status);
    std::swap(odd, m2[3]);
    EXPECT_EQ(nullptr, KvOpticalBrightenerValuesCreate(m0, m2, n, targets, 0, nullptr, &count, &measured, &status));
    EXPECT_EQ(CX_SPECTRAL_PARAMS_MISMATCH, status);
    std::swap(odd, m2[3]);
    KvColorRelease(odd);
    EXPECT_EQ(-5, count);
    EXPECT_EQ(nullptr, measured);
    // Without standards the greys are neutrals of the table's lightness.
    KvColorRef* greys = KvOpticalBrightenerValuesCreate(m0, m2, n, targets, 0, nullptr, &count, &measured, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS, count);
    KvColorArrayRelease(greys, count);
    KvColorArrayRelease(measured, count);
    KvColorArrayRelease(targets, n);
    KvColorArrayRelease(m0, n);
    KvColorArrayRelease(m2, n);
}

} // namespace
