// Optical-brightener data in the printer parameters, and the object-type names that tell the CxF3 reader
// where a document of the program keeps which measurements.
//
// OBC parameters attached to printer parameters are kept inside them under names beginning "OBC.", so
// that they travel with the printer parameters through the CxF3 document embedded in a profile and come
// back out of it as OBC parameters of their own.
#include "CorvexPrinter.h"

#include "Cxf3Document.h"
#include "EngineObjects.h"
#include "PrinterObjects.h"

#include <algorithm>

#include <string>

using namespace corvex;

namespace {

// Put before each key of the numbers, texts, lists and colors maps when OBC data moves into
// printer parameters, so "MeasuredM0" is kept there as "OBC.MeasuredM0". Attributes move without
// it.
const std::string kObc = "OBC.";
// Marks that OBC parameters were attached, even when they held no entries at all. As it begins
// with the prefix itself, erasePrefixed clears it along with the rest.
const char* const kPresent = "OBC.Present";

// Gives a reference into the object behind the handle, not a copy, so what the setters write
// through it stays. The kind check keeps OBC functions off printer parameters and the other way
// round.
ParamsData& ofKind(KvProfileParamsRef params, int kind)
{
    ParamsData& p = object(params).data;
    if (p.kind != kind)
        failArgument(CX_BAD_PARAMETER, "the parameters are of kind " + std::to_string(p.kind) + ", not " +
                                       std::to_string(kind));
    return p;
}

// The two maps must be different objects, since inserting into the map being walked would disturb
// the loop. An entry already under the prefixed name is overwritten.
template <typename Map>
void copyPrefixed(const Map& from, Map& to)
{
    for (const auto& entry : from)
        to[kObc + entry.first] = entry.second;
}

// Continues from the iterator that erase returns, as the erased one is no longer valid. A key
// shorter than the prefix simply compares unequal and stays.
template <typename Map>
void erasePrefixed(Map& map)
{
    for (auto it = map.begin(); it != map.end();)
        it = it->first.compare(0, kObc.size(), kObc) == 0 ? map.erase(it) : std::next(it);
}

// Undoes copyPrefixed: "OBC.MeasuredM0" becomes "MeasuredM0" again. The marker is left out, or the
// result would gain a number called "Present" that was never set.
template <typename Map>
void copyUnprefixed(const Map& from, Map& to)
{
    for (const auto& entry : from)
        if (entry.first.compare(0, kObc.size(), kObc) == 0 && entry.first != kPresent)
            to[entry.first.substr(kObc.size())] = entry.second;
}

// Reads count elements on the caller's word, so the range of count has to be checked before the
// call.
std::vector<CxfColor> colorsOf(const KvColorRef* colors, int count)
{
    requirePointer(colors, "colors");
    std::vector<CxfColor> out;
    for (int i = 0; i < count; ++i)
        out.push_back(toCxfColor(colors[i]));
    return out;
}

std::u16string keyOf(KvUniStringRef name)
{
    const std::u16string& text = object(name).text;
    if (text.empty())
        failArgument(CX_BAD_PARAMETER, "the name is empty");
    return text;
}

} // namespace

extern "C" {

void KvProfileOBCParamsSetMeasuredUVSpectrals(KvProfileParamsRef params, const KvColorRef* m0, const KvColorRef* m2,
                                              int count, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = ofKind(params, KV_PARAMS_OBC);
        if (count <= 0 || count > 100000)
            failArgument(CX_BAD_PARAMETER, "count " + std::to_string(count) + " is outside 1-100000");
        // Both lists are converted and compared before either is stored, so a refused pair leaves
        // the earlier measurements as they were.
        std::vector<CxfColor> a = colorsOf(m0, count), b = colorsOf(m2, count);
        for (int i = 0; i < count; ++i)
            if (a[std::size_t(i)].space != b[std::size_t(i)].space
                || a[std::size_t(i)].values.size() != b[std::size_t(i)].values.size())
                failArgument(CX_COLORSPACE_MISMATCH, "the two measurements of patch " + std::to_string(i) +
                                                     " differ in colour space or number of values");
        p.colors["MeasuredM0"] = std::move(a);
        p.colors["MeasuredM2"] = std::move(b);
    });
}

void KvProfileOBCParamsGetMeasuredUVSpectrals(KvProfileParamsRef params, KvColorRef** m0, KvColorRef** m2, int* count,
                                              int* status)
{
    guardedVoid(status, [&] {
        const ParamsData& p = ofKind(params, KV_PARAMS_OBC);
        CORVEX_REQUIRE_POINTERS(m0, m2, count);
        auto a = p.colors.find("MeasuredM0"), b = p.colors.find("MeasuredM2");
        if (a == p.colors.end() || b == p.colors.end())
            failArgument(CX_ID_NOT_FOUND, "the parameters hold no measurements (MeasuredM0 and MeasuredM2)");
        // Checked again although the setter stores equal lengths: these colors may also have been
        // copied out of printer parameters by KvProfilePrinterParamsGetOBCParams.
        if (a->second.empty() || a->second.size() != b->second.size())
            fail(CX_CXF_MARSHAL_DATA_SIZE_MISMATCH,
                "the measurements MeasuredM0 and MeasuredM2 are empty or differ in length");
        // These point into the colors map of the parameters and stay valid only while that map is
        // unchanged.
        std::vector<const CxfColor*> la, lb;
        for (std::size_t i = 0; i < a->second.size(); ++i) {
            la.push_back(&a->second[i]);
            lb.push_back(&b->second[i]);
        }
        // The first array is held locally until the second exists. If making the second throws,
        // the first is released and none of the caller's three outputs has been written.
        KvColorRef* first = newColorArray(la);
        try {
            *m2 = newColorArray(lb);
        } catch (...) {
            KvColorArrayRelease(first, int(la.size()));
            throw;
        }
        *m0 = first;
        *count = int(la.size());
    });
}

