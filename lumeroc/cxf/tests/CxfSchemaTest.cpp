// The CxF3 core schema that every document the tests write is checked against: it takes documents of
// other programs that keep to the format, refuses what the format does not allow, and takes every kind
// of value the colour engine writes.
#include "CxfEngineString.h"
#include "CxfTestSupport.h"

#include <QFile>

namespace {

// An empty fixture of its own, so that these tests run under their own suite name. Both take what
// they use from cxftest::DocumentTest: the first writes its probes into home, the second hands its
// document to checkDocument.
class CxfSchemaTest : public cxftest::DocumentTest
{
};

using cxftest::fixture;

// The bytes of a fixture by its path below the fixture directory, such as
// "peer/measured-chart.cxf" or plain "foreign-chart.cxf". It returns bytes rather than a QString
// because the probes replace raw text and write the result back without any decoding.
QByteArray readFixture(const char* name)
{
    return cxftest::fileBytes(fixture(name));
}

} // namespace

// The probes that pin the schema: documents of other programs that keep to the format pass, and each
// change that breaks a rule of the format is refused with xmllint naming the broken rule.
TEST_F(CxfSchemaTest, ProbesTheFormatAllowsAndRefuses)
{
    // The valid document from which the probes of the first table are cut. It stays const: each
    // probe edits a copy, so one broken rule cannot leak into the next case.
    const QByteArray chart = readFixture("peer/measured-chart.cxf");
    // A fixture that could not be read would otherwise show up as a long row of probe failures
    // that say nothing about the schema.
    ASSERT_FALSE(chart.isEmpty());
    struct Case {
        const char* what;
        // An empty text is the third possibility: the loop below then checks the chart unchanged.
        const char* from; // replaced in the measured chart; null: a fixture named by to
        const char* to;
        const char* error; // part of xmllint's complaint; null for a valid document
    };
    // Each entry breaks one rule and names the piece of the complaint that proves it was that
    // rule. For example, renaming Id "p2" to "p1" must yield "'p1' is not a valid value of the
    // atomic type 'xs:ID'", and pointing a spectrum at "cs" must yield "No match found for
    // key-sequence ['cs']". The from texts are matched byte for byte, including the line breaks
    // and indentation between elements, so reformatting the fixture means changing them too. An
    // element moved ahead of its place is often reported through the neighbour it displaces, as
    // with CustomResources and Resources.
    const Case cases[] = {
        // Documents of other programs.
        {"a chart measured in three conditions", "", "", nullptr},
        {"every colour type, custom observer, sphere and multi-angle geometry", nullptr, "peer/colour-types.cxf",
         nullptr},
        {"a reader's export without creation dates", nullptr, "foreign-chart.cxf", "CreationDate"},
        {"an empty object collection", nullptr, "empty-collection.cxf", "Missing child element(s)"},
        {"Lab components out of order", nullptr, "foreign-lab.cxf", "This element is not expected"},
        // What the format requires.
        {"a file without its creation date", "<cc:CreationDate>2025-02-03T04:05:06Z</cc:CreationDate>\n    <cc:Desc",
         "<cc:Desc", "CreationDate"},
        {"an object without its creation date", "<cc:CreationDate>2025-02-03T04:05:07Z</cc:CreationDate>", "",
         "Expected is ( {http://colorexchangeformat.com/CxF3-core}CreationDate )"},
        {"resources after the custom resources", "</cc:FileInformation>", "</cc:FileInformation><cc:CustomResources/>",
         "Resources': This element is not expected"},
        {"a measurement description without its geometry",
         "<cc:MeasurementType>Colorimetric_Reflectance</cc:MeasurementType><cc:GeometryChoice><cc:SingleAngle>"
         "<cc:SingleAngleConfiguration>Annular</cc:SingleAngleConfiguration><cc:IlluminationAngle>45</cc:IlluminationAngle>"
         "<cc:MeasurementAngle>0</cc:MeasurementAngle></cc:SingleAngle></cc:GeometryChoice>",
         "<cc:MeasurementType>Colorimetric_Reflectance</cc:MeasurementType>", "GeometryChoice"},
        {"a colour specification without its tristimulus part",
         "<cc:TristimulusSpec><cc:Illuminant>D50</cc:Illuminant><cc:Observer>2_Degree</cc:Observer><cc:Method>"
         "unknown</cc:Method></cc:TristimulusSpec>",
         "", "TristimulusSpec"},
        {"a tag collection without its name", "<cc:TagCollection Name=\"Notes\">", "<cc:TagCollection>",
         "The attribute 'Name' is required"},
        {"a tag without its value", "<cc:Tag Name=\"Note\" Value=\"first\"/>", "<cc:Tag Name=\"Note\"/>",
         "The attribute 'Value' is required"},
        {"a colour value without its specification", "<cc:ColorCMYK ColorSpecification=\"dev\">", "<cc:ColorCMYK>",
         "The attribute 'ColorSpecification' is required"},
        {"an empty device block",
         "<cc:ColorCMYK ColorSpecification=\"dev\"><cc:Cyan>100</cc:Cyan><cc:Magenta>0</cc:Magenta><cc:Yellow>0"
         "</cc:Yellow><cc:Black>0</cc:Black></cc:ColorCMYK>",
         "", "Missing child element(s)"},
        // The order of the elements.
        {"device values before colour values",
         "<cc:CreationDate>2025-02-03T04:05:07Z</cc:CreationDate>",
         "<cc:CreationDate>2025-02-03T04:05:07Z</cc:CreationDate><cc:DeviceColorValues><cc:ColorCMYK "
         "ColorSpecification=\"dev\"><cc:Cyan>0</cc:Cyan><cc:Magenta>0</cc:Magenta><cc:Yellow>0</cc:Yellow><cc:Black>0"
         "</cc:Black></cc:ColorCMYK></cc:DeviceColorValues>",
         "ColorValues': This element is not expected"},
        {"a wavelength range before the geometry",
         "<cc:GeometryChoice><cc:SingleAngle><cc:SingleAngleConfiguration>Annular</cc:SingleAngleConfiguration>"
         "<cc:IlluminationAngle>45</cc:IlluminationAngle><cc:MeasurementAngle>0</cc:MeasurementAngle></cc:SingleAngle>"
         "</cc:GeometryChoice>\n          <cc:WavelengthRange StartWL=\"400\" Increment=\"20\"/>\n          "
         "<cc:CalibrationStandard>",
         "<cc:WavelengthRange StartWL=\"400\" Increment=\"20\"/><cc:GeometryChoice><cc:SingleAngle>"
         "<cc:SingleAngleConfiguration>Annular</cc:SingleAngleConfiguration><cc:IlluminationAngle>45</cc:IlluminationAngle>"
         "<cc:MeasurementAngle>0</cc:MeasurementAngle></cc:SingleAngle></cc:GeometryChoice><cc:CalibrationStandard>",
         "WavelengthRange': This element is not expected"},
        {"the backing before the device", "<cc:Device><cc:Model>bench</cc:Model>",
         "<cc:Backing>White</cc:Backing><cc:Device><cc:Model>bench</cc:Model>", "This element is not expected"},
        {"the measurement type Colorimetric", "<cc:MeasurementType>Colorimetric_Reflectance</cc:MeasurementType>",
         "<cc:MeasurementType>Colorimetric</cc:MeasurementType>", "is not an element of the set"},
        {"the measurement type unknown", "<cc:MeasurementType>Colorimetric_Reflectance</cc:MeasurementType>",
         "<cc:MeasurementType>unknown</cc:MeasurementType>", "is not an element of the set"},
        {"a density measurement type", "<cc:MeasurementType>Colorimetric_Reflectance</cc:MeasurementType>",
         "<cc:MeasurementType>Density_Reflectance</cc:MeasurementType>", "is not an element of the set"},
        {"a single angle without its configuration",
         "<cc:SingleAngleConfiguration>Annular</cc:SingleAngleConfiguration>", "",
         "Expected is ( {http://colorexchangeformat.com/CxF3-core}SingleAngleConfiguration )"},
        {"a configuration that is none", "<cc:SingleAngleConfiguration>Annular", "<cc:SingleAngleConfiguration>Oblique",
         "is not an element of the set"},
        {"the device filter after the illumination",
         "<cc:DeviceFilter>Filter_D65</cc:DeviceFilter><cc:DeviceIllumination>M1_Daylight</cc:DeviceIllumination>",
         "<cc:DeviceIllumination>M1_Daylight</cc:DeviceIllumination><cc:DeviceFilter>Filter_D65</cc:DeviceFilter>",
         "DeviceFilter': This element is not expected"},
        {"the model after the filter", "<cc:Model>bench</cc:Model><cc:DeviceFilter>Filter_None</cc:DeviceFilter>",
         "<cc:DeviceFilter>Filter_None</cc:DeviceFilter><cc:Model>bench</cc:Model>", "Model': This element is not expected"},
        {"M1 part 1 as an illumination", "M1_Daylight", "M1_Part1", "is not an element of the set"},
        {"M1 part 2 as an illumination", "M1_Daylight", "M1_Part2", "is not an element of the set"},
        {"an observer outside the enumeration", "<cc:Observer>2_Degree</cc:Observer><cc:Method>unknown",
         "<cc:Observer>2</cc:Observer><cc:Method>unknown", "is not an element of the set"},
        {"a free text as illumination", "M0_Incandescent", "M0", "is not an element of the set"},
        {"a free text as filter", "<cc:DeviceFilter>Filter_None</cc:DeviceFilter>",
         "<cc:DeviceFilter>UV</cc:DeviceFilter>", "is not an element of the set"},
        {"a geometry that is not one", "<cc:SingleAngle><cc:SingleAngleConfiguration>Annular</cc:SingleAngleConfiguration>"
         "<cc:IlluminationAngle>45</cc:IlluminationAngle><cc:MeasurementAngle>0</cc:MeasurementAngle></cc:SingleAngle>"
         "</cc:GeometryChoice></cc:MeasurementSpec>",
         "<cc:Angle>45</cc:Angle></cc:GeometryChoice></cc:MeasurementSpec>", "This element is not expected"},
        // Identifiers.
        {"an identifier that is not an XML name", "Id=\"p1\"", "Id=\"1\"", "is not a valid value of the atomic type 'xs:ID'"},
        {"two objects with one identifier", "Id=\"p2\"", "Id=\"p1\"", "'p1' is not a valid value of the atomic type 'xs:ID'"},
        {"an object and a specification with one identifier", "Id=\"p2\"", "Id=\"m0\"", "'m0' is not a valid value of the atomic type 'xs:ID'"},
        {"a value under an undefined specification", "ColorSpecification=\"m1\" StartWL=\"400\">0.33",
         "ColorSpecification=\"cs\" StartWL=\"400\">0.33", "No match found for key-sequence ['cs']"},
        // Values.
        {"extra colorants as a private element", "<cc:Black>0</cc:Black></cc:ColorCMYK>",
         "<cc:Black>0</cc:Black><cc:Colorant Index=\"1\">5</cc:Colorant></cc:ColorCMYK>",
         "Colorant': This element is not expected"},
        {"a spectrum of one value", ">0.33 0.43 0.5 0.45 0.3 0.2 0.1 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05 0.05<",
         ">0.33<", "ReflectanceSpectrum"},
        {"a spectrum that is not numbers", ">0.33 0.43 0.5", ">0.33 nan 0.5", "ReflectanceSpectrum"},
        {"a reflectance of 3", ">0.33 0.43 0.5", ">0.33 3 0.5", "ReflectanceSpectrum"},
        {"a negative reflectance", ">0.33 0.43 0.5", ">0.33 -0.01 0.5", "ReflectanceSpectrum"},
        {"a start below 360 nm", "StartWL=\"400\">0.33", "StartWL=\"350\">0.33", "StartWL"},
        {"a zero increment", "<cc:WavelengthRange StartWL=\"400\" Increment=\"20\"/>\n          <cc:Device><cc:Devi",
         "<cc:WavelengthRange StartWL=\"400\" Increment=\"0\"/>\n          <cc:Device><cc:Devi", "Increment"},
        {"a CMYK percentage above 100", "<cc:Cyan>100</cc:Cyan>", "<cc:Cyan>100.5</cc:Cyan>", "Cyan"},
        {"an angle above 90", "<cc:IlluminationAngle>45</cc:IlluminationAngle>",
         "<cc:IlluminationAngle>135</cc:IlluminationAngle>", "IlluminationAngle"},
        {"a creation date that is not one", "2025-02-03T04:05:07Z", "yesterday", "CreationDate"},
            };
    // Values of the other colour types: changes of the colour-types document.
    const Case values[] = {
        {"an sRGB value above 255", "<R>10</R>", "<R>256</R>", "element R:"},
        {"a fractional sRGB value", "<R>10</R>", "<R>12.5</R>", "element R:"},
        {"a negative L*", "<L>48.5</L>", "<L>-1</L>", "element L:"},
        {"an emissive radiance of 0", ">0.01 0.02", ">0 0.02", "EmissiveSpectrum"},
        {"a hue of 360", "<H>120</H>", "<H>360</H>", "element H:"},
        {"a chromaticity above 1", "<x>0.3127</x>", "<x>1.2</x>", "element x:"},
        {"an HTML colour of five digits", "#FF8000", "#FF800", "ColorHTML"},
        {"a spot colour without its name", "<SpotColor><Name>Orange</Name>", "<SpotColor>", "Percentage"},
        {"a spot colour above 100 %", "<Percentage>40</Percentage>", "<Percentage>140</Percentage>", "Percentage"},
        {"a fractional device RGB", "<R>12</R>", "<R>12.5</R>", "element R:"},
        {"a device RGB beyond a short integer", "<R>12</R>", "<R>40000</R>", "element R:"},
        {"a custom spectrum as text",
         "<CustomSpectrum ColorSpecification=\"custom\"><SpectralPoint WL=\"380\">0.5</SpectralPoint>",
         "<CustomSpectrum ColorSpecification=\"custom\" StartWL=\"380\" Increment=\"50\">0.5 1.5<SpectralPoint "
         "WL=\"380\">0.5</SpectralPoint>",
         "CustomSpectrum"},
        {"a spectral point without its wavelength", "<SpectralPoint WL=\"380\">", "<SpectralPoint>",
         "The attribute 'WL' is required"},
        {"a custom observer without its curves", "<XBar>0 0.5 1 0.5</XBar>", "", "XBar"},
    };
    // The second table starts from this document because the chart lacks most of the colour types
    // it probes. Its probes spell the elements without the cc: prefix, as the search in these
    // bytes requires.
    const QByteArray types = readFixture("peer/colour-types.cxf");
    ASSERT_FALSE(types.isEmpty());

    // Counts the probes over both tables, so that the files are named probe-1.cxf, probe-2.cxf and
    // so on, and none overwrites another in home.
    int n = 0;
    // Writes one probe to its own file, runs the schema over it and compares the outcome: no
    // complaint at all when error is null, otherwise a complaint that contains error. The lambda
    // captures by reference, which is how n keeps counting between calls.
    auto check = [&](const char* what, const QByteArray& text, const char* error) {
        // Names the probe in every failure below; without it a failing line would look the same
        // for all cases of both tables.
        SCOPED_TRACE(what);
        const QString path = home.filePath(QStringLiteral("probe-%1.cxf").arg(++n));
        QFile file(path);
        // A fatal assertion inside the lambda leaves only the lambda, so the loops go on with the
        // next probe.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // QFile buffers what is written; closing puts the whole text on disk before the schema
        // check opens the file by its path.
        file.close();
        // The list holds just this one path, so whatever comes back belongs to this probe.
        const QString errors = cxftest::schemaErrors({path});
        // A valid document must give an empty text, and a null QString compares equal to an empty
        // one. For a refused document it is not enough that something is wrong: a complaint about
        // another rule fails the probe as well.
        if (!error)
            EXPECT_EQ(QString(), errors);
        else
            EXPECT_TRUE(errors.contains(QLatin1String(error))) << errors.toStdString();
    };
    for (const Case& c : cases) {
        // Without a from text the case is a fixture of its own: to is then a file name, not a
        // replacement, and must not reach the replace below.
        if (!c.from) {
            check(c.what, readFixture(c.to), c.error);
            continue;
        }
        // Copying is cheap, as QByteArray shares its data until replace changes it, and chart
        // keeps its bytes.
        QByteArray text = chart;
        if (*c.from) {
            if (c.error) {
                // If the fixture no longer holds the text, the replacement would do nothing and
                // the valid chart would be reported as wrongly accepted. This stops the test with
                // the real cause instead.
                ASSERT_TRUE(text.contains(c.from)) << c.what;
            }
            // Replaces every occurrence, not just the first: the angle probe turns each
            // IlluminationAngle of 45 into 135. A probe meant for one place needs a from text
            // found only there, which is why some carry the first numbers of a spectrum, such as
            // 0.33.
            text.replace(c.from, c.to);
        }
        check(c.what, text, c.error);
    }
    for (const Case& v : values) {
        // Unlike the loop above, there is no case here for whole fixtures or unchanged documents:
        // each entry needs a from text that occurs in the colour-types document.
        ASSERT_TRUE(types.contains(v.from)) << v.what;
        // The edit works on a temporary copy since types is const; replace returns a reference to
        // that copy, which lives until check has returned.
        check(v.what, QByteArray(types).replace(v.from, v.to), v.error);
    }
}

