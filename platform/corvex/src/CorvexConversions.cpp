// Spectral conversions, colour-space definitions and illuminants of the C interface.
#include "ColorConverter.h"
#include "Colorimetry.h"
#include "Cxf3Document.h"
#include "CorvexViewing.h"
#include "EngineObjects.h"

#include <cmath>
#include <cstdio>

using namespace corvex;

namespace corvex {

// Throws unless values points to 2-4096 finite numbers. The count is tested before the loop, so no
// value is read for a count out of range. Negative values pass.
void checkSpectrum(const double* values, int count)
{
    requirePointer(values, "values");
    if (count < 2 || count > 4096)
        failArgument(CX_WRONG_NUM_SPECTRALS, "count " + std::to_string(count) + " is outside 2-4096 spectral values");
    for (int i = 0; i < count; ++i)
        if (!std::isfinite(values[i]))
            failArgument(CX_BAD_VALUE, "spectral value " + std::to_string(i) + " is not a finite number");
}

} // namespace corvex

namespace {

SpectralLayout layoutOf(int first, int last, int interval)
{
    SpectralLayout layout;
    layout.first = first;
    layout.interval = interval;
    // The interval is tested first because a remainder by 0 is undefined. 380-730 by 10 passes,
    // while 400-705 by 10 leaves a remainder of 5 and is refused.
    if (interval <= 0 || last < first || (last - first) % interval != 0)
        failArgument(CX_SPECTRAL_PARAMS_MISMATCH, "spectral range " + std::to_string(first) + "-" +
                                                  std::to_string(last) + " nm in steps of " + std::to_string(interval) +
                                                  " nm is no whole number of positive steps");
    // Both ends count, hence the + 1: 380-730 nm by 10 nm is 350 / 10 + 1 = 36 values. The count
    // must be set before valid() looks at the layout.
    layout.count = (last - first) / interval + 1;
    if (!layout.valid())
        failArgument(CX_SPECTRAL_PARAMS_MISMATCH, "spectral range " + std::to_string(first) + "-" +
                                                  std::to_string(last) + " nm in steps of " + std::to_string(interval) +
                                                  " nm is not 2-4096 values in steps of at most 100 nm from 0-2000 nm");
    return layout;
}

// Translates degrees, as callers write them, into the engine's observer constants. Anything except
// 2 and 10 throws, so no value has to be returned at the end.
int observerOfDegrees(int degrees)
{
    if (degrees == 2)
        return KV_OBSERVER_2_DEGREE;
    if (degrees == 10)
        return KV_OBSERVER_10_DEGREE;
    failArgument(CX_BAD_PARAMETER, "observer " + std::to_string(degrees) + " degrees is neither 2 nor 10");
}

// Turns the null that the lookup gives for an unknown name into a failure, so callers can use the
// reference without a test.
const Spectrum& namedIlluminant(const char* name)
{
    requirePointer(name, "name");
    const Spectrum* s = Colorimetry::instance().namedIlluminant(name);
    if (!s)
        failArgument(CX_WRONG_ILLUMINANT, std::string("illuminant \"") + name + "\" has no known spectrum");
    return *s;
}

// The weights of a reflectance spectrum laid out first..last by interval under a named illuminant,
// and its XYZ by them.
Vec3 reflectiveUnder(const double* values, const char* illuminant, int degrees, int first, int last, int interval,
                     const ReflectiveWeights*& weights)
{
    SpectralLayout layout = layoutOf(first, last, interval);
    requirePointer(values, "values");
    if (layout.count < 2 || layout.count > 4096)
        failArgument(CX_WRONG_NUM_SPECTRALS, "the spectral range gives " + std::to_string(layout.count) +
                                             " values, outside 2-4096");
    int observer = observerOfDegrees(degrees);
    // Besides the XYZ, the caller needs the white that belongs to these weights, which is why the
    // pointer is handed out through the parameter.
    weights = &Colorimetry::instance().reflectiveWeights(namedIlluminant(illuminant), observer, layout);
    // Every band has a weight in each sum, so a value that is not finite leaves a sum that is not
    // either: the values are looked at one by one only then (the check refuses them).
    const Vec3 xyz = weights->apply(values);
    // One test of the sum covers all three: an infinity or a NaN cannot be cancelled by the other
    // terms, as infinity minus infinity is NaN.
    if (!std::isfinite(xyz[0] + xyz[1] + xyz[2]))
        checkSpectrum(values, layout.count);
    return xyz;
}

// Wraps three numbers as a colour of the given space. It converts nothing, so v must already be in
// that space.
KvColorRef spectralResult(int space, const Vec3& v)
{
    return newColor(space, v.data(), v.size());
}

// As a default argument, __builtin_FUNCTION() is evaluated where the call is written, so entry
// holds the name of the public function and not of this helper. It is passed on to guarded for
// that reason.
KvColorSpaceDefinitionRef createDefinition(int* status, KvColorSpaceDefinition::Type type, int densityCode = 0,
                                           const char* entry = __builtin_FUNCTION())
{
    return guarded<KvColorSpaceDefinitionRef>(status, nullptr, [&] {
        auto d = std::make_unique<KvColorSpaceDefinition>();
        d->type = type;
        d->densityCode = densityCode;
        // Every new definition starts with D50, whatever its type, until
        // KvSetColorSpaceDefinitionIlluminant replaces it. The observer is not set here and keeps
        // the default of its type.
        d->illuminant = Colorimetry::instance().d50();
        return newHandle(std::move(d));
    }, entry);
}

KvColorRef* convertArray(const KvColorRef* colors, int count, const KvColorSpaceDefinition& definition,
                         const Spectrum* source, int adaptation)
{
    requirePointer(colors, "colors");
    // The range has to be checked before the cast to std::size_t, which would turn a negative
    // count into a huge one.
    if (count < 1 || count > (1 << 24))
        failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-16777216");
    // Each result has the index of its source colour. The definition, source light and adaptation
    // are the same for the whole array.
    return newHandleArray<KvColor>(std::size_t(count), [&](std::size_t i) {
        return ColorConverter::convert(object(colors[i]), definition, source, adaptation);
    });
}

// The defaults describe a light known only by its spectrum: the spectral type and a colour
// temperature of 0, which KvIlluminantGetCCT does not hand out for that type.
KvIlluminantRef newIlluminant(const Spectrum& spd, std::string name, int type = KV_ILLUMINANT_TYPE_SPECTRAL,
                              double cct = 0.0)
{
    auto illuminant = std::make_unique<KvIlluminant>();
    illuminant->spd = spd;
    illuminant->name = std::move(name);
    illuminant->type = type;
    illuminant->cct = cct;
    return newHandle(std::move(illuminant));
}

// Rounds to whole kelvins for the name only: 6504.2 becomes "Daylight 6504K", while the
// illuminant's cct keeps the exact value.
std::string kelvinName(const char* kind, double kelvin)
{
    char text[64];
    std::snprintf(text, sizeof text, "%s %.0fK", kind, kelvin);
    return text;
}

} // namespace

