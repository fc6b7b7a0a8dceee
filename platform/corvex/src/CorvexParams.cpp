// The profile parameter objects and their parts (ink limit, black generation, ink generation).
#include "CorvexCxf3.h"
#include "CorvexViewing.h"
#include "Cxf3Document.h"

#include <cmath>
#include <cstdlib>
#include <string>

using namespace corvex;

namespace {

// The default argument is evaluated at the call, so entry carries the name of the public function
// that called this helper, not "create". Each public creator must therefore call it directly,
// outside a lambda.
KvProfileParamsRef create(int kind, int* status, const char* entry = __builtin_FUNCTION())
{
    return guarded<KvProfileParamsRef>(status, nullptr, [&] {
        auto p = std::make_unique<KvProfileParams>();
        p->data.kind = kind;
        return newHandle(std::move(p));
    }, entry);
}

// Shared by the setters that need no range check of their own. NaN and infinities are refused
// before the map is touched, so a failed call leaves the earlier value in place. Integer arguments
// arrive here as doubles.
void setNumber(KvProfileParamsRef params, const std::string& name, double value, int* status,
               const char* entry = __builtin_FUNCTION())
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        if (!std::isfinite(value))
            failArgument(CX_BAD_VALUE, "the value of " + name + " is not a finite number");
        p.numbers[name] = value;
    }, entry);
}

// Reads leniently: a missing name gives the fallback instead of an error. Getters that must tell
// "missing" from "default" test one key themselves before they use this.
double number(const ParamsData& p, const std::string& name, double fallback)
{
    auto it = p.numbers.find(name);
    return it == p.numbers.end() ? fallback : it->second;
}

// A missing list and a stored empty list both come back empty, so callers can't tell them apart.
std::vector<double> list(const ParamsData& p, const std::string& name)
{
    auto it = p.lists.find(name);
    return it == p.lists.end() ? std::vector<double>() : it->second;
}

// Copies the caller's array, which may be freed after the call. One NaN or infinity rejects the
// whole list.
std::vector<double> copyValues(const double* values, int count)
{
    // This must precede the pointer check: a count of -1 means "no curve" to
    // KvBlackGenerationCreate, and the pointer may then be null.
    if (count <= 0)
        return {};
    requirePointer(values, "values");
    std::vector<double> out(values, values + count);
    for (double v : out)
        if (!std::isfinite(v))
            failArgument(CX_BAD_VALUE, "a value of the list is not a finite number");
    return out;
}

// Ink indexes start at 1. Index 2 gives "InkGeneration2.", to which callers append a part such as
// "Fractions", making the key "InkGeneration2.Fractions"; 0 and 5 are refused.
std::string inkPrefix(int index)
{
    if (index < 1 || index > 4)
        failArgument(CX_OUT_OF_RANGE, "ink index " + std::to_string(index) + " is outside 1-4");
    return "InkGeneration" + std::to_string(index) + ".";
}

} // namespace

extern "C" {

// The four creators differ only in the kind they store. The setters and getters below don't
// compare it, so a printer setter also works on a handle made here for another kind.
KvProfileParamsRef KvProfilePrinterParamsCreate(int* status) { return create(KV_PARAMS_PRINTER, status); }
KvProfileParamsRef KvProfileLinkParamsCreate(int* status) { return create(KV_PARAMS_LINK, status); }
KvProfileParamsRef KvProfileOBCParamsCreate(int* status) { return create(KV_PARAMS_OBC, status); }
KvProfileParamsRef KvProfileDisplayParamsCreate(int* status) { return create(KV_PARAMS_DISPLAY, status); }

KvProfileParamsRef KvProfileParamsCopy(KvProfileParamsRef params, int* status)
{
    return guarded<KvProfileParamsRef>(status, nullptr, [&] {
        auto p = std::make_unique<KvProfileParams>();
        // Takes over the whole data block, the kind included, so later setters on the copy don't
        // change the numbers, texts, lists or colours of the source.
        p->data = object(params).data;
        return newHandle(std::move(p));
    });
}

// All kinds share one handle type, so the three release functions do the same and any of them fits
// any parameter handle.
void KvProfileParamsRelease(KvProfileParamsRef params) { releaseHandle(params); }
void KvProfilePrinterParamsRelease(KvProfileParamsRef params) { releaseHandle(params); }
void KvProfileDisplayParamsRelease(KvProfileParamsRef params) { releaseHandle(params); }

int KvProfileParamsGetKind(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return object(params).data.kind; });
}

