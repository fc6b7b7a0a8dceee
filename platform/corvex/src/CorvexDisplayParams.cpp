// Facts of display-profile parameters that a display profile carries in its CxF3 data.
#include "CorvexCxf3.h"
#include "Cxf3Document.h"
#include "DisplayCalibration.h"
#include "EngineObjects.h"

#include <cmath>
#include <memory>

using namespace corvex;

namespace {

// The display parameters of a handle, whose number of that name is read; CX_TYPE_MISMATCH for
// parameters of another kind.
double displayNumber(KvProfileParamsRef params, const char* name)
{
    // The reference points at the data the handle itself holds, so nothing is copied, and the kind
    // is tested before the lookup so that parameters of another kind report a mismatch instead of
    // a missing number.
    const ParamsData& p = object(params).data;
    if (p.kind != KV_PARAMS_DISPLAY)
        failArgument(CX_TYPE_MISMATCH, "the parameters are not display parameters");
    const auto it = p.numbers.find(name);
    // A number that was not stored is an error here, not a zero. Getters that should read absence
    // as 0 go through storedFlag instead.
    if (it == p.numbers.end())
        failArgument(CX_ID_NOT_FOUND, std::string("the display parameters hold no ") + name);
    return it->second;
}

// Stores a number on display parameters after checking that it lies in [low, high].
void setDisplayNumber(KvProfileParamsRef params, const char* name, double value, double low, double high,
                      int* status, const char* entry = __builtin_FUNCTION())
{
    // entry defaults to __builtin_FUNCTION(), which a default argument evaluates at the call site,
    // so errors carry the name of the calling function. Helpers that call this on behalf of an
    // exported function must pass their own entry on, above all from inside a lambda, where the
    // default would name the lambda's operator.
    guardedVoid(status, [&] {
        // Starts as a failure, so the store counts as done only when the setter below reports
        // success.
        int local = CX_FAILURE;
        if (object(params).data.kind != KV_PARAMS_DISPLAY)
            failArgument(CX_TYPE_MISMATCH, "the parameters are not display parameters");
        // Has to come before the range test: NaN compares false with both bounds and would pass
        // it.
        if (!std::isfinite(value))
            failArgument(CX_BAD_VALUE, std::string("the value of ") + name + " is not a finite number");
        // Both bounds are included, so a range of 0 to 1 accepts exactly 0 and exactly 1.
        if (value < low || value > high)
            failArgument(CX_OUT_OF_RANGE, std::string(name) + " " + numberText(value) + " is outside " +
                                          numberText(low) + "-" + numberText(high));
        // The setter reports through local and not through status, so the guard around this lambda
        // remains the one place that sets the caller's status.
        KvProfileParamsSetNumber(params, name, value, &local);
        // Raises the inner failure again with its own code and reason, so the caller sees why the
        // store was refused.
        if (local != CX_SUCCESS)
            fail(local, KvLastErrorReason());
    }, entry);
}

// Stores a value and then the type that says how to read it (typeName); neither when the value is refused.
void setTyped(KvProfileParamsRef params, const char* name, double value, double low, double high,
              const char* typeName, int type, int* status, const char* entry = __builtin_FUNCTION())
{
    // Begins as success because the test below takes zero as "go on". The type is written second,
    // so a refused value leaves the previous type in force. With SetGamma, a gamma of 9 is outside
    // 0.5-5 and GammaType stays as it was.
    int local = CX_SUCCESS;
    setDisplayNumber(params, name, value, low, high, &local, entry);
    if (!local)
        setDisplayNumber(params, typeName, type, 0, 7, &local, entry);
    setStatus(status, local);
}

// Stores a white as three numbers plus the type that says which form it was given in. Both the Yxy
// and the u'v' setters end here, so the stored numbers are Yxy in either case.
void setWhite(KvProfileParamsRef params, int type, double Y, double x, double y, int* status,
              const char* entry = __builtin_FUNCTION())
{
    guardedVoid(status, [&] {
        // Written as a negated conjunction so that NaN in any of the numbers is refused too. With
        // x and y positive and their sum below 1, each lies between 0 and 1: x 0.5 with y 0.6
        // fails because the sum is 1.1.
        if (!(x > 0.0 && y > 0.0 && x + y < 1.0 && Y > 0.0))
            failArgument(CX_BAD_VALUE, "white Y " + numberText(Y) + ", x " + numberText(x) + ", y " + numberText(y) +
                                       " is no white (Y > 0; x, y > 0 and x + y < 1)");
        int local = CX_SUCCESS;
        // Y goes first because it is the one number whose range can still refuse it; x and y
        // already passed a stricter test. An infinite Y or one above 1e6 therefore stops the chain
        // before anything is stored.
        setDisplayNumber(params, "WhiteY", Y, 0.0, 1e6, &local, entry);
        if (!local)
            setDisplayNumber(params, "WhiteX", x, 0.0, 1.0, &local, entry);
        if (!local)
            setDisplayNumber(params, "WhiteYy", y, 0.0, 1.0, &local, entry);
        // The type comes last, so it does not announce a white whose numbers were not all stored.
        if (!local)
            setDisplayNumber(params, "WhitePointType", type, 0, 7, &local, entry);
        if (local)
            fail(local, KvLastErrorReason());
    }, entry);
}

// The data of display parameters; CX_TYPE_MISMATCH for parameters of another kind.
ParamsData& displayData(KvProfileParamsRef params)
{
    // The result is a writable reference into the handle's data. Setters that use it skip the
    // checks of setDisplayNumber and must validate their values themselves before the first write.
    ParamsData& data = object(params).data;
    if (data.kind != KV_PARAMS_DISPLAY)
        failArgument(CX_TYPE_MISMATCH, "the parameters are not display parameters");
    return data;
}

// A measured light that gives a chromaticity: kept as given, refused when it gives none.
CxfColor measuredLight(KvColorRef color)
{
    const KvColor& c = object(color);
    Vec3 xyz;
    // Other colour spaces are refused before the conversion to XYZ is tried.
    if (c.space != KV_CS_XYZ && c.space != KV_CS_YXY && c.space != KV_CS_SPECTRAL)
        failArgument(CX_COLORSPACE_MISMATCH, "the measurement is neither XYZ, Yxy nor spectral");
    // The XYZ serves this test alone; what gets stored is converted from the original colour.
    // Luminance must be above zero, while X and Z may be zero but not negative.
    if (!lightXyz(c.space, c.values.data(), c.values.size(), c.layout, xyz) || !(xyz[1] > 0.0) || xyz[0] < 0.0 ||
        xyz[2] < 0.0)
        failArgument(CX_BAD_VALUE, "the measurement is no light with a positive luminance");
    return toCxfColor(color);
}

// Makes a new colour handle from the first colour stored under the name; an entry with an empty
// list counts as absent. The caller owns the handle and must release it if a later step throws.
KvColorRef storedColor(const ParamsData& p, const char* name)
{
    auto it = p.colors.find(name);
    if (it == p.colors.end() || it->second.empty())
        failArgument(CX_ID_NOT_FOUND, std::string("the display parameters hold no colour ") + name);
    return fromCxfColor(it->second.front());
}

// Hands out a new string of a stored text when out is not null (an empty text when none was stored).
void storedName(const ParamsData& p, const char* name, KvUniStringRef* out)
{
    // Returns before a string is created, since a string nobody receives could not be released.
    if (!out)
        return;
    auto it = p.texts.find(name);
    *out = cxfString(it == p.texts.end() ? std::u16string() : it->second);
}

// A flag that was not stored reads as 0 and is no error, unlike a lookup through displayNumber.
// Parameters of another kind still fail.
int storedFlag(KvProfileParamsRef params, const char* name)
{
    const ParamsData& p = displayData(params);
    auto it = p.numbers.find(name);
    return it != p.numbers.end() && it->second != 0.0 ? 1 : 0;
}

// Dictionary entries live among the texts under this prefix, so the CxF3 documents carry them.
const std::string kDictPrefix = "DictTag:";

} // namespace

