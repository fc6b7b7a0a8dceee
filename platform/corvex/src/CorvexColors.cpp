// Colours, user maps and colour differences of the C interface.
#include "ColorConverter.h"
#include "Colorimetry.h"
#include "EngineObjects.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <new>

using namespace corvex;

namespace {

// Freed colour blocks of this thread, reused before asking the allocator again; they stay registered
// with their flags clear (KvColor).
struct ColorBlockCache {
    // At most 64 freed blocks wait per thread. A block freed while the cache is full goes back to
    // the allocator, so a burst of releases cannot pile up memory here.
    static constexpr std::size_t kMax = 64;
    void* blocks[kMax];
    std::size_t count = 0;
    // Runs when the thread ends, so the blocks still parked then leave the registry and return to
    // the allocator.
    ~ColorBlockCache()
    {
        while (count > 0)
            freeBlock(blocks[--count]);
    }
    // The colour's place back to the allocator, out of the registry first.
    static void freeBlock(void* colour)
    {
        // The registry entry has to go before the memory does: once freed, the allocator may hand
        // the same address to something else while the registry still listed it as a colour.
        HandleRegistry::instance().removeParked(colour);
        ::operator delete(static_cast<char*>(colour) - KvColor::kBlockHeader);
    }
};

thread_local ColorBlockCache colorBlocks;

} // namespace

// Takes the most recently freed block of this thread if there is one. Such a block still has its
// header and its registry entry, so neither the allocator nor the registry is called.
void* KvColor::operator new(std::size_t size)
{
    // The cached blocks fit exactly one KvColor, so a request of another size, such as for a
    // derived class, goes past the cache. Operator delete makes the same test.
    if (size == sizeof(KvColor) && colorBlocks.count > 0)
        return colorBlocks.blocks[--colorBlocks.count];
    static_assert(alignof(KvColor) <= kBlockHeader && kBlockHeader >= sizeof(void*), "the header keeps the alignment");
    char* block = static_cast<char*>(::operator new(kBlockHeader + size));
    // The colour's address lies kBlockHeader bytes into the allocation. freeBlock subtracts the
    // same amount, because the allocator only takes back the address it gave out.
    void* colour = block + kBlockHeader;
    try {
        // The header keeps the address of the flag that addParked returns for this colour. If
        // registering throws, the block must be freed right here, since C++ calls no operator
        // delete for an operator new that throws.
        new (block) std::atomic<unsigned char>*(&HandleRegistry::instance().addParked(colour, kind));
    } catch (...) {
        ::operator delete(block);
        throw;
    }
    return colour;
}

// Runs after the destructor, so only the raw block is left to deal with. The block joins the cache
// of the thread that deletes the colour, which need not be the thread that created it.
void KvColor::operator delete(void* block, std::size_t size)
{
    // Not live from here on, however the colour was deleted.
    liveFlag(static_cast<KvColor*>(block)).store(0, std::memory_order_release);
    if (size == sizeof(KvColor) && colorBlocks.count < ColorBlockCache::kMax) {
        // Header and registry entry stay as they are, which is what lets operator new return this
        // block without registering it again.
        colorBlocks.blocks[colorBlocks.count++] = block;
        return;
    }
    ColorBlockCache::freeBlock(block);
}

namespace corvex {

// Builds the colour without checking count or values against the space. Callers that take outside
// input, such as KvColorCreate, do their checks first.
KvColorRef newColor(int space, const double* values, std::size_t count)
{
    std::unique_ptr<KvColor> c(new KvColor); // default-initialised: no zeroing of the inline values
    c->space = space;
    c->values.assign(values, count);
    // The layout is derived from the number of values alone. A caller that knows the real
    // wavelengths overwrites it afterwards, as KvColorCreate and KvComputeIlluminantCurve do.
    if (space == KV_CS_SPECTRAL)
        c->layout = SpectralLayout::forCount(int(count));
    return newHandle(std::move(c));
}

KvColorRef newColor(int space, const std::vector<double>& values)
{
    return newColor(space, values.data(), values.size());
}

// Makes one RGB colour with its own handle for each triple, under the same index.
KvColorRef* newRgbColors(const std::vector<std::array<double, 3>>& rgb)
{
    return newHandleArray<KvColor>(rgb.size(), [&](std::size_t i) { return newColor(KV_CS_RGB, rgb[i].data(), 3); });
}

} // namespace corvex

