// Measurement documents at the engine level: measurement sets per condition with their conditions,
// calibration standards, the whole-document calls, parameters as documents of their own and documents
// kept in profiles.
#include "Cxf3TestSupport.h"
#include "TestProfiles.h"

#include <cstring>

using namespace corvextest;

namespace {

// Builds colour sets with known first coordinates, stores them through the engine's calls, and
// checks what a reread or unmarshalled document gives back. The helpers turn the handle-and-status
// calls into plain strings and lists, folding a failure into a value that a comparison can show.
// Group names and measurement identifiers are separate keys: colours and calibration standards are
// looked up by group, illumination and filter by identifier. Documents composed by hand as text
// cover what other writers produce, and the later tests cover the calls that handle a whole
// document at once. Refused input is checked for its exact status and, for OBC data, for leaving
// the stream and the outputs untouched.
Color spectrum(double level)
{
    std::vector<double> v(36);
    // The first value is exactly level and the last is level + 0.035, so the tests can recognise a
    // spectrum by coordinate 0 alone while the other values still differ from each other.
    for (int i = 0; i < 36; ++i)
        v[std::size_t(i)] = level + 0.001 * i;
    return color(KV_CS_SPECTRAL, v);
}

// Gives an empty string when the lookup fails, so a comparison with an expected group name fails
// without a separate status check.
std::string groupOf(KvStreamHandle s, const std::string& id)
{
    KvUniStringRef group = nullptr;
    int status = -1;
    KvCxf3GetColorGroupForMeasurement(s, string(id).get(), &group, &status);
    std::string out = status == CX_SUCCESS ? text(group) : std::string();
    KvUniStringRelease(group);
    return out;
}

std::string calibrationOf(KvStreamHandle s, const std::string& group)
{
    KvUniStringRef name = nullptr;
    int status = -1;
    KvCxf3GetCalibrationStandard(s, string(group).get(), &name, &status);
    std::string out = status == CX_SUCCESS ? text(name) : std::string("<none>");
    KvUniStringRelease(name);
    return out;
}

} // namespace

TEST(Cxf3Measurements, ConditionSetsRoundTripWithTheirConditions)
{
    Stream s = openStream();
    int status = -1;
    Color t1 = color(KV_CS_CMYK, {0, 0, 0, 0}), t2 = color(KV_CS_CMYK, {100, 0, 0, 0});
    addColors(s.get(), "Target", {t1.get(), t2.get()});
    // M0, M1 and M2 sets as the program names them ("M<condition>_<n>", identifier "<type>_spec").
    for (int condition : {0, 1, 2}) {
        // For condition 2 this gives the group "M2_0" and the identifier "M2_0_spec"; the colours
        // are added under both, and the settings below use the identifier only.
        std::string type = "M" + std::to_string(condition) + "_0", id = type + "_spec";
        KvCxf3AddMeasurementCondition(s.get(), string(id).get(), &status);
        Color a = spectrum(0.1 * (condition + 1)), b = spectrum(0.5 + 0.1 * condition);
        KvColorRef colors[] = {a.get(), b.get()};
        ASSERT_TRUE(KvCxf3AddMeasuredColors(s.get(), string(type).get(), string(id).get(), colors, 2, nullptr, &status));
        KvCxf3SetMeasurementIllumination(s.get(), string(id).get(), condition, &status);
        KvCxf3SetMeasurementType(s.get(), string(id).get(), 1, string("Spectrel 2").get(), &status);
        // Only the M2 set gets filter 2, the others get 1. The statuses of these setters are not
        // checked here; a setting that did not take effect shows up in the checks on the reread
        // document.
        KvCxf3SetMeasurementFilterType(s.get(), string(id).get(), condition == 2 ? 2 : 1, &status);
    }
    // Standards are set by group name, not by measurement identifier. M2_0 gets a named one, M0_0
    // gets kind 1 with a null name, which reads back as "KVGA" below, and M1_0 is left without one
    // on purpose.
    KvCxf3SetCalibrationStandard(s.get(), string("M2_0").get(), 2, string("HKDI").get(), &status);
    KvCxf3SetCalibrationStandard(s.get(), string("M0_0").get(), 1, nullptr, &status);
    NameValue attributes = nameValue({{"SelectedMeasurementCondition", "UV excluded [M2]"}, {"Custom", "x"}});
    KvCxf3AddCustomAttributes(s.get(), attributes.get(), &status);

    Stream back = reread(s.get());
    for (int condition : {0, 1, 2}) {
        SCOPED_TRACE(condition);
        std::string type = "M" + std::to_string(condition) + "_0", id = type + "_spec";
        EXPECT_EQ(type, groupOf(back.get(), id));
        KvColorRef* colors = nullptr;
        int count = 0;
        ASSERT_TRUE(KvCxf3GetColorsByMeasurementID(back.get(), string(id).get(), &colors, &count, &status));
        ASSERT_EQ(2, count);
        // Checks the second colour, whose level also depends on the condition: 0.5, 0.6 and 0.7
        // for M0, M1 and M2. A set returned for the wrong identifier, or in the wrong order, would
        // show here.
        EXPECT_DOUBLE_EQ(0.5 + 0.1 * condition, coordinates(colors[1])[0]);
        KvColorArrayRelease(colors, count);
        int illumination = -1, filter = -1;
        EXPECT_TRUE(KvCxf3GetMeasurementIllumination(back.get(), string(id).get(), &illumination, &status));
        EXPECT_EQ(condition, illumination);
        EXPECT_TRUE(KvCxf3GetMeasurementFilterType(back.get(), string(id).get(), &filter, &status));
        EXPECT_EQ(condition == 2 ? 2 : 1, filter);
        KvUniStringRef measurementId = nullptr;
        ASSERT_TRUE(KvCxf3GetMeasurementID(back.get(), string(type).get(), &measurementId, &status));
        EXPECT_EQ(id, text(measurementId));
        KvUniStringRelease(measurementId);
    }
    EXPECT_EQ("HKDI", calibrationOf(back.get(), "M2_0"));
    EXPECT_EQ("KVGA", calibrationOf(back.get(), "M0_0"));
    EXPECT_EQ("<none>", calibrationOf(back.get(), "M1_0"));
    // No group of this name was added, so this covers the lookup of an unknown group, next to
    // M1_0, which exists but has no standard.
    EXPECT_EQ("<none>", calibrationOf(back.get(), "Measurements"));
    EXPECT_EQ(entries(attributes.get()), customAttributes(back.get()));
    KvColorRef* none = nullptr;
    int count = 0;
    // The M3 identifier was not added, so the lookup has to fail with its own status instead of
    // succeeding with an empty array.
    EXPECT_FALSE(KvCxf3GetColorsByMeasurementID(back.get(), string("M3_0_spec").get(), &none, &count, &status));
    EXPECT_EQ(CX_COLORSPEC_ID_NOT_FOUND, status);
}

