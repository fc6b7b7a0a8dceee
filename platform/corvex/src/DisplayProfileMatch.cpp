// The match of a display profile to a target white and luminance: what it reads of the profile
// (colorants, white, curves, video LUT), the white and the luminance the display reaches with it, and
// the video LUT and profile that show the target.
#include "DisplayCalibration.h"
#include "DisplayCalibrationCurves.h"

#include "EngineObjects.h"
#include "IccFile.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace corvex {

using namespace displaycurves;

namespace {

// What matching reads of a display profile: its colorants relative to its own white and not adapted
// (columns), its white's luminance, its curves and its video LUT.
struct DisplayProfileFacts {
    Mat3 colorants{};
    double luminance = 0.0;
    cmsToneCurve* trc[3] = {nullptr, nullptr, nullptr}; // owned by the profile
    cmsToneCurve* vcgt[3] = {nullptr, nullptr, nullptr}; // owned by the profile; none: linear
};

// Fills facts, or returns false with the reason in error. The curve pointers stay the profile's:
// Little CMS frees them when their tag is rewritten or the profile is closed, so a caller has to
// finish with them before either.
bool readFacts(cmsHPROFILE h, DisplayProfileFacts& facts, std::string& error)
{
    if (cmsGetDeviceClass(h) != cmsSigDisplayClass || cmsGetColorSpace(h) != cmsSigRgbData ||
        cmsGetPCS(h) != cmsSigXYZData) {
        error = "not an RGB display profile";
        return false;
    }
    const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature trcTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    Mat3 pcs{};
    for (int c = 0; c < 3; ++c) {
        const auto* xyz = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, colorantTags[c]));
        facts.trc[c] = static_cast<cmsToneCurve*>(cmsReadTag(h, trcTags[c]));
        // cmsReadTag gives null for an absent tag, so a profile described by lookup tables alone
        // ends here.
        if (!xyz || !facts.trc[c]) {
            error = "the profile has no matrix and curves";
            return false;
        }
        pcs[0][c] = xyz->X;
        pcs[1][c] = xyz->Y;
        pcs[2][c] = xyz->Z;
    }
    const auto* lumi = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigLuminanceTag));
    facts.luminance = lumi ? lumi->Y : 0.0;
    // Written as a negated range so that NaN fails too; an absent luminance tag arrives here as 0
    // and is refused the same way.
    if (!(facts.luminance > 0.0 && facts.luminance < 1e5)) {
        error = "the profile gives no luminance";
        return false;
    }
    // The PCS colorants are adapted to D50; the chromatic adaptation tag undoes that (none: the white
    // point tag is the display's white, von Kries by Bradford to D50).
    Mat3 chad{};
    // The tag holds nine numbers row by row: m[5] is row 1, column 2.
    if (const auto* m = static_cast<const cmsFloat64Number*>(cmsReadTag(h, cmsSigChromaticAdaptationTag))) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                chad[r][c] = m[r * 3 + c];
    } else {
        const auto* media = static_cast<const cmsCIEXYZ*>(cmsReadTag(h, cmsSigMediaWhitePointTag));
        if (!media || !(media->Y > 0)) {
            error = "the profile has no white";
            return false;
        }
        const Vec3& d50 = kPcsWhite;
        const Vec3 from{{media->X / media->Y, 1.0, media->Z / media->Y}}, to{{d50[0] / d50[1], 1.0, d50[2] / d50[1]}};
        // Adaptation is linear, so adapting the three unit vectors yields the three columns of its
        // matrix. Both whites are brought to Y = 1 first, which keeps luminance out of the matrix.
        for (int c = 0; c < 3; ++c) {
            Vec3 unit{{0, 0, 0}}, adapted;
            unit[std::size_t(c)] = 1.0;
            ColorMath::adapt(KV_CAT_BRADFORD, unit, from, to, adapted);
            for (int r = 0; r < 3; ++r)
                chad[r][c] = adapted[std::size_t(r)];
        }
    }
    bool ok = false;
    const Mat3 unadapt = ColorMath::inverse(chad, ok);
    if (!ok) {
        error = "the profile's chromatic adaptation cannot be undone";
        return false;
    }
    // Undoing the adaptation column by column leaves colorants whose sum is the display's own
    // white rather than D50.
    for (int c = 0; c < 3; ++c) {
        const Vec3 rel = ColorMath::multiply(unadapt, {{pcs[0][c], pcs[1][c], pcs[2][c]}});
        for (int r = 0; r < 3; ++r)
            facts.colorants[r][c] = rel[std::size_t(r)];
    }
    if (auto** vcgt = static_cast<cmsToneCurve**>(cmsReadTag(h, cmsSigVcgtTag)))
        for (int c = 0; c < 3; ++c)
            facts.vcgt[c] = vcgt[c];
    return true;
}