namespace corvex {

// Relies on the texts being sorted by key: names with the prefix form one unbroken run, so the
// loop starts at its lower bound and stops at the first key without it. The prefix is cut off
// again, so "DictTag:Owner" comes back as "Owner". Entries follow key order, not the order in
// which they were given.
NameValueList displayDictionary(const ParamsData& p)
{
    NameValueList entries;
    for (auto it = p.texts.lower_bound(kDictPrefix); it != p.texts.end() && it->first.compare(0, kDictPrefix.size(), kDictPrefix) == 0; ++it)
        entries.emplace_back(utf16(it->first.substr(kDictPrefix.size())), it->second);
    return entries;
}

} // namespace corvex

extern "C" {

void KvProfileDisplayParamsSetMeasuredWhitePoint(KvProfileParamsRef params, KvUniStringRef name, KvColorRef white,
                                                 int* status)
{
    guardedVoid(status, [&] {
        // The kind, the name and the colour are all checked before the first write, so a refused
        // argument leaves the earlier white point and its type untouched.
        ParamsData& p = displayData(params);
        const std::u16string& text = textOf(name);
        CxfColor light = measuredLight(white);
        p.colors["MeasuredWhitePoint"] = {std::move(light)};
        p.texts["MeasuredWhitePointName"] = text;
        // Type 6 marks the measured white. The other setters use 0 for an illuminant, 1 for
        // native, 3 or 7 for Yxy, 4 for u'v' and 5 for a daylight temperature, and the last setter
        // called decides the type.
        p.numbers["WhitePointType"] = 6;
    });
}

KvColorRef KvProfileDisplayParamsGetMeasuredWhitePoint(KvProfileParamsRef params, KvUniStringRef* name, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const ParamsData& p = displayData(params);
        KvColorRef color = storedColor(p, "MeasuredWhitePoint");
        // The colour handle already exists when the name string is made. If that throws, the
        // handle would not reach the caller, so it is released here before the error travels on.
        try {
            storedName(p, "MeasuredWhitePointName", name);
        } catch (...) {
            releaseHandle(color);
            throw;
        }
        return color;
    });
}