// Measured colours added twice to one group: the second call adds. A second set of as many colours
// joins the objects, so that one object holds the M0 and M2 spectra of its patch, and each set reads
// back whole, also from the written document.
TEST(Cxf3Measurements, MeasuredColoursAddToTheirGroup)
{
    // The group grows in three steps: two M0 spectra, one more M0 spectrum under the same
    // identifier, then three spectra under a second identifier. The object count goes 2, 3 and
    // stays at 3, where adding separate objects would have made it 6.
    Stream s = openStream();
    int status = -1;
    Color a = spectrum(0.1), b = spectrum(0.2), c = spectrum(0.3);
    KvColorRef first[] = {a.get(), b.get()};
    KvColorRef second[] = {c.get()};
    ASSERT_TRUE(KvCxf3AddMeasuredColors(s.get(), string("Patches").get(), string("M0_spec").get(), first, 2, nullptr,
                                        &status));
    ASSERT_TRUE(KvCxf3AddMeasuredColors(s.get(), string("Patches").get(), string("M0_spec").get(), second, 1, nullptr,
                                        &status));
    EXPECT_EQ(3u, getColors(s.get(), "Patches").size());

    Color d = spectrum(0.6), e = spectrum(0.7), f = spectrum(0.8);
    KvColorRef m2[] = {d.get(), e.get(), f.get()};
    ASSERT_TRUE(KvCxf3AddMeasuredColors(s.get(), string("Patches").get(), string("M2 measurement").get(), m2, 3,
                                        nullptr, &status));
    KvCxf3SetMeasurementIllumination(s.get(), string("M2 measurement").get(), 2, &status);
    Stream back = reread(s.get());
    // The same checks run on the stream that was filled and on its reread copy, so a failure in
    // the second pass alone points at writing or reading rather than at the adding calls.
    for (Stream* stream : {&s, &back}) {
        std::vector<Color> objects = getColors(stream->get(), "Patches");
        ASSERT_EQ(3u, objects.size()) << "the M2 spectra join the three objects";
        for (const auto& set : {std::make_pair(std::string("M0_spec"), 0.1), std::make_pair(std::string("M2 measurement"), 0.6)}) {
            KvColorRef* colors = nullptr;
            int count = 0;
            ASSERT_TRUE(KvCxf3GetColorsByMeasurementID(stream->get(), string(set.first).get(), &colors, &count, &status))
                << set.first;
            ASSERT_EQ(3, count);
            // Both sets rise by 0.1 per patch, so the second one should give 0.6, 0.7 and 0.8. The
            // comparison has to allow for rounding: 0.1 + 0.1 * 2 is not bit for bit the same
            // double as 0.3.
            for (int i = 0; i < count; ++i)
                EXPECT_DOUBLE_EQ(set.second + 0.1 * i, coordinates(colors[i])[0]) << set.first;
            KvColorArrayRelease(colors, count);
        }
    }
    int illumination = -1;
    EXPECT_TRUE(KvCxf3GetMeasurementIllumination(back.get(), string("M2 measurement").get(), &illumination, &status));
    EXPECT_EQ(2, illumination);
}

