// Documents of other programs that keep to the CxF3 core format (fixtures/peer, valid against the
// schema): every colour type and every measurement arrangement reads into colour values without loss,
// what has no colour value is told in the log, and what the engine writes of them again is valid and
// reads back the same.
#include "CxfEngineString.h"
#include "CxfFile.h"
#include "CxfTestSupport.h"

#include "MeasuredColorValue.h"
#include "Patch.h"

#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(LUMEROC_CXF_FIXTURES "/peer/") + QLatin1String(name);
}

class CxfPeerDocumentTest : public cxftest::DocumentTest
{
protected:
    // A stream on the fixture, read through CxfIO so that its warnings reach the log.
    KvStreamHandle read(CxfIO& document, const char* name)
    {
        EXPECT_TRUE(document.parseFile(fixture(name)));
        return document.stream();
    }

    cxftest::RecordingLog log;
};

struct Value {
    int space;
    std::vector<double> values;
    bool emissive;
    int first, interval; // spectral values only
};

std::vector<Value> colorsOf(KvStreamHandle stream, const QString& group)
{
    std::vector<Value> out;
    CxfEngineString name(group);
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetColors(stream, name.get(), &colors, &count, &status);
    if (status != CX_SUCCESS)
        return out;
    for (int i = 0; i < count; ++i) {
        Value v;
        v.space = KvColorGetColorSpace(colors[i], &status);
        int n = KvColorGetNumberOfCoordinates(colors[i], &status);
        v.values.resize(std::size_t(n));
        KvColorGetCoordinates(colors[i], v.values.data(), &status);
        v.emissive = KvColorGetEmmisive(colors[i], &status) != 0;
        int last = 0;
        v.first = v.interval = 0;
        if (v.space == KV_CS_SPECTRAL)
            KvColorGetSpectralParams(colors[i], &v.first, &last, &v.interval, &status);
        out.push_back(v);
    }
    KvColorArrayRelease(colors, count);
    return out;
}

std::vector<double> setValues(KvStreamHandle stream, const QString& id, int index)
{
    CxfEngineString name(id);
    KvColorRef* colors = nullptr;
    int count = 0, status = CX_SUCCESS;
    if (!KvCxf3GetColorsByMeasurementID(stream, name.get(), &colors, &count, &status) || index >= count)
        return {};
    std::vector<double> v(std::size_t(KvColorGetNumberOfCoordinates(colors[index], &status)));
    KvColorGetCoordinates(colors[index], v.data(), &status);
    KvColorArrayRelease(colors, count);
    return v;
}

// The text the engine writes of a stream, and a stream that read it back.
QByteArray written(KvStreamHandle stream)
{
    char* text = nullptr;
    int length = 0, status = CX_SUCCESS;
    const bool ok = KvCxf3WriteStream(stream, &text, &length, &status);
    QByteArray out = ok ? QByteArray(text, length) : QByteArray();
    EXPECT_TRUE(ok) << text;
    KvUniCStringRelease(text);
    return out;
}

} // namespace

