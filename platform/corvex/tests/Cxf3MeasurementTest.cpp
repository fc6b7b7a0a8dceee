// Measurement documents at the engine level: measurement sets per condition with their conditions,
// calibration standards, the whole-document calls, parameters as documents of their own and documents
// kept in profiles.
#include "Cxf3TestSupport.h"
#include "TestProfiles.h"

using namespace corvextest;

namespace {

Color spectrum(double level)
{
    std::vector<double> v(36);
    for (int i = 0; i < 36; ++i)
        v[std::size_t(i)] = level + 0.001 * i;
    return color(KV_CS_SPECTRAL, v);
}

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
        std::string type = "M" + std::to_string(condition) + "_0", id = type + "_spec";
        KvCxf3AddMeasurementCondition(s.get(), string(id).get(), &status);
        Color a = spectrum(0.1 * (condition + 1)), b = spectrum(0.5 + 0.1 * condition);
        KvColorRef colors[] = {a.get(), b.get()};
        ASSERT_TRUE(KvCxf3AddMeasuredColors(s.get(), string(type).get(), string(id).get(), colors, 2, nullptr, &status));
        KvCxf3SetMeasurementIllumination(s.get(), string(id).get(), condition, &status);
        KvCxf3SetMeasurementType(s.get(), string(id).get(), 1, string("Spectrel 2").get(), &status);
        KvCxf3SetMeasurementFilterType(s.get(), string(id).get(), condition == 2 ? 2 : 1, &status);
    }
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
    EXPECT_EQ("<none>", calibrationOf(back.get(), "Measurements"));
    EXPECT_EQ(entries(attributes.get()), customAttributes(back.get()));
    KvColorRef* none = nullptr;
    int count = 0;
    EXPECT_FALSE(KvCxf3GetColorsByMeasurementID(back.get(), string("M3_0_spec").get(), &none, &count, &status));
    EXPECT_EQ(CX_COLORSPEC_ID_NOT_FOUND, status);
}

// Measured colours added twice to one group: the second call adds. A second set of as many colours
// joins the objects, so that one object holds the M0 and M2 spectra of its patch, and each set reads
// back whole, also from the written document.
TEST(Cxf3Measurements, MeasuredColoursAddToTheirGroup)
{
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
    for (Stream* stream : {&s, &back}) {
        std::vector<Color> objects = getColors(stream->get(), "Patches");
        ASSERT_EQ(3u, objects.size()) << "the M2 spectra join the three objects";
        for (const auto& set : {std::make_pair(std::string("M0_spec"), 0.1), std::make_pair(std::string("M2 measurement"), 0.6)}) {
            KvColorRef* colors = nullptr;
            int count = 0;
            ASSERT_TRUE(KvCxf3GetColorsByMeasurementID(stream->get(), string(set.first).get(), &colors, &count, &status))
                << set.first;
            ASSERT_EQ(3, count);
            for (int i = 0; i < count; ++i)
                EXPECT_DOUBLE_EQ(set.second + 0.1 * i, coordinates(colors[i])[0]) << set.first;
            KvColorArrayRelease(colors, count);
        }
    }
    int illumination = -1;
    EXPECT_TRUE(KvCxf3GetMeasurementIllumination(back.get(), string("M2 measurement").get(), &illumination, &status));
    EXPECT_EQ(2, illumination);
}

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
    ASSERT_TRUE(KvCxf3GetMeasurementID(s.get(), string("Sample").get(), &id, &status));
    EXPECT_EQ("spec-m2", corvextest::text(id));
    int illumination = -1, filter = -1;
    EXPECT_TRUE(KvCxf3GetMeasurementIllumination(s.get(), id, &illumination, &status));
    EXPECT_EQ(2, illumination);
    EXPECT_TRUE(KvCxf3GetMeasurementFilterType(s.get(), id, &filter, &status));
    EXPECT_EQ(2, filter);
    KvUniStringRelease(id);
}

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
    EXPECT_EQ((std::vector<std::string>{"Target", "UVMeasurement", "VISMeasurement"}), groupNames(uvBack.get()));
    EXPECT_DOUBLE_EQ(0.35, coordinates(getColors(uvBack.get(), "VISMeasurement")[1].get())[0]);

    Stream single = openStream();
    Params p = printerParams();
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
    EXPECT_FALSE(KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(readPatchSet.get(), text.c_str(), &measured,
                                                                       &read2, &count, 0, nullptr, &message, &status));
    EXPECT_EQ(CX_COLORGROUP_ID_NOT_FOUND, status);
    EXPECT_NE(nullptr, message);
    KvUniStringRelease(message);
    EXPECT_FALSE(KvCxf3AddData(patchSet.get(), 0, nullptr, targets, nullptr, nullptr, 0, &status));
    EXPECT_EQ(CX_BAD_PARAMETER, status);
}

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
    addColors(s.get(), "Target", {color(KV_CS_LAB, {1, 2, 3}).get()});
    std::string text = writeText(s.get());
    std::string path = profiles.path("Embedded.icc");
    KvProfileEmbedCxfData(string(profiles.srgb()).get(), string(path).get(), text.c_str(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    Stream fromProfile(KvCxf3ProfileOpenStream(string(path).get(), &status));
    ASSERT_EQ(CX_SUCCESS, status);
    KvUniStringRef c = nullptr, a = nullptr, v = nullptr;
    ASSERT_TRUE(KvCxf3ProfileGetVersionInfo(fromProfile.get(), &c, &a, &v, &status));
    EXPECT_EQ("1.1.0", corvextest::text(v));
    KvUniStringRelease(c);
    KvUniStringRelease(a);
    KvUniStringRelease(v);
    String data(KvCxf3ProfileGetCxfData(fromProfile.get(), &status));
    EXPECT_EQ(text, corvextest::text(data.get()));
    EXPECT_EQ(nullptr, KvCxf3ProfileOpenStream(string(profiles.lab()).get(), &status));
    EXPECT_EQ(CX_CXF_NO_DATA, status);
}