int KvProfileParamsIsEmpty(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return object(params).data.empty() ? 1 : 0; });
}

// Any name is accepted, including the keys the typed setters use: a value stored here as
// "Saturation" is the one KvProfilePrinterParamsSetSaturation would replace.
void KvProfileParamsSetNumber(KvProfileParamsRef params, const char* name, double value, int* status)
{
    guardedVoid(status, [&] {
        // Must come before setNumber, whose std::string parameter can't be built from a null
        // pointer.
        requirePointer(name, "name");
        // setNumber has a guard of its own and reports through a status instead of throwing. It
        // gets a local one, and a nonzero result is raised again with the same code and reason so
        // that the outer guard passes it to the caller. The entry name is given explicitly because
        // the default would name the lambda.
        int local = 0;
        setNumber(params, name, value, &local, "KvProfileParamsSetNumber");
        if (local)
            fail(local, KvLastErrorReason());
    });
}

double KvProfileParamsGetNumber(KvProfileParamsRef params, const char* name, int* status)
{
    return guarded<double>(status, 0.0, [&] {
        requirePointer(name, "name");
        const ParamsData& p = object(params).data;
        auto it = p.numbers.find(name);
        // Unlike the internal number(), a missing name is an error here. Callers need the status
        // to tell it from a stored 0, since the failure value is also 0.0.
        if (it == p.numbers.end())
            failArgument(CX_ID_NOT_FOUND, std::string("the parameters hold no number ") + name);
        return it->second;
    });
}

void KvProfileParamsSetText(KvProfileParamsRef params, const char* name, KvUniStringRef value, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(name, "name");
        ParamsData& p = object(params).data;
        // Stores or replaces the text under this name. Texts, numbers, lists and colours live in
        // separate maps, so the same name may exist in more than one of them.
        p.texts[name] = textOf(value);
    });
}

KvUniStringRef KvProfileParamsGetText(KvProfileParamsRef params, const char* name, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        requirePointer(name, "name");
        const ParamsData& p = object(params).data;
        auto it = p.texts.find(name);
        if (it == p.texts.end())
            failArgument(CX_ID_NOT_FOUND, std::string("the parameters hold no text ") + name);
        return cxfString(it->second);
    });
}

// Like the other plain setters here, this stores one named number, which KvProfileParamsGetNumber
// returns under the same name: after a contrast of 12.5, asking for "Contrast" gives 12.5.
void KvProfilePrinterParamsSetProfileVersion(KvProfileParamsRef params, int version, int* status)
{
    setNumber(params, "ProfileVersion", version, status);
}
void KvProfilePrinterParamsSetColorSpace(KvProfileParamsRef params, int colorSpace, int* status)
{
    setNumber(params, "ColorSpace", colorSpace, status);
}
void KvProfilePrinterParamsSetSaturation(KvProfileParamsRef params, double value, int* status)
{
    setNumber(params, "Saturation", value, status);
}
void KvProfilePrinterParamsSetSmoothness(KvProfileParamsRef params, double value, int* status)
{
    setNumber(params, "Smoothness", value, status);
}
void KvProfilePrinterParamsSetContrast(KvProfileParamsRef params, double value, int* status)
{
    setNumber(params, "Contrast", value, status);
}
void KvProfilePrinterParamsSetNeutralizeGray(KvProfileParamsRef params, double value, int* status)
{
    setNumber(params, "NeutralizeGray", value, status);
}
void KvProfilePrinterParamsSetPerceptualType(KvProfileParamsRef params, int type, int* status)
{
    guardedVoid(status, [&] {
        // The test takes the constants as one unbroken range, so a new type must lie between these
        // two or the bounds must move. A refused type leaves the stored one unchanged.
        if (type < KV_PERCEPTUAL_STANDARD || type > KV_PERCEPTUAL_SATURATED)
            failArgument(CX_BAD_PARAMETER, "perceptual type " + std::to_string(type) + " is outside " +
                                           std::to_string(KV_PERCEPTUAL_STANDARD) + "-" +
                                           std::to_string(KV_PERCEPTUAL_SATURATED));
        object(params).data.numbers["PerceptualType"] = type;
    });
}
void KvProfilePrinterParamsSetTableBitDepth(KvProfileParamsRef params, int bits, int* status)
{
    guardedVoid(status, [&] {
        // Only the two exact depths pass; 12 is refused even though it lies between them.
        if (bits != 8 && bits != 16)
            failArgument(CX_BAD_PARAMETER, "table bit depth " + std::to_string(bits) + " is neither 8 nor 16");
        object(params).data.numbers["TableBitDepth"] = bits;
    });
}
// The size and its colour space are two keys written together. The B to A counterpart stores a
// size only.
void KvProfilePrinterParamsSetTableSizeAToBWithEnum(KvProfileParamsRef params, int size, int colorSpace, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        p.numbers["TableSizeAToB"] = size;
        p.numbers["TableSizeAToBColorSpace"] = colorSpace;
    });
}
void KvProfilePrinterParamsSetTableSizeBToAWithEnum(KvProfileParamsRef params, int size, int* status)
{
    setNumber(params, "TableSizeBToA", size, status);
}
void KvProfilePrinterParamsSetChromaticAdaptation(KvProfileParamsRef params, int adaptation, int* status)
{
    setNumber(params, "ChromaticAdaptation", adaptation, status);
}
void KvProfilePrinterParamsSetEnableCxfData(KvProfileParamsRef params, int enable, int* status)
{
    // Any nonzero argument is stored as 1, so readers find exactly 0 or 1.
    setNumber(params, "EnableCxfData", enable ? 1 : 0, status);
}

