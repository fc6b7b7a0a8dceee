// Optical-brightener compensation of measurements from their M0/M2 pair and the chosen grey rows.
#include "CorvexObcGrayRows.h"
#include "CorvexPrinter.h"

#include "ColorConverter.h"
#include "Colorimetry.h"
#include "EngineObjects.h"

#include <algorithm>
#include <cmath>
#include <new>

using namespace corvex;

namespace {

// The share f of the brightener's part at which a grey-chart patch reads neutral: the reading
// M2 + f (M0 - M2) of least chroma (L*a*b* D50), f within the grey chart's span 0..1. Readings mix
// linearly, so their XYZ do too.
double neutralFraction(const KvColor& m0, const KvColor& m2)
{
    const Vec3 a = ColorConverter::toXYZ(m0), b = ColorConverter::toXYZ(m2);
    const Vec3& white = Colorimetry::instance().d50White();
    const auto chroma = [&](double f) {
        Vec3 mix;
        for (std::size_t k = 0; k < 3; ++k)
            mix[k] = std::max(1e-9, b[k] + f * (a[k] - b[k]));
        const Vec3 lab = ColorMath::xyzToLab(mix, white);
        return lab[1] * lab[1] + lab[2] * lab[2];
    };
    // A coarse scan, then a golden-section search around its best step.
    constexpr int kSteps = 100;
    int best = 0;
    double bestChroma = chroma(0.0);
    for (int i = 1; i <= kSteps; ++i) {
        const double c = chroma(double(i) / kSteps);
        if (c < bestChroma) {
            bestChroma = c;
            best = i;
        }
    }
    double lo = std::max(0.0, double(best - 1) / kSteps), hi = std::min(1.0, double(best + 1) / kSteps);
    const double g = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int i = 0; i < 40; ++i) {
        const double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
        if (chroma(x1) < chroma(x2))
            hi = x2;
        else
            lo = x1;
    }
    return (lo + hi) / 2.0;
}

// How plainly a grey-chart patch shows the brightener: the squared a*b* (D50) distance between its
// readings with and without ultraviolet. A viewer matches colours to about the same CIELAB distance
// at every lightness, so the share read off a patch is uncertain by that distance over this spread:
// a dark grey, whose inks keep the ultraviolet from the paper, tells the share far less surely than
// a light one, and its column counts for that much less (inverse variance).
double brightenerWeight(const KvColor& m0, const KvColor& m2)
{
    const Vec3& white = Colorimetry::instance().d50White();
    const Vec3 a = ColorMath::xyzToLab(ColorConverter::toXYZ(m0), white);
    const Vec3 b = ColorMath::xyzToLab(ColorConverter::toXYZ(m2), white);
    return (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]);
}

} // namespace