// The conditions come from the names written in the document, not from setter calls: M2_UVExcluded
// has to read as illumination 2 and Filter_UVExcluded as filter 2. The object refers to "spec-m2"
// before the specification appears in the text, so the reference can only be resolved once the
// later collection has been read.
TEST(Cxf3Measurements, ForeignSpecificationsGiveTheirConditions)
{
    const char* text = R"(<?xml version="1.0"?>
<cc:CxF xmlns:cc="http://colorexchangeformat.com/CxF3-core"><cc:Resources>
 <cc:ObjectCollection>
  <cc:Object ObjectType="Sample" Name="a" Id="1"><cc:ColorValues>
   <cc:ColorCIELab ColorSpecification="spec-m2"><cc:L>50</cc:L><cc:A>1</cc:A><cc:B>2</cc:B></cc:ColorCIELab>
  </cc:ColorValues></cc:Object>
 </cc:ObjectCollection>
 <cc:ColorSpecificationCollection><cc:ColorSpecification Id="spec-m2"><cc:MeasurementSpec>
  <cc:MeasurementType>Colorimetric</cc:MeasurementType>
  <cc:Device><cc:DeviceIllumination>M2_UVExcluded</cc:DeviceIllumination><cc:DeviceFilter>Filter_UVExcluded</cc:DeviceFilter></cc:Device>
 </cc:MeasurementSpec></cc:ColorSpecification></cc:ColorSpecificationCollection>
</cc:Resources></cc:CxF>)";
    Stream s = openStream();
    int status = -1;
    ASSERT_TRUE(KvCxf3ReadStream(s.get(), text, &status)) << KvStatusName(status);
    KvUniStringRef id = nullptr;
    // The group name is the ObjectType of the object, here "Sample", not its Name or Id.
    ASSERT_TRUE(KvCxf3GetMeasurementID(s.get(), string("Sample").get(), &id, &status));
    // The qualified name is needed because the local variable text hides the helper function of
    // the same name.
    EXPECT_EQ("spec-m2", corvextest::text(id));
    int illumination = -1, filter = -1;
    EXPECT_TRUE(KvCxf3GetMeasurementIllumination(s.get(), id, &illumination, &status));
    EXPECT_EQ(2, illumination);
    EXPECT_TRUE(KvCxf3GetMeasurementFilterType(s.get(), id, &filter, &status));
    EXPECT_EQ(2, filter);
    KvUniStringRelease(id);
}