namespace {

// Lab of both colours through formula; throws on bad input.
template <typename F>
double colorDifference(KvColorRef reference, KvColorRef sample, F&& formula)
{
    // Either colour may be in any space that toLab can convert. C++ leaves the order of the two
    // arguments open, so with two bad colours it is not fixed which one gets reported.
    double d = formula(ColorConverter::toLab(object(reference)), ColorConverter::toLab(object(sample)));
    // Tests the result, not the inputs, so a NaN or an overflow from the conversion or from the
    // formula also ends as a failure instead of reaching the caller as a number.
    if (!std::isfinite(d))
        fail(CX_MATH_ERROR, "the colour difference of the two colours is not a finite number");
    return d;
}

void checkFactors(std::initializer_list<double> factors)
{
    // Written as !(f > 0.0) so that NaN is refused too, as it fails every comparison. Zero is
    // refused because the factors act as divisors in the formulas; infinity passes the first test
    // and is caught by the second.
    for (double f : factors)
        if (!(f > 0.0) || !std::isfinite(f))
            failArgument(CX_BAD_PARAMETER, "a weighting factor is not a positive, finite number");
}

} // namespace

extern "C" {

// Returns 1 for a known colour space and 0 for an unknown one, in which case count is left
// untouched. A null count is allowed and turns the call into a plain test of the code.
int KvColorSpaceCoordinateCount(int colorSpace, int* count)
{
    int n = ColorConverter::coordinateCount(colorSpace);
    if (n < 0)
        return 0;
    if (count)
        *count = n;
    return 1;
}

KvColorRef KvColorCreate(const double* values, int count, int colorSpace, const KvSpectralRange* range,
                         int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        // A negative count marks an unknown space, so it must be handled before expected is
        // compared with count.
        int expected = ColorConverter::coordinateCount(colorSpace);
        if (expected < 0)
            failArgument(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(colorSpace) +
                                                     " is no colour space of the engine");
        // A spectrum may have any length from 2 to 4096, while every other space needs its exact
        // number of values.
        if (colorSpace == KV_CS_SPECTRAL ? (count < 2 || count > 4096) : count != expected)
            failArgument(CX_NUM_COORDS_MISMATCH, "count " + std::to_string(count) +
                                                 " is not the number of values of colour space " +
                                                 std::to_string(colorSpace) +
                                                 (colorSpace == KV_CS_SPECTRAL ? std::string(" (2-4096)") : " (" + std::to_string(expected) + ")"));
        requirePointer(values, "values");
        for (int i = 0; i < count; ++i)
            if (!std::isfinite(values[i]))
                failArgument(CX_BAD_VALUE, "value " + std::to_string(i) + " is not a finite number");
        // The layout starts from the count, so layout.count always matches the values. A range
        // from the caller replaces only first and interval, and only for a spectrum; with other
        // spaces it is ignored.
        SpectralLayout layout = SpectralLayout::forCount(count);
        if (range && colorSpace == KV_CS_SPECTRAL) {
            layout.first = range->first;
            layout.interval = range->interval;
            // The last wavelength must follow from the other numbers: 31 values from 400 nm in
            // steps of 10 nm have to end at 700 nm. A range that says 710 is refused.
            if (!layout.valid() || range->last != layout.last())
                failArgument(CX_SPECTRAL_PARAMS_MISMATCH, "the spectral range does not fit " + std::to_string(count) +
                                                          " values in steps of at most 100 nm from 0-2000 nm");
        }
        KvColorRef c = newColor(colorSpace, values, std::size_t(count));
        // newColor has set a layout by count alone, so the checked one must be stored after it or
        // the caller's range would be lost.
        c->layout = layout;
        return c;
    });
}