TEST_F(CxfPeerDocumentTest, EveryColourTypeReadsIntoItsColourValue)
{
    CxfIO document(&log.stream);
    KvStreamHandle stream = read(document, "colour-types.cxf");
    ASSERT_NE(nullptr, stream);
    struct Case {
        const char* group;
        Value value;
    };
    const std::vector<double> custom{0.5, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5};
    const std::vector<double> transmittance{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 0.8, 0.7, 0.6, 0.5, 0.4, 0.3, 0.2};
    std::vector<double> emissive;
    for (int i = 1; i <= 36; ++i)
        emissive.push_back(i / 100.0);
    const Case cases[] = {
        {"Lab", {KV_CS_LAB, {48.5, 66.25, -50}, false, 0, 0}},
        {"LCh", {KV_CS_LCH, {60, 30.5, 120}, false, 0, 0}},
        {"XYZ", {KV_CS_XYZ, {41.2, 21.3, 1.9}, false, 0, 0}},
        {"EmissiveXYZ", {KV_CS_XYZ, {95.05, 100, 108.9}, true, 0, 0}},
        {"xyY", {KV_CS_YXY, {80, 0.3127, 0.329}, false, 0, 0}},
        {"Luv", {KV_CS_LUV, {50, 10.5, -20}, false, 0, 0}},
        {"sRGB", {KV_CS_RGB, {10, 20, 255}, false, 0, 0}},
        {"HTML", {KV_CS_RGB, {255, 128, 0}, false, 0, 0}},
        {"DeviceRGB", {KV_CS_RGB, {12.5, 0, 200}, false, 0, 0}},
        {"CMYKOG", {KV_CS_CMYK2, {0, 10, 20, 30, 40, 50.5}, false, 0, 0}},
        {"Custom", {KV_CS_SPECTRAL, custom, false, 380, 50}},
        {"Transmittance", {KV_CS_SPECTRAL, transmittance, false, 400, 20}},
        {"Emissive", {KV_CS_SPECTRAL, emissive, true, 380, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const std::vector<Value> values = colorsOf(stream, QLatin1String(c.group));
        ASSERT_EQ(1u, values.size());
        EXPECT_EQ(c.value.space, values[0].space);
        EXPECT_EQ(c.value.values, values[0].values);
        EXPECT_EQ(c.value.emissive, values[0].emissive);
        EXPECT_EQ(c.value.first, values[0].first);
        EXPECT_EQ(c.value.interval, values[0].interval);
    }
    // The spot colours' names become the group's.
    CxfEngineString six(QStringLiteral("CMYKOG"));
    KvUniStringRef* names = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetSpotColorNames(stream, six.get(), &names, &count, &status);
    ASSERT_EQ(2, count);
    EXPECT_EQ(QStringLiteral("Orange"), CxfIO::engineText(names[0]));
    EXPECT_EQ(QStringLiteral("Green"), CxfIO::engineText(names[1]));
    KvCxf3StringArrayRelease(names, count);
    // Colour types without a colour value are told, not dropped in silence.
    EXPECT_TRUE(log.contains(QStringLiteral("1 value(s) of the colour type 'ColorAdobeRGB' skipped")));
    EXPECT_TRUE(log.contains(QStringLiteral("1 value(s) of the colour type 'ColorDensity' skipped")));
    EXPECT_TRUE(colorsOf(stream, QStringLiteral("AdobeRGB")).empty());

    // Written again, the document is valid and reads back the same.
    const QByteArray text = written(stream);
    checkDocument(QString::fromUtf8(text));
    CxfIO again(&log.stream);
    ASSERT_TRUE(again.parseString(QString::fromUtf8(text)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        const std::vector<Value> values = colorsOf(again.stream(), QLatin1String(c.group));
        ASSERT_EQ(1u, values.size());
        EXPECT_EQ(c.value.space, values[0].space);
        EXPECT_EQ(c.value.values, values[0].values);
        EXPECT_EQ(c.value.emissive, values[0].emissive);
    }
}

TEST_F(CxfPeerDocumentTest, EveryMeasurementSetOfAnObjectIsKept)
{
    CxfIO document(&log.stream);
    KvStreamHandle stream = read(document, "measured-chart.cxf");
    ASSERT_NE(nullptr, stream);
    EXPECT_TRUE(log.lines.isEmpty()) << log.lines.join(QLatin1Char('\n')).toStdString();
    struct Set {
        const char* id;
        double first; // the first band of the second patch
        int illumination, filter;
    };
    const Set sets[] = {{"m0", 0.95, 0, 1}, {"m1", 0.93, 1, 5}, {"m2", 0.9, 2, 2}};
    auto check = [&](KvStreamHandle s) {
        for (const Set& set : sets) {
            SCOPED_TRACE(set.id);
            const std::vector<double> values = setValues(s, QLatin1String(set.id), 1);
            ASSERT_EQ(16u, values.size());
            EXPECT_DOUBLE_EQ(set.first, values[0]);
            CxfEngineString id(QLatin1String(set.id));
            int illumination = -1, filter = -1, status = CX_SUCCESS;
            EXPECT_TRUE(KvCxf3GetMeasurementIllumination(s, id.get(), &illumination, &status));
            EXPECT_EQ(set.illumination, illumination);
            EXPECT_TRUE(KvCxf3GetMeasurementFilterType(s, id.get(), &filter, &status));
            EXPECT_EQ(set.filter, filter);
        }
        CxfEngineString target(QStringLiteral("Target"));
        KvColorRef* cmyk = nullptr;
        int count = 0, status = CX_SUCCESS;
        KvCxf3GetColorsInSpace(s, target.get(), KV_CS_CMYK, &cmyk, &count, &status);
        ASSERT_EQ(2, count);
        double v[4] = {};
        KvColorGetCoordinates(cmyk[0], v, &status);
        EXPECT_EQ(100.0, v[0]);
        // The tag collections are user maps of the object's first colour.
        CxfEngineString location(QStringLiteral("Location")), row(QStringLiteral("Row"));
        KvColorRef* first = nullptr;
        int n = 0;
        KvCxf3GetColors(s, target.get(), &first, &n, &status);
        ASSERT_EQ(2, n);
        KvNameValueMapRef map = KvColorGetUserMap(first[0], location.get(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
        KvUniStringRef value = KvNameValueMapGetValue(map, row.get(), &status);
        EXPECT_EQ(QStringLiteral("A"), CxfIO::engineText(value));
        KvUniStringRelease(value);
        KvNameValueMapRelease(map);
        KvColorArrayRelease(first, n);
        KvColorArrayRelease(cmyk, count);
    };
    check(stream);
    const QByteArray text = written(stream);
    checkDocument(QString::fromUtf8(text));
    CxfIO again(&log.stream);
    ASSERT_TRUE(again.parseString(QString::fromUtf8(text)));
    check(again.stream());
}

// A measurement without a stated condition is read under the unknown condition and said so, not
// taken for M2.
TEST_F(CxfPeerDocumentTest, AMeasurementWithoutAConditionIsReportedUnknown)
{
    QFile source(fixture("measured-chart.cxf"));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    QByteArray text = source.readAll();
    for (const char* condition : {"<cc:DeviceIllumination>M2_UVExcluded</cc:DeviceIllumination>",
                                  "<cc:DeviceFilter>Filter_UVExcluded</cc:DeviceFilter>"})
        text.replace(condition, "");
    // Only the M2 set remains, without its condition.
    QString document = QString::fromUtf8(text);
    document.remove(QRegularExpression(
        QStringLiteral("<cc:ReflectanceSpectrum ColorSpecification=\"m[01]\"[^<]*</cc:ReflectanceSpectrum>")));
    text = document.toUtf8();
    const QString path = home.filePath(QStringLiteral("no-condition.cxf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
    file.close();

    CxfFile cxf;
    ASSERT_TRUE(cxf.open(path));
    ASSERT_TRUE(cxf.parse());
    PatchList_t patches;
    ASSERT_TRUE(cxf.getMeasuredColors(QStringLiteral("Target"), patches, -1));
    ASSERT_EQ(2, patches.size());
    KvCT::MeasuredColorValue* measured = nullptr;
    EXPECT_TRUE(patches[1].measuredColor(-1, measured));
    KvCT::MeasuredColorValue* m2 = nullptr;
    EXPECT_FALSE(patches[1].measuredColor(2, m2));
    // The engine knows no condition of the set either.
    int illumination = -1;
    EXPECT_FALSE(cxf.getDeviceIllumination(QStringLiteral("m2"), illumination));
}