extern "C" {

// Without a definition, D50 and the 2 degree observer apply. The wavelengths follow from count
// alone, as this call takes no range.
KvColorRef KvConvertSpectralToXyz(const double* values, KvColorSpaceDefinitionRef definition, int mode, int count,
                                  int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        checkSpectrum(values, count);
        const auto& c = Colorimetry::instance();
        const Spectrum* illuminant = &c.d50();
        int observer = KV_OBSERVER_2_DEGREE;
        // Only the illuminant and the observer of the definition are used. Its type has no
        // influence, as the result is XYZ in either mode.
        if (definition) {
            const KvColorSpaceDefinition& d = object(definition);
            illuminant = &d.illuminant;
            observer = d.observer;
        }
        SpectralLayout layout = SpectralLayout::forCount(count);
        if (mode == 1)
            return spectralResult(KV_CS_XYZ, c.reflectiveXYZ(values, layout, *illuminant, observer));
        // An emissive spectrum is its own light, so the chosen illuminant plays no part and only
        // the observer counts.
        if (mode == 0)
            return spectralResult(KV_CS_XYZ, c.emissiveXYZ(values, layout, observer));
        failArgument(CX_BAD_PARAMETER, "mode " + std::to_string(mode) + " is neither 0 (emissive) nor 1 (reflective)");
    });
}