TEST_F(CxfSchemaTest, EveryKindOfValueTheEngineWrites)
{
    // One group per colour space the engine writes, reflective and emissive spectra in two layouts, a
    // colour with a user map, a measurement set, attributes, parameters, spot-colour names and a
    // calibration standard. The document is checked when the test ends.
    struct Values {
        // Also the handle for later calls: "Spectra" is given a calibration standard and "CMYK2"
        // its spot-colour names by these same texts.
        const char* group;
        int space;
        QVector<double> values;
    };
    // The parentheses in QVector<double>(36, 0.5) matter: they make 36 values of 0.5, where braces
    // would make a list of the two numbers 36 and 0.5. The RGB group holds the fraction 12.5,
    // which the probes above show the schema refusing in an R element, so it tests how the engine
    // writes such a value. The six CMYK2 values are four process colours and two extra colorants.
    const Values kinds[] = {
        {"XYZ", KV_CS_XYZ, {41.2, 21.3, 1.9}},      {"Lab", KV_CS_LAB, {50, -20.5, 30}},
        {"LCh", KV_CS_LCH, {50, 36.2, 124}},        {"RGB", KV_CS_RGB, {255, 0, 12.5}},
        {"CMYK", KV_CS_CMYK, {100, 0, 50, 0}},      {"CMYK2", KV_CS_CMYK2, {0, 10, 20, 30, 40, 50}},
        {"Spectra", KV_CS_SPECTRAL, QVector<double>(36, 0.5)}, {"Spectra31", KV_CS_SPECTRAL, QVector<double>(31, 0.25)},
    };
    int status = CX_SUCCESS;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    ASSERT_EQ(CX_SUCCESS, status);
    // The key and value serve twice, in the user map of the Lab colour and in the custom
    // attributes of the stream.
    const CxfEngineString mapName(QStringLiteral("Location")), key(QStringLiteral("Row")), value(QStringLiteral("3"));
    for (const Values& k : kinds) {
        // The number of coordinates comes from the table, so a new kind needs only a new entry:
        // three for Lab, six for CMYK2, 31 or 36 for the spectra.
        KvColorRef color = KvColorCreate(k.values.constData(), k.values.size(), k.space, nullptr, &status);
        ASSERT_EQ(CX_SUCCESS, status) << k.group;
        // One colour with a user map is enough to bring a tag collection into the document; the
        // map must be on the colour before the colour is added to the stream below.
        if (k.space == KV_CS_LAB) {
            KvNameValueMapRef map = KvNameValueMapCreate(&status);
            KvNameValueMapAddValue(map, key.get(), value.get(), &status);
            KvColorAddUserMap(color, mapName.get(), map, &status);
            KvNameValueMapRelease(map);
        }
        CxfEngineString group(QLatin1String(k.group));
        EXPECT_TRUE(KvCxf3AddColors(stream, group.get(), &color, 1, nullptr, nullptr, &status)) << k.group;
        KvColorRelease(color);
    }
    // The values are 0.01 rather than 0 because the schema refuses an emissive radiance of 0.
    KvColorRef emissive = KvColorCreate(QVector<double>(36, 0.01).constData(), 36, KV_CS_SPECTRAL, nullptr, &status);
    // Marks the spectrum as emissive before it joins the stream; KV_CS_SPECTRAL alone covers
    // reflective and emissive spectra alike.
    KvColorSetEmmisive(emissive, 1, &status);
    CxfEngineString display(QStringLiteral("Display")), set(QStringLiteral("Display_spec"));
    // Adds the colour under a measurement id of its own, by which the next call finds the set to
    // give it an illumination.
    EXPECT_TRUE(KvCxf3AddMeasuredColors(stream, display.get(), set.get(), &emissive, 1, nullptr, &status));
    KvCxf3SetMeasurementIllumination(stream, set.get(), 2, &status);
    KvColorRelease(emissive);
    CxfEngineString spectra(QStringLiteral("Spectra")), hkdi(QStringLiteral("HKDI"));
    KvCxf3SetCalibrationStandard(stream, spectra.get(), 2, hkdi.get(), &status);
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    KvProfilePrinterParamsSetSaturation(params, 42, &status);
    CxfEngineString ink(QStringLiteral("Orange"));
    // Two names for the two colorants beyond the first four in the CMYK2 group. Both are the same
    // text, so the document also covers a repeated name. The array only borrows the string from
    // ink, which has to outlive the call.
    const KvUniStringRef inks[] = {ink.get(), ink.get()};
    KvProfilePrinterParamsSetExtraColorNames(params, inks, 2, &status);
    KvCxf3AddProfileParams(stream, params, &status);
    CxfEngineString cmyk2(QStringLiteral("CMYK2"));
    // The spot-colour names are taken from the same parameters that were added to the stream, so
    // the extra names must be set on params before this call and params released only after it.
    KvCxf3AddSpotColorNames(stream, cmyk2.get(), params, &status);
    KvProfileParamsRelease(params);
    KvNameValueMapRef attributes = KvNameValueMapCreate(&status);
    KvNameValueMapAddValue(attributes, key.get(), value.get(), &status);
    KvCxf3AddCustomAttributes(stream, attributes, &status);
    KvNameValueMapRelease(attributes);
    CxfEngineString application(QStringLiteral("Lumeroc")), version(QStringLiteral("1.1"));
    KvCxf3SetAppVersion(stream, application.get(), version.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);

    char* text = nullptr;
    int length = 0;
    ASSERT_TRUE(KvCxf3WriteStream(stream, &text, &length, &status));
    // The length is passed along so that the text need not end at a null byte. fromUtf8 makes its
    // own copy, which is why the engine's buffer can be released on the next line although the
    // check itself comes at the end of the test.
    checkDocument(QString::fromUtf8(text, length));
    KvUniCStringRelease(text);
    KvCxf3CloseStream(stream, nullptr);
}
