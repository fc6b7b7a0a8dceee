// The OBC parameter and OBC profile documents: the chart, the grey standards and the OBC state saved and
// read back, the printer profiling workflow saved and loaded with its settings, lighting and attributes;
// refused, foreign and damaged documents give false and leave the records as they were. Every document
// written is checked against the CxF3 core schema.
#include "CorvexString.h"
#include "Cxf3OBCProfileFile.h"
#include "ColorToolsLogger.h"
#include "CxfTestSupport.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "ProfileSettingsInfo.h"
#include "ProfileSettingsText.h"
#include "ProfilesDirectory.h"
#include "ScopedWorkflowType.h"
#include "TestChartInfo.h"
#include "ExpectRead.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <memory>

namespace {

using lumeroc::test::settingsText;

PatchList_t chartPatches(const QList<int>& conditions)
{
    return cxftest::measuredPatches(6, conditions, 0.2, 0.1, true);
}

TestChartInfo chartOf(const PatchList_t& patches)
{
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setCalibrationStandard(1);
    chart.setPatches(patches, QStringLiteral("Core"));
    return chart;
}

OBCInfo obcOf(const QList<int>& conditions)
{
    OBCInfo obc;
    obc.setPatches(cxftest::measuredPatches(4, conditions, 0.5, 0.05, true));
    obc.setTitle(QStringLiteral("Matte stock"));
    obc.setGlossLevel(1);
    obc.setGrayChartType(1);
    obc.setGrayPatchIndices({3, 2, 1, 0});
    return obc;
}

// The M0 or M2 spectrum of a patch; empty without.
QVector<double> spectrum(const KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KV_CS_SPECTRAL, value))
        return {};
    return value->coordinates();
}

// What a load may change, as one text.
QString state(const TestChartInfo& chart, const OBCInfo& obc, const ProfileSettingsInfo* settings = nullptr,
              const LightingInfo* lighting = nullptr, const QMap<QString, QString>* attributes = nullptr)
{
    QStringList parts{QString::number(chart.patchCount()), chart.titleString(), obc.title(),
                      QString::number(obc.patches().size())};
    for (int index : obc.grayPatchIndices())
        parts << QString::number(index);
    if (settings)
        parts << settingsText(*settings);
    if (lighting)
        parts << lighting->name() << QString::number(lighting->kind());
    if (attributes)
        parts << QStringList(attributes->keys()).join(',');
    return parts.join('|');
}

using cxftest::fileText;

// What the main log was told since the object was made.
class MainLogSince
{
public:
    MainLogSince() : m_start(text().size()) {}
    QString told() const { return text().mid(m_start); }

private:
    // The logger keeps its file open for the run, also after the home of the test that made it went
    // away; the file is read through the process's open descriptor.
    static QString text()
    {
        Logger* log = Logger::instance(QCoreApplication::applicationName() + QStringLiteral("Logger.txt"));
        const QString path = log ? log->filePath() : QString();
        const QDir descriptors(QStringLiteral("/proc/self/fd"));
        for (const QFileInfo& fd : descriptors.entryInfoList(QDir::Files | QDir::System)) {
            const QString target = fd.symLinkTarget();
            if (!path.isEmpty() && (target == path || target == path + QStringLiteral(" (deleted)"))) {
                return cxftest::fileText(fd.filePath());
            }
        }
        return QString();
    }
    int m_start;
};

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class ObcDocumentTest : public cxftest::DocumentTest
{
protected:
    const lumeroc::test::ScopedWorkflowType workflow{WorkflowPrinterProfileDod, ChartColorSpaceCMYK};

    void damagedWorkflowsLeaveTheRecords(int version);
};

} // namespace