void KvProfileOBCParamsSetOBCCustomAttributes(KvProfileParamsRef params, KvNameValueMapRef map, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = ofKind(params, KV_PARAMS_OBC);
        // Replaces the earlier attributes as a whole; an empty map still counts as having
        // attributes.
        p.attributes = object(map).entries;
        p.hasAttributes = true;
    });
}

void KvProfilePrinterParamsSetOBCParams(KvProfileParamsRef params, KvProfileParamsRef obcParams, int* status)
{
    guardedVoid(status, [&] {
        ParamsData& p = ofKind(params, KV_PARAMS_PRINTER);
        const ParamsData obc = ofKind(obcParams, KV_PARAMS_OBC); // a copy: the two may not differ in time
        // Old entries go first, or a name the new OBC parameters lack would linger from an earlier
        // call and be read back as theirs.
        erasePrefixed(p.numbers);
        erasePrefixed(p.texts);
        erasePrefixed(p.lists);
        erasePrefixed(p.colors);
        copyPrefixed(obc.numbers, p.numbers);
        copyPrefixed(obc.texts, p.texts);
        copyPrefixed(obc.lists, p.lists);
        copyPrefixed(obc.colors, p.colors);
        p.numbers[kPresent] = 1;
        // The OBC attributes join the printer parameters' own, where the program reads them back.
        if (obc.hasAttributes) {
            // Merged by name with the order kept: a=1, b=2 joined by b=3, c=4 gives a=1, b=3, c=4.
            // Attributes from an earlier call stay unless overwritten, as no prefix tells them
            // apart.
            for (const auto& entry : obc.attributes) {
                auto it = std::find_if(p.attributes.begin(), p.attributes.end(),
                                       [&](const auto& e) { return e.first == entry.first; });
                if (it == p.attributes.end())
                    p.attributes.push_back(entry);
                else
                    it->second = entry.second;
            }
            p.hasAttributes = true;
        }
    });
}

KvProfileParamsRef KvProfilePrinterParamsGetOBCParams(KvProfileParamsRef params, int* status)
{
    return guarded<KvProfileParamsRef>(status, nullptr, [&] {
        const ParamsData& p = ofKind(params, KV_PARAMS_PRINTER);
        if (!p.numbers.count(kPresent))
            failArgument(CX_ID_NOT_FOUND, "the printer parameters hold no OBC parameters");
        auto obc = std::make_unique<KvProfileParams>();
        obc->data.kind = KV_PARAMS_OBC;
        copyUnprefixed(p.numbers, obc->data.numbers);
        copyUnprefixed(p.texts, obc->data.texts);
        copyUnprefixed(p.lists, obc->data.lists);
        copyUnprefixed(p.colors, obc->data.colors);
        // All attributes are handed back, the printer parameters' own among them, because the
        // merge left no trace of where each came from.
        obc->data.hasAttributes = p.hasAttributes;
        obc->data.attributes = p.attributes;
        return newHandle(std::move(obc));
    });
}

KvCxf3ProcessFileParamsRef KvCxf3ProcessFileParamsCreate(int* status)
{
    return guarded<KvCxf3ProcessFileParamsRef>(status, nullptr,
                                                [] { return makeHandle<KvCxf3ProcessFileParams>(); });
}

void KvCxf3ProcessFileParamsRelease(KvCxf3ProcessFileParamsRef params) { releaseHandle(params); }

void KvCxf3ProcessFileParamsSetColorGroupNames(KvCxf3ProcessFileParamsRef params, KvNameValueMapRef map, int* status)
{
    guardedVoid(status, [&] { object(params).groupNames = object(map).entries; });
}

void KvCxf3ProcessFileParamsSetSelectedColorGroupName(KvCxf3ProcessFileParamsRef params, KvUniStringRef key,
                                                      int* status)
{
    // The key is not looked up in the group names here, so the two can be set in either order. An
    // empty key is refused and the previous selection stays.
    guardedVoid(status, [&] { object(params).selectedGroup = keyOf(key); });
}

void KvCxf3ProcessFileParamsSetSelectedColorSpecName(KvCxf3ProcessFileParamsRef params, KvUniStringRef key,
                                                     int* status)
{
    guardedVoid(status, [&] { object(params).selectedSpec = keyOf(key); });
}

} // extern "C"