KvColorRef KvConvertSpectralToLabWithIlluminant(const double* values, const char* illuminant, int degrees, int first,
                                                int last, int interval, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const ReflectiveWeights* weights = nullptr;
        const Vec3 xyz = reflectiveUnder(values, illuminant, degrees, first, last, interval, weights);
        const Vec3& inverse = weights->inverseWhite;
        // Lab is built from the ratios of XYZ to the white, here by multiplying with the stored
        // inverse. A sample that equals the white has three ratios of 1 and comes out as Lab 100,
        // 0, 0.
        KvColorRef out =
            spectralResult(KV_CS_LAB, ColorMath::ratiosToLab({{xyz[0] * inverse[0], xyz[1] * inverse[1], xyz[2] * inverse[2]}}));
        // The Lab values are relative to the white of this illuminant and observer, so that white
        // is stored with the colour.
        out->hasWhite = true;
        out->white = weights->white;
        return out;
    });
}

// Converts each spectrum under the given light with the 2 degree observer. The optional 3x3 matrix
// is applied to the XYZ of the samples and of the white before Lab is formed.
KvColorRef* KvConvertSpectralToLabWithChromaticAdaption(const KvColorRef* spectra, int count,
                                                        KvIlluminantRef illuminant, const double* adaptation,
                                                        int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(spectra, "spectra");
        if (count < 1 || count > (1 << 24))
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-16777216");
        const KvIlluminant& light = object(illuminant);
        const auto& c = Colorimetry::instance();
        // A null matrix leaves XYZ unchanged. Otherwise the nine entries are read row by row, so
        // entries 3, 4 and 5 produce the new Y.
        auto adapt = [adaptation](const Vec3& v) {
            if (!adaptation)
                return v;
            Vec3 out{};
            for (int r = 0; r < 3; ++r)
                out[std::size_t(r)] = adaptation[3 * r] * v[0] + adaptation[3 * r + 1] * v[1] + adaptation[3 * r + 2] * v[2];
            return out;
        };
        // The entries are checked before the lambda is first used, which is for the white just
        // below.
        if (adaptation) {
            for (int i = 0; i < 9; ++i)
                if (!std::isfinite(adaptation[i]))
                    failArgument(CX_BAD_VALUE, "adaptation matrix entry " + std::to_string(i) +
                                               " is not a finite number");
        }
        // The white goes through the same matrix as the samples. If only the samples did, a sample
        // equal to the white would no longer come out as Lab 100, 0, 0.
        const Vec3 white = adapt(c.whitePoint(light.spd, KV_OBSERVER_2_DEGREE));
        // A custom matrix can turn the luminance into 0 or a negative number, and Lab divides by
        // it. The negated test refuses NaN too.
        if (!(white[1] > 0.0))
            fail(CX_MATH_ERROR, "the illuminant's white has no positive luminance");
        return newHandleArray<KvColor>(std::size_t(count), [&](std::size_t i) {
            const KvColor& colour = object(spectra[i]);
            if (colour.space != KV_CS_SPECTRAL)
                failArgument(CX_COLORSPACE_MISMATCH, "colour " + std::to_string(i) + " is not spectral");
            // Checked again for each colour because newColor itself accepts any values. The layout
            // belongs to the colour, so the spectra of one call may cover different ranges.
            checkSpectrum(colour.values.data(), colour.layout.count);
            const Vec3 xyz =
                adapt(c.reflectiveXYZ(colour.values.data(), colour.layout, light.spd, KV_OBSERVER_2_DEGREE));
            KvColorRef lab = spectralResult(KV_CS_LAB, ColorMath::xyzToLab(xyz, white));
            lab->hasWhite = true;
            // The white stored is the adapted one, since that is what the Lab values refer to.
            lab->white = white;
            return lab;
        });
    });
}

KvColorRef KvConvertSpectralToSrgb(const double* values, const char* illuminant, int degrees, int first, int last,
                                   int interval, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const ReflectiveWeights* weights = nullptr;
        const Vec3 xyz = reflectiveUnder(values, illuminant, degrees, first, last, interval, weights);
        Vec3 d65{};
        // sRGB is defined for a D65 white, so the XYZ is moved from the white of the chosen
        // illuminant to D65 first. Without this step a neutral sample under a warm light would
        // come out tinted.
        if (!ColorMath::adapt(KV_CAT_BRADFORD, xyz, weights->white, ColorMath::kD65, d65))
            fail(CX_MATH_ERROR, "the reflectance's white cannot be adapted to D65");
        return spectralResult(KV_CS_RGB, ColorMath::xyzD65ToSrgb(d65));
    });
}