// The channel amounts (0-1 at full drive) that show the white chromaticity at luminance 1.
bool amountsFor(const DisplayProfileFacts& facts, const Vec3& white, Vec3& amounts, std::string& error)
{
    // Solves colorants * amounts = white, where full drive of all channels stands for
    // facts.luminance. For a display of luminance 200 asked for its own white, the solution (1, 1,
    // 1) becomes 0.005 per channel.
    bool ok = false;
    const Mat3 inverse = ColorMath::inverse(facts.colorants, ok);
    if (!ok) {
        error = "the profile's primaries do not span a colour space";
        return false;
    }
    amounts = scaled(ColorMath::multiply(inverse, white), 1.0 / facts.luminance);
    // A zero or negative amount means the white lies on or beyond the edge of the triangle of the
    // primaries; the negated test also stops NaN.
    for (double a : amounts)
        if (!(a > 0.0)) {
            error = "the display cannot show the target white";
            return false;
        }
    return true;
}

} // namespace

// Full drive of all three channels is the sum of the colorant columns; the result is scaled to Y =
// 1, so it carries chromaticity only.
bool displayProfileWhite(cmsHPROFILE profile, Vec3& white, std::string& error)
{
    DisplayProfileFacts facts;
    if (!readFacts(profile, facts, error))
        return false;
    white = ColorMath::multiply(facts.colorants, {{1, 1, 1}});
    if (!(white[1] > 0.0)) {
        error = "the profile has no white";
        return false;
    }
    white = scaled(white, 1.0 / white[1]);
    return true;
}

// Keeps two failures apart by status: CX_NOT_VALID_ICC when the profile cannot be read for
// matching, CX_BAD_VALUE when the display cannot show this white. luminance is written only on
// success.
int displayProfileReach(cmsHPROFILE profile, const Vec3& white, double& luminance, std::string& error)
{
    DisplayProfileFacts facts;
    Vec3 amounts;
    if (!readFacts(profile, facts, error))
        return CX_NOT_VALID_ICC;
    if (!amountsFor(facts, white, amounts, error))
        return CX_BAD_VALUE;
    // The channel needing the largest share reaches full drive first and sets the limit: amounts
    // of 0.005, 0.004 and 0.0045 per unit of luminance allow 1 / 0.005 = 200.
    luminance = 1.0 / std::max({amounts[0], amounts[1], amounts[2]});
    return CX_SUCCESS;
}