void KvProfilePrinterParamsSetInkLimit(KvProfileParamsRef params, KvInkLimitRef inkLimit, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        // Both handles are resolved before the first write, so a bad ink limit handle can't leave
        // half a limit behind. The values are copied, and the caller still owns the ink limit
        // object.
        const KvInkLimit& l = object(inkLimit);
        p.numbers["InkLimit.ColorSpace"] = l.colorSpace;
        p.numbers["InkLimit.Total"] = l.total;
    });
}

KvInkLimitRef KvProfilePrinterParamsGetInkLimit(KvProfileParamsRef params, int* status)
{
    return guarded<KvInkLimitRef>(status, nullptr, [&] {
        const ParamsData& p = object(params).data;
        // The total marks whether a limit is present. Its fallback of 300 below is therefore not
        // reached, while a missing colour space does fall back to CMYK.
        if (!p.numbers.count("InkLimit.Total"))
            failArgument(CX_ERROR_GET_INK_LIMIT, "the parameters hold no ink limit (InkLimit.Total)");
        auto l = std::make_unique<KvInkLimit>();
        l->colorSpace = integerValue(number(p, "InkLimit.ColorSpace", KV_CS_CMYK));
        l->total = integerValue(number(p, "InkLimit.Total", 300));
        // The result is a new object built from the stored numbers: changing or releasing it
        // doesn't touch the parameters, and the caller releases it with KvInkLimitRelease.
        return newHandle(std::move(l));
    });
}

// Flattens the object into dotted keys that KvProfilePrinterParamsGetBlackGeneration reads back,
// so a key renamed here must be renamed there too.
void KvProfilePrinterParamsSetBlackGeneration(KvProfileParamsRef params, KvBlackGenerationRef black, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        const KvBlackGeneration& b = object(black);
        p.numbers["BlackGeneration.UseMaximumBlack"] = b.useMaximumBlack;
        p.numbers["BlackGeneration.UseIntelligentBlack"] = b.useIntelligentBlack;
        p.numbers["BlackGeneration.Width"] = b.width;
        p.numbers["BlackGeneration.CurveType"] = b.curveType;
        // The lists are written even when empty, so setting a generation without a curve also
        // removes the curve of an earlier one.
        p.lists["BlackGeneration.K"] = b.k;
        p.lists["BlackGeneration.L"] = b.l;
    });
}

KvBlackGenerationRef KvProfilePrinterParamsGetBlackGeneration(KvProfileParamsRef params, int* status)
{
    return guarded<KvBlackGenerationRef>(status, nullptr, [&] {
        const ParamsData& p = object(params).data;
        // Width is the one key that must exist; the others fall back. With only a width of 60
        // stored, the result has no maximum black, intelligent black on, curve type 0 and no
        // curve.
        if (!p.numbers.count("BlackGeneration.Width"))
            failArgument(CX_ERROR_GET_BLACKGEN, "the parameters hold no black generation (BlackGeneration.Width)");
        auto b = std::make_unique<KvBlackGeneration>();
        b->useMaximumBlack = number(p, "BlackGeneration.UseMaximumBlack", 0) != 0;
        b->useIntelligentBlack = number(p, "BlackGeneration.UseIntelligentBlack", 1) != 0;
        b->width = number(p, "BlackGeneration.Width", 50);
        b->curveType = integerValue(number(p, "BlackGeneration.CurveType", 0));
        b->k = list(p, "BlackGeneration.K");
        b->l = list(p, "BlackGeneration.L");
        // A curve read from a document may be cut short: one point has no black start (its second).
        if (b->k.size() != b->l.size() || b->k.size() == 1)
            fail(CX_ERROR_GET_BLACKGEN, "the black generation curve has " + std::to_string(b->k.size()) + " K and " +
                                        std::to_string(b->l.size()) +
                                        " L values: it needs as many of each, and at least two");
        return newHandle(std::move(b));
    });
}

