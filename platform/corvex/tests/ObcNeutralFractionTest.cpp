// Brightener compensation from a whole grey chart: the row the viewer matched in each column counts by
// the share of the brightener at which that printed patch itself reads neutral, found here on patches
// built so that the share is known (their XYZ mix is neutral at exactly that share); a column whose
// patch shows the brightener less plainly (a dark grey under ultraviolet-absorbing inks) counts by the
// square of its spread between the two readings.
#include "Corvex.h"
#include "CorvexObcGrayRows.h"
#include "CorvexPrinter.h"
#include "EngineTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// The engine's D50 white, as its L*a*b* white converts to XYZ.
std::array<double, 3> engineWhite()
{
    const std::vector<double> lab{100.0, 0.0, 0.0};
    int status = -1;
    KvColorRef l = KvColorCreate(lab.data(), 3, KV_CS_LAB, nullptr, &status);
    KvColorRef xyz = KvConvertColor(l, KV_CS_XYZ, &status);
    const std::vector<double> v = corvextest::coordinates(xyz);
    KvColorRelease(xyz);
    KvColorRelease(l);
    return {v.at(0), v.at(1), v.at(2)};
}

// XYZ of a neutral of the white's share y whose readings differ by spread (a share of the white): M0 =
// M2 - spread, M2 = neutral + spread f0, so M2 + f (M0 - M2) = neutral + spread (f0 - f) reads
// neutral at share f0.
std::array<KvColorRef, 2> grayPair(double y, double f0, const std::array<double, 3>& spread)
{
    static const std::array<double, 3> white = engineWhite();
    std::array<double, 3> m2{}, m0{};
    for (std::size_t k = 0; k < 3; ++k) {
        m2[k] = white[k] * (y + spread[k] * f0);
        m0[k] = m2[k] - white[k] * spread[k];
    }
    int status = -1;
    return {KvColorCreate(m0.data(), 3, KV_CS_XYZ, nullptr, &status), KvColorCreate(m2.data(), 3, KV_CS_XYZ, nullptr, &status)};
}

} // namespace

TEST(PrinterObc, MatchedPatchesOfAWholeGreyChartGiveTheShareTheyReadNeutralAt)
{
    // One measured patch, spectral under both conditions.
    std::vector<double> a(36, 0.9), b(36, 0.8);
    KvSpectralRange range{380, 730, 10};
    int status = -1;
    KvColorRef m0 = KvColorCreate(a.data(), 36, KV_CS_SPECTRAL, &range, &status);
    KvColorRef m2 = KvColorCreate(b.data(), 36, KV_CS_SPECTRAL, &range, &status);

    // The whole chart, column by column; each patch reads neutral at its own share, which is not the
    // share its row was printed for (as a print that came out other than planned). The last column's
    // patches differ between the readings a tenth as much as the others' (weight 1/100).
    const int grayCount = KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS;
    std::vector<KvColorRef> gray;
    const auto shareOf = [](int column, int row) { return 0.05 + 0.04 * row + 0.01 * column; };
    const double scale[KV_OBC_GRAY_COLUMNS] = {1.0, 1.0, 1.0, 0.1};
    for (int column = 0; column < KV_OBC_GRAY_COLUMNS; ++column)
        for (int row = 0; row < KV_OBC_GRAY_ROWS; ++row) {
            const double s = scale[column];
            const auto pair = grayPair(0.3, shareOf(column, row), {-0.004 * s, 0.0025 * s, -0.01 * s});
            gray.push_back(pair[0]);
            gray.push_back(pair[1]);
        }
    const struct {
        std::vector<int> rows;
        double share;
    } cases[] = {
        {{7, -1, -1, -1}, shareOf(0, 7)},
        {{7, 7, 8, -1}, (shareOf(0, 7) + shareOf(1, 7) + shareOf(2, 8)) / 3},
        {{7, 7, 8, 18}, (shareOf(0, 7) + shareOf(1, 7) + shareOf(2, 8) + 0.01 * shareOf(3, 18)) / 3.01},
        {{-1, 3, -1, 12}, (shareOf(1, 3) + 0.01 * shareOf(3, 12)) / 1.01},
        {{-1, -1, -1, 12}, shareOf(3, 12)},
    };
    for (const auto& c : cases) {
        int count = 0;
        status = -1;
        KvColorRef* out = KvOpticalBrightenerSpectralValuesCreate(&m0, &m2, 1, grayCount, gray.data(), &count,
                                                                  c.rows.data(), int(c.rows.size()), &status);
        ASSERT_EQ(CX_SUCCESS, status);
        ASSERT_EQ(1, count);
        const std::vector<double> r = corvextest::coordinates(out[0]);
        ASSERT_EQ(36u, r.size());
        // The spectra differ by 0.1 in every band: the mix tells the share.
        EXPECT_NEAR(c.share, (r[0] - 0.8) / 0.1, 2e-4) << c.rows[0] << ' ' << c.rows[1];
        KvColorArrayRelease(out, count);
    }
    KvColorRelease(m0);
    KvColorRelease(m2);
    corvextest::releaseEach<KvColorRelease>(gray);
}