// The copy has a handle of its own, so it and the source are released separately, in either order.
KvColorRef KvColorCopy(KvColorRef color, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] { return newHandle(std::make_unique<KvColor>(object(color))); });
}

void KvColorRelease(KvColorRef color)
{
    releaseHandle(color);
}

int KvColorGetColorSpace(KvColorRef color, int* status)
{
    return guarded<int>(status, KV_CS_UNKNOWN, [&] { return object(color).space; });
}

int KvColorGetNumberOfCoordinates(KvColorRef color, int* status)
{
    return guarded<int>(status, 0, [&] { return int(object(color).values.size()); });
}

// The size of out cannot be checked here. The caller must provide room for as many doubles as
// KvColorGetNumberOfCoordinates returns.
void KvColorGetCoordinates(KvColorRef color, double* out, int* status)
{
    guardedVoid(status, [&] {
        const KvColor& c = object(color);
        requirePointer(out, "out");
        Coordinates::copy(out, c.values.data(), c.values.size());
    });
}

void KvColorGetSpectralParams(KvColorRef color, int* first, int* last, int* interval, int* status)
{
    guardedVoid(status, [&] {
        const KvColor& c = object(color);
        if (c.space != KV_CS_SPECTRAL)
            failArgument(CX_COLORSPACE_MISMATCH, "the colour is not spectral");
        // All three pointers are needed, and they are checked before the first write, so a failed
        // call leaves none of the outputs half filled.
        CORVEX_REQUIRE_POINTERS(first, last, interval);
        *first = c.layout.first;
        *last = c.layout.last();
        *interval = c.layout.interval;
    });
}

void KvColorSetWhitePoint(KvColorRef color, const double xyz[3], int* status)
{
    guardedVoid(status, [&] {
        KvColor& c = object(color);
        requirePointer(xyz, "xyz");
        for (int i = 0; i < 3; ++i)
            if (!std::isfinite(xyz[i]) || xyz[i] <= 0.0)
                failArgument(CX_WHITEPOINT_ERROR, "white point value " + std::to_string(i) +
                                                  " is not a positive, finite number");
        // Stored only once all three values have passed, so a refused white point leaves the
        // colour with the one it had before.
        c.white = {{xyz[0], xyz[1], xyz[2]}};
        c.hasWhite = true;
    });
}

void KvColorSetEmmisive(KvColorRef color, int emissive, int* status)
{
    guardedVoid(status, [&] { object(color).emissive = emissive != 0; });
}

// A failure returns 0 as well, the same as a colour that is not emissive; status tells the two
// apart.
int KvColorGetEmmisive(KvColorRef color, int* status)
{
    return guarded<int>(status, 0, [&] { return object(color).emissive ? 1 : 0; });
}

KvNameValueMapRef KvColorGetUserMap(KvColorRef color, KvUniStringRef name, int* status)
{
    // A colour without the map is an everyday answer (a patch's location is asked for before one is
    // added, for every patch of a chart): it is reported as the failure it is, without an exception.
    bool missing = false;
    KvNameValueMapRef found = guarded<KvNameValueMapRef>(status, nullptr, [&]() -> KvNameValueMapRef {
        const KvColor& c = object(color);
        auto it = c.userMaps.find(object(name).text);
        if (it == c.userMaps.end()) {
            missing = true;
            return nullptr;
        }
        // The caller receives a new map with its own handle and has to release it; the colour
        // keeps its entry.
        auto map = std::make_unique<KvNameValueMap>();
        map->entries = it->second;
        return newHandle(std::move(map));
    });
    if (missing) {
        static const std::string reason = "KvColorGetUserMap: the colour has no user map of that name";
        // Set after guarded has returned, so that this failure is the last thing written to
        // status. The static text is built once and then reused, which keeps the frequent answer
        // cheap.
        setFailure(status, CX_ID_NOT_FOUND, reason);
    }
    return found;
}