// A parameter document keeps the chart's M0 and M2 measurements, the grey targets and their M0 and M2
// spectra, and the OBC state, in the object types of its version (version 1.0: one text of the chart's and
// the grey chart's sets with the chart's standard); xmllint takes both against the CxF3 core schema.
// Without grey patches a current document holds the chart alone and does not load as OBC data.
TEST_F(ObcDocumentTest, ParametersRoundTrip)
{
    struct Case {
        int version;
        QStringList parts;
    };
    const Case cases[] = {
        {CxfVersion1_1, {"\"GrayTarget\"", "M0_Gray", "M2_Gray", "M0_Measurement", "M2_Measurement"}},
        {CxfVersion1_0, {"\"GrayTarget\"", "\"GrayUVMeasurement\"", "\"GrayVISMeasurement\"", "\"UVMeasurement\"",
                         "M0_Incandescent", "M2_UVExcluded", "KVGA"}},
    };
    TestChartInfo chart = chartOf(chartPatches({0, 2}));
    OBCInfo obc = obcOf({0, 2});
    for (const Case& k : cases) {
        SCOPED_TRACE(k.version);
        const QString path = home.filePath(QStringLiteral("paper%1.cxf").arg(k.version));
        {
            std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(path, k.version));
            ASSERT_TRUE(file);
            ASSERT_TRUE(file->saveOBCFile(chart, obc));
        }
        EXPECT_EQ(QString(), cxftest::schemaErrors({path}));
        const QString text = fileText(path);
        for (const QString& part : k.parts)
            EXPECT_TRUE(text.contains(part)) << part.toStdString();

        int code = -1;
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::openForRead(path, code, lumeroc::test::AnyRead()));
        ASSERT_EQ(k.version, code);
        ASSERT_TRUE(file);
        EXPECT_EQ(k.version == CxfVersion1_1, dynamic_cast<Cxf3OBCParametersFile1_1*>(file.get()) != nullptr);
        TestChartInfo backChart;
        OBCInfo back;
        ASSERT_TRUE(file->load(backChart, back));
        EXPECT_EQ(int(ChartColorSpaceCMYK), backChart.colorSpace());
        EXPECT_EQ(1, backChart.calibrationStandard());
        EXPECT_EQ(QStringLiteral("Matte stock"), back.title());
        EXPECT_EQ(1, back.glossLevel());
        EXPECT_EQ(1, back.grayChartType());
        EXPECT_EQ((QVector<int>{3, 2, 1, 0}), back.grayPatchIndices());
        ASSERT_EQ(6, backChart.patchCount());
        ASSERT_EQ(4, back.patches().size());
        for (int condition : {0, 2}) {
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(spectrum(chart.patches()[i], condition), spectrum(backChart.patches()[i], condition))
                    << "patch " << i << " condition " << condition;
            for (int i = 0; i < 4; ++i)
                EXPECT_EQ(spectrum(obc.patches()[i], condition), spectrum(back.patches()[i], condition))
                    << "grey " << i << " condition " << condition;
        }
    }

    const QString chartOnly = home.filePath(QStringLiteral("chart-only.cxf"));
    OBCInfo none;
    std::unique_ptr<Cxf3OBCParametersFile> plain(Cxf3OBCParametersFile::create(chartOnly, CxfVersion1_1));
    ASSERT_TRUE(plain->saveOBCFile(chart, none));
    EXPECT_FALSE(fileText(chartOnly).contains(QStringLiteral("GrayTarget")));
    int code = -1;
    std::unique_ptr<Cxf3OBCParametersFile> reread(Cxf3OBCParametersFile::openForRead(chartOnly, code, lumeroc::test::AnyRead()));
    TestChartInfo untouched;
    EXPECT_FALSE(reread->load(untouched, none));
    EXPECT_EQ(0, untouched.patchCount());
}