void KvProfilePrinterParamsSetExtraColorInkGeneration(KvProfileParamsRef params, KvInkGenerationRef generation,
                                                      int index, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        const KvInkGeneration& g = object(generation);
        // The index is checked while the prefix is built, before the first write, so an index of 5
        // stores nothing.
        std::string prefix = inkPrefix(index);
        p.numbers[prefix + "NeutralAmount"] = g.neutralAmount;
        p.numbers[prefix + "HueLikeness"] = g.hueLikeness;
        p.numbers[prefix + "PreserveGamut"] = g.preserveGamut;
        p.lists[prefix + "Fractions"] = g.fractions;
        p.lists[prefix + "Percentages"] = g.percentages;
    });
}

// The ink index must be the one used when setting, since each ink has its own keys. NeutralAmount
// marks presence; the scalar parts that are missing take their fallbacks.
KvInkGenerationRef KvProfilePrinterParamsGetExtraColorInkGeneration(KvProfileParamsRef params, int index,
                                                                   int* status)
{
    return guarded<KvInkGenerationRef>(status, nullptr, [&] {
        const ParamsData& p = object(params).data;
        std::string prefix = inkPrefix(index);
        if (!p.numbers.count(prefix + "NeutralAmount"))
            failArgument(CX_ID_NOT_FOUND, "the parameters hold no ink generation for ink " + std::to_string(index) +
                                          " (" + prefix + "NeutralAmount)");
        auto g = std::make_unique<KvInkGeneration>();
        g->neutralAmount = number(p, prefix + "NeutralAmount", 50);
        g->hueLikeness = number(p, prefix + "HueLikeness", 50);
        g->preserveGamut = number(p, prefix + "PreserveGamut", 1) != 0;
        g->fractions = list(p, prefix + "Fractions");
        g->percentages = list(p, prefix + "Percentages");
        // The two lists are read as pairs, so lengths such as 5 and 4 are treated as damaged data
        // instead of being cut to the shorter one.
        if (g->fractions.size() != g->percentages.size())
            fail(CX_FILE_DATA_ERROR, "the ink generation of ink " + std::to_string(index) + " has " +
                                     std::to_string(g->fractions.size()) + " fractions and " +
                                     std::to_string(g->percentages.size()) + " percentages: it needs as many of each");
        return newHandle(std::move(g));
    });
}

// Keeps the light of the viewing environment in two forms: a sampled spectrum, and its name, type
// and colour temperature. KvProfilePrinterParamsViewIlluminantCopy prefers the type and uses the
// spectrum where the type gives no illuminant.
void KvProfilePrinterParamsSetViewIlluminant(KvProfileParamsRef params, KvViewingEnvironmentRef environment,
                                             int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        const KvViewingEnvironment& e = object(environment);
        CxfColor c;
        c.space = KV_CS_SPECTRAL;
        c.emissive = true;
        // The layout has to match the loop below: from 380 to 730 nm in steps of 10 there are (730
        // - 380) / 10 + 1 = 36 values. The copy function refuses a spectrum whose value count
        // differs from its layout, so change these numbers together.
        c.layout.first = 380;
        c.layout.interval = 10;
        c.layout.count = 36;
        // The source holds one entry per nanometre starting at Spectrum::kFirst, hence the index
        // by difference. Only every tenth entry is kept; detail between the samples is lost.
        for (int nm = 380; nm <= 730; nm += 10)
            c.values.push_back(e.illuminant.spd[std::size_t(nm - Spectrum::kFirst)]);
        // The one-element list replaces any earlier illuminant, and readers take only the first
        // element.
        p.colors["ViewIlluminant"] = {c};
        p.texts["ViewIlluminantName"] = utf16(e.illuminant.name);
        p.numbers["ViewIlluminantType"] = e.illuminant.type;
        p.numbers["ViewIlluminantCCT"] = e.illuminant.cct;
    });
}