// Takes over the caller's map handle on success. If one of the three handles is refused, the
// exception comes before the release and the map still belongs to the caller.
void KvColorAddUserMap(KvColorRef color, KvUniStringRef name, KvNameValueMapRef map, int* status)
{
    guardedVoid(status, [&] {
        KvColor& c = object(color);
        const std::u16string& key = object(name).text;
        // A map already stored under the same name is replaced. The entries must be taken before
        // releaseHandle, after which the map may no longer exist.
        c.userMaps[key] = object(map).entries;
        releaseHandle(map);
    });
}

void KvColorArrayRelease(KvColorRef* colors, int count)
{
    releaseHandleArray(colors, count);
}

void KvReleaseChart(KvColorRef* colors, int count)
{
    KvColorArrayRelease(colors, count);
}

KvColorRef KvConvertColor(KvColorRef color, int colorSpace, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] { return ColorConverter::convert(object(color), colorSpace); });
}

// Only a Lab colour is accepted. Other spaces are refused here, not converted by way of Lab;
// KvConvertColor is the call for those.
KvColorRef KvConvertLabToLch(KvColorRef lab, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const KvColor& c = object(lab);
        if (c.space != KV_CS_LAB)
            failArgument(CX_COLORSPACE_MISMATCH, "the colour is not Lab");
        return ColorConverter::convert(c, KV_CS_LCH);
    });
}

// Failure returns -1.0, which no real difference can be, as this formula is a distance and so at
// least 0. Both colours are converted to Lab first if needed.
double KvCalculateDeltaE(KvColorRef reference, KvColorRef sample, int* status)
{
    return guarded<double>(status, -1.0, [&] {
        return colorDifference(reference, sample, [](const Vec3& a, const Vec3& b) { return ColorMath::deltaE76(a, b); });
    });
}

double KvCalculateDeltaHab(KvColorRef reference, KvColorRef sample, int* status)
{
    return guarded<double>(status, -1.0, [&] {
        return colorDifference(reference, sample, [](const Vec3& a, const Vec3& b) { return ColorMath::deltaHab(a, b); });
    });
}

double KvCalculateDeltaE94WithLch(KvColorRef reference, KvColorRef sample, double kL, double kC, double kH,
                                  int* status)
{
    return KvCalculateDeltaE94ForApplication(reference, sample, kL, kC, kH, KV_DE94_GRAPHIC_ARTS, status);
}

// The application selects only k1 and k2. The factor kL stays what the caller passed, also for
// textiles.
double KvCalculateDeltaE94ForApplication(KvColorRef reference, KvColorRef sample, double kL, double kC, double kH,
                                         int application, int* status)
{
    return guarded<double>(status, -1.0, [&] {
        checkFactors({kL, kC, kH});
        // In CIE94 these constants make the tolerance grow with chroma: at chroma 50 the graphic
        // arts pair divides the chroma difference by 1 + 0.045 * 50 = 3.25 and the hue difference
        // by 1 + 0.015 * 50 = 1.75.
        double k1 = 0.045, k2 = 0.015;
        if (application == KV_DE94_TEXTILES) {
            k1 = 0.048;
            k2 = 0.014;
        } else if (application != KV_DE94_GRAPHIC_ARTS) {
            failArgument(CX_BAD_PARAMETER, "application " + std::to_string(application) +
                                           " is neither KV_DE94_GRAPHIC_ARTS nor KV_DE94_TEXTILES");
        }
        return colorDifference(reference, sample, [&](const Vec3& a, const Vec3& b) {
            return ColorMath::deltaE94(a, b, kL, kC, kH, k1, k2);
        });
    });
}

double KvCalculateDeltaE2000(KvColorRef reference, KvColorRef sample, double kL, double kC, double kH, int* status)
{
    return guarded<double>(status, -1.0, [&] {
        checkFactors({kL, kC, kH});
        return colorDifference(reference, sample,
                               [&](const Vec3& a, const Vec3& b) { return ColorMath::deltaE2000(a, b, kL, kC, kH); });
    });
}

