// Helpers of the CxF3 tests: owned streams, maps and parameter objects, and a document of another writer.
#pragma once

#include "CorvexCxf3.h"
#include "EngineTestSupport.h"

#include <map>
#include <string>
#include <vector>

namespace corvextest {

// Wraps the engine's C calls for CxF3 streams, name-value maps and profile parameters in C++
// values that tests can hold and compare. Handles returned to a test sit in Owned types that
// release them, with closeStream fitting the two-argument close call to that use, while results of
// queries are copied into standard containers before the engine's arrays go. A round trip runs
// from documentWith through writeText to a second stream filled by reread. Checks use EXPECT, so a
// failed call is recorded and the helper still returns what it has.
inline void closeStream(KvCxf3Stream* s)
{
    KvCxf3CloseStream(s, nullptr);
}
using Stream = Owned<KvCxf3Stream, closeStream>;
using NameValue = Owned<KvNameValueMap, KvNameValueMapRelease>;
using Params = Owned<KvProfileParams, KvProfileParamsRelease>;

inline Stream openStream()
{
    int status = -1;
    Stream s(KvCxf3OpenStream(&status));
    EXPECT_EQ(CX_SUCCESS, status);
    return s;
}

inline void addColors(KvStreamHandle s, const std::string& group, const std::vector<KvColorRef>& colors,
                      KvProfileParamsRef params = nullptr)
{
    int status = -1;
    // The temporary made by string(group) lives until the end of this full expression, so the
    // pointer from get() holds for the whole call but could not be kept after it.
    EXPECT_TRUE(KvCxf3AddColors(s, string(group).get(), colors.data(), int(colors.size()), params, nullptr, &status));
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
}

inline std::string writeText(KvStreamHandle s)
{
    char* text = nullptr;
    int length = 0, status = -1;
    EXPECT_TRUE(KvCxf3WriteStream(s, &text, &length, &status));
    // The length decides how much is copied, so a zero byte inside the text would not cut it
    // short; a null text gives an empty string. The copy has to come before the release below.
    std::string out = text ? std::string(text, std::size_t(length)) : std::string();
    KvUniCStringRelease(text);
    return out;
}

inline Stream reread(KvStreamHandle s)
{
    // Reading goes into a newly opened stream, so whatever the result holds has come through the
    // text and not from s.
    Stream back = openStream();
    int status = -1;
    std::string text = writeText(s);
    EXPECT_TRUE(KvCxf3ReadStream(back.get(), text.c_str(), &status)) << KvStatusName(status) << "\n" << text;
    return back;
}

// A document holding the parameters, written out and read back in again.
inline Stream documentWith(KvProfileParamsRef params)
{
    // This stream closes on return; the caller gets the second one, which was filled from the text
    // alone.
    Stream s = openStream();
    int status = -1;
    KvCxf3AddProfileParams(s.get(), params, &status);
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    return reread(s.get());
}

// The grey patches of OBC parameters by their coordinates, in the order they were set; none when the
// parameters hold none (the status tells why).
struct GreyPatches {
    // Parallel lists: index i in all three belongs to the same patch, so they have equal lengths.
    std::vector<std::vector<double>> targets, m0, m2;
};

// The status goes back to the caller unchecked, so a test can also ask for patches where it
// expects a failure.
inline GreyPatches greyPatchesOf(KvProfileParamsRef obc, int* status)
{
    // Null pointers and a count of 0 mean that a call which sets nothing leads to no loop pass and
    // three empty lists.
    KvColorRef *targets = nullptr, *m0 = nullptr, *m2 = nullptr;
    int count = 0;
    KvProfileOBCParamsGetGrayPatches(obc, &targets, &m0, &m2, &count, status);
    GreyPatches patches;
    for (int i = 0; i < count; ++i) {
        // The coordinates are copied out as numbers here, so the result stays valid after the
        // three arrays are released.
        patches.targets.push_back(coordinates(targets[i]));
        patches.m0.push_back(coordinates(m0[i]));
        patches.m2.push_back(coordinates(m2[i]));
    }
    KvColorArrayRelease(targets, count);
    KvColorArrayRelease(m0, count);
    KvColorArrayRelease(m2, count);
    return patches;
}

// A negative space, the default, asks for the colours without naming a space; 0 and above are
// handed to the engine as they are, so 0 counts as a space.
inline std::vector<Color> getColors(KvStreamHandle s, const std::string& group, int space = -1)
{
    KvColorRef* colors = nullptr;
    int count = 0, status = -1;
    if (space < 0)
        KvCxf3GetColors(s, string(group).get(), &colors, &count, &status);
    else
        KvCxf3GetColorsInSpace(s, string(group).get(), space, &colors, &count, &status);
    EXPECT_EQ(CX_SUCCESS, status) << group << ": " << KvStatusName(status);
    std::vector<Color> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(colors[i]);
    // Only the array itself is freed here, unlike in greyPatchesOf, where no Color takes over the
    // references. With no array set this is delete[] on null, which does nothing.
    delete[] colors; // the colours are owned by out now
    return out;
}

inline std::vector<std::string> groupNames(KvStreamHandle s)
{
    KvUniStringRef* names = nullptr;
    int count = 0, status = -1;
    KvCxf3GetCorvexColorGroupNames(s, &names, &count, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(text(names[i]));
    KvCxf3StringArrayRelease(names, count);
    return out;
}

inline std::vector<int> spacesOf(KvStreamHandle s, const std::string& group)
{
    const int* spaces = nullptr;
    int count = 0, status = -1;
    KvCxf3GetColorSpacesForGroupID(s, string(group).get(), &spaces, &count, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    // The engine's array is read through a const pointer and not released here; the vector is a
    // copy of it. A null array with count 0 gives an empty vector.
    return std::vector<int>(spaces, spaces + count);
}

inline NameValue nameValue(const std::vector<std::pair<std::string, std::string>>& entries)
{
    int status = -1;
    NameValue m(KvNameValueMapCreate(&status));
    for (const auto& e : entries)
        KvNameValueMapAddValue(m.get(), string(e.first).get(), string(e.second).get(), &status);
    return m;
}

// The result is sorted by name, so comparisons do not depend on the order in which the engine
// lists the names.
inline std::map<std::string, std::string> entries(KvNameValueMapRef map)
{
    int count = 0, status = -1;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    std::map<std::string, std::string> out;
    for (int i = 0; i < count; ++i) {
        String value(KvNameValueMapGetValue(map, names[i], &status));
        out[text(names[i])] = text(value.get());
        // A name is needed twice before this, for the lookup and for the key, so its release comes
        // last in the pass.
        KvUniStringRelease(names[i]);
    }
    return out;
}

inline std::map<std::string, std::string> customAttributes(KvStreamHandle s)
{
    // Starts as an empty map for the engine to fill; it is released on return, after entries has
    // copied its strings.
    NameValue m = nameValue({});
    int status = -1;
    KvCxf3GetCustomAttributes(s, m.get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return entries(m.get());
}

// Printer parameters with every part set.
inline Params printerParams()
{
    int status = -1;
    Params p(KvProfilePrinterParamsCreate(&status));
    KvProfilePrinterParamsSetProfileVersion(p.get(), 4, &status);
    // The table size and the ink limit below name this same colour space, and two extra inks are
    // set further down; change them together.
    KvProfilePrinterParamsSetColorSpace(p.get(), KV_CS_CMYK2, &status);
    KvProfilePrinterParamsSetSaturation(p.get(), 55.5, &status);
    KvProfilePrinterParamsSetSmoothness(p.get(), 40, &status);
    KvProfilePrinterParamsSetContrast(p.get(), 60, &status);
    KvProfilePrinterParamsSetNeutralizeGray(p.get(), 12.25, &status);
    KvProfilePrinterParamsSetTableBitDepth(p.get(), 16, &status);
    KvProfilePrinterParamsSetTableSizeAToBWithEnum(p.get(), 2, KV_CS_CMYK2, &status);
    KvProfilePrinterParamsSetTableSizeBToAWithEnum(p.get(), 3, &status);
    KvProfilePrinterParamsSetChromaticAdaptation(p.get(), KV_CAT_BRADFORD, &status);
    KvProfilePrinterParamsSetEnableCxfData(p.get(), 1, &status);
    KvInkLimitRef limit = KvInkLimitCreate(KV_CS_CMYK2, 299, &status);
    KvProfilePrinterParamsSetInkLimit(p.get(), limit, &status);
    KvInkLimitRelease(limit);
    // Read by position, the points are (0, 100), (50, 60) and (100, 10): l falls as k rises. The
    // count of 3 passed below must match both arrays.
    const double k[] = {0, 50, 100}, l[] = {100, 60, 10};
    KvBlackGenerationRef black = KvBlackGenerationCreate(0, 1, 50, k, l, 3, 4, &status);
    KvProfilePrinterParamsSetBlackGeneration(p.get(), black, &status);
    KvBlackGenerationRelease(black);
    // Fraction 1 stands twice, with 56 and then 100, so the order of the points matters and they
    // cannot be keyed by fraction.
    const double fractions[] = {0, 1, 1}, percentages[] = {0, 56, 100};
    // Extra inks are numbered from 1 here. The first gets 41 and true, the second 42 and false, so
    // a mix-up of the two would show.
    for (int i = 1; i <= 2; ++i) {
        KvInkGenerationRef ink = KvInkGenerationCreate(40 + i, 60, i == 1, fractions, percentages, 3, &status);
        KvProfilePrinterParamsSetExtraColorInkGeneration(p.get(), ink, i, &status);
        KvInkGenerationRelease(ink);
    }
    KvIlluminantRef d65 = KvIlluminantCreateForStandard(KV_ILLUMINANT_D65, &status);
    KvViewingEnvironmentRef environment = KvViewingEnvironmentCreateWithIlluminant(d65, &status);
    KvProfilePrinterParamsSetViewIlluminant(p.get(), environment, &status);
    KvViewingEnvironmentRelease(environment);
    KvIlluminantRelease(d65);
    // Named variables, because the array below holds bare pointers that must stay valid until the
    // names are set; temporaries would be gone by then. The second name also takes a non-ASCII
    // letter through.
    String orange = string("Orange"), green = string("Grün");
    KvUniStringRef names[] = {orange.get(), green.get()};
    KvProfilePrinterParamsSetExtraColorNames(p.get(), names, 2, &status);
    NameValue attributes = nameValue({{"TableType", "1"}, {"PerceptualType", "2"}});
    KvProfilePrinterParamsSetCustomAttributes(p.get(), attributes.get(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return p;
}

// A small CxF3 document as another program might write it: another prefix, the colour
// specifications after the objects, components out of order, elements this engine does not know,
// and custom resources of that program.
inline const char* foreignDocument()
{
    // The XML declaration must be the very first characters, so no line break may follow the
    // opening parenthesis. Paper reads as L 95.5, A -0.25, B 1.5 despite its order. The spectrum
    // has 16 values from 400; its step of 20 stands only in the later specification, which puts
    // the last value at 400 + 15 * 20 = 700. The literal has static storage, so callers release
    // nothing.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<x:CxF xmlns:x="http://colorexchangeformat.com/CxF3-core" xmlns:other="urn:example:other">
  <x:FileInformation>
    <x:Creator>Another program</x:Creator>
    <x:CreationDate>2024-05-01T10:00:00</x:CreationDate>
    <x:Description>Hand-made fixture</x:Description>
  </x:FileInformation>
  <x:Resources>
    <x:ObjectCollection>
      <x:Object ObjectType="Standard" Name="Paper" Id="1">
        <x:CreationDate>2024-05-01T10:00:00</x:CreationDate>
        <x:ColorValues>
          <x:ColorCIELab ColorSpecification="Lab">
            <x:B>1.5</x:B><x:L>95.5</x:L><x:A>-0.25</x:A>
          </x:ColorCIELab>
        </x:ColorValues>
      </x:Object>
      <x:Object ObjectType="Standard" Name="Black" Id="2">
        <x:ColorValues>
          <other:Note>kept out</other:Note>
          <x:ColorCIELab ColorSpecification="Lab"><x:L>20</x:L><x:A>0</x:A><x:B>0</x:B></x:ColorCIELab>
        </x:ColorValues>
      </x:Object>
      <x:Object ObjectType="Sample" Name="S1" Id="3">
        <x:DeviceColorValues>
          <x:ColorCMYK ColorSpecification="Device"><x:Cyan>10</x:Cyan><x:Magenta>20</x:Magenta><x:Yellow>30</x:Yellow><x:Black>40</x:Black></x:ColorCMYK>
        </x:DeviceColorValues>
        <x:ColorValues>
          <x:ReflectanceSpectrum ColorSpecification="Spec20" StartWL="400">0.1 0.11 0.12 0.13 0.14 0.15 0.16 0.17 0.18 0.19 0.2 0.21 0.22 0.23 0.24 0.25</x:ReflectanceSpectrum>
        </x:ColorValues>
      </x:Object>
    </x:ObjectCollection>
    <x:ColorSpecificationCollection>
      <x:ColorSpecification Id="Spec20">
        <x:MeasurementSpec>
          <x:MeasurementType>Spectrum_Reflectance</x:MeasurementType>
          <x:WavelengthRange StartWL="400" Increment="20"/>
        </x:MeasurementSpec>
      </x:ColorSpecification>
    </x:ColorSpecificationCollection>
  </x:Resources>
  <x:CustomResources><other:Stuff a="1"><other:More/></other:Stuff></x:CustomResources>
</x:CxF>
)";
}

} // namespace corvextest