KvColorRef* KvConvertDisplayMeasurmentsToD50Lab(const KvColorRef* colors, int count, KvColorRef white,
                                               const double* /*parameters*/, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        requirePointer(colors, "colors");
        if (count < 1 || count > (1 << 24))
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-16777216");
        const KvColor& w = object(white);
        // All the measurements are related to the same white, which is looked up once before the
        // array is built.
        return newHandleArray<KvColor>(std::size_t(count),
                                       [&](std::size_t i) { return ColorConverter::displayToD50Lab(object(colors[i]), w); });
    });
}

// Relies on createDefinition for D50 and on the definition's own default for the observer.
KvColorSpaceDefinitionRef KvCreateD502degLabColorSpaceDefinition(int* status)
{
    return createDefinition(status, KvColorSpaceDefinition::Type::Lab);
}

KvColorSpaceDefinitionRef KvCreate_sRGB_ColorSpaceDefinition(int* status)
{
    return createDefinition(status, KvColorSpaceDefinition::Type::Srgb);
}

// Generates one entry point per density code. Because the call to createDefinition sits inside the
// generated function, its entry name is that of the function itself.
#define CORVEX_DENSITY_DEFINITION(function, code) \
    KvColorSpaceDefinitionRef function(int* status) \
    { \
        return createDefinition(status, KvColorSpaceDefinition::Type::Density, code); \
    }
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Visual_ColorSpaceDefinition, KV_CS_DENSITY_VISUAL)
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Type1_ColorSpaceDefinition, KV_CS_DENSITY_TYPE1)
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Type2_ColorSpaceDefinition, KV_CS_DENSITY_TYPE2)
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Status_A_ColorSpaceDefinition, KV_CS_DENSITY_STATUS_A)
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Status_M_ColorSpaceDefinition, KV_CS_DENSITY_STATUS_M)
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Status_T_ColorSpaceDefinition, KV_CS_DENSITY_STATUS_T)
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Status_E_ColorSpaceDefinition, KV_CS_DENSITY_STATUS_E)
CORVEX_DENSITY_DEFINITION(KvCreate_ISO_Density_Status_I_ColorSpaceDefinition, KV_CS_DENSITY_STATUS_I)
#undef CORVEX_DENSITY_DEFINITION

void KvSetColorSpaceDefinitionIlluminant(KvColorSpaceDefinitionRef definition, KvIlluminantRef illuminant, int* status)
{
    guardedVoid(status, [&] {
        KvColorSpaceDefinition& d = object(definition);
        const KvIlluminant& i = object(illuminant);
        // The definition holds no handle to the illuminant, which may therefore be released
        // afterwards. A later change of the illuminant's name does not reach the definition.
        d.illuminant = i.spd;
        d.illuminantName = i.name;
    });
}

void KvSetColorSpaceDefinitionObserverCurve(KvColorSpaceDefinitionRef definition, int observer, int* status)
{
    guardedVoid(status, [&] {
        KvColorSpaceDefinition& d = object(definition);
        // Expects the engine's constants, not degrees as KvConvertSpectralToLabWithIlluminant
        // does. The old observer stays in place if the value is refused.
        if (observer != KV_OBSERVER_2_DEGREE && observer != KV_OBSERVER_10_DEGREE)
            failArgument(CX_BAD_PARAMETER, "observer " + std::to_string(observer) +
                                           " is neither KV_OBSERVER_2_DEGREE nor KV_OBSERVER_10_DEGREE");
        d.observer = observer;
    });
}

void KvColorSpaceDefinitionRelease(KvColorSpaceDefinitionRef definition)
{
    releaseHandle(definition);
}

// Passes no source light and KV_CAT_NONE, so no chromatic adaptation is asked for; the variant for
// arrays does the same.
KvColorRef KvConvertColorWithColorSpaceDefinition(KvColorRef color, KvColorSpaceDefinitionRef definition, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        return ColorConverter::convert(object(color), object(definition), nullptr, KV_CAT_NONE);
    });
}

KvColorRef* KvConvertColorsWithColorSpaceDefinition(const KvColorRef* colors, int count,
                                                    KvColorSpaceDefinitionRef definition, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        return convertArray(colors, count, object(definition), nullptr, KV_CAT_NONE);
    });
}

