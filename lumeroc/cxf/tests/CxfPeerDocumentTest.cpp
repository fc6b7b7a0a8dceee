// Documents of other programs that keep to the CxF3 core format (fixtures/peer, valid against the
// schema): every colour type and every measurement arrangement reads into colour values without loss,
// what has no colour value is told in the log, and what the engine writes of them again is valid and
// reads back the same.
#include "CxfEngineString.h"
#include "CxfFile.h"
#include "CxfTestSupport.h"

#include "CalibrationNameTables.h"
#include "ColorValue.h"
#include "MeasuredColorValue.h"
#include "Patch.h"

#include <QFile>
#include <QRegularExpression>

#include <vector>

namespace {

QString peerFixture(const char* name)
{
    return QStringLiteral(LUMEROC_CXF_FIXTURES "/peer/") + QLatin1String(name);
}

class CxfPeerDocumentTest : public cxftest::DocumentTest
{
protected:
    // A stream on the fixture, read through CxfIO so that its warnings reach the log.
    KvStreamHandle read(CxfIO& document, const char* name)
    {
        EXPECT_TRUE(document.parseFile(peerFixture(name)));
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
        {"DeviceRGB", {KV_CS_RGB, {12, 0, 200}, false, 0, 0}},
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
    QFile source(peerFixture("measured-chart.cxf"));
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

namespace {

// The first band of a patch's spectrum (or L* of its Lab value) under a condition; -1 without one.
double firstCoordinate(const KvCT::Patch& patch, int condition, int space)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured->colorValue(space, value))
        return -1;
    return value->coordinates().value(0, -1);
}

// The measured-chart fixture changed by the edits, written to the test's home.
QString editedFixture(const QString& home, const std::vector<std::pair<QString, QString>>& edits)
{
    QFile source(peerFixture("measured-chart.cxf"));
    if (!source.open(QIODevice::ReadOnly))
        return QString();
    QString text = QString::fromUtf8(source.readAll());
    for (const auto& edit : edits)
        text.replace(QRegularExpression(edit.first), edit.second);
    const QString path = home + QStringLiteral("/edited.cxf");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text.toUtf8());
    return path;
}

} // namespace

