// The colours a device profile's colorimetric A2B table describes: a regular grid over the device
// space and the Lab D50 each device value prints as, for reading a profile made elsewhere as a chart.
#include "CorvexPrinter.h"

#include "IccFile.h"
#include "PrinterObjects.h"

#include <cmath>

using namespace corvex;
using namespace corvex::printer;

namespace {

// Steps per channel: a grid of at most a few thousand patches whatever the channel count.
int gridSteps(int channels)
{
    switch (channels) {
    case 1: return 33;
    case 3: return 9;
    case 4: return 6;
    case 5: return 4;
    default: return 3;
    }
}

} // namespace

extern "C" {

void KvProfileGetColorDataFromAtoB(KvUniStringRef path, KvColorRef** targets, KvColorRef** measurements, int* count,
                                   int* status)
{
    guardedVoid(status, [&] {
        CORVEX_REQUIRE_POINTERS(targets, measurements, count);
        *targets = nullptr;
        *measurements = nullptr;
        *count = 0;
        auto profile = IccFile::open(pathOf(path));
        const cmsColorSpaceSignature sig = cmsGetColorSpace(profile->handle());
        const int space = IccFile::colorSpaceCode(sig);
        if (space == KV_CS_LAB || space == KV_CS_XYZ || !cmsIsTag(profile->handle(), cmsSigAToB1Tag))
            fail(CX_PROFILE_NOT_VALID, pathOf(path) + ": not a device profile with a colorimetric table (A2B1)");
        int channels = 0;
        double scale = 1;
        TransformHandle toLab{IccFile::toLabTransform(profile->handle(), INTENT_RELATIVE_COLORIMETRIC, channels, scale)};
        const int steps = gridSteps(channels);
        std::size_t total = 1;
        for (int c = 0; c < channels; ++c)
            total *= std::size_t(steps);
        const double full = space == KV_CS_RGB ? 255.0 : 100.0;
        std::vector<double> device(total * std::size_t(channels));
        for (std::size_t i = 0; i < total; ++i) {
            std::size_t rest = i;
            for (int c = channels - 1; c >= 0; --c) {
                device[i * std::size_t(channels) + std::size_t(c)] = full * double(rest % std::size_t(steps)) / (steps - 1);
                rest /= std::size_t(steps);
            }
        }
        std::vector<double> scaled(device);
        for (double& v : scaled)
            v *= scale;
        std::vector<double> labs(total * 3);
        cmsDoTransform(toLab.t, scaled.data(), labs.data(), cmsUInt32Number(total));
        std::vector<std::vector<double>> deviceRows(total), labRows(total);
        for (std::size_t i = 0; i < total; ++i) {
            deviceRows[i].assign(device.begin() + std::ptrdiff_t(i * std::size_t(channels)),
                                 device.begin() + std::ptrdiff_t((i + 1) * std::size_t(channels)));
            labRows[i].assign(labs.begin() + std::ptrdiff_t(i * 3), labs.begin() + std::ptrdiff_t(i * 3 + 3));
        }
        // newColorArray leaves nothing behind when it throws; the first array goes if the second fails.
        KvColorRef* t = newColorArray(space, deviceRows);
        KvColorRef* m = nullptr;
        try {
            m = newColorArray(KV_CS_LAB, labRows);
        } catch (...) {
            KvColorArrayRelease(t, int(total));
            throw;
        }
        *targets = t;
        *measurements = m;
        *count = int(total);
    });
}

} // extern "C"