KvColorRef* KvConvertColorsWithColorSpaceDefinitionAndChromaticAdaptation(const KvColorRef* colors, int count,
                                                                         KvIlluminantRef source,
                                                                         KvColorSpaceDefinitionRef definition,
                                                                         int adaptation, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        const KvIlluminant& light = object(source);
        // Checked once up front, so an unknown code is reported as such before any colour is
        // converted.
        if (!ColorMath::knownAdaptation(adaptation))
            failArgument(CX_BAD_PARAMETER, "adaptation " + std::to_string(adaptation) +
                                           " is no known chromatic adaptation");
        return convertArray(colors, count, object(definition), &light.spd, adaptation);
    });
}

KvIlluminantRef KvIlluminantCreateForStandard(int code, int* status)
{
    return guarded<KvIlluminantRef>(status, nullptr, [&] {
        Spectrum s;
        std::string name;
        if (!Colorimetry::instance().standardIlluminant(code, s, name))
            failArgument(CX_WRONG_ILLUMINANT, "illuminant code " + std::to_string(code) + " is no standard illuminant");
        // The tungsten code is stored as illuminant A, so KvIlluminantGetType returns
        // KV_ILLUMINANT_A for it and not the code that was asked for. Other codes become the type
        // unchanged, and cct stays 0.
        return newIlluminant(s, name, code == KV_ILLUMINANT_TUNGSTEN ? int(KV_ILLUMINANT_A) : code);
    });
}

KvIlluminantRef KvIlluminantCreateForDaylight(double kelvin, int* status)
{
    return guarded<KvIlluminantRef>(status, nullptr, [&] {
        Spectrum s;
        // The temperature is checked by the lookup itself, which reports false outside its range.
        // The spectrum is used only after it has reported success.
        if (!Colorimetry::instance().daylight(kelvin, s))
            failArgument(CX_OUT_OF_RANGE, "daylight of " + numberText(kelvin) +
                                          " K is outside the CIE daylight range (4000-25000 K)");
        return newIlluminant(s, kelvinName("Daylight", kelvin), KV_ILLUMINANT_TYPE_DAYLIGHT, kelvin);
    });
}

KvIlluminantRef KvIlluminantCreateForBlackbody(double kelvin, int* status)
{
    return guarded<KvIlluminantRef>(status, nullptr, [&] {
        Spectrum s;
        if (!Colorimetry::blackbody(kelvin, s))
            failArgument(CX_OUT_OF_RANGE, "a blackbody of " + numberText(kelvin) + " K is outside 1000-100000 K");
        return newIlluminant(s, kelvinName("Blackbody", kelvin), KV_ILLUMINANT_TYPE_BLACKBODY, kelvin);
    });
}

// Turns a measured spectrum into a light: it is resampled to the engine's grid, cut to its
// measured range and accepted only if it has some luminance.
KvIlluminantRef KvIlluminantCreateForCustom(KvColorRef spectrum, int* status)
{
    return guarded<KvIlluminantRef>(status, nullptr, [&] {
        const KvColor& c = object(spectrum);
        if (c.space != KV_CS_SPECTRAL)
            failArgument(CX_COLORSPACE_MISMATCH, "the colour is not spectral");
        Spectrum s = Colorimetry::resample(c.values.data(), c.layout);
        // Outside its measured range a light source emits nothing.
        for (int i = 0; i < Spectrum::kCount; ++i) {
            // The grid has one entry per nanometre, so index and wavelength differ only by kFirst.
            // A spectrum of 400-700 nm keeps its values there and is 0 at 399 nm and 701 nm.
            int wl = Spectrum::kFirst + i;
            if (wl < c.layout.first || wl > c.layout.last())
                s[i] = 0.0;
        }
        // Sums the spectrum against the y curve of the observer. A light without luminance, such
        // as one of zeros only, has no white to relate colours to.
        double y = 0.0;
        for (int i = 0; i < Spectrum::kCount; ++i)
            y += s[i] * Colorimetry::instance().cmf(0, 1)[i];
        if (!(y > 0.0))
            failArgument(CX_WRONG_ILLUMINANT, "the spectrum has no positive luminance, so it is no light");
        return newIlluminant(s, "Custom");
    });
}

void KvIlluminantSetName(KvIlluminantRef illuminant, KvUniStringRef name, int* status)
{
    guardedVoid(status, [&] {
        KvIlluminant& i = object(illuminant);
        // Names are kept as UTF-8 inside and converted back to UTF-16 by KvIlluminantGetName.
        i.name = utf8(object(name).text);
    });
}

int KvIlluminantGetType(KvIlluminantRef illuminant, int* status)
{
    return guarded<int>(status, -1, [&] { return object(illuminant).type; });
}