int KvProfilePrinterParamsHasViewIlluminant(KvProfileParamsRef params, int* status)
{
    return guarded<int>(status, 0, [&] { return object(params).data.colors.count("ViewIlluminant") ? 1 : 0; });
}

KvViewingEnvironmentRef KvProfilePrinterParamsViewIlluminantCopy(KvProfileParamsRef params, int* status)
{
    return guarded<KvViewingEnvironmentRef>(status, nullptr, [&] {
        const ParamsData& p = object(params).data;
        auto it = p.colors.find("ViewIlluminant");
        // The key may exist with an empty list, because KvProfileParamsSetColors accepts a count
        // of 0. Without the second test, front() would be undefined.
        if (it == p.colors.end() || it->second.empty())
            failArgument(CX_ID_NOT_FOUND, "the parameters hold no viewing illuminant (ViewIlluminant)");
        const CxfColor& c = it->second.front();
        // Colours under this name can also come from KvProfileParamsSetColors, so both the space
        // and the count are checked before the values are used as a light.
        if (c.space != KV_CS_SPECTRAL || c.values.size() != std::size_t(c.layout.count))
            fail(CX_FILE_DATA_ERROR,
                "the viewing illuminant (ViewIlluminant) is no spectrum whose values fit its layout");
        // Without a stored type the light counts as spectral, which leads straight to the stored
        // samples.
        const int type = integerValue(number(p, "ViewIlluminantType", KV_ILLUMINANT_TYPE_SPECTRAL));
        const double cct = number(p, "ViewIlluminantCCT", 0.0);
        // Standard and daylight illuminants are made again from their definition; any other from the
        // spectrum kept.
        int own = CX_SUCCESS;
        // Stays null for the spectral and tungsten types, and also when one of the creators below
        // fails. Either way the next block builds the light from the stored samples, so a failed
        // definition is not yet an error.
        KvIlluminantRef illuminant = nullptr;
        if (type == KV_ILLUMINANT_TYPE_DAYLIGHT)
            illuminant = KvIlluminantCreateForDaylight(cct, &own);
        else if (type == KV_ILLUMINANT_TYPE_BLACKBODY)
            illuminant = KvIlluminantCreateForBlackbody(cct, &own);
        else if (type != KV_ILLUMINANT_TYPE_SPECTRAL && type != KV_ILLUMINANT_TYPE_TUNGSTEN_LAMP)
            illuminant = KvIlluminantCreateForStandard(type, &own);
        if (!illuminant) {
            KvColorRef spectrum = fromCxfColor(c);
            // Clears a code left by a failed creator above, so that only the outcome of the custom
            // illuminant is reported.
            own = CX_SUCCESS;
            illuminant = KvIlluminantCreateForCustom(spectrum, &own);
            // Released before the result is checked, because fail leaves the function and would
            // skip a later release.
            KvColorRelease(spectrum);
            // If no illuminant came back but the code still says success, a data error is used
            // instead, so the caller never gets null together with success.
            if (!illuminant)
                fail(own != CX_SUCCESS ? own : CX_FILE_DATA_ERROR,
                     "the viewing illuminant (ViewIlluminant) is no light: " + std::string(KvLastErrorReason()));
            // Only tungsten keeps its type here. A daylight type whose creator failed becomes
            // spectral, as its light now comes from samples. The stored colour temperature
            // replaces the one set on creation, and is 0 if none was stored.
            object(illuminant).type = type == KV_ILLUMINANT_TYPE_TUNGSTEN_LAMP ? type : KV_ILLUMINANT_TYPE_SPECTRAL;
            object(illuminant).cct = cct;
        }
        auto name = p.texts.find("ViewIlluminantName");
        // The stored name wins over the one set on creation, so a renamed standard illuminant
        // keeps its new name. It was stored as UTF-16 and is turned back to UTF-8.
        if (name != p.texts.end())
            object(illuminant).name = utf8(name->second);
        own = CX_SUCCESS;
        KvViewingEnvironmentRef environment = KvViewingEnvironmentCreateWithIlluminant(illuminant, &own);
        // This function's own handle is given up whether or not the environment was made, and
        // before the check that may leave the function.
        KvIlluminantRelease(illuminant);
        if (!environment)
            fail(own != CX_SUCCESS ? own : CX_FILE_DATA_ERROR, KvLastErrorReason());
        return environment;
    });
}