namespace {

// A document of another writer: two objects, each with a device value and measured values in the sets
// "m0" and "m2" (spectrum and Lab each), whose specifications state the calibration standards given.
// With split, each patch has one object per set (the device value goes with the m2 one).
std::string peerDocument(const std::string& m0Standard, const std::string& m2Standard, bool split = false)
{
    // An empty name leaves the element out altogether, so the tests cover a specification that
    // states no standard, not one with an empty element.
    auto standard = [](const std::string& name) {
        return name.empty() ? std::string() : "<cc:CalibrationStandard>" + name + "</cc:CalibrationStandard>";
    };
    // The range starts at 400 in steps of 100, which gives the three values in each spectrum below
    // the wavelengths 400, 500 and 600.
    auto spec = [&](const std::string& id, const std::string& name, const std::string& device) {
        return "<cc:ColorSpecification Id=\"" + id + "\"><cc:MeasurementSpec>"
               "<cc:MeasurementType>Spectrum_Reflectance</cc:MeasurementType>"
               "<cc:WavelengthRange StartWL=\"400\" Increment=\"100\"/>" +
               standard(name) + device + "</cc:MeasurementSpec></cc:ColorSpecification>";
    };
    // Each value is derived from the patch number or the level, so a mix-up of sets or objects
    // shows in the numbers: patch 1 has L 51 in m0, L 41 in m2 and cyan 1. With split, the object
    // is closed after the m0 values and a second one opens with the same Name and the Id prefix
    // "s" instead of "o", which keeps the identifiers unique.
    auto object = [split](int n, double level) {
        const std::string l = std::to_string(level);
        const std::string next = "<cc:Object ObjectType=\"Chart\" Name=\"p" + std::to_string(n) + "\" Id=\"s" +
                                 std::to_string(n) + "\"><cc:ColorValues>";
        return "<cc:Object ObjectType=\"Chart\" Name=\"p" + std::to_string(n) + "\" Id=\"o" + std::to_string(n) +
               "\"><cc:ColorValues>"
               "<cc:ReflectanceSpectrum ColorSpecification=\"m0\">" + l + " " + l + " " + l + "</cc:ReflectanceSpectrum>"
               "<cc:ColorCIELab ColorSpecification=\"m0\"><cc:L>" + std::to_string(50 + n) + "</cc:L><cc:A>0</cc:A><cc:B>0</cc:B></cc:ColorCIELab>" +
               (split ? "</cc:ColorValues></cc:Object>" + next : std::string()) +
               "<cc:ReflectanceSpectrum ColorSpecification=\"m2\">0.5 0.5 0.5</cc:ReflectanceSpectrum>"
               "<cc:ColorCIELab ColorSpecification=\"m2\"><cc:L>" + std::to_string(40 + n) + "</cc:L><cc:A>0</cc:A><cc:B>0</cc:B></cc:ColorCIELab>"
               "</cc:ColorValues><cc:DeviceColorValues>"
               "<cc:ColorCMYK ColorSpecification=\"dev\"><cc:Cyan>" + std::to_string(n) + "</cc:Cyan><cc:Magenta>0</cc:Magenta><cc:Yellow>0</cc:Yellow><cc:Black>0</cc:Black></cc:ColorCMYK>"
               "</cc:DeviceColorValues></cc:Object>";
    };
    // The "dev" specification states a standard of its own. Since no measured value refers to it,
    // it must not become the group's, and the calibration test relies on this when both arguments
    // are empty.
    return "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources>"
           "<cc:ObjectCollection>" + object(1, 0.25) + object(2, 0.75) + "</cc:ObjectCollection>"
           "<cc:ColorSpecificationCollection>" +
           spec("m0", m0Standard, "<cc:Device><cc:DeviceIllumination>M0_Incandescent</cc:DeviceIllumination></cc:Device>") +
           spec("m2", m2Standard, "<cc:Device><cc:DeviceIllumination>M2_UVExcluded</cc:DeviceIllumination></cc:Device>") +
           spec("dev", "ignored: device values", "") +
           "</cc:ColorSpecificationCollection></cc:Resources></cc:CxF>";
}

// On failure the status name is appended to the list, so an error cannot pass for an empty group:
// an unknown group gives one entry, "CX_COLORGROUP_ID_NOT_FOUND".
std::vector<std::string> measurementIds(KvStreamHandle s, const std::string& group)
{
    KvUniStringRef* ids = nullptr;
    int count = 0, status = -1;
    KvCxf3GetMeasurementIDs(s, string(group).get(), &ids, &count, &status);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(text(ids[i]));
    KvCxf3StringArrayRelease(ids, count);
    if (status != CX_SUCCESS)
        out.push_back(KvStatusName(status));
    return out;
}

// Unlike measurementIds this does not report the status, so a failed call and a document without
// warnings both give an empty list.
std::vector<std::string> readWarnings(KvStreamHandle s)
{
    KvUniStringRef* warnings = nullptr;
    int count = 0, status = -1;
    KvCxf3GetReadWarnings(s, &warnings, &count, &status);
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(text(warnings[i]));
    KvCxf3StringArrayRelease(warnings, count);
    return out;
}

} // namespace