// Works on plain arrays without handles: both inputs hold count Lab triples one after another, 3 *
// count doubles, and deltaEs receives count results. The values are taken as Lab, with no
// conversion.
void KvCalculateDeltaE2000ForLabPairs(const double* referenceLabs, const double* sampleLabs, int count, double kL,
                                      double kC, double kH, double* deltaEs, int* status)
{
    guardedVoid(status, [&] {
        CORVEX_REQUIRE_POINTERS(referenceLabs, sampleLabs, deltaEs);
        if (count < 1)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is not positive");
        checkFactors({kL, kC, kH});
        const std::size_t n = std::size_t(count);
        // The results go to the caller only when every one is a number.
        std::unique_ptr<double[]> results(new double[n]);
        ColorMath::deltaE2000(referenceLabs, sampleLabs, n, kL, kC, kH, results.get());
        bool finite = true;
        // Only the results are tested in the normal case. The inputs are searched afterwards, and
        // only if some result is not finite, to name the value at fault.
        for (std::size_t i = 0; i < n; ++i)
            finite = finite && std::isfinite(results[i]);
        if (!finite) {
            // The reported index counts single values, not colours: index 7 is 3 * 2 + 1, the a*
            // of the third pair.
            for (std::size_t i = 0; i < 3 * n; ++i)
                if (!std::isfinite(referenceLabs[i]) || !std::isfinite(sampleLabs[i]))
                    failArgument(CX_BAD_VALUE, "Lab value " + std::to_string(i) +
                                               " of a colour is not a finite number");
            // Reached when all the inputs are finite but a result still is not, as after an
            // overflow within the formula.
            fail(CX_MATH_ERROR, "a colour difference is not a finite number");
        }
        std::copy(results.get(), results.get() + n, deltaEs);
    });
}

// CMC derives its weights from the reference colour, so swapping reference and sample can change
// the result.
double KvCalculateDeltaECMC(KvColorRef reference, KvColorRef sample, double l, double c, int* status)
{
    return guarded<double>(status, -1.0, [&] {
        checkFactors({l, c});
        return colorDifference(reference, sample,
                               [&](const Vec3& a, const Vec3& b) { return ColorMath::deltaECMC(a, b, l, c); });
    });
}

// Brings the colour to the u, v of the CIE 1960 diagram, in which correlated colour temperature is
// defined. Two-value chromaticities are converted directly; all other spaces go through XYZ.
double KvGetColorTempFromXYZ(KvColorRef color, int* status)
{
    return guarded<double>(status, 0.0, [&] {
        const KvColor& c = object(color);
        double u = 0, v = 0;
        if (c.space == KV_CS_XY || c.space == KV_CS_UVPRIME) {
            if (c.values.size() != 2)
                failArgument(CX_NUM_COORDS_MISMATCH, "the chromaticity has " + std::to_string(c.values.size()) +
                                                     " values, not 2");
            double x = c.values[0], y = c.values[1];
            if (c.space == KV_CS_UVPRIME) {
                u = x;
                // The 1976 and 1960 diagrams share u, while v is two thirds of v'. For D65, v' =
                // 0.4683 gives v = 0.3122.
                v = 2.0 / 3.0 * y;
            } else {
                // For D65 with x = 0.3127 and y = 0.3290 this is 6.3226, which gives u = 0.1978
                // and v = 0.3122.
                double d = -2.0 * x + 12.0 * y + 3.0;
                if (d == 0.0)
                    failArgument(CX_MATH_ERROR, "the chromaticity has no u'v' (its denominator is 0)");
                u = 4.0 * x / d;
                v = 6.0 * y / d;
            }
        } else {
            // A reflectance spectrum has no colour temperature of its own.
            if (c.space == KV_CS_SPECTRAL && !c.emissive)
                failArgument(CX_COLORSPACE_MISMATCH, "a reflectance spectrum has no colour temperature");
            Vec3 xyz = ColorConverter::toXYZ(c);
            double d = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
            // Black has XYZ 0, 0, 0 and thus no chromaticity, so it ends here before the division.
            // The negated test catches NaN as well.
            if (!(d > 0.0))
                failArgument(CX_MATH_ERROR, "the colour's XYZ has no chromaticity (X + 15Y + 3Z is not positive)");
            u = 4.0 * xyz[0] / d;
            v = 6.0 * xyz[1] / d;
        }
        double kelvin = 0.0;
        if (!Colorimetry::instance().cctFromUv(u, v, kelvin))
            fail(CX_OUT_OF_RANGE, "chromaticity u'=" + numberText(u) + ", v'=" + numberText(v) +
                                  " has no correlated colour temperature");
        return kelvin;
    });
}