// Returns the stored samples as a colour, without rebuilding the light from its type. For a
// standard illuminant the result is thus the reduced 10 nm spectrum, not the full definition.
KvColorRef KvProfileParamsGetViewIlluminantSpectrum(KvProfileParamsRef params, int* status)
{
    return guarded<KvColorRef>(status, nullptr, [&] {
        const ParamsData& p = object(params).data;
        auto it = p.colors.find("ViewIlluminant");
        if (it == p.colors.end() || it->second.empty())
            failArgument(CX_ID_NOT_FOUND, "the parameters hold no viewing illuminant (ViewIlluminant)");
        return fromCxfColor(it->second.front());
    });
}

// Replaces the whole list of names. A count of 0 clears it, and names may then be null.
void KvProfilePrinterParamsSetExtraColorNames(KvProfileParamsRef params, const KvUniStringRef* names, int count,
                                              int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        if (count < 0 || count > 4)
            failArgument(CX_OUT_OF_RANGE, "count " + std::to_string(count) + " is outside 0-4");
        // The names are gathered in a local list and moved in at the end, so a failure at the
        // third name leaves the earlier list untouched.
        std::vector<std::u16string> list;
        for (int i = 0; i < count; ++i) {
            requirePointer(names, "names");
            list.push_back(textOf(names[i]));
        }
        p.extraNames = std::move(list);
    });
}

void KvProfileParamsGetExtraColorNames(KvProfileParamsRef params, KvUniStringRef** names, int* count, int* status)
{
    guardedVoid(status, [&] {
        // No names at all is no error here: the count is then 0, unlike the getters that report a
        // missing entry.
        const ParamsData& p = object(params).data;
        CORVEX_REQUIRE_POINTERS(names, count);
        *names = newStringArray(p.extraNames);
        *count = int(p.extraNames.size());
    });
}

namespace {

KvNameValueMapRef getAttributes(KvProfileParamsRef params, int* status, const char* entry = __builtin_FUNCTION())
{
    return guarded<KvNameValueMapRef>(status, nullptr, [&] {
        const ParamsData& p = object(params).data;
        // The flag, not the number of entries, tells whether attributes exist. A map that was set
        // while empty comes back as an empty map; one that was never set is an error.
        if (!p.hasAttributes)
            failArgument(CX_ID_NOT_FOUND, "the parameters hold no attributes");
        auto m = std::make_unique<KvNameValueMap>();
        m->entries = p.attributes;
        return newHandle(std::move(m));
    }, entry);
}

void setAttributes(KvProfileParamsRef params, KvNameValueMapRef map, int* status,
                   const char* entry = __builtin_FUNCTION())
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        // The map given replaces the earlier attributes as a whole; entries aren't merged. The
        // caller keeps its own map and still has to release it.
        p.attributes = object(map).entries;
        p.hasAttributes = true;
    }, entry);
}

} // namespace

KvNameValueMapRef KvProfilePrinterParamsGetCustomAttributes(KvProfileParamsRef params, int* status)
{
    return getAttributes(params, status);
}
void KvProfilePrinterParamsSetCustomAttributes(KvProfileParamsRef params, KvNameValueMapRef map, int* status)
{
    setAttributes(params, map, status);
}
void KvProfileDisplayParamsSetCustomAttributes(KvProfileParamsRef params, KvNameValueMapRef map, int* status)
{
    setAttributes(params, map, status);
}
KvNameValueMapRef KvProfileDisplayParamsGetCustomAttributes(KvProfileParamsRef params, int* status)
{
    return getAttributes(params, status);
}

// Stores a list of colours under any name, including those other functions read, such as
// "ViewIlluminant" or "GrayM0". Readers of those names therefore check what they find.
void KvProfileParamsSetColors(KvProfileParamsRef params, const char* name, const KvColorRef* colors, int count,
                              int* status)
{
    guardedVoid(status, [&] {
        requirePointer(name, "name");
        ParamsData& p = object(params).data;
        if (count < 0)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is negative");
        std::vector<CxfColor> list;
        for (int i = 0; i < count; ++i) {
            // Checked inside the loop so that a null array is accepted with a count of 0, which
            // stores an empty list under the name.
            requirePointer(colors, "colors");
            list.push_back(toCxfColor(colors[i]));
        }
        p.colors[name] = std::move(list);
    });
}

