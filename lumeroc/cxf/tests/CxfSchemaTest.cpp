// The CxF3 core schema that every document the tests write is checked against: it takes documents of
// other programs that keep to the format, refuses what the format does not allow, and takes every kind
// of value the colour engine writes.
#include "CxfEngineString.h"
#include "CxfTestSupport.h"

#include <QFile>

namespace {

class CxfSchemaTest : public cxftest::DocumentTest
{
};

QString fixture(const char* name)
{
    return QStringLiteral(LUMEROC_CXF_FIXTURES "/") + QLatin1String(name);
}

// A document made of the given objects and colour specifications.
QByteArray document(const char* objects, const char* specifications)
{
    return QByteArray("<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"
                      "<cc:Resources><cc:ObjectCollection>") +
           objects + "</cc:ObjectCollection><cc:ColorSpecificationCollection>" + specifications +
           "</cc:ColorSpecificationCollection></cc:Resources></cc:CxF>";
}

const char* const lab = "<cc:Object ObjectType=\"T\" Name=\"a\" Id=\"1\"><cc:ColorValues>"
                        "<cc:ColorCIELab ColorSpecification=\"cs\"><cc:L>50</cc:L><cc:A>0</cc:A><cc:B>0</cc:B>"
                        "</cc:ColorCIELab></cc:ColorValues></cc:Object>";
const char* const spec = "<cc:ColorSpecification Id=\"cs\"/>";

} // namespace

TEST_F(CxfSchemaTest, DocumentsOfOtherProgramsAndWhatTheFormatRefuses)
{
    struct Case {
        const char* what;
        QString path;     // a fixture, or empty for text
        QByteArray text;
        QString error;    // part of xmllint's complaint; empty for a valid document
    };
    const Case cases[] = {
        {"a chart reader's export", fixture("foreign-chart.cxf"), {}, {}},
        {"an empty object collection", fixture("empty-collection.cxf"), {}, {}},
        // The engine reads colour components in any order; the format keeps L, A, B in order.
        {"Lab components out of order", fixture("foreign-lab.cxf"), {},
         QStringLiteral("'{http://colorexchangeformat.com/CxF3-core}A': This element is not expected")},
        {"a well-formed document", {}, document(lab, spec), {}},
        {"a value under an undefined specification", {}, document(lab, ""),
         QStringLiteral("No match found for key-sequence ['cs']")},
        {"two objects with one identifier", {}, document(QByteArray(lab).append(lab).constData(), spec),
         QStringLiteral("Duplicate key-sequence ['1']")},
        {"an object outside its collection", {},
         QByteArray("<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"><cc:Resources>") + lab +
             "</cc:Resources></cc:CxF>",
         QStringLiteral("Object': This element is not expected")},
        {"a spectrum that is not numbers", {},
         document("<cc:Object ObjectType=\"T\" Name=\"a\" Id=\"1\"><cc:ColorValues><cc:ReflectanceSpectrum "
                  "ColorSpecification=\"cs\">0.1 nan</cc:ReflectanceSpectrum></cc:ColorValues></cc:Object>",
                  spec),
         QStringLiteral("ReflectanceSpectrum")},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString path = c.path;
        if (path.isEmpty()) {
            path = home.filePath(QStringLiteral("case-%1.cxf").arg(++n));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        const QString errors = cxftest::schemaErrors({path});
        if (c.error.isEmpty())
            EXPECT_EQ(QString(), errors);
        else
            EXPECT_TRUE(errors.contains(c.error)) << errors.toStdString();
    }
}

TEST_F(CxfSchemaTest, EveryKindOfValueTheEngineWrites)
{
    // One group per colour space the engine writes, reflective and emissive spectra in two layouts, a
    // colour with a user map, a measurement set, attributes, parameters, spot-colour names and a
    // calibration standard. The document is checked when the test ends.
    struct Values {
        const char* group;
        int space;
        QVector<double> values;
    };
    const Values kinds[] = {
        {"XYZ", KV_CS_XYZ, {41.2, 21.3, 1.9}},      {"Lab", KV_CS_LAB, {50, -20.5, 30}},
        {"LCh", KV_CS_LCH, {50, 36.2, 124}},        {"RGB", KV_CS_RGB, {255, 0, 12.5}},
        {"CMYK", KV_CS_CMYK, {100, 0, 50, 0}},      {"CMYK2", KV_CS_CMYK2, {0, 10, 20, 30, 40, 50}},
        {"Spectra", KV_CS_SPECTRAL, QVector<double>(36, 0.5)}, {"Spectra31", KV_CS_SPECTRAL, QVector<double>(31, 0.25)},
    };
    int status = CX_SUCCESS;
    KvStreamHandle stream = KvCxf3OpenStream(&status);
    ASSERT_EQ(CX_SUCCESS, status);
    const CxfEngineString mapName(QStringLiteral("Location")), key(QStringLiteral("Row")), value(QStringLiteral("3"));
    for (const Values& k : kinds) {
        KvColorRef color = KvColorCreate(k.values.constData(), k.values.size(), k.space, nullptr, &status);
        ASSERT_EQ(CX_SUCCESS, status) << k.group;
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
    KvColorRef emissive = KvColorCreate(QVector<double>(36, 0.01).constData(), 36, KV_CS_SPECTRAL, nullptr, &status);
    KvColorSetEmmisive(emissive, 1, &status);
    CxfEngineString display(QStringLiteral("Display")), set(QStringLiteral("Display_spec"));
    EXPECT_TRUE(KvCxf3AddMeasuredColors(stream, display.get(), set.get(), &emissive, 1, nullptr, &status));
    KvCxf3SetMeasurementIllumination(stream, set.get(), 2, &status);
    KvColorRelease(emissive);
    CxfEngineString spectra(QStringLiteral("Spectra")), hkdi(QStringLiteral("HKDI"));
    KvCxf3SetCalibrationStandard(stream, spectra.get(), 2, hkdi.get(), &status);
    KvProfileParamsRef params = KvProfilePrinterParamsCreate(&status);
    KvProfilePrinterParamsSetSaturation(params, 42, &status);
    CxfEngineString ink(QStringLiteral("Orange"));
    const KvUniStringRef inks[] = {ink.get(), ink.get()};
    KvProfilePrinterParamsSetExtraColorNames(params, inks, 2, &status);
    KvCxf3AddProfileParams(stream, params, &status);
    CxfEngineString cmyk2(QStringLiteral("CMYK2"));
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
    checkDocument(QString::fromUtf8(text, length));
    KvUniCStringRelease(text);
    KvCxf3CloseStream(stream, nullptr);
}