// Computes the new LUTs and curves from the present ones, then rewrites the tags of h in place and
// saves it to bytes. On a late failure luts are already filled and h may hold some of the new
// tags, so both count only when this returns true.
bool matchDisplayProfile(cmsHPROFILE h, const DisplayMatchTarget& target, std::vector<double> luts[3],
                         std::vector<std::uint8_t>& bytes, std::string& error)
{
    DisplayProfileFacts facts;
    Vec3 amounts;
    if (!readFacts(h, facts, error) || !amountsFor(facts, target.white, amounts, error))
        return false;
    amounts = scaled(amounts, target.luminance);
    // The margin lets a target equal to what displayProfileReach returned pass in spite of
    // rounding.
    if (std::max({amounts[0], amounts[1], amounts[2]}) > 1.0 + 1e-9) {
        error = "the display cannot reach the target luminance";
        return false;
    }
    // Each channel's light scaled by its amount: the input whose present output is that share, then the
    // present LUT there. The curves keep their shape (near black they cannot go below what black gives).
    const int n = DisplayModel::kCurveSize;
    CurveHandle trc[3], vcgt[3];
    Mat3 colorants{};
    for (int c = 0; c < 3; ++c) {
        // The + 0 makes this an expression; without it the line would declare a function named
        // curve taking a parameter n.
        std::vector<double> curve(std::size_t(n) + 0);
        for (int i = 0; i < n; ++i) {
            const double v = cmsEvalToneCurveFloat(facts.trc[c], float(double(i) / (n - 1)));
            // A running maximum, because the curve is searched backwards below and must not fall:
            // 0.010, 0.009, 0.020 becomes 0.010, 0.010, 0.020.
            curve[std::size_t(i)] = i ? std::max(v, curve[std::size_t(i) - 1]) : v;
        }
        // The floor keeps the division by a further down from blowing up for a channel that hardly
        // contributes.
        const double a = std::max(1e-6, amounts[std::size_t(c)]);
        // Maps an input to the present input that gives a times its light. With a squared curve
        // and a = 0.25, input 1 asks for light 0.25 and gives 0.5.
        auto shown = [&](double x) { return inverseTable(curve, a * interpolate(curve, x)); };
        luts[c].assign(DisplayCalibration::kLutSize, 0.0);
        for (int i = 0; i < DisplayCalibration::kLutSize; ++i) {
            const double in = shown(double(i) / (DisplayCalibration::kLutSize - 1));
            // The present LUT is applied to the reduced input, so the new LUT replaces it and
            // already includes its correction; without one the input goes through as it is.
            luts[c][std::size_t(i)] = facts.vcgt[c] ? cmsEvalToneCurveFloat(facts.vcgt[c], float(in)) : in;
        }
        riseLikeLevels(luts[c]);
        std::vector<double> f(std::size_t(n), 0.0);
        // The light really shown, relative to the channel's new maximum a. Where black gives 0.01
        // and a is 0.5, the curve starts at 0.01 / 0.5 = 0.02, not at the old 0.01.
        for (int i = 0; i < n; ++i)
            f[std::size_t(i)] = interpolate(curve, shown(double(i) / (n - 1))) / a;
        const std::vector<cmsUInt16Number> table = risingCurve(f);
        trc[c].c = cmsBuildTabulatedToneCurve16(nullptr, cmsUInt32Number(n), table.data());
        // Copied after riseLikeLevels, so that the profile's LUT and the one handed to the caller
        // agree.
        std::vector<float> lut(luts[c].begin(), luts[c].end());
        vcgt[c].c = cmsBuildTabulatedToneCurveFloat(nullptr, cmsUInt32Number(lut.size()), lut.data());
        if (!trc[c].c || !vcgt[c].c) {
            error = "out of memory";
            return false;
        }
        // Makes the columns relative to the target luminance, so that they add up to target.white.
        // With luminance 200, a = 0.5 and target 100 the factor is 1.
        for (int r = 0; r < 3; ++r)
            colorants[r][c] = facts.colorants[r][c] * facts.luminance * a / target.luminance;
    }
    // The new white is the target's; its adaptation to D50 by Bradford.
    const Vec3& d50 = kPcsWhite;
    const Vec3 d50Rel{{d50[0] / d50[1], 1.0, d50[2] / d50[1]}};
    Mat3 chad{};
    // Same direction as in readFacts, display white to D50, but written to the tag without
    // inverting, so reading the result back recovers the target white.
    for (int c = 0; c < 3; ++c) {
        Vec3 unit{{0, 0, 0}}, adapted;
        unit[std::size_t(c)] = 1.0;
        ColorMath::adapt(KV_CAT_BRADFORD, unit, target.white, d50Rel, adapted);
        for (int r = 0; r < 3; ++r)
            chad[r][c] = adapted[std::size_t(r)];
    }
    const int version = int(cmsGetProfileVersion(h));
    const cmsTagSignature colorantTags[3] = {cmsSigRedColorantTag, cmsSigGreenColorantTag, cmsSigBlueColorantTag};
    const cmsTagSignature trcTags[3] = {cmsSigRedTRCTag, cmsSigGreenTRCTag, cmsSigBlueTRCTag};
    bool ok = true;
    // From here facts.trc and facts.vcgt must not be used, since writing a tag frees the curves
    // read from it. The first failing write stops the rest.
    for (int c = 0; c < 3 && ok; ++c) {
        const Vec3 a = ColorMath::multiply(chad, {{colorants[0][c], colorants[1][c], colorants[2][c]}});
        const cmsCIEXYZ xyz{a[0], a[1], a[2]};
        ok = cmsWriteTag(h, colorantTags[c], &xyz) && cmsWriteTag(h, trcTags[c], trc[c].c);
    }
    // A version 4 display profile states D50 as its media white and leaves the real white to the
    // adaptation tag; an earlier version states the display's white itself.
    const cmsCIEXYZ media = version >= 4 ? cmsCIEXYZ{d50Rel[0], 1.0, d50Rel[2]}
                                         : cmsCIEXYZ{target.white[0], 1.0, target.white[2]};
    const cmsCIEXYZ lumi{0.0, target.luminance, 0.0};
    cmsFloat64Number m[9];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            m[r * 3 + c] = chad[r][c];
    cmsToneCurve* curves[3] = {vcgt[0].c, vcgt[1].c, vcgt[2].c};
    ok = ok && cmsWriteTag(h, cmsSigMediaWhitePointTag, &media) && cmsWriteTag(h, cmsSigLuminanceTag, &lumi) &&
         cmsWriteTag(h, cmsSigChromaticAdaptationTag, m) && cmsWriteTag(h, cmsSigVcgtTag, curves);
    // Colour engines prefer these tables to the matrix and curves, and they describe the display
    // before the match. Writing null deletes a tag but fails for an absent one, hence the cmsIsTag
    // test.
    for (cmsTagSignature table : {cmsSigAToB0Tag, cmsSigAToB1Tag, cmsSigAToB2Tag, cmsSigBToA0Tag, cmsSigBToA1Tag,
                                  cmsSigBToA2Tag})
        if (ok && cmsIsTag(h, table))
            ok = cmsWriteTag(h, table, nullptr) != 0;
    ok = ok && IccFile::save(h, bytes);
    if (!ok)
        error = "the matched profile could not be written";
    return ok;
}

} // namespace corvex