// Every measurement set of an object is listed and read on its own, in each of its spaces; device
// values have their own set.
TEST(Cxf3Measurements, EachSetOfAGroupReadsOnItsOwn)
{
    Stream s = openStream();
    int status = -1;
    const std::string text = peerDocument("", "");
    ASSERT_TRUE(KvCxf3ReadStream(s.get(), text.c_str(), &status)) << KvStatusName(status);
    // The comparison includes the order, so the sets must be listed as the document has them, the
    // measured ones before the device values.
    EXPECT_EQ((std::vector<std::string>{"m0", "m2", "dev"}), measurementIds(s.get(), "Chart"));
    EXPECT_EQ(std::vector<std::string>{"CX_COLORGROUP_ID_NOT_FOUND"}, measurementIds(s.get(), "Other"));
    struct Case {
        const char* set;
        int space;
        double first, second; // first coordinate of the two objects' values
        int status;
    };
    // The Lab expectations follow from the patch number: 50 + 1 and 50 + 2 for m0, 40 + 1 and 40 +
    // 2 for m2. The last two failures are different on purpose: m2 exists but has no XYZ values,
    // while m1 is not a set of the group at all.
    const Case cases[] = {
        {"m0", KV_CS_SPECTRAL, 0.25, 0.75, CX_SUCCESS}, {"m0", KV_CS_LAB, 51, 52, CX_SUCCESS},
        {"m2", KV_CS_SPECTRAL, 0.5, 0.5, CX_SUCCESS},   {"m2", KV_CS_LAB, 41, 42, CX_SUCCESS},
        {"dev", KV_CS_CMYK, 1, 2, CX_SUCCESS},          {"m2", KV_CS_XYZ, 0, 0, CX_COLORSPACE_MISMATCH},
        {"m1", KV_CS_LAB, 0, 0, CX_COLORSPEC_ID_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.set) + " " + std::to_string(c.space));
        KvColorRef* colors = nullptr;
        int count = 0;
        KvCxf3GetColorsInSpaceForMeasurement(s.get(), string("Chart").get(), string(c.set).get(), c.space, &colors,
                                             &count, &status);
        // The status is asserted before the array is touched, and the expected failures leave the
        // loop early, so colors is indexed and released only after a success.
        ASSERT_EQ(c.status, status) << KvStatusName(status);
        if (status != CX_SUCCESS)
            continue;
        ASSERT_EQ(2, count);
        EXPECT_DOUBLE_EQ(c.first, coordinates(colors[0])[0]);
        EXPECT_DOUBLE_EQ(c.second, coordinates(colors[1])[0]);
        KvColorArrayRelease(colors, count);
    }
    KvColorRef* none = nullptr;
    int count = 0;
    // The set and the space both exist in "Chart", so the group name is the only thing wrong here
    // and the status has to say so.
    KvCxf3GetColorsInSpaceForMeasurement(s.get(), string("Other").get(), string("m0").get(), KV_CS_LAB, &none, &count,
                                         &status);
    EXPECT_EQ(CX_COLORGROUP_ID_NOT_FOUND, status);

    // One object per patch and set: each set gives the values of its own objects.
    Stream split = openStream();
    const std::string splitText = peerDocument("", "", true);
    ASSERT_TRUE(KvCxf3ReadStream(split.get(), splitText.c_str(), &status)) << KvStatusName(status);
    // Two patches with one object per set make four objects, where the joined form has two.
    EXPECT_EQ(4u, getColors(split.get(), "Chart").size());
    for (const Case& c : cases) {
        if (c.status != CX_SUCCESS)
            continue;
        SCOPED_TRACE(std::string("split ") + c.set + " " + std::to_string(c.space));
        KvColorRef* colors = nullptr;
        KvCxf3GetColorsInSpaceForMeasurement(split.get(), string("Chart").get(), string(c.set).get(), c.space, &colors,
                                             &count, &status);
        ASSERT_EQ(CX_SUCCESS, status) << KvStatusName(status);
        // Still two values although the group has four objects: those without a value in the
        // requested set are left out, not returned as gaps. The expected numbers are therefore the
        // same as for the joined document.
        ASSERT_EQ(2, count);
        EXPECT_DOUBLE_EQ(c.first, coordinates(colors[0])[0]);
        EXPECT_DOUBLE_EQ(c.second, coordinates(colors[1])[0]);
        KvColorArrayRelease(colors, count);
    }
}

// The calibration standard other writers state in the specifications of the measured values is the
// group's, and is written again where they put it.
TEST(Cxf3Measurements, StatedCalibrationStandardsBecomeTheGroups)
{
    struct Case {
        const char* m0;
        const char* m2;
        const char* group; // what KvCxf3GetCalibrationStandard gives
        bool warned;       // the two sets state different standards
    };
    // A standard stated by one set is enough for the group. "kvga" comes back as "KVGA", while
    // "Reference" and "unknown" stay as they were written. When the sets disagree, as with KVDI
    // and NIST, the one from m0 is taken and a single warning names both.
    const Case cases[] = {
        {"KVGA", "KVGA", "KVGA", false},   {"kvga", "", "KVGA", false},
        {"HKDI", "HKDI", "HKDI", false},   {"", "Reference", "Reference", false},
        {"unknown", "", "unknown", false}, {"", "", "<none>", false},
        {"KVDI", "NIST", "KVDI", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.m0) + "/" + c.m2);
        Stream s = openStream();
        int status = -1;
        const std::string text = peerDocument(c.m0, c.m2);
        ASSERT_TRUE(KvCxf3ReadStream(s.get(), text.c_str(), &status)) << KvStatusName(status);
        EXPECT_EQ(c.group, calibrationOf(s.get(), "Chart"));
        const std::vector<std::string> warnings = readWarnings(s.get());
        EXPECT_EQ(c.warned ? 1u : 0u, warnings.size());
        // The count check above does not stop the test, so the list is tested again before its
        // first entry is read.
        if (c.warned && !warnings.empty()) {
            EXPECT_NE(std::string::npos, warnings[0].find("several calibration standards (KVDI, NIST)"));
        }
        // Written again: the standard is in the specifications and reads back the same.
        Stream back = reread(s.get());
        EXPECT_EQ(c.group, calibrationOf(back.get(), "Chart"));
        const std::string written = writeText(s.get());
        if (std::string(c.group) != "<none>") {
            // The "<" after the name marks its end, so a longer standard that merely begins with
            // the expected name would not match.
            EXPECT_NE(std::string::npos, written.find("<cc:CalibrationStandard>" + std::string(c.group) + "<"));
        }
    }
}