// The program's import keeps every measurement set of an object, each under the condition its
// measurement description states, into existing patches or new ones.
TEST_F(CxfPeerDocumentTest, TheImportKeepsEveryMeasurementSetUnderItsCondition)
{
    CxfFile cxf;
    ASSERT_TRUE(cxf.open(peerFixture("measured-chart.cxf")));
    ASSERT_TRUE(cxf.parse());
    QString type;
    ASSERT_TRUE(cxf.findObjectType(type, false));
    EXPECT_EQ(QStringLiteral("Target"), type);
    PatchList_t targets;
    ASSERT_TRUE(cxf.getTargetColors(type, KV_CS_CMYK, targets));
    PatchList_t fresh;
    PatchList_t asked;
    ASSERT_TRUE(cxf.getTargetColors(type, KV_CS_CMYK, asked));
    struct Case {
        const char* what;
        PatchList_t* patches;
        int condition; // the caller's
    };
    const Case cases[] = {{"into the targets", &targets, -1}, {"into an empty list", &fresh, -1},
                          {"a condition asked for", &asked, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(cxf.getMeasuredColors(type, *c.patches, c.condition));
        ASSERT_EQ(2, c.patches->size());
        // Patch A2: M0 0.95, M1 0.93, M2 0.9 in the first band; A1: 0.35, 0.33, 0.3.
        EXPECT_DOUBLE_EQ(0.95, firstCoordinate((*c.patches)[1], 0, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(0.93, firstCoordinate((*c.patches)[1], 1, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(0.9, firstCoordinate((*c.patches)[1], 2, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(0.35, firstCoordinate((*c.patches)[0], 0, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(0.3, firstCoordinate((*c.patches)[0], 2, KV_CS_SPECTRAL));
        EXPECT_EQ(-1, firstCoordinate((*c.patches)[1], -1, KV_CS_SPECTRAL)) << "no value is left without a condition";
    }
    KvCT::ColorValue* target = nullptr;
    EXPECT_TRUE(targets[0].targetColorValue(KV_CS_CMYK, target)) << "the targets stay";
}

// Lab values beside the spectra of a set join its measured value; a set that states no condition takes
// the caller's (or the unknown one); a second set of a condition adds only spaces the condition lacks.
TEST_F(CxfPeerDocumentTest, SetsThatShareAConditionOrStateNone)
{
    const QString lab = QStringLiteral("<cc:ColorCIELab ColorSpecification=\"m2\"><cc:L>42</cc:L><cc:A>1</cc:A>"
                                       "<cc:B>2</cc:B></cc:ColorCIELab></cc:ColorValues>");
    struct Case {
        const char* what;
        std::vector<std::pair<QString, QString>> edits;
        int condition; // the caller's
        double m0, m1, m2, unknown; // first band of A2's spectrum under M0, M1, M2 and no condition
        double m2Lab;               // L* under M2
    };
    const Case cases[] = {
        {"Lab beside the M2 spectra", {{QStringLiteral("</cc:ColorValues>"), lab}}, -1, 0.95, 0.93, 0.9, -1, 42},
        {"M1 states no condition",
         {{QStringLiteral("<cc:DeviceFilter>Filter_D65</cc:DeviceFilter><cc:DeviceIllumination>M1_Daylight</cc:DeviceIllumination>"),
           QString()}},
         -1, 0.95, -1, 0.9, 0.93, -1},
        {"M1 states none, the caller asks for M1",
         {{QStringLiteral("<cc:DeviceFilter>Filter_D65</cc:DeviceFilter><cc:DeviceIllumination>M1_Daylight</cc:DeviceIllumination>"),
           QString()}},
         1, 0.95, 0.93, 0.9, -1, -1},
        {"M1 states M2: the first M2 set stays",
         {{QStringLiteral("M1_Daylight"), QStringLiteral("M2_UVExcluded")}},
         -1, 0.95, -1, 0.93, -1, -1},
        {"one object per patch for M0, one for M1 and M2",
         {{QStringLiteral("(<cc:ReflectanceSpectrum ColorSpecification=\"m1\")"),
           QStringLiteral("</cc:ColorValues></cc:Object><cc:Object ObjectType=\"Target\" Name=\"again\"><cc:ColorValues>\\1")}},
         -1, 0.95, 0.93, 0.9, -1, -1},
        {"M0 measured on the second patch only",
         {{QStringLiteral("<cc:ReflectanceSpectrum ColorSpecification=\"m0\" StartWL=\"400\">0.35[^<]*</cc:ReflectanceSpectrum>"),
           QString()}},
         -1, -1, 0.93, 0.9, -1, -1},
        {"M1 measured on the first patch only",
         {{QStringLiteral("<cc:ReflectanceSpectrum ColorSpecification=\"m1\" StartWL=\"400\">0.93[^<]*</cc:ReflectanceSpectrum>"),
           QString()}},
         -1, 0.95, -1, 0.9, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = editedFixture(home.path(), c.edits);
        ASSERT_FALSE(path.isEmpty());
        CxfFile cxf;
        ASSERT_TRUE(cxf.open(path));
        ASSERT_TRUE(cxf.parse());
        PatchList_t patches;
        ASSERT_TRUE(cxf.getMeasuredColors(QStringLiteral("Target"), patches, c.condition));
        ASSERT_EQ(2, patches.size());
        EXPECT_DOUBLE_EQ(c.m0, firstCoordinate(patches[1], 0, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(c.m1, firstCoordinate(patches[1], 1, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(c.m2, firstCoordinate(patches[1], 2, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(c.unknown, firstCoordinate(patches[1], -1, KV_CS_SPECTRAL));
        EXPECT_DOUBLE_EQ(c.m2Lab, firstCoordinate(patches[1], 2, KV_CS_LAB));
    }
}

// The calibration standard a peer states in its colour specifications is the measurements' standard
// for the program, and the one the program records is written where peers look for it: a document
// without the program's own block gives the same standard back.
TEST_F(CxfPeerDocumentTest, TheCalibrationStandardTravelsInTheStandardPlace)
{
    CxfIO document(&log.stream);
    KvStreamHandle stream = read(document, "measured-chart.cxf");
    ASSERT_NE(nullptr, stream);
    int standard = -1;
    ASSERT_TRUE(CxfWrapper::instance()->readCxfCalibrationStandard(stream, QStringLiteral("Target"), standard));
    EXPECT_EQ(kCalibrationHKDI, standard);

    for (int code : {kCalibrationUnknown, kCalibrationKVGA, kCalibrationHKDI, kCalibrationKVDI, kCalibrationNIST,
                     kCalibrationReference}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(CxfWrapper::instance()->setCalibrationStandard(stream, QStringLiteral("Target"), code));
        QString text = QString::fromUtf8(written(stream));
        checkDocument(text);
        // What a reader that knows only the core format sees: no block of ours.
        text.remove(QRegularExpression(QStringLiteral("<kv:Corvex.*</kv:Corvex>"),
                                       QRegularExpression::DotMatchesEverythingOption));
        ASSERT_FALSE(text.contains(QStringLiteral("kv:CalibrationStandard")));
        CxfIO peer(&log.stream);
        ASSERT_TRUE(peer.parseString(text));
        int back = -1;
        ASSERT_TRUE(CxfWrapper::instance()->readCxfCalibrationStandard(peer.stream(), QStringLiteral("Target"), back));
        EXPECT_EQ(code, back);
    }
}