void KvProfileDisplayParamsSetMeasuredLuminance(KvProfileParamsRef params, KvUniStringRef name, KvColorRef color,
                                                double luminance, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = displayData(params);
        const std::u16string& text = textOf(name);
        // NaN would fail the range test below as well; testing it first gives it CX_BAD_VALUE
        // instead of CX_OUT_OF_RANGE.
        if (!std::isfinite(luminance))
            failArgument(CX_BAD_VALUE, "luminance is not a finite number");
        // Zero is refused and 100000 is accepted.
        if (!(luminance > 0.0 && luminance <= 1e5))
            failArgument(CX_OUT_OF_RANGE, "luminance " + numberText(luminance) + " cd/m2 is outside 0-100000");
        CxfColor light = measuredLight(color);
        p.colors["MeasuredLuminance"] = {std::move(light)};
        p.texts["MeasuredLuminanceName"] = text;
        // This number is shared with KvProfileDisplayParamsSetTargetLuminosity, so a later call
        // there changes what the measured-luminance getter returns while the stored colour and
        // name stay. The luminance comes from the argument and is not compared with the colour.
        p.numbers["TargetLuminosity"] = luminance;
        p.numbers["LuminanceType"] = 3;
    });
}

double KvProfileDisplayParamsGetMeasuredLuminance(KvProfileParamsRef params, KvUniStringRef* name, KvColorRef* color,
                                                  int* status)
{
    return guarded<double>(status, 0.0, [&] {
        const ParamsData& p = displayData(params);
        auto luminance = p.numbers.find("TargetLuminosity");
        // Both parts must be present: a target luminosity set on its own is not reported as a
        // measurement.
        if (luminance == p.numbers.end() || !p.colors.count("MeasuredLuminance"))
            failArgument(CX_ID_NOT_FOUND,
                "the display parameters hold no measured luminance (TargetLuminosity and MeasuredLuminance)");
        // The deleter releases the handle if making the name string throws, and also when the
        // caller passed no place for the colour.
        std::unique_ptr<KvColor, void (*)(KvColor*)> measured(storedColor(p, "MeasuredLuminance"),
                                                              [](KvColor* c) { releaseHandle(c); });
        storedName(p, "MeasuredLuminanceName", name);
        // Ownership passes to the caller after the last step that can throw.
        if (color)
            *color = measured.release();
        return luminance->second;
    });
}