extern "C" {

KvColorRef* KvOpticalBrightenerSpectralValuesCreate(const KvColorRef* m0, const KvColorRef* m2, int count, int grayCount,
                                                    const KvColorRef* gray, int* resultCount, const int* grayIndices,
                                                    int indexCount, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        CORVEX_REQUIRE_POINTERS(m0, m2, gray, resultCount, grayIndices);
        if (count <= 0 || count > 1000000 || grayCount <= 0 || grayCount > KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS ||
            indexCount < 1 || indexCount > KV_OBC_GRAY_COLUMNS)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " (1-1000000), grayCount " +
                                           std::to_string(grayCount) + " (1-" +
                                           std::to_string(KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS) + ") or indexCount " +
                                           std::to_string(indexCount) + " (1-" + std::to_string(KV_OBC_GRAY_COLUMNS) +
                                           ") is out of range");
        // The grey chart's patches must all be measured under both conditions.
        for (int i = 0; i < 2 * grayCount; ++i)
            object(gray[i]);
        // A whole grey chart (laid out column by column) tells, for the row the viewer matched in a
        // column, the share of the brightener at which that printed patch reads neutral, and how
        // surely (brightenerWeight); a chart of another size only the share the row was printed for,
        // every column alike.
        const bool wholeChart = grayCount == KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS;
        double weighted = 0, weights = 0, plain = 0;
        int chosen = 0;
        for (int column = 0; column < indexCount; ++column) {
            const int row = grayIndices[column];
            if (row == -1)
                continue;
            if (row < 0 || row >= KV_OBC_GRAY_ROWS)
                failArgument(CX_OUT_OF_RANGE, "gray row " + std::to_string(row) + " of column " +
                                              std::to_string(column) + " is outside 0-" +
                                              std::to_string(KV_OBC_GRAY_ROWS - 1));
            double share = kvObcGrayRowFraction[row], weight = 1.0;
            if (wholeChart) {
                const int patch = column * KV_OBC_GRAY_ROWS + row;
                const KvColor& a = object(gray[2 * patch]);
                const KvColor& b = object(gray[2 * patch + 1]);
                if ((a.space == KV_CS_SPECTRAL) != (b.space == KV_CS_SPECTRAL))
                    failArgument(CX_COLORSPACE_MISMATCH, "one of the two measurements of gray patch " +
                                                         std::to_string(patch) + " is spectral, the other not");
                share = neutralFraction(a, b);
                weight = brightenerWeight(a, b);
            }
            weighted += weight * share;
            weights += weight;
            plain += share;
            ++chosen;
        }
        if (chosen == 0)
            failArgument(CX_BAD_PARAMETER, "no column names a gray row (every index is -1)");
        // Greys that show no brightener at all (paper without one) leave every column alike.
        const double fraction = weights > 1e-12 ? weighted / weights : plain / chosen;

        std::vector<KvColorRef> out;
        out.reserve(std::size_t(count));
        try {
            for (int i = 0; i < count; ++i) {
                const KvColor& a = object(m0[i]);
                const KvColor& b = object(m2[i]);
                if (a.space == KV_CS_SPECTRAL && b.space == KV_CS_SPECTRAL) {
                    if (a.values.size() != b.values.size() || a.layout.first != b.layout.first ||
                        a.layout.interval != b.layout.interval)
                        failArgument(CX_SPECTRAL_PARAMS_MISMATCH, "the two measurements of patch " + std::to_string(i) +
                                                                  " differ in spectral layout");
                    int local = 0;
                    KvColorRef c = KvColorCopy(m2[i], &local);
                    if (!c)
                        fail(CX_MEM_ALLOC_ERROR, "out of memory for a colour");
                    out.push_back(c);
                    KvColor& r = object(c);
                    for (std::size_t k = 0; k < r.values.size(); ++k)
                        r.values[k] = std::max(0.0, b.values[k] + fraction * (a.values[k] - b.values[k]));
                } else if (a.space != KV_CS_SPECTRAL && b.space != KV_CS_SPECTRAL) {
                    Vec3 xa = ColorConverter::toXYZ(a), xb = ColorConverter::toXYZ(b), mix;
                    for (int k = 0; k < 3; ++k)
                        mix[std::size_t(k)] = xb[std::size_t(k)] + fraction * (xa[std::size_t(k)] - xb[std::size_t(k)]);
                    Vec3 lab = ColorMath::xyzToLab(mix, Colorimetry::instance().d50White());
                    out.push_back(newColor(KV_CS_LAB, std::vector<double>(lab.begin(), lab.end())));
                } else {
                    failArgument(CX_COLORSPACE_MISMATCH, "the two measurements of patch " + std::to_string(i) +
                                                         " are neither both spectral nor both colorimetric");
                }
            }
        } catch (...) {
            for (KvColorRef c : out)
                KvColorRelease(c);
            throw;
        }
        KvColorRef* array = new (std::nothrow) KvColorRef[std::size_t(count)];
        if (!array) {
            for (KvColorRef c : out)
                KvColorRelease(c);
            fail(CX_MEM_ALLOC_ERROR, "out of memory for an array of " + std::to_string(count) + " colours");
        }
        std::copy(out.begin(), out.end(), array);
        *resultCount = count;
        return array;
    });
}

} // extern "C"