// Documents that are not OBC data, or not of a version this program reads, give false or no document,
// each with its reason, and leave the records as they were.
TEST_F(ObcDocumentTest, RefusedDocuments)
{
    struct Case {
        const char* what;
        QList<int> chartConditions;
        QList<int> grayConditions;
        const char* message;
    };
    const Case cases[] = {
        {"chart without M2", {0}, {0, 2}, "Both M0 and M2 measurements are required for OBC."},
        {"greys without M2", {0, 2}, {0}, "Both M0 and M2 gray measurements are required for OBC."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const cxftest::DocumentLog log;
        const QString path = home.filePath(QStringLiteral("refused.cxf"));
        TestChartInfo chart = chartOf(chartPatches(k.chartConditions));
        OBCInfo obc = obcOf(k.grayConditions);
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(path, CxfVersion1_1));
        ASSERT_TRUE(file->saveOBCFile(chart, obc));
        int code = -1;
        std::unique_ptr<Cxf3OBCParametersFile> read(Cxf3OBCParametersFile::openForRead(path, code, lumeroc::test::AnyRead()));
        ASSERT_TRUE(read);
        TestChartInfo current = chartOf(chartPatches({2}));
        OBCInfo currentObc = obcOf({0, 2});
        const QString before = state(current, currentObc);
        EXPECT_FALSE(read->load(current, currentObc));
        EXPECT_TRUE(log.contains(QLatin1String(k.message))) << log.text();
        EXPECT_EQ(before, state(current, currentObc));
    }

    struct Foreign {
        const char* name;
        QByteArray bytes;
    };
    const Foreign foreign[] = {
        {"not-xml.cxf", "colour data, but not CxF"},
        {"unstamped.cxf", "<?xml version=\"1.0\"?><cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\">"
                          "<cc:Resources/></cc:CxF>"},
    };
    for (const Foreign& f : foreign) {
        SCOPED_TRACE(f.name);
        const QString path = home.filePath(QLatin1String(f.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(f.bytes);
        file.close();
        damaged(path);
        int code = -1;
        EXPECT_EQ(nullptr, std::unique_ptr<Cxf3OBCParametersFile>(Cxf3OBCParametersFile::openForRead(path, code, lumeroc::test::AnyRead())));
        EXPECT_EQ(nullptr, std::unique_ptr<Cxf3OBCProfileFile>(Cxf3OBCProfileFile::openForRead(path, code, lumeroc::test::AnyRead())));
    }
    EXPECT_EQ(nullptr, std::unique_ptr<Cxf3OBCParametersFile>(Cxf3OBCParametersFile::create(QStringLiteral("x"), 1)));

    // A version 1.0 profile document builds no profile.
    const cxftest::DocumentLog log;
    const QString old = home.filePath(QStringLiteral("old.icc"));
    std::unique_ptr<Cxf3OBCProfileFile> earlier(Cxf3OBCProfileFile::create(old, CxfVersion1_0));
    ASSERT_TRUE(earlier);
    TestChartInfo chart = chartOf(chartPatches({0, 2}));
    OBCInfo obc = obcOf({0, 2});
    ProfileSettingsInfo settings;
    LightingInfo lighting;
    int status = -1;
    EXPECT_FALSE(earlier->saveProfile(chart, settings, lighting, obc, nullptr, &status));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(log.contains(QStringLiteral("Cxf3OBCProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.")
                                 .arg(old)));
}

// A printer profiling workflow comes back whole: chart, grey standards, OBC state, settings, lighting and
// attributes; one saved before anything was measured loads too.
TEST_F(ObcDocumentTest, WorkflowRoundTrip)
{
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setInkLimit(280);
    settings.setSaturation(70);
    settings.setIccVersion(2);
    settings.setTableType(1);
    settings.setProfileWhitePointType(2);
    settings.setProfileWhitePoint(95, 0.5, -3);
    const LightingInfo lighting = ViewingIlluminant(5000.0);
    const QMap<QString, QString> attributes{{QStringLiteral("WorkflowName"), QStringLiteral("Press A")}};
    struct Case {
        const char* what;
        QList<int> conditions;
        int grays;
        int version;
    };
    const Case cases[] = {
        {"measured", {0, 2}, 4, CxfVersion1_1},
        {"nothing measured yet", {}, 0, CxfVersion1_1},
        {"version 1.0, measured", {0, 2}, 4, CxfVersion1_0},
        {"version 1.0, M2 only", {2}, 0, CxfVersion1_0},
        {"version 1.0, nothing measured yet", {}, 0, CxfVersion1_0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const cxftest::DocumentLog log;
        const QString path = home.filePath(QStringLiteral("press%1.pwxf").arg(k.version));
        TestChartInfo chart = chartOf(chartPatches(k.conditions));
        OBCInfo obc = k.grays ? obcOf({0, 2}) : OBCInfo();
        {
            std::unique_ptr<Cxf3OBCProfileFile> file(Cxf3OBCProfileFile::create(path, k.version));
            ProfileSettingsInfo saved = settings;
            LightingInfo savedLighting = lighting;
            ASSERT_TRUE(file->saveOBCWorkflow(chart, obc, saved, savedLighting, attributes));
        }
        int code = -1;
        std::unique_ptr<Cxf3OBCProfileFile> file(Cxf3OBCProfileFile::openForRead(path, code, lumeroc::test::AnyRead()));
        ASSERT_TRUE(file);
        EXPECT_EQ(k.version, code);
        TestChartInfo backChart;
        OBCInfo backObc;
        ProfileSettingsInfo backSettings;
        LightingInfo backLighting;
        QMap<QString, QString> backAttributes;
        ASSERT_TRUE(file->loadWorkflow(backChart, backObc, backSettings, backLighting, backAttributes)) << log.text();
        EXPECT_EQ(settingsText(settings), settingsText(backSettings));
        EXPECT_EQ(5000.0, backLighting.temperature());
        EXPECT_EQ(QStringLiteral("Press A"), backAttributes.value(QStringLiteral("WorkflowName")));
        EXPECT_EQ(6, backChart.patchCount());
        ASSERT_EQ(k.grays, backObc.patches().size());
        if (k.grays) {
            EXPECT_EQ(QStringLiteral("Matte stock"), backObc.title());
            EXPECT_EQ(spectrum(obc.patches()[1], 2), spectrum(backObc.patches()[1], 2));
        }
        for (int condition : {0, 2})
            EXPECT_EQ(spectrum(chart.patches()[5], condition), spectrum(backChart.patches()[5], condition))
                << "condition " << condition;
        if (!k.conditions.isEmpty()) {
            EXPECT_EQ(1, backChart.calibrationStandard());
        }
    }
}

// Truncated and bit-flipped copies of a saved workflow: each one gives either a document that loads or
// false with the records as they were; never a crash (the sanitizers watch every read).
TEST_F(ObcDocumentTest, DamagedWorkflowsLeaveTheRecords)
{
    for (int version : {int(CxfVersion1_1), int(CxfVersion1_0)})
        damagedWorkflowsLeaveTheRecords(version);
}

void ObcDocumentTest::damagedWorkflowsLeaveTheRecords(int version)
{
    SCOPED_TRACE(version);
    const QString path = home.filePath(QStringLiteral("good%1.pwxf").arg(version));
    {
        TestChartInfo chart = chartOf(chartPatches({0, 2}));
        OBCInfo obc = obcOf({0, 2});
        ProfileSettingsInfo settings;
        settings.setDefaults(true);
        settings.setColorSpace(1);
        LightingInfo lighting;
        std::unique_ptr<Cxf3OBCProfileFile> file(Cxf3OBCProfileFile::create(path, version));
        ASSERT_TRUE(file->saveOBCWorkflow(chart, obc, settings, lighting, {{QStringLiteral("A"), QStringLiteral("1")}}));
    }
    QFile good(path);
    ASSERT_TRUE(good.open(QIODevice::ReadOnly));
    const QByteArray original = good.readAll();
    good.close();
    ASSERT_GT(original.size(), 1000);

    QList<QByteArray> copies;
    const int steps = 24;
    for (int i = 1; i < steps; ++i)
        copies << original.left(int(qint64(original.size()) * i / steps));
    unsigned seed = 2026;
    for (int i = 0; i < 40; ++i) {
        QByteArray copy = original;
        for (int flip = 0; flip < 3; ++flip) {
            seed = seed * 1103515245u + 12345u;
            char* byte = copy.data() + (seed >> 8) % unsigned(copy.size());
            *byte = char(*byte ^ (1 << ((seed >> 4) % 8)));
        }
        copies << copy;
    }
    int loaded = 0, refused = 0;
    const QString damagedPath = home.filePath(QStringLiteral("damaged%1.pwxf").arg(version));
    for (int i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(writeDamaged(damagedPath, copies[i]));
        TestChartInfo chart = chartOf(chartPatches({2}));
        OBCInfo obc = obcOf({0, 2});
        ProfileSettingsInfo settings;
        settings.setDefaults(true);
        settings.setSaturation(12);
        LightingInfo lighting = ViewingIlluminant(int(KV_ILLUMINANT_F2));
        QMap<QString, QString> attributes{{QStringLiteral("Kept"), QStringLiteral("yes")}};
        const QString before = state(chart, obc, &settings, &lighting, &attributes);
        int code = -1;
        std::unique_ptr<Cxf3OBCProfileFile> document(Cxf3OBCProfileFile::openForRead(damagedPath, code, lumeroc::test::AnyRead()));
        if (document && document->loadWorkflow(chart, obc, settings, lighting, attributes)) {
            ++loaded;
            continue;
        }
        ++refused;
        EXPECT_EQ(before, state(chart, obc, &settings, &lighting, &attributes));
        std::unique_ptr<Cxf3OBCParametersFile> parameters(Cxf3OBCParametersFile::openForRead(damagedPath, code, lumeroc::test::AnyRead()));
        if (parameters && !parameters->load(chart, obc)) {
            EXPECT_EQ(before, state(chart, obc, &settings, &lighting, &attributes));
        }
    }
    RecordProperty(QStringLiteral("damaged_loaded_%1").arg(version).toStdString(), loaded);
    RecordProperty(QStringLiteral("damaged_refused_%1").arg(version).toStdString(), refused);
    EXPECT_GE(refused, steps - 1) << "every truncation is refused";
}

// The version 1.0 writer refuses a chart or grey chart it cannot store whole: no file, and the reason in
// the main log.
TEST_F(ObcDocumentTest, Version10WriterRefusals)
{
    struct Case {
        const char* what;
        QList<int> chartConditions;
        int chartPatches;
        QList<int> grayConditions;
        int grays;
        const char* message;
    };
    const Case cases[] = {
        {"empty chart", {0, 2}, 0, {0, 2}, 4, "No measured colors."},
        {"chart without M0", {2}, 6, {0, 2}, 4, "Error converting M0 Patch Info to KvColor Array"},
        {"chart without M2", {0}, 6, {0, 2}, 4, "Error converting M2 Patch Info to KvColor Array"},
        {"no grey patches", {0, 2}, 6, {0, 2}, 0, "No OBC gray colors."},
        {"greys without M0", {0, 2}, 6, {2}, 4, "Error converting Gray M0 Patch Info to KvColor Array"},
        {"greys without M2", {0, 2}, 6, {0}, 4, "Error converting Gray M2 Patch Info to KvColor Array"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const MainLogSince log;
        const QString path = home.filePath(QStringLiteral("refused10.cxf"));
        TestChartInfo chart = chartOf(cxftest::measuredPatches(k.chartPatches, k.chartConditions, 0.2, 0.1, true));
        OBCInfo obc = obcOf(k.grayConditions);
        if (!k.grays)
            obc.setPatches({});
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(path, CxfVersion1_0));
        EXPECT_FALSE(file->saveOBCFile(chart, obc));
        EXPECT_FALSE(QFile::exists(path));
        EXPECT_TRUE(log.told().contains(QLatin1String(k.message))) << log.told().toStdString();
    }
}

// Damaged version 1.0 texts: truncated, with a set missing or uneven, or bit-flipped. Each one is refused
// with the chart and the OBC record as they were, or (a flip in a number) loads; never a crash (the
// sanitizers watch every read).
TEST_F(ObcDocumentTest, Version10DamagedTextsLeaveTheRecords)
{
    const QString goodPath = home.filePath(QStringLiteral("good10.cxf"));
    {
        TestChartInfo chart = chartOf(chartPatches({0, 2}));
        OBCInfo obc = obcOf({0, 2});
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(goodPath, CxfVersion1_0));
        ASSERT_TRUE(file->saveOBCFile(chart, obc));
    }
    const QByteArray good = fileText(goodPath).toUtf8();
    ASSERT_GT(good.size(), 1000);
    // The text without its last object of a type (the count of that set no longer matches).
    const auto withoutLast = [&](const char* objectType) {
        const int start = good.lastIndexOf(QByteArray("<cc:Object ObjectType=\"") + objectType + '"');
        const int end = good.indexOf("</cc:Object>", start);
        return start < 0 || end < 0 ? QByteArray() : good.left(start) + good.mid(end + int(qstrlen("</cc:Object>")));
    };
    // A printed chart's measurements without grey standards: another kind of document.
    TestChartInfo plainChart = chartOf(chartPatches({0, 2}));
    const QByteArray chartOnly = CxfWrapper::instance()->serializeTestChartInfoToCxf(plainChart, 3).toUtf8();
    struct Case {
        const char* what;
        QByteArray bytes;
        bool refused; // false: either answer, but never a change on refusal
    };
    QList<Case> cases{
        {"a quarter", good.left(good.size() / 4), true},
        {"half", good.left(good.size() / 2), true},
        {"all but the end tag", good.left(good.size() - 8), true},
        {"one grey M2 less", withoutLast("GrayVISMeasurement"), true},
        {"one chart M0 less", withoutLast("UVMeasurement"), true},
        {"no grey standards", chartOnly, true},
        {"not xml", QByteArray("OBC data, but not CxF"), true},
    };
    for (const Case& k : cases)
        ASSERT_FALSE(k.bytes.isEmpty()) << k.what;
    unsigned seed = 10;
    for (int i = 0; i < 24; ++i) {
        QByteArray copy = good;
        seed = seed * 1103515245u + 12345u;
        char* byte = copy.data() + (seed >> 8) % unsigned(copy.size());
        *byte = char(*byte ^ (1 << ((seed >> 4) % 8)));
        cases.append({"bit flip", copy, false});
    }
    const QString path = home.filePath(QStringLiteral("damaged10.cxf"));
    damaged(path);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const cxftest::DocumentLog documentLog;
        writeFile(path, k.bytes);
        TestChartInfo chart = chartOf(chartPatches({2}));
        OBCInfo obc = obcOf({0, 2});
        obc.setTitle(QStringLiteral("Current"));
        const QString before = state(chart, obc);
        int code = -1;
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::openForRead(path, code, lumeroc::test::AnyRead()));
        const bool loaded = file && file->load(chart, obc);
        if (k.refused) {
            EXPECT_FALSE(loaded);
        }
        if (!loaded) {
            EXPECT_EQ(before, state(chart, obc));
        }
        if (file && !loaded && code == CxfVersion1_0) {
            EXPECT_TRUE(documentLog.contains(QStringLiteral("deSerializeOBCDataFromCxf() failed.")) ||
                        documentLog.contains(QStringLiteral("No CxF measurement data.")))
                << documentLog.text();
        }
    }
}