void KvProfileDisplayParamsGetCustomGamma(KvProfileParamsRef params, double* gamma, double* a, double* b, double* c,
                                          double* d, int* status)
{
    guardedVoid(status, [&] {
        // All five numbers are read before any output is written, so one missing number leaves the
        // caller's variables as they were. a, b, c and d map to CustomGamma1 to CustomGamma4.
        // GammaType is not consulted, so the numbers stay readable after a switch to sRGB or
        // native gamma.
        const double values[5] = {displayNumber(params, "Gamma"), displayNumber(params, "CustomGamma1"),
                                  displayNumber(params, "CustomGamma2"), displayNumber(params, "CustomGamma3"),
                                  displayNumber(params, "CustomGamma4")};
        double* out[5] = {gamma, a, b, c, d};
        for (int i = 0; i < 5; ++i)
            if (out[i])
                *out[i] = values[i];
    });
}

void KvProfileDisplayParamsSetHasInternalLUTs(KvProfileParamsRef params, int has, int* status)
{
    setDisplayNumber(params, "HasInternalLUTs", has ? 1 : 0, 0, 1, status);
}
int KvProfileDisplayParamsGetHasInternalLUTs(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return storedFlag(params, "HasInternalLUTs"); });
}
void KvProfileDisplayParamsSetApplyLinearVideoLuts(KvProfileParamsRef params, int apply, int* status)
{
    setDisplayNumber(params, "ApplyLinearVideoLuts", apply ? 1 : 0, 0, 1, status);
}
int KvProfileDisplayParamsGetApplyLinearVideoLuts(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return storedFlag(params, "ApplyLinearVideoLuts"); });
}

void KvProfileDisplayParamsSetDictTagMap(KvProfileParamsRef params, KvNameValueMapRef map, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = displayData(params);
        const NameValueList& entries = object(map).entries;
        // Checks the whole list before the stored dictionary is touched. Empty values are allowed,
        // empty names are not.
        for (const auto& entry : entries)
            if (entry.first.empty() || entry.first.size() > 1024 || entry.second.size() > 4096)
                failArgument(CX_BAD_VALUE,
                    "a dictionary name is empty or longer than 1024 characters, or its value longer than 4096");
        // The new entries are built aside, so an error while converting a name leaves the old
        // dictionary in place. When a name occurs twice the later value wins: A, B, A gives two
        // entries, with the last value for A.
        std::map<std::string, std::u16string> kept;
        for (const auto& entry : entries)
            kept[kDictPrefix + utf8(entry.first)] = entry.second;
        // Old entries must go first, because insert keeps the value of a key that already exists
        // and names absent from the new map would survive. erase returns the next position, which
        // is why the loop header has no increment.
        for (auto it = p.texts.lower_bound(kDictPrefix);
             it != p.texts.end() && it->first.compare(0, kDictPrefix.size(), kDictPrefix) == 0;)
            it = p.texts.erase(it);
        p.texts.insert(kept.begin(), kept.end());
        // Stored even when it is 0, so that an empty dictionary reads back as an empty map and not
        // as CX_ID_NOT_FOUND.
        p.numbers["DictTagEntries"] = double(kept.size());
    });
}