KvColorRef* KvProfileParamsGetColors(KvProfileParamsRef params, const char* name, int* count, int* status)
{
    return guarded<KvColorRef*>(status, nullptr, [&] {
        CORVEX_REQUIRE_POINTERS(name, count);
        const ParamsData& p = object(params).data;
        auto it = p.colors.find(name);
        // A name with an empty list is found and gives a count of 0; only an unknown name is an
        // error.
        if (it == p.colors.end())
            failArgument(CX_ID_NOT_FOUND, std::string("the parameters hold no colours ") + name);
        // Collects pointers to the stored colours to avoid copying them first. They stay valid
        // because the parameters aren't changed before the array is built.
        std::vector<const CxfColor*> list;
        for (const CxfColor& c : it->second)
            list.push_back(&c);
        KvColorRef* out = newColorArray(list);
        *count = int(list.size());
        return out;
    });
}

void KvProfileOBCParamsSetGrayPatches(KvProfileParamsRef params, const KvColorRef* targets, const KvColorRef* m0,
                                      const KvColorRef* m2, int count, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = object(params).data;
        // Zero is refused here, unlike in KvProfileParamsSetColors, because the matching getter
        // treats empty rows as an error.
        if (count <= 0)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is not positive");
        CORVEX_REQUIRE_POINTERS(targets, m0, m2);
        // The three rows are converted completely before any is stored. One bad colour in m2 thus
        // can't leave new targets beside old measurements.
        std::vector<CxfColor> t, a, b;
        for (int i = 0; i < count; ++i) {
            t.push_back(toCxfColor(targets[i]));
            a.push_back(toCxfColor(m0[i]));
            b.push_back(toCxfColor(m2[i]));
        }
        p.colors["GrayTargets"] = std::move(t);
        p.colors["GrayM0"] = std::move(a);
        p.colors["GrayM2"] = std::move(b);
    });
}

void KvProfileOBCParamsGetGrayPatches(KvProfileParamsRef params, KvColorRef** targets, KvColorRef** m0,
                                      KvColorRef** m2, int* count, int* status)
{
    guardedVoid(status, [&] {
        const ParamsData& p = object(params).data;
        CORVEX_REQUIRE_POINTERS(targets, m0, m2, count);
        auto t = p.colors.find("GrayTargets"), a = p.colors.find("GrayM0"), b = p.colors.find("GrayM2");
        if (t == p.colors.end() || a == p.colors.end() || b == p.colors.end())
            failArgument(CX_ID_NOT_FOUND, "the parameters hold no gray rows (GrayTargets, GrayM0 and GrayM2)");
        std::size_t n = t->second.size();
        // KvProfileOBCParamsSetGrayPatches gives all rows one length, but each can also be
        // replaced alone by name. If "GrayM0" is set to 4 colours beside 5 targets, the patches no
        // longer pair up and the call fails.
        if (n == 0 || a->second.size() != n || b->second.size() != n)
            fail(CX_CXF_MARSHAL_DATA_SIZE_MISMATCH,
                "the gray rows GrayTargets, GrayM0 and GrayM2 are empty or differ in length");
        std::vector<const CxfColor*> lt, la, lb;
        for (std::size_t i = 0; i < n; ++i) {
            lt.push_back(&t->second[i]);
            la.push_back(&a->second[i]);
            lb.push_back(&b->second[i]);
        }
        // The arrays go to local variables first and reach the caller only when all three exist,
        // so a failure leaves the output arguments unchanged.
        KvColorRef* ot = newColorArray(lt);
        KvColorRef* oa = nullptr;
        KvColorRef* ob = nullptr;
        try {
            oa = newColorArray(la);
            ob = newColorArray(lb);
        } catch (...) {
            // The first array exists whenever this handler runs; the second exists only if the
            // third one failed. The third needs no release, since nothing in the block can throw
            // after it.
            KvColorArrayRelease(ot, int(n));
            if (oa)
                KvColorArrayRelease(oa, int(n));
            throw;
        }
        *targets = ot;
        *m0 = oa;
        *m2 = ob;
        *count = int(n);
    });
}

KvInkLimitRef KvInkLimitCreate(int colorSpace, int totalCoverage, int* status)
{
    return guarded<KvInkLimitRef>(status, nullptr, [&] {
        // Both ends are allowed: 0 and 800 pass, -1 and 801 fail.
        if (totalCoverage < 0 || totalCoverage > 800)
            failArgument(CX_OUT_OF_RANGE, "totalCoverage " + std::to_string(totalCoverage) + " is outside 0-800");
        auto l = std::make_unique<KvInkLimit>();
        l->colorSpace = colorSpace;
        l->total = totalCoverage;
        return newHandle(std::move(l));
    });
}