// The first call stores two measured sets beside the targets, the second a single set, the third
// targets only. The levels of the m0 and m2 arrays differ by 0.05, so 0.35 in a result can only
// come from the second m2 spectrum.
TEST(Cxf3Measurements, WholeDocumentCallsWriteAndReadTheStandardObjectTypes)
{
    Color t1 = color(KV_CS_RGB, {255, 0, 0}), t2 = color(KV_CS_RGB, {0, 0, 255});
    Color a1 = spectrum(0.2), a2 = spectrum(0.3), b1 = spectrum(0.25), b2 = spectrum(0.35);
    KvColorRef targets[] = {t1.get(), t2.get()}, m0[] = {a1.get(), a2.get()}, m2[] = {b1.get(), b2.get()};
    NameValue attributes = nameValue({{"TitleString", "Chart"}});
    int status = -1;

    Stream uv = openStream();
    ASSERT_TRUE(KvCxf3AddUvInclUvExclData(uv.get(), 2, targets, m0, m2, nullptr, attributes.get(), nullptr, &status));
    Stream uvBack = reread(uv.get());
    // The caller gives no names: the m0 argument ends up in "UVMeasurement" and the m2 argument in
    // "VISMeasurement", which the 0.35 below confirms.
    EXPECT_EQ((std::vector<std::string>{"Target", "UVMeasurement", "VISMeasurement"}), groupNames(uvBack.get()));
    EXPECT_DOUBLE_EQ(0.35, coordinates(getColors(uvBack.get(), "VISMeasurement")[1].get())[0]);

    Stream single = openStream();
    Params p = printerParams();
    // Here the measured colours come before the targets, the reverse of the call above. Reading
    // returns them in the same order, so measured gets the spectra and read2 the RGB targets.
    ASSERT_TRUE(KvCxf3AddMeasurementDataWithCustomAttributes(single.get(), 2, m2, targets, p.get(), attributes.get(),
                                                             nullptr, &status));
    std::string text = writeText(single.get());
    Stream read = openStream();
    KvColorRef *measured = nullptr, *read2 = nullptr;
    int count = 0;
    NameValue map = nameValue({});
    ASSERT_TRUE(KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(read.get(), text.c_str(), &measured, &read2,
                                                                      &count, 0, map.get(), nullptr, &status));
    ASSERT_EQ(2, count);
    EXPECT_EQ((std::vector<double>{0, 0, 255}), coordinates(read2[1]));
    EXPECT_DOUBLE_EQ(0.35, coordinates(measured[1])[0]);
    std::map<std::string, std::string> all = entries(map.get());
    // Indexing the map creates an empty entry for a missing key, so an absent attribute fails the
    // comparison instead of stopping the test.
    EXPECT_EQ("Chart", all["TitleString"]);
    EXPECT_EQ("1", all["TableType"]) << "the parameters' attributes are the document's too";

    // Patch data alone: targets only; reading measurements from it fails with a status.
    Stream patchSet = openStream();
    ASSERT_TRUE(KvCxf3AddData(patchSet.get(), 2, nullptr, targets, p.get(), nullptr, 0, &status));
    text = writeText(patchSet.get());
    Stream readPatchSet = openStream();
    KvColorRef* readTargets = nullptr;
    NameValue patchMap = nameValue({});
    ASSERT_TRUE(KvPatchDataWithCustomAttributesUnmarshalFromCxf3(readPatchSet.get(), text.c_str(), &readTargets, &count,
                                                                 nullptr, patchMap.get(), nullptr, &status));
    EXPECT_EQ(2, count);
    KvUniStringRef message = nullptr;
    // The same text has just been read as patch data, so the document itself is well formed; what
    // fails is the search for a measurement group, and the message has to come along with the
    // status.
    EXPECT_FALSE(KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(readPatchSet.get(), text.c_str(), &measured,
                                                                       &read2, &count, 0, nullptr, &message, &status));
    EXPECT_EQ(CX_COLORGROUP_ID_NOT_FOUND, status);
    EXPECT_NE(nullptr, message);
    KvUniStringRelease(message);
    // A patch count of zero is refused as a bad parameter even though the target array itself is
    // valid.
    EXPECT_FALSE(KvCxf3AddData(patchSet.get(), 0, nullptr, targets, nullptr, nullptr, 0, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
}

// Goes from parameters to text and back, checking that the kind and one number survive. 55.5 has
// an exact binary form, so plain equality is enough as long as the text keeps the digits.
TEST(Cxf3Measurements, ParametersTravelAsADocumentOfTheirOwn)
{
    Params p = printerParams();
    int status = -1;
    String text(KvMarshalProfileParamsToCxf3(p.get(), nullptr, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    Stream s = openStream();
    Params back(KvUnmarshalProfileParamsFromCxf3(s.get(), corvextest::text(text.get()).c_str(), nullptr, &status));
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_EQ(KV_PARAMS_PRINTER, KvProfileParamsGetKind(back.get(), &status));
    EXPECT_EQ(55.5, KvProfileParamsGetNumber(back.get(), "Saturation", &status));
    KvUniStringRef message = nullptr;
    // Unfinished markup has to give a null handle together with a parse status, not a parameter
    // object with default values.
    EXPECT_EQ(nullptr, KvUnmarshalProfileParamsFromCxf3(s.get(), "<x", &message, &status));
    EXPECT_EQ(CX_FILE_PARSE_ERROR, status);
    KvUniStringRelease(message);
}

TEST(Cxf3Measurements, AStreamOnTheDocumentOfAProfile)
{
    TestProfiles profiles;
    Stream s = openStream();
    int status = -1;
    KvCxf3SetAppVersion(s.get(), string("Quorlen").get(), string("1.1.0").get(), &status);
    // The temporary colour lives until the end of the whole statement, so its handle stays valid
    // during the call.
    addColors(s.get(), "Target", {color(KV_CS_LAB, {1, 2, 3}).get()});
    std::string text = writeText(s.get());
    std::string path = profiles.path("Embedded.icc");
    // The source profile and the path to write are separate arguments, and the stream below is
    // opened on the newly written profile.
    KvProfileEmbedCxfData(string(profiles.srgb()).get(), string(path).get(), text.c_str(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Stream fromProfile(KvCxf3ProfileOpenStream(string(path).get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    KvUniStringRef c = nullptr, a = nullptr, v = nullptr;
    ASSERT_TRUE(KvCxf3ProfileGetVersionInfo(fromProfile.get(), &c, &a, &v, &status));
    // This is the application version set at the start of the test, so it has travelled through
    // the text, the profile and the stream opened on it. The other two strings are not checked but
    // still have to be released.
    EXPECT_EQ("1.1.0", corvextest::text(v));
    KvUniStringRelease(c);
    KvUniStringRelease(a);
    KvUniStringRelease(v);
    String data(KvCxf3ProfileGetCxfData(fromProfile.get(), &status));
    // The embedded document must come back character for character, not merely with the same
    // content.
    EXPECT_EQ(text, corvextest::text(data.get()));
    // A profile without an embedded document gives a null handle and a status of its own, so a
    // caller can tell this case from a failure to read one.
    EXPECT_EQ(nullptr, KvCxf3ProfileOpenStream(string(profiles.lab()).get(), &status));
    EXPECT_EQ(CX_CXF_NO_DATA, status);
}

// OBC data: the chart's and the grey chart's targets with their M0 and M2 measurements read back in order
// under their conditions. An add with a value the format cannot hold, or without grey patches, is refused
// with the stream as it was; a document without the grey sets, or with uneven ones, is refused on reading
// and hands nothing out.
TEST(Cxf3Measurements, ObcDataHoldsBothSetsOrNothing)
{
    Color t1 = color(KV_CS_CMYK, {0, 50, 0, 10}), t2 = color(KV_CS_CMYK, {100, 0, 0, 0});
    Color a1 = spectrum(0.2), a2 = spectrum(0.3), b1 = spectrum(0.25), b2 = spectrum(0.35);
    Color g = color(KV_CS_CMYK, {0, 0, 0, 50}), ga = spectrum(0.5), gb = spectrum(0.45);
    // The black value of 150 lies above the 100 that CMYK percentages can reach; everything else
    // passed with it is valid, so a refusal can only be due to this colour.
    Color bad = color(KV_CS_CMYK, {0, 0, 0, 150});
    KvColorRef targets[] = {t1.get(), t2.get()}, m0[] = {a1.get(), a2.get()}, m2[] = {b1.get(), b2.get()};
    KvColorRef grays[] = {g.get()}, grayM0[] = {ga.get()}, grayM2[] = {gb.get()}, badGrays[] = {bad.get()};
    NameValue attributes = nameValue({{"TitleString", "Matte"}});
    int status = -1;

    Stream s = openStream();
    ASSERT_TRUE(KvCxf3AddOBCData(s.get(), 2, targets, m0, m2, 1, grays, grayM0, grayM2, nullptr, attributes.get(),
                                 nullptr, &status));
    const std::string text = writeText(s.get());
    Stream r = openStream();
    int n = -1, gn = -1;
    KvColorRef *rt = nullptr, *ra = nullptr, *rb = nullptr, *rgt = nullptr, *rga = nullptr, *rgb = nullptr;
    NameValue map = nameValue({});
    ASSERT_TRUE(KvOBCDataUnMarshalFromCxf3(r.get(), text.c_str(), &n, &rt, &ra, &rb, &gn, &rgt, &rga, &rgb, map.get(),
                                           nullptr, &status));
    ASSERT_EQ(2, n);
    ASSERT_EQ(1, gn);
    EXPECT_EQ((std::vector<double>{100, 0, 0, 0}), coordinates(rt[1]));
    EXPECT_DOUBLE_EQ(0.3, coordinates(ra[1])[0]);
    EXPECT_DOUBLE_EQ(0.35, coordinates(rb[1])[0]);
    EXPECT_EQ((std::vector<double>{0, 0, 0, 50}), coordinates(rgt[0]));
    EXPECT_DOUBLE_EQ(0.5, coordinates(rga[0])[0]);
    EXPECT_DOUBLE_EQ(0.45, coordinates(rgb[0])[0]);
    EXPECT_EQ("Matte", entries(map.get())["TitleString"]);
    // The identifiers are the group names with "_spec" added. The UV sets must carry illumination
    // 0 and the VIS sets 2, and looking them up in r shows that unmarshalling leaves the document
    // in the stream as well as filling the arrays.
    for (const auto& set : {std::make_pair("GrayUVMeasurement_spec", 0), std::make_pair("GrayVISMeasurement_spec", 2),
                            std::make_pair("UVMeasurement_spec", 0), std::make_pair("VISMeasurement_spec", 2)}) {
        int illumination = -1;
        EXPECT_TRUE(KvCxf3GetMeasurementIllumination(r.get(), string(set.first).get(), &illumination, &status));
        EXPECT_EQ(set.second, illumination) << set.first;
    }

    // The stream's document apart from the time it is written at.
    const auto undated = [](std::string written) {
        // Each pass removes one whole element, both tags included. With the opening tag at 100 and
        // a date of 10 characters, the closing tag starts at 127 and 127 + 18 - 100 = 45
        // characters go. The search starts again from the front until no date is left.
        for (std::size_t at; (at = written.find("<cc:CreationDate>")) != std::string::npos;)
            written.erase(at, written.find("</cc:CreationDate>", at) + std::strlen("</cc:CreationDate>") - at);
        return written;
    };
    struct Refusal {
        const char* what;
        KvColorRef* grays;
        int grayCount;
        int status;
    };
    // In both refusals the chart part is valid, so an add that stored the chart before checking
    // the grey patches would leave traces in the stream, which the comparison with the earlier
    // text would show.
    for (const Refusal& k : {Refusal{"a grey value out of range", badGrays, 1, CX_BAD_VALUE},
                             Refusal{"no grey patches", grays, 0, CX_BAD_PARAMETER}}) {
        SCOPED_TRACE(k.what);
        KvUniStringRef message = nullptr;
        EXPECT_FALSE(KvCxf3AddOBCData(s.get(), 2, targets, m0, m2, k.grayCount, k.grays, grayM0, grayM2, nullptr,
                                      nullptr, &message, &status));
        EXPECT_EQ(k.status, status);
        EXPECT_NE(nullptr, message);
        KvUniStringRelease(message);
        EXPECT_EQ(undated(text), undated(writeText(s.get())));
    }

    Stream chartOnly = openStream();
    ASSERT_TRUE(KvCxf3AddUvInclUvExclData(chartOnly.get(), 2, targets, m0, m2, nullptr, nullptr, nullptr, &status));
    Stream uneven = openStream();
    ASSERT_TRUE(KvCxf3AddOBCData(uneven.get(), 2, targets, m0, m2, 1, grays, grayM0, grayM2, nullptr, nullptr, nullptr,
                                 &status));
    // A second grey target without measurements makes two targets against one M0 and one M2 value,
    // which is the size mismatch expected below. The groups are all present, unlike in chartOnly,
    // where the grey ones are absent.
    addColors(uneven.get(), "GrayTarget", {g.get()});
    for (const auto& k : {std::make_pair(writeText(chartOnly.get()), int(CX_COLORGROUP_ID_NOT_FOUND)),
                          std::make_pair(writeText(uneven.get()), int(CX_CXF_MARSHAL_DATA_SIZE_MISMATCH))}) {
        // These still hold the results of the successful read, so they are reset first; otherwise
        // the checks below could not tell outputs left untouched from outputs filled by the failed
        // call.
        n = gn = -1;
        rt = rgt = nullptr;
        EXPECT_FALSE(KvOBCDataUnMarshalFromCxf3(r.get(), k.first.c_str(), &n, &rt, &ra, &rb, &gn, &rgt, &rga, &rgb,
                                                nullptr, nullptr, &status));
        EXPECT_EQ(k.second, status);
        EXPECT_EQ(-1, n);
        EXPECT_EQ(nullptr, rt);
        EXPECT_EQ(nullptr, rgt);
    }
}