double KvGetColorTempFromSpectralEmissive(KvColorRef spectrum, int* status)
{
    return guarded<double>(status, 0.0, [&] {
        // Works on a copy, because the emissive flag is set below and the caller's colour must not
        // change.
        KvColor c = object(spectrum);
        if (c.space != KV_CS_SPECTRAL)
            failArgument(CX_COLORSPACE_MISMATCH, "the colour is not spectral");
        // The spectrum counts as a light source whatever its flag says, unlike in
        // KvGetColorTempFromXYZ, which refuses a spectrum without the flag.
        c.emissive = true;
        Vec3 xyz = ColorConverter::spectralXYZ(c, Colorimetry::instance().d50(), KV_OBSERVER_2_DEGREE);
        double d = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
        if (!(d > 0.0))
            failArgument(CX_MATH_ERROR, "the spectrum's XYZ has no chromaticity (X + 15Y + 3Z is not positive)");
        double kelvin = 0.0;
        if (!Colorimetry::instance().cctFromUv(4.0 * xyz[0] / d, 6.0 * xyz[1] / d, kelvin))
            fail(CX_OUT_OF_RANGE, "the spectrum's chromaticity has no correlated colour temperature");
        return kelvin;
    });
}

// Rates the D50 light that the sample reflects. A flat reflectance leaves the chromaticity of D50
// unchanged and so gives about 5000 K.
double KvGetColorTempFromSpectralReflectance(const double* values, int count, int* status)
{
    return guarded<double>(status, 0.0, [&] {
        checkSpectrum(values, count);
        const Colorimetry& colorimetry = Colorimetry::instance();
        const Vec3 xyz =
            colorimetry.reflectiveXYZ(values, SpectralLayout::forCount(count), colorimetry.d50(), KV_OBSERVER_2_DEGREE);
        const double d = xyz[0] + 15.0 * xyz[1] + 3.0 * xyz[2];
        if (!(d > 0.0))
            failArgument(CX_MATH_ERROR, "the spectrum's XYZ has no chromaticity (X + 15Y + 3Z is not positive)");
        double kelvin = 0.0;
        if (!colorimetry.cctFromUv(4.0 * xyz[0] / d, 6.0 * xyz[1] / d, kelvin))
            fail(CX_OUT_OF_RANGE, "the spectrum's chromaticity has no correlated colour temperature");
        return kelvin;
    });
}

// Returns the Y of the emissive XYZ. The 2 degree observer is fixed because its y curve is the
// photopic luminosity curve.
double KvGetLUXFromSpectral(const double* values, int count, int* status)
{
    return guarded<double>(status, 0.0, [&] {
        checkSpectrum(values, count);
        return Colorimetry::instance().emissiveXYZ(values, SpectralLayout::forCount(count), KV_OBSERVER_2_DEGREE)[1];
    });
}

double KvGetLUXFromEmissiveSpectral31Or36(const double* values, int photopic, int count, int* status)
{
    // The checks here run outside guarded, so they report through setFailure and return the
    // failure value themselves. The values are checked later, by KvGetLUXFromSpectral.
    if (count != 31 && count != 36) {
        setFailure(status, CX_WRONG_NUM_SPECTRALS,
                   "KvGetLUXFromEmissiveSpectral31Or36: count " + std::to_string(count) + " is neither 31 nor 36");
        return 0.0;
    }
    if (photopic != 1) {
        setFailure(status, CX_BAD_PARAMETER, "KvGetLUXFromEmissiveSpectral31Or36: photopic " +
                                                 std::to_string(photopic) + " is not 1, the photopic curve");
        return 0.0;
    }
    return KvGetLUXFromSpectral(values, count, status);
}

} // extern "C"