KvNameValueMapRef KvProfileDisplayParamsGetDictTagMap(KvProfileParamsRef params, int* status)
{
    return guarded<KvNameValueMapRef>(status, nullptr, [&] {
        const ParamsData& p = displayData(params);
        // The number is tested for presence alone; the entries themselves are collected from the
        // texts.
        if (!p.numbers.count("DictTagEntries"))
            failArgument(CX_ID_NOT_FOUND, "the display parameters hold no dictionary (DictTagEntries)");
        auto map = std::make_unique<KvNameValueMap>();
        map->entries = displayDictionary(p);
        return newHandle(std::move(map));
    });
}

void KvProfileDisplayParamsSetAmbient(KvProfileParamsRef params, double lux, int* status)
{
    // The lower bound of -1 lets an unmeasured ambient be stored. The getter then fails on any
    // negative value instead of returning it.
    setDisplayNumber(params, KV_DISPLAY_AMBIENT_LUX, lux, -1.0, 1e6, status);
}
void KvProfileDisplayParamsSetUseCIECAM02(KvProfileParamsRef params, int use, int* status)
{
    setDisplayNumber(params, KV_DISPLAY_USE_CIECAM02, use ? 1 : 0, 0, 1, status);
}
void KvProfileDisplayParamsSetContrastRatio(KvProfileParamsRef params, double ratio, int* status)
{
    // -1 is the options' "none chosen"; it reads back as it was written.
    setDisplayNumber(params, "ContrastRatio", ratio, -1.0, 1e7, status);
}
double KvProfileDisplayParamsGetContrastRatio(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return displayNumber(params, "ContrastRatio"); });
}
void KvProfileDisplayParamsSetBlackLuminance(KvProfileParamsRef params, double luminance, int* status)
{
    setDisplayNumber(params, "BlackLuminance", luminance, 0.0, 1e4, status);
}
double KvProfileDisplayParamsGetBlackLuminance(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return displayNumber(params, "BlackLuminance"); });
}
void KvProfileDisplayParamsSetNumIterativeGridPoints(KvProfileParamsRef params, int points, int* status)
{
    setDisplayNumber(params, "NumIterativeGridPoints", points, 2, 17, status);
}
void KvProfileDisplayParamsSetNumInitialPatchSet(KvProfileParamsRef params, int patches, int* status)
{
    // The range check in setDisplayNumber would let 12 or 20 through, so the three permitted
    // counts are tested here. This runs outside a guard, hence setFailure and the function name
    // written into the message.
    if (patches != 11 && patches != 19 && patches != 27) {
        setFailure(status, CX_OUT_OF_RANGE, "KvProfileDisplayParamsSetNumInitialPatchSet: patches " +
                                                std::to_string(patches) + " is none of 11, 19 and 27");
        return;
    }
    setDisplayNumber(params, "NumInitialPatchSet", patches, 11, 27, status);
}
void KvProfileDisplayParamsSetProfileVersion(KvProfileParamsRef params, int version, int* status)
{
    // Version 3 lies inside the range 2-4 used below, so it has to be refused here.
    if (version != 2 && version != 4) {
        setFailure(status, CX_OUT_OF_RANGE, "KvProfileDisplayParamsSetProfileVersion: version " +
                                                std::to_string(version) + " is neither 2 nor 4");
        return;
    }
    setDisplayNumber(params, "ProfileVersion", version, 2, 4, status);
}
int KvProfileDisplayParamsGetProfileVersion(KvProfileParamsRef params, int* status)
{
    // Numbers are kept as doubles; an int stored by the setter is represented exactly, so the cast
    // returns the same value.
    return guarded<int>(status, 0, [&] { return int(displayNumber(params, "ProfileVersion")); });
}
void KvProfileDisplayParamsSetChromaticAdaptation(KvProfileParamsRef params, int adaptation, int* status)
{
    // The bounds are the first and last permitted constants, so the check depends on the numeric
    // order of the KV_CAT values.
    setDisplayNumber(params, "ChromaticAdaptation", adaptation, KV_CAT_XYZ_SCALING, KV_CAT_CAT02, status);
}
int KvProfileDisplayParamsGetChromaticAdaptation(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(displayNumber(params, "ChromaticAdaptation")); });
}
void KvProfileDisplayParamsSetProfileType(KvProfileParamsRef params, int type, int* status)
{
    setDisplayNumber(params, "ProfileType", type, 0, 1, status);
}
int KvProfileDisplayParamsGetProfileType(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(displayNumber(params, "ProfileType")); });
}
void KvProfileDisplayParamsSetDisplayType(KvProfileParamsRef params, int type, int* status)
{
    setDisplayNumber(params, "DisplayType", type, 0, 1, status);
}
void KvProfileDisplayParamsSetGamma(KvProfileParamsRef params, double gamma, int* status)
{
    setTyped(params, "Gamma", gamma, 0.5, 5.0, "GammaType", KV_DISPLAY_GAMMA, status);
}
void KvProfileDisplayParamsSetCustomGamma(KvProfileParamsRef params, double gamma, double a, double b, double c,
                                          double d, int* status)
{
    int local = CX_SUCCESS;
    const double terms[4] = {a, b, c, d};
    // Shares "Gamma" with the plain gamma setter, so each of the two overwrites the other's
    // exponent. The steps run in sequence and stop at the first refusal, whose status is handed on
    // at the end.
    setDisplayNumber(params, "Gamma", gamma, 0.5, 5.0, &local);
    // Index 0 stores a as CustomGamma1 and index 3 stores d as CustomGamma4. The temporary string
    // behind c_str() lives until the call has returned.
    for (int i = 0; i < 4 && !local; ++i)
        setDisplayNumber(params, ("CustomGamma" + std::to_string(i + 1)).c_str(), terms[i], -1e6, 1e6, &local);
    // Written after all five numbers, so GammaType turns to custom only once the curve is
    // complete.
    if (!local)
        setDisplayNumber(params, "GammaType", KV_DISPLAY_GAMMA_CUSTOM, 0, 3, &local);
    setStatus(status, local);
}
void KvProfileDisplayParamsSetSRGBGamma(KvProfileParamsRef params, int* status)
{
    // Changes the type alone. A gamma stored earlier remains and KvProfileDisplayParamsGetGamma
    // still returns it, so readers should look at GammaType first.
    setDisplayNumber(params, "GammaType", KV_DISPLAY_GAMMA_SRGB, 0, 3, status);
}
void KvProfileDisplayParamsSetNativeGamma(KvProfileParamsRef params, int* status)
{
    setDisplayNumber(params, "GammaType", KV_DISPLAY_GAMMA_NATIVE, 0, 3, status);
}
int KvProfileDisplayParamsGetGammaType(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(displayNumber(params, "GammaType")); });
}
double KvProfileDisplayParamsGetGamma(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return displayNumber(params, "Gamma"); });
}
void KvProfileDisplayParamsSetWhitePointCIEIlluminant(KvProfileParamsRef params, int illuminant, int* status)
{
    setTyped(params, "WhitePointIlluminant", illuminant, 0, 3, "WhitePointType", 0, status);
}
void KvProfileDisplayParamsSetNativeWhitePoint(KvProfileParamsRef params, int* status)
{
    // Leaves any stored Yxy, temperature or illuminant in place; WhitePointType tells which of
    // them counts.
    setDisplayNumber(params, "WhitePointType", 1, 0, 7, status);
}
void KvProfileDisplayParamsSetWhiteYxy(KvProfileParamsRef params, double Y, double x, double y, int type,
                                       int* status)
{
    // Both types store the same three numbers and differ only in the type recorded.
    if (type != 3 && type != 7) {
        setFailure(status, CX_OUT_OF_RANGE,
                   "KvProfileDisplayParamsSetWhiteYxy: type " + std::to_string(type) + " is neither 3 nor 7");
        return;
    }
    setWhite(params, type, Y, x, y, status);
}
void KvProfileDisplayParamsSetWhiteYupvp(KvProfileParamsRef params, double Y, double up, double vp, int* status)
{
    // The common denominator for turning u'v' into xy. For u' 0.2 and v' 0.5 it is 1.2 - 8 + 12 =
    // 5.2, giving x = 1.8 / 5.2 = 0.346 and y = 2 / 5.2 = 0.385.
    const double d = 6.0 * up - 16.0 * vp + 12.0;
    // A positive denominator rules out division by zero and negative results: u' 0.2 with v' 0.9
    // gives -1.2 and is refused. Some pairs pass here and fail in setWhite: v' 0.6 gives x 0.5 and
    // y 0.667, whose sum exceeds 1.
    if (!(vp > 0.0 && up > 0.0 && d > 0.0)) {
        setFailure(status, CX_BAD_VALUE, "KvProfileDisplayParamsSetWhiteYupvp: u' " + numberText(up) + ", v' " +
                                             numberText(vp) + " is no chromaticity");
        return;
    }
    setWhite(params, 4, Y, 9.0 * up / d, 4.0 * vp / d, status);
}
void KvProfileDisplayParamsSetWhitePointDaylightTemp(KvProfileParamsRef params, double kelvin, int* status)
{
    setTyped(params, "WhitePointTemperature", kelvin, 4000.0, 25000.0, "WhitePointType", 5, status);
}
int KvProfileDisplayParamsGetWhitePointType(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(displayNumber(params, "WhitePointType")); });
}
void KvProfileDisplayParamsGetWhiteYxy(KvProfileParamsRef params, double* Y, double* x, double* y, int* status)
{
    guardedVoid(status, [&] {
        CORVEX_REQUIRE_POINTERS(Y, x, y);
        // Read into a local array first, so a missing number leaves all three outputs unwritten.
        // Whites given as u'v' come back converted to x and y.
        const double values[3] = {displayNumber(params, "WhiteY"), displayNumber(params, "WhiteX"),
                                  displayNumber(params, "WhiteYy")};
        *Y = values[0];
        *x = values[1];
        *y = values[2];
    });
}
void KvProfileDisplayParamsSetLuminanceType(KvProfileParamsRef params, int type, int* status)
{
    setDisplayNumber(params, "LuminanceType", type, 0, 5, status);
}
int KvProfileDisplayParamsGetLuminanceType(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return int(displayNumber(params, "LuminanceType")); });
}
void KvProfileDisplayParamsSetTargetLuminosity(KvProfileParamsRef params, double luminance, int* status)
{
    // -1 is the options' "not measured yet" of a native luminance.
    setDisplayNumber(params, "TargetLuminosity", luminance, -1.0, 1e5, status);
}
double KvProfileDisplayParamsGetTargetLuminosity(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, 0.0, [&] { return displayNumber(params, "TargetLuminosity"); });
}
void KvProfileDisplayParamsSetHitTargetLuminosity(KvProfileParamsRef params, int hit, int* status)
{
    setDisplayNumber(params, "HitTargetLuminosity", hit ? 1 : 0, 0, 1, status);
}
int KvProfileDisplayParamsGetHitTargetLuminosity(KvProfileParamsRef params, int* status)
{
    // Fails when the flag was not stored, unlike the two LUT flags, which then read as 0.
    return guarded<int>(status, 0, [&] { return int(displayNumber(params, "HitTargetLuminosity")); });
}

double KvProfileDisplayParamsGetAmbient(KvProfileParamsRef params, int* status)
{
    return guarded<double>(status, -1.0, [&] {
        const double lux = displayNumber(params, KV_DISPLAY_AMBIENT_LUX);
        // A stored -1 means that no ambient was measured, so it becomes an error. The fallback
        // result of the guard is also -1, so callers need the status to learn the reason.
        if (!(lux >= 0.0))
            fail(CX_BAD_VALUE, "the ambient illuminance " + numberText(lux) +
                               " lux is not known (the ambient was not measured)");
        return lux;
    });
}

int KvProfileDisplayParamsGetUseCIECAM02(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return displayNumber(params, KV_DISPLAY_USE_CIECAM02) != 0.0 ? 1 : 0; });
}

} // extern "C"