double KvIlluminantGetCCT(KvIlluminantRef illuminant, int* status)
{
    return guarded<double>(status, 0.0, [&] {
        const KvIlluminant& i = object(illuminant);
        // Only these types carry a temperature. For the others the call fails, so that the default
        // cct of 0 is not taken for a real one.
        if (i.type != KV_ILLUMINANT_TYPE_DAYLIGHT && i.type != KV_ILLUMINANT_TYPE_BLACKBODY &&
            i.type != KV_ILLUMINANT_TYPE_TUNGSTEN_LAMP)
            failArgument(CX_BAD_PARAMETER,
                "the illuminant is neither daylight, a blackbody nor a tungsten lamp: it has no colour temperature");
        return i.cct;
    });
}

// Gives 36 values, (730 - 380) / 10 + 1. The handle is checked by the function called.
KvColorRef KvIlluminantGetIlluminantCurve(KvIlluminantRef illuminant, int* status)
{
    return KvComputeIlluminantCurve(illuminant, 380, 730, 10, status);
}

KvUniStringRef KvIlluminantGetName(KvIlluminantRef illuminant, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] { return cxfString(utf16(object(illuminant).name)); });
}

void KvIlluminantRelease(KvIlluminantRef illuminant)
{
    releaseHandle(illuminant);
}

KvColorRef KvComputeIlluminantCurve(KvIlluminantRef illuminant, double first, double last, double step, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const KvIlluminant& i = object(illuminant);
        // The first four tests are negated so that NaN fails them, and step is known to be at
        // least 1 before fmod divides by it. last needs no test for whole numbers: a whole first
        // plus whole steps always ends on one.
        if (!(step >= 1.0) || !(first >= Spectrum::kFirst) || !(last <= Spectrum::kLast) || !(last > first) ||
            std::fmod(last - first, step) != 0.0 || std::floor(first) != first || std::floor(step) != step)
            failArgument(CX_SPECTRAL_PARAMS_MISMATCH, "range " + numberText(first) + "-" + numberText(last) +
                                                      " nm in steps of " + numberText(step) +
                                                      " nm is no whole-nm range of whole steps inside 360-830 nm");
        // Both ends are included. The widest request, 360-830 nm by 1 nm, gives 471 values.
        int count = int((last - first) / step) + 1;
        std::vector<double> values;
        values.reserve(count);
        // The index is the distance from the start of the grid: with first 380 and step 10, k = 2
        // means 400 nm and thus entry 40.
        for (int k = 0; k < count; ++k)
            values.push_back(i.spd[std::size_t(first + k * step - Spectrum::kFirst)]);
        KvColorRef out = newColor(KV_CS_SPECTRAL, std::move(values));
        // newColor has guessed the layout from the count, so the real wavelengths are written over
        // it.
        out->layout.first = int(first);
        out->layout.interval = int(step);
        out->layout.count = count;
        // Marks the curve as a light source. Without the flag KvGetColorTempFromXYZ would refuse
        // it as a reflectance spectrum.
        out->emissive = true;
        return out;
    });
}

KvColorRef KvComputeIlluminantXYZ(KvIlluminantRef illuminant, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const KvIlluminant& i = object(illuminant);
        return spectralResult(KV_CS_XYZ, Colorimetry::instance().whitePoint(i.spd, KV_OBSERVER_2_DEGREE));
    });
}

KvViewingEnvironmentRef KvViewingEnvironmentCreateWithIlluminant(KvIlluminantRef illuminant, int* status)
{
    return guarded<KvViewingEnvironmentRef>(status, nullptr, [&] {
        auto environment = std::make_unique<KvViewingEnvironment>();
        // The environment holds its own illuminant and not the caller's handle, so the caller
        // still has to release that one.
        environment->illuminant = object(illuminant);
        return newHandle(std::move(environment));
    });
}

KvIlluminantRef KvViewingEnvironmentCreateIlluminantCopy(KvViewingEnvironmentRef environment, int* status)
{
    return guarded<KvIlluminantRef>(status, nullptr, [&] {
        // Hands out a new illuminant each time. The caller releases it, and the one in the
        // environment is not affected.
        return newHandle(std::make_unique<KvIlluminant>(object(environment).illuminant));
    });
}

void KvViewingEnvironmentRelease(KvViewingEnvironmentRef environment)
{
    releaseHandle(environment);
}

} // extern "C"