// Reading a version 1.0 parameter document settles the standard of its spectra with the user: converted
// to the recommended one, kept, or left as they were when they cannot be converted (a note per set); the
// chart is labelled with the standard its spectra then carry. A cancelled question reaches the caller
// and leaves the records as they were.
TEST_F(ObcDocumentTest, Version10ReadingSettlesTheStandard)
{
    enum Answer { Recommended, KeepTheirs, Cancel };
    struct Case {
        const char* what;
        int recorded;
        Answer answer;
        int standard; // of the chart and its spectra afterwards
        int notes;    // sets that could not be converted
    };
    // No conversion between two standards is known: the question says so, and the spectra keep
    // their own standard whatever the user would pick.
    const Case cases[] = {
        {"HKDI kept: no conversion to KVGA is known", 2, Recommended, 2, 0},
        {"HKDI kept", 2, KeepTheirs, 2, 0},
        {"NIST kept", 4, Recommended, 4, 0},
        {"cancelled", 2, Cancel, -1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const QString path = home.filePath(QStringLiteral("standard%1.cxf").arg(k.recorded));
        TestChartInfo chart = chartOf(chartPatches({0, 2}));
        chart.setCalibrationStandard(k.recorded);
        OBCInfo obc = obcOf({0, 2});
        {
            std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(path, CxfVersion1_0));
            ASSERT_TRUE(file->saveOBCFile(chart, obc));
        }
        const cxftest::CalibrationAnswer answer([&](const CxfWrapper::CalibrationQuestion&, int& target, int& source) {
            if (k.answer == KeepTheirs)
                target = source;
            return k.answer != Cancel;
        });
        const MainLogSince log;
        int code = -1;
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::openForRead(path, code, lumeroc::test::AnyRead()));
        ASSERT_TRUE(file);
        TestChartInfo back = chartOf(chartPatches({2}));
        OBCInfo backObc = obcOf({0});
        const QString before = state(back, backObc);
        bool loaded = false, cancelled = false;
        try {
            loaded = file->load(back, backObc);
        } catch (const Exception& e) {
            cancelled = e.code() == 1;
        }
        EXPECT_EQ(k.answer == Cancel, cancelled);
        if (cancelled) {
            EXPECT_EQ(before, state(back, backObc));
            continue;
        }
        ASSERT_TRUE(loaded);
        EXPECT_EQ(k.standard, back.calibrationStandard());
        EXPECT_EQ(k.standard, cxftest::spectrumStandard(back.patches()[0], 2));
        EXPECT_EQ(k.standard, cxftest::spectrumStandard(backObc.patches()[0], 0));
        EXPECT_EQ(k.notes, log.told().count(QStringLiteral("Note: did not convert measurement calibration.")));
    }
}

