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

extern "C" {

KvColorRef* KvOpticalBrightenerSpectralValuesCreate(const KvColorRef* m0, const KvColorRef* m2, int count, int grayCount,
                                                    const KvColorRef* gray, int* resultCount, const int* grayIndices,
                                                    int indexCount, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(m0);
        requirePointer(m2);
        requirePointer(gray);
        requirePointer(resultCount);
        requirePointer(grayIndices);
        if (count <= 0 || count > 1000000 || grayCount <= 0 || grayCount > KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS ||
            indexCount < 1 || indexCount > KV_OBC_GRAY_COLUMNS)
            fail(CX_BAD_PARAMETER);
        // The grey chart's patches must all be measured under both conditions.
        for (int i = 0; i < 2 * grayCount; ++i)
            object(gray[i]);
        double fraction = 0;
        int chosen = 0;
        for (int i = 0; i < indexCount; ++i) {
            int index = grayIndices[i];
            if (index == -1)
                continue;
            if (index < 0 || index >= grayCount)
                fail(CX_OUT_OF_RANGE);
            fraction += kvObcGrayRowFraction[index / KV_OBC_GRAY_COLUMNS];
            ++chosen;
        }
        if (chosen == 0)
            fail(CX_BAD_PARAMETER);
        fraction /= chosen;

        std::vector<KvColorRef> out;
        out.reserve(std::size_t(count));
        try {
            for (int i = 0; i < count; ++i) {
                const KvColor& a = object(m0[i]);
                const KvColor& b = object(m2[i]);
                if (a.space == KV_CS_SPECTRAL && b.space == KV_CS_SPECTRAL) {
                    if (a.values.size() != b.values.size() || a.layout.first != b.layout.first ||
                        a.layout.interval != b.layout.interval)
                        fail(CX_SPECTRAL_PARAMS_MISMATCH);
                    int local = 0;
                    KvColorRef c = KvColorCopy(m2[i], &local);
                    if (!c)
                        fail(CX_MEM_ALLOC_ERROR);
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
                    fail(CX_COLORSPACE_MISMATCH);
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
            fail(CX_MEM_ALLOC_ERROR);
        }
        std::copy(out.begin(), out.end(), array);
        *resultCount = count;
        return array;
    });
}

} // extern "C"
