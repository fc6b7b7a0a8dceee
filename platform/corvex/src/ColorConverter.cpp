/*
 * Converts one colour between colour spaces and returns it as a new handle, passing through XYZ
 * unless a shorter path exists. The plain conversion keeps the colour's own white, or D50 if it
 * has none, and does no chromatic adaptation. The conversion by definition first finds XYZ and a
 * matching white, scales both to a white of Y = 100, then adapts where needed and ends in Lab or
 * sRGB; densities are computed straight from the spectrum. Display colours go to D50 Lab relative
 * to a white given separately. The conversions build their output in result(), which refuses
 * values that are not finite.
 */
#include "ColorConverter.h"

#include "Colorimetry.h"

#include <cmath>

namespace corvex {

// Gives -1 for an unknown code, which convert() relies on to refuse a target space. A count here
// does not mean that convert() can reach the space: CMYK has 4 coordinates but is refused as a
// target.
int ColorConverter::coordinateCount(int space)
{
    switch (space) {
    case KV_CS_XYZ: case KV_CS_LAB: case KV_CS_LUV: case KV_CS_YCB: case KV_CS_YXY: case KV_CS_RGB:
    case KV_CS_HSV: case KV_CS_HLS: case KV_CS_CMY: case KV_CS_LCH:
        return 3;
    case KV_CS_GRAY: return 1;
    case KV_CS_CMYK: return 4;
    case KV_CS_SPECTRAL: return 36;
    case KV_CS_CMYK1: return 5;
    case KV_CS_CMYK2: return 6;
    case KV_CS_CMYK3: return 7;
    case KV_CS_CMYK4: return 8;
    case KV_CS_XY: case KV_CS_UVPRIME: return 2;
    default:
        if (space >= KV_CS_DENSITY_VISUAL && space <= KV_CS_DENSITY_STATUS_I)
            return 3;
        return -1;
    }
}

// The D50 fallback must match the white assumed for results whose hasWhite is false; otherwise
// their Lab or Luv values would be read against the wrong white.
Vec3 ColorConverter::whiteOf(const KvColor& color)
{
    if (color.hasWhite)
        return color.white;
    return Colorimetry::instance().d50White();
}

// Guards the fixed indexing below. Values after the third are ignored, not refused.
Vec3 ColorConverter::vec3(const KvColor& color)
{
    if (color.values.size() < 3)
        failArgument(CX_NUM_COORDS_MISMATCH, "a " + spaceText(color.space) + " colour has " +
                                             std::to_string(color.values.size()) + " values, fewer than 3");
    return {{color.values[0], color.values[1], color.values[2]}};
}

// The illuminant counts only for reflective spectra; an emissive one brings its own light.
Vec3 ColorConverter::spectralXYZ(const KvColor& color, const Spectrum& illuminant, int observer)
{
    const auto& c = Colorimetry::instance();
    if (color.emissive)
        return c.emissiveXYZ(color.values.data(), color.layout, observer);
    return c.reflectiveXYZ(color.values.data(), color.layout, illuminant, observer);
}

// Spectra are always taken under D50 with the 2 degree observer here, so the conversion by
// definition computes its spectra itself instead of calling this.
Vec3 ColorConverter::toXYZ(const KvColor& color)
{
    switch (color.space) {
    case KV_CS_XYZ: return vec3(color);
    case KV_CS_YXY: return ColorMath::yxyToXyz(vec3(color));
    case KV_CS_LAB: return ColorMath::labToXyz(vec3(color), whiteOf(color));
    case KV_CS_LCH: return ColorMath::labToXyz(ColorMath::lchToLab(vec3(color)), whiteOf(color));
    case KV_CS_LUV: return ColorMath::luvToXyz(vec3(color), whiteOf(color));
    case KV_CS_SPECTRAL: return spectralXYZ(color, Colorimetry::instance().d50(), KV_OBSERVER_2_DEGREE);
    default: failArgument(CX_COLORSPACE_NOTSUPPORTED, "a " + spaceText(color.space) + " colour has no XYZ");
    }
}

// Lab and LCH return without touching the white, so their numbers stay exactly as relative as they
// were.
Vec3 ColorConverter::toLab(const KvColor& color)
{
    if (color.space == KV_CS_LAB)
        return vec3(color);
    if (color.space == KV_CS_LCH)
        return ColorMath::lchToLab(vec3(color));
    return ColorMath::xyzToLab(toXYZ(color), whiteOf(color));
}

namespace {

// The white and user maps follow the source, whatever the new space. Callers whose values are
// relative to another white, or to none, must correct hasWhite and white on the returned colour.
// The emissive flag survives only on a spectrum.
KvColorRef result(const KvColor& source, int space, std::vector<double> values)
{
    for (double v : values)
        if (!std::isfinite(v))
            fail(CX_MATH_ERROR, "the conversion to " + spaceText(space) + " gives a value that is not finite");
    auto c = std::make_unique<KvColor>();
    c->space = space;
    c->values = std::move(values);
    c->hasWhite = source.hasWhite;
    c->white = source.white;
    c->emissive = source.emissive && space == KV_CS_SPECTRAL;
    c->userMaps = source.userMaps;
    return newHandle(std::move(c));
}

// Scales a colour and its white together so that the white has Y = 100. The factor is taken once:
// scaling the white channel by channel would change it after Y.
void toWhiteOf100(Vec3& xyz, Vec3& white)
{
    // Callers check first that the white's Y is positive, since it is the divisor. With a white of
    // Y = 80, k is 1.25 and a colour of Y = 40 becomes 50.
    const double k = 100.0 / white[1];
    for (int i = 0; i < 3; ++i) {
        xyz[i] *= k;
        white[i] *= k;
    }
}

std::vector<double> list(const Vec3& v)
{
    return {v[0], v[1], v[2]};
}

// u', v' from x, y and back.
std::vector<double> xyToUv(double x, double y)
{
    // For x = 0.3, y = 0.3 the denominator is 6, giving u' = 0.2 and v' = 0.45; uvToXy turns these
    // back into 0.3, 0.3.
    double d = -2.0 * x + 12.0 * y + 3.0;
    if (d == 0.0)
        failArgument(CX_MATH_ERROR, "x, y " + numberText(x) + ", " + numberText(y) +
                                    " have no u'v' (their denominator is 0)");
    return {4.0 * x / d, 9.0 * y / d};
}

std::vector<double> uvToXy(double u, double v)
{
    double d = 6.0 * u - 16.0 * v + 12.0;
    if (d == 0.0)
        failArgument(CX_MATH_ERROR, "u', v' " + numberText(u) + ", " + numberText(v) +
                                    " have no xy (their denominator is 0)");
    return {9.0 * u / d, 4.0 * v / d};
}

} // namespace

KvColorRef ColorConverter::convert(const KvColor& color, int space)
{
    if (coordinateCount(space) < 0)
        failArgument(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(space) +
                                                 " is no colour space of the engine");
    // Copies the values as they are, without checking their number, and works even for spaces that
    // have no path to XYZ, such as CMYK.
    if (space == color.space)
        return result(color, space, std::vector<double>(color.values.begin(), color.values.end()));
    // A chromaticity carries no luminance, so it cannot become XYZ; it has to be handled before
    // toXYZ() is reached.
    if (color.space == KV_CS_XY || color.space == KV_CS_UVPRIME) {
        if (color.values.size() != 2)
            failArgument(CX_NUM_COORDS_MISMATCH, "a " + spaceText(color.space) + " chromaticity has " +
                                                 std::to_string(color.values.size()) + " values, not 2");
        if (color.space == KV_CS_XY && space == KV_CS_UVPRIME)
            return result(color, space, xyToUv(color.values[0], color.values[1]));
        if (color.space == KV_CS_UVPRIME && space == KV_CS_XY)
            return result(color, space, uvToXy(color.values[0], color.values[1]));
        failArgument(CX_COLORSPACE_NOTSUPPORTED, "a " + spaceText(color.space) + " chromaticity converts only to " +
                                                 (color.space == KV_CS_XY ? std::string("u'v'") : std::string("xy")));
    }
    // Lab and LCH are the same colour in rectangular and polar form, so no white is needed and the
    // trip through XYZ is spared.
    if (color.space == KV_CS_LAB && space == KV_CS_LCH)
        return result(color, space, list(ColorMath::labToLch(vec3(color))));
    if (color.space == KV_CS_LCH && space == KV_CS_LAB)
        return result(color, space, list(ColorMath::lchToLab(vec3(color))));

    Vec3 xyz = toXYZ(color);
    // The same white serves both directions, so Lab to Luv, for instance, stays relative to one
    // white.
    Vec3 white = whiteOf(color);
    switch (space) {
    case KV_CS_XYZ: return result(color, space, list(xyz));
    case KV_CS_LAB: return result(color, space, list(ColorMath::xyzToLab(xyz, white)));
    case KV_CS_LCH: return result(color, space, list(ColorMath::labToLch(ColorMath::xyzToLab(xyz, white))));
    case KV_CS_LUV: return result(color, space, list(ColorMath::xyzToLuv(xyz, white)));
    case KV_CS_YXY: return result(color, space, list(ColorMath::xyzToYxy(xyz, white)));
    case KV_CS_XY: {
        Vec3 yxy = ColorMath::xyzToYxy(xyz, white);
        // Element 0 is the luminance and is dropped, which is why xy cannot be converted back to
        // XYZ.
        return result(color, space, {yxy[1], yxy[2]});
    }
    case KV_CS_UVPRIME: {
        Vec3 yxy = ColorMath::xyzToYxy(xyz, white);
        return result(color, space, xyToUv(yxy[1], yxy[2]));
    }
    default: failArgument(CX_COLORSPACE_NOTSUPPORTED, "colours do not convert to " + spaceText(space));
    }
}

// A null source means that the colour is seen under the definition's own illuminant and the
// adaptation argument is unused. With a source, the colour is taken under that light and a Lab
// result is adapted to the definition's illuminant.
KvColorRef ColorConverter::convert(const KvColor& color, const KvColorSpaceDefinition& definition,
                                   const Spectrum* source, int adaptation)
{
    const auto& c = Colorimetry::instance();
    const int observer = definition.observer;
    // Densities return before any light is chosen, so source and adaptation have no effect on
    // them.
    if (definition.type == KvColorSpaceDefinition::Type::Density) {
        if (color.space != KV_CS_SPECTRAL)
            failArgument(CX_COLORSPACE_NOTSUPPORTED, "a density is measured of a spectrum, not of a " +
                                                     spaceText(color.space) + " colour");
        Vec3 d{};
        if (!c.densities(definition.densityCode, color.values.data(), color.layout, d))
            failArgument(CX_COLORSPACE_NOTSUPPORTED, "density " + std::to_string(definition.densityCode) +
                                                     " cannot be computed of the spectrum");
        KvColorRef out = result(color, definition.densityCode, list(d));
        // result() copied the spectrum's white, but densities are not relative to it.
        out->hasWhite = false;
        return out;
    }

    // The colour as XYZ with the white it is relative to.
    const Spectrum& light = source ? *source : definition.illuminant;
    Vec3 xyz{}, white{};
    switch (color.space) {
    case KV_CS_SPECTRAL:
        if (color.emissive) {
            if (!color.hasWhite)
                failArgument(CX_WHITEPOINT_ERROR, "an emissive spectrum without a white has no relative colour");
            xyz = c.emissiveXYZ(color.values.data(), color.layout, observer);
            white = color.white;
        } else {
            // Colour and white come from the same weights, so they agree in light, observer and
            // wavelength layout.
            const ReflectiveWeights& weights = c.reflectiveWeights(light, observer, color.layout);
            xyz = weights.apply(color.values.data());
            white = weights.white;
        }
        break;
    case KV_CS_XYZ: case KV_CS_YXY:
        xyz = toXYZ(color);
        // The colour's own white wins over the one computed from the light.
        white = color.hasWhite ? color.white : c.whitePoint(light, observer);
        break;
    case KV_CS_LAB: case KV_CS_LCH: case KV_CS_LUV:
        // With no white and no source light there is nothing to convert between, so the Lab values
        // pass unchanged; Luv goes through the D50 default. The result is left without a white
        // too.
        if (!source && definition.type == KvColorSpaceDefinition::Type::Lab && !color.hasWhite)
            return result(color, KV_CS_LAB, list(toLab(color)));
        white = color.hasWhite ? color.white : c.whitePoint(light, observer);
        {
            // toXYZ() would fall back to D50 for a colour without a white, so a copy is given the
            // white chosen above.
            KvColor relative = color;
            relative.hasWhite = true;
            relative.white = white;
            xyz = toXYZ(relative);
        }
        break;
    default:
        failArgument(CX_COLORSPACE_NOTSUPPORTED, "a " + spaceText(color.space) +
                                                 " colour has no colour under the definition's illuminant");
    }
    // Written as a negated comparison so that a NaN is refused as well as zero and negative
    // values.
    if (!(white[1] > 0.0))
        failArgument(CX_WHITEPOINT_ERROR, "the colour's white has no positive luminance");
    toWhiteOf100(xyz, white);

    // sRGB is defined for a D65 white, so this step always adapts by Bradford, whatever adaptation
    // was asked for. The RGB result carries no white.
    if (definition.type == KvColorSpaceDefinition::Type::Srgb) {
        Vec3 d65{};
        if (!ColorMath::adapt(KV_CAT_BRADFORD, xyz, white, ColorMath::kD65, d65))
            fail(CX_MATH_ERROR, "the colour cannot be adapted to D65");
        KvColorRef out = result(color, KV_CS_RGB, list(ColorMath::xyzD65ToSrgb(d65)));
        out->hasWhite = false;
        return out;
    }

    // Without a source the Lab stays relative to the colour's scaled white and nothing is adapted.
    Vec3 target = white;
    if (source) {
        target = c.whitePoint(definition.illuminant, observer);
        Vec3 adapted{};
        if (!ColorMath::adapt(adaptation, xyz, white, target, adapted))
            failArgument(CX_BAD_PARAMETER, "adaptation " + std::to_string(adaptation) +
                                           " is no known chromatic adaptation");
        xyz = adapted;
    }
    KvColorRef out = result(color, KV_CS_LAB, list(ColorMath::xyzToLab(xyz, target)));
    out->hasWhite = true;
    // Replaces the white copied by result(), which is unscaled and from before adaptation; the Lab
    // values can be read back only with target.
    out->white = target;
    return out;
}

KvColorRef ColorConverter::displayToD50Lab(const KvColor& color, const KvColor& white)
{
    const auto& c = Colorimetry::instance();
    auto absolute = [&](const KvColor& k) {
        // Spectra are integrated as emitted light even if their emissive flag is not set;
        // spectralXYZ() would weight those by D50.
        if (k.space == KV_CS_SPECTRAL)
            return c.emissiveXYZ(k.values.data(), k.layout, KV_OBSERVER_2_DEGREE);
        return toXYZ(k);
    };
    Vec3 w = absolute(white);
    if (!(w[1] > 0.0))
        failArgument(CX_WHITEPOINT_ERROR, "the white has no positive luminance");
    Vec3 xyz = absolute(color);
    // Absolute readings become relative to the display white: with a white of Y = 250, a colour of
    // Y = 50 becomes 20.
    toWhiteOf100(xyz, w);
    Vec3 d50{};
    const Vec3& d50White = c.d50White();
    if (!ColorMath::adapt(KV_CAT_BRADFORD, xyz, w, d50White, d50))
        fail(CX_MATH_ERROR, "the colour cannot be adapted to D50");
    KvColorRef out = result(color, KV_CS_LAB, list(ColorMath::xyzToLab(d50, d50White)));
    // The white copied from the measured colour no longer applies. Without one, whiteOf() answers
    // D50, which is what these values are relative to.
    out->hasWhite = false;
    return out;
}

} // namespace corvex
