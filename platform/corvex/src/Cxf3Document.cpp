/*
 * Translates between the engine's numeric codes and the names CxF3 uses, decides whether a colour
 * can be held by the format, and looks up and merges the parts of a document in memory. The
 * translations rest on one fixed table of colour elements and on small switches, with -1, an empty
 * string or null for no match. checkWritable stands before writing: it returns silently for a
 * colour that fits and throws through fail for one that does not. The document's lookups share one
 * linear search and return pointers into its vectors, which last only until the vector grows.
 */
#include "Cxf3Document.h"
#include "Cxf3Format.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <unordered_map>

namespace corvex {

namespace {

// The first item of list whose field equals value; null when none does.
template <typename List, typename Field, typename Value>
auto firstWith(List& list, Field field, const Value& value) -> decltype(&*std::begin(list))
{
    for (auto& item : list)
        if (item.*field == value)
            return &item;
    return nullptr;
}

} // namespace

namespace cxf3 {

QString qs(const std::u16string& s)
{
    return QString::fromUtf16(s.data(), int(s.size()));
}

// Measurement conditions (ISO 13655) by the engine's illumination and filter codes, and back. The
// format has one illumination for M1; its part goes into the engine's own resources.
QString illuminationName(int illumination)
{
    switch (illumination) {
    case 0: return QStringLiteral("M0_Incandescent");
    case 1: return QStringLiteral("M1_Daylight");
    case 2: return QStringLiteral("M2_UVExcluded");
    default: return QString();
    }
}

QString filterName(int filterType)
{
    switch (filterType) {
    case 1: return QStringLiteral("Filter_None");
    case 2: return QStringLiteral("Filter_UVExcluded");
    case 5: return QStringLiteral("Filter_D65");
    default: return QString();
    }
}

int illuminationCode(const QString& name)
{
    // Only the start of the name counts, so "M1_Daylight" and the older "M1_Part2" both give 1;
    // m1PartCode then tells the parts apart.
    for (int m = 0; m <= 2; ++m)
        if (name.startsWith(QStringLiteral("M%1").arg(m)))
            return m;
    return -1;
}

// The part of M1 that the illumination names of earlier documents stated ("M1_Part1", "M1_Part2").
int m1PartCode(const QString& name)
{
    if (name == QLatin1String("M1_Part1"))
        return 1;
    if (name == QLatin1String("M1_Part2"))
        return 2;
    return 0;
}

int filterCode(const QString& name)
{
    // Inverts filterName by trying its codes, so a code added there must be added to this list as
    // well.
    for (int code : {1, 2, 5})
        if (name == filterName(code))
            return code;
    return -1;
}

const std::vector<ColorElement>& colorElements()
{
    // Order matters where a space occurs twice: elementForSpace takes the first row, so XYZ gives
    // ColorCIEXYZ and RGB gives ColorSRGB, while the later rows are reached by name only. For Yxy
    // the indices 1, 2, 0 pick x, y, Y out of the names. The table is built once and lives until
    // the program ends, so pointers to its rows stay good.
    static const std::vector<ColorElement> table = {
        {KV_CS_XYZ, "ColorCIEXYZ", {"X", "Y", "Z"}, false},
        {KV_CS_LAB, "ColorCIELab", {"L", "A", "B"}, false},
        {KV_CS_LCH, "ColorCIELCh", {"L", "C", "H"}, false},
        {KV_CS_RGB, "ColorSRGB", {"R", "G", "B"}, false},
        {KV_CS_CMYK, "ColorCMYK", {"Cyan", "Magenta", "Yellow", "Black"}, false},
        {KV_CS_YXY, "ColorCIExyY", {"Y", "x", "y"}, false, {1, 2, 0}},
        {KV_CS_LUV, "ColorCIELuv", {"L", "u", "v"}, false},
        {KV_CS_XYZ, "ColorEmissiveCIEXYZ", {"X", "Y", "Z"}, true},
        {KV_CS_RGB, "ColorRGB", {"R", "G", "B"}, false},
    };
    return table;
}

const ColorElement* elementForSpace(int space)
{
    return firstWith(colorElements(), &ColorElement::space, space);
}

const ColorElement* elementForName(const char* name)
{
    // Compares with strcmp rather than through firstWith, whose == would compare the addresses of
    // C strings.
    for (const ColorElement& e : colorElements())
        if (std::strcmp(name, e.element) == 0)
            return &e;
    return nullptr;
}

bool isCmykPlusN(int space)
{
    // Relies on the codes from CMYK1 to CMYK4 following one another without a gap.
    return space >= KV_CS_CMYK1 && space <= KV_CS_CMYK4;
}

// A device RGB channel as the format's whole number (a short integer): the nearest one, at most 32767.
double wholeChannel(double v)
{
    // Halves round away from zero: 127.5 gives 128, and 40000 is cut to 32767. There is no lower
    // limit here; checkWritable refuses negative RGB.
    return std::min(std::round(v), 32767.0);
}

bool isDeviceValue(const CxfColor& c)
{
    // RGB is what a device was driven with or gave (a display's, a printer's, a scanner's): the
    // format's sRGB element would have peers read it as sRGB colorimetry.
    return c.space == KV_CS_CMYK || isCmykPlusN(c.space) || c.space == KV_CS_RGB;
}

} // namespace cxf3

using cxf3::isCmykPlusN;

void checkWritable(const CxfColor& c)
{
    // Comes first because an infinite value would pass the tests below that have only a lower
    // limit, such as those for XYZ.
    for (double v : c.values)
        if (!std::isfinite(v))
            fail(CX_BAD_VALUE, "a value of the colour is not finite");
    // A spectrum is judged by its layout alone: the count must match the values and the start must
    // lie within 360 to 1100, both ends included. The values themselves have no range.
    if (c.space == KV_CS_SPECTRAL) {
        if (!c.layout.valid() || c.layout.count != int(c.values.size()) || c.layout.first < 360 ||
            c.layout.first > 1100)
            fail(CX_SPECTRAL_PARAMS_MISMATCH,
                "a spectrum's layout does not fit its values or starts outside 360-1100 nm");
        return;
    }
    const bool writable = c.space == KV_CS_XYZ || c.space == KV_CS_LAB || c.space == KV_CS_LCH ||
                          c.space == KV_CS_YXY || c.space == KV_CS_LUV || c.space == KV_CS_RGB ||
                          c.space == KV_CS_CMYK || isCmykPlusN(c.space);
    int expected = 0;
    // The coordinate count is asked for only when the space is writable, and expected is filled by
    // that call.
    if (!writable || !KvColorSpaceCoordinateCount(c.space, &expected))
        fail(CX_COLORSPACE_NOTSUPPORTED, "colour space " + std::to_string(c.space) + " has no element in CxF3");
    if (expected != int(c.values.size()))
        fail(CX_BAD_VALUE, "the colour has " + std::to_string(c.values.size()) + " values, its colour space " +
                           std::to_string(expected));
    for (std::size_t i = 0; i < c.values.size(); ++i) {
        const double v = c.values[i];
        bool ok = true;
        // The limits depend on the position of the value. In Lab and Luv only the first must not
        // be negative, so 50, -20, 30 passes and -1, 0, 0 does not. In LCh the hue at index 2 is
        // free. In Yxy the first value, Y, may exceed 1, but x and y may not.
        switch (c.space) {
        case KV_CS_LAB:
        case KV_CS_LUV: ok = i != 0 || v >= 0; break;
        case KV_CS_YXY: ok = v >= 0 && (i == 0 || v <= 1); break;
        case KV_CS_LCH: ok = i == 2 || v >= 0; break;
        case KV_CS_XYZ:
        case KV_CS_RGB: ok = v >= 0; break;
        default: ok = v >= 0 && v <= 100; break; // CMYK and CMYK+N
        }
        if (!ok)
            fail(CX_BAD_VALUE, "value " + std::to_string(i) + " of the colour (space " + std::to_string(c.space) +
                               ") is outside what CxF3 holds");
    }
}

const CxfColor* CxfObject::inSpace(int space) const
{
    // An object can hold several values of one space under different colour specifications; the
    // first in the list is returned.
    return firstWith(values, &CxfColor::space, space);
}

void CxfGroup::noteSpace(int space)
{
    for (int s : spaces)
        if (s == space)
            return;
    spaces.push_back(space);
}

CxfGroup* Cxf3Document::group(const std::u16string& name)
{
    return firstWith(groups, &CxfGroup::name, name);
}

CxfGroup& Cxf3Document::addGroup(const std::u16string& name)
{
    if (CxfGroup* g = group(name))
        return *g;
    // Adding a group may move the others in memory, so pointers and references taken earlier from
    // group or addGroup must be fetched again.
    groups.emplace_back();
    groups.back().name = name;
    return groups.back();
}

void Cxf3Document::setParams(const ParamsData& p)
{
    for (ParamsData& existing : params)
        if (existing.kind == p.kind) {
            // The old parameters are replaced as a whole, not merged, and keep their place in the
            // list.
            existing = p;
            return;
        }
    params.push_back(p);
}

MeasurementSet* Cxf3Document::measurement(const std::u16string& id)
{
    return firstWith(measurements, &MeasurementSet::id, id);
}

void mergeEntries(NameValueList& list, const NameValueList& entries)
{
    if (entries.empty())
        return;
    // By name through an index, so that merging many entries costs no more than their count.
    std::unordered_map<std::u16string, std::size_t> index;
    index.reserve(list.size() + entries.size());
    for (std::size_t i = 0; i < list.size(); ++i)
        index.emplace(list[i].first, i);
    for (const auto& e : entries) {
        // list.size() is the position the entry will take if its name is new; if the name is
        // known, emplace changes nothing and returns the old position. Merging b=2, a=3, b=4 into
        // a=1 gives a=3, b=4.
        const auto found = index.emplace(e.first, list.size());
        if (found.second)
            list.push_back(e);
        else
            list[found.first->second].second = e.second;
    }
}

} // namespace corvex