// A version 1.0 parameter document embedded in a profile loads from it, opened from the profile or made
// for its path; a profile without CxF data gives false and its reason.
TEST_F(ObcDocumentTest, Version10FromAProfile)
{
    TestChartInfo chart = chartOf(chartPatches({0, 2}));
    OBCInfo obc = obcOf({0, 2});
    const QString path = home.filePath(QStringLiteral("embedded10.cxf"));
    {
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(path, CxfVersion1_0));
        ASSERT_TRUE(file->saveOBCFile(chart, obc));
    }
    const QString plain = home.filePath(QStringLiteral("plain.icc"));
    const QString profile = home.filePath(QStringLiteral("paper.icc"));
    ASSERT_TRUE(QFile::copy(ProfilesDirectory::instance()->srgbProfilePath(), plain));
    {
        CorvexString input(plain), output(profile);
        int status = -1;
        KvProfileEmbedCxfData(input.uniString(), output.uniString(), fileText(path).toUtf8().constData(), &status);
        ASSERT_EQ(CX_SUCCESS, status);
    }
    int code = -1;
    std::unique_ptr<Cxf3OBCParametersFile> opened(Cxf3OBCParametersFile::openForReadFromProfile(profile, code));
    ASSERT_TRUE(opened);
    EXPECT_EQ(int(CxfVersion1_0), code);
    std::unique_ptr<Cxf3OBCParametersFile> made(Cxf3OBCParametersFile::create(profile, CxfVersion1_0));
    for (Cxf3OBCParametersFile* file : {opened.get(), made.get()}) {
        TestChartInfo back;
        OBCInfo backObc;
        ASSERT_TRUE(file->loadFromProfile(back, backObc));
        EXPECT_EQ(6, back.patchCount());
        ASSERT_EQ(4, backObc.patches().size());
        EXPECT_EQ(spectrum(obc.patches()[3], 0), spectrum(backObc.patches()[3], 0));
    }

    const cxftest::DocumentLog log;
    std::unique_ptr<Cxf3OBCParametersFile> none(Cxf3OBCParametersFile::create(plain, CxfVersion1_0));
    TestChartInfo back = chartOf(chartPatches({2}));
    OBCInfo backObc = obcOf({0, 2});
    const QString before = state(back, backObc);
    EXPECT_FALSE(none->loadFromProfile(back, backObc));
    EXPECT_TRUE(log.contains(QStringLiteral("No CxF measurement data."))) << log.text();
    EXPECT_EQ(before, state(back, backObc));
}

// A document that cannot be read is refused with its reason on the colour tools' log, and without a
// crash when that log was never set up (a fresh process in which nothing has made it).
TEST(ObcDocumentWithoutLog, UnreadableDocumentIsRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int code = -1;
            const bool noLog = KvCT::ColorToolsLogger::stream(0) == nullptr;
            std::unique_ptr<Cxf3OBCParametersFile> file(
                Cxf3OBCParametersFile::openForRead(QStringLiteral("/nonexistent/obc.cxf"), code, lumeroc::test::AnyRead()));
            std::exit(noLog && !file ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