void KvInkLimitGet(KvInkLimitRef inkLimit, int* colorSpace, int* totalCoverage, int* status)
{
    guardedVoid(status, [&] {
        const KvInkLimit& l = object(inkLimit);
        CORVEX_REQUIRE_POINTERS(colorSpace, totalCoverage);
        *colorSpace = l.colorSpace;
        *totalCoverage = l.total;
    });
}

void KvInkLimitRelease(KvInkLimitRef inkLimit) { releaseHandle(inkLimit); }

// Makes a black generation with or without a curve. A count of -1 means none, and k and l are then
// not read; otherwise both must hold count finite values.
KvBlackGenerationRef KvBlackGenerationCreate(int useMaximumBlack, int useIntelligentBlack, double width,
                                             const double* k, const double* l, int count, int curveType,
                                             int* status)
{
    return guarded<KvBlackGenerationRef>(status, nullptr, [&] {
        if (!std::isfinite(width))
            failArgument(CX_BAD_VALUE, "width is not a finite number");
        // A curve is at least two points (its start is the second); -1 says there is none.
        if (count != -1 && count < 2)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) +
                                           " is neither -1 (no curve) nor at least 2");
        auto b = std::make_unique<KvBlackGeneration>();
        b->useMaximumBlack = useMaximumBlack != 0;
        b->useIntelligentBlack = useIntelligentBlack != 0;
        b->width = width;
        b->curveType = curveType;
        // Both copies use the same count, so k and l end up equally long, as
        // KvProfilePrinterParamsGetBlackGeneration requires of stored curves.
        b->k = copyValues(k, count);
        b->l = copyValues(l, count);
        return newHandle(std::move(b));
    });
}

// Only count is required, so a caller can ask for it with k and l null, allocate the room and call
// again for the points. No buffer size is passed, so both buffers must hold the whole curve.
void KvBlackGenerationGet(KvBlackGenerationRef black, int* useMaximumBlack, int* useIntelligentBlack, double* width,
                          int* curveType, double* k, double* l, int* count, int* status)
{
    guardedVoid(status, [&] {
        const KvBlackGeneration& b = object(black);
        requirePointer(count, "count");
        setIfAsked(useMaximumBlack, b.useMaximumBlack);
        setIfAsked(useIntelligentBlack, b.useIntelligentBlack);
        setIfAsked(width, b.width);
        setIfAsked(curveType, b.curveType);
        // The points are copied only when both buffers are given; with one of them null, neither
        // is filled. The count written below tells the caller how many there are, or -1 for no
        // curve, the value the creator takes for that case.
        if (k && l)
            copyPoints(b.k, b.l, k, l);
        *count = b.k.empty() ? -1 : int(b.k.size());
    });
}

void KvBlackGenerationRelease(KvBlackGenerationRef black) { releaseHandle(black); }

KvInkGenerationRef KvInkGenerationCreate(double neutralAmount, double hueLikeness, int preserveGamut,
                                         const double* fractions, const double* percentages, int count,
                                         int* status)
{
    return guarded<KvInkGenerationRef>(status, nullptr, [&] {
        // There is no "no curve" case as in KvBlackGenerationCreate: -1, 0 and 1 all fail, so both
        // lists made below hold at least two values.
        if (count < 2 || !std::isfinite(neutralAmount) || !std::isfinite(hueLikeness))
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) +
                                           " is below 2, or neutralAmount or hueLikeness is not finite");
        auto g = std::make_unique<KvInkGeneration>();
        g->neutralAmount = neutralAmount;
        g->hueLikeness = hueLikeness;
        g->preserveGamut = preserveGamut != 0;
        g->fractions = copyValues(fractions, count);
        g->percentages = copyValues(percentages, count);
        return newHandle(std::move(g));
    });
}

void KvInkGenerationGet(KvInkGenerationRef generation, double* neutralAmount, double* hueLikeness,
                        int* preserveGamut, double* fractions, double* percentages, int* count, int* status)
{
    guardedVoid(status, [&] {
        const KvInkGeneration& g = object(generation);
        requirePointer(count, "count");
        setIfAsked(neutralAmount, g.neutralAmount);
        setIfAsked(hueLikeness, g.hueLikeness);
        setIfAsked(preserveGamut, g.preserveGamut);
        // Follows the same two-call pattern as KvBlackGenerationGet, but an empty curve is
        // reported as 0, not as -1.
        if (fractions && percentages)
            copyPoints(g.fractions, g.percentages, fractions, percentages);
        *count = int(g.fractions.size());
    });
}

void KvInkGenerationRelease(KvInkGenerationRef generation) { releaseHandle(generation); }

} // extern "C"
