// The OBC parameter and OBC profile documents: the chart, the grey standards and the OBC state saved and
// read back, the printer profiling workflow saved and loaded with its settings, lighting and attributes;
// refused, foreign and damaged documents give false and leave the records as they were. Every document
// written is checked against the CxF3 core schema.
#include "Cxf3OBCProfileFile.h"
#include "CxfTestSupport.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "ProfileSettingsInfo.h"
#include "ProfileSettingsText.h"
#include "ScopedWorkflowType.h"
#include "TestChartInfo.h"

#include <QFile>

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
    obc.setGlossLevel(2);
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

QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

class ObcDocumentTest : public cxftest::DocumentTest
{
protected:
    const cxftest::CriticalMessages quiet;
    const lumeroc::test::ScopedWorkflowType workflow{WorkflowPrinterProfileDod, ChartColorSpaceCMYK};
};

} // namespace

// A parameter document keeps the chart's M0 and M2 measurements, the grey targets and their M0 and M2
// spectra, and the OBC state; without grey patches it holds the chart alone and does not load as OBC data.
TEST_F(ObcDocumentTest, ParametersRoundTrip)
{
    const QString path = home.filePath(QStringLiteral("paper.cxf"));
    TestChartInfo chart = chartOf(chartPatches({0, 2}));
    OBCInfo obc = obcOf({0, 2});
    {
        std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::create(path, CxfVersion1_1));
        ASSERT_TRUE(file);
        ASSERT_TRUE(file->saveOBCFile(chart, obc));
    }
    const QString text = fileText(path);
    for (const char* objectType : {"GrayTarget", "M0_Gray", "M2_Gray", "M0_Measurement", "M2_Measurement"})
        EXPECT_TRUE(text.contains(QLatin1String(objectType))) << objectType;

    int code = -1;
    std::unique_ptr<Cxf3OBCParametersFile> file(Cxf3OBCParametersFile::openForRead(path, code));
    ASSERT_EQ(int(CxfVersion1_1), code);
    ASSERT_TRUE(dynamic_cast<Cxf3OBCParametersFile1_1*>(file.get()));
    TestChartInfo backChart;
    OBCInfo back;
    ASSERT_TRUE(file->load(backChart, back));
    EXPECT_EQ(6, backChart.patchCount());
    EXPECT_EQ(QStringLiteral("Matte stock"), back.title());
    EXPECT_EQ(2, back.glossLevel());
    EXPECT_EQ(1, back.grayChartType());
    EXPECT_EQ((QVector<int>{3, 2, 1, 0}), back.grayPatchIndices());
    ASSERT_EQ(4, back.patches().size());
    for (int i = 0; i < 4; ++i)
        for (int condition : {0, 2})
            EXPECT_EQ(spectrum(obc.patches()[i], condition), spectrum(back.patches()[i], condition))
                << "grey " << i << " condition " << condition;
    EXPECT_EQ(spectrum(chart.patches()[5], 0), spectrum(backChart.patches()[5], 0));

    const QString chartOnly = home.filePath(QStringLiteral("chart-only.cxf"));
    OBCInfo none;
    std::unique_ptr<Cxf3OBCParametersFile> plain(Cxf3OBCParametersFile::create(chartOnly, CxfVersion1_1));
    ASSERT_TRUE(plain->saveOBCFile(chart, none));
    EXPECT_FALSE(fileText(chartOnly).contains(QStringLiteral("GrayTarget")));
    std::unique_ptr<Cxf3OBCParametersFile> reread(Cxf3OBCParametersFile::openForRead(chartOnly, code));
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
        std::unique_ptr<Cxf3OBCParametersFile> read(Cxf3OBCParametersFile::openForRead(path, code));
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
        EXPECT_EQ(nullptr, std::unique_ptr<Cxf3OBCParametersFile>(Cxf3OBCParametersFile::openForRead(path, code)));
        EXPECT_EQ(nullptr, std::unique_ptr<Cxf3OBCProfileFile>(Cxf3OBCProfileFile::openForRead(path, code)));
    }
    EXPECT_EQ(nullptr, std::unique_ptr<Cxf3OBCParametersFile>(Cxf3OBCParametersFile::create(QStringLiteral("x"), 1)));

    // Version 1.0 documents are neither written nor read as workflows.
    const QString old = home.filePath(QStringLiteral("old.pwxf"));
    std::unique_ptr<Cxf3OBCProfileFile> earlier(Cxf3OBCProfileFile::create(old, CxfVersion1_0));
    ASSERT_TRUE(earlier);
    TestChartInfo chart = chartOf(chartPatches({0, 2}));
    OBCInfo obc = obcOf({0, 2});
    ProfileSettingsInfo settings;
    LightingInfo lighting;
    QMap<QString, QString> attributes;
    EXPECT_FALSE(earlier->saveOBCWorkflow(chart, obc, settings, lighting, attributes));
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_FALSE(earlier->loadWorkflow(chart, obc, settings, lighting, attributes));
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
    };
    for (const Case& k : {Case{"measured", {0, 2}, 4}, Case{"nothing measured yet", {}, 0}}) {
        SCOPED_TRACE(k.what);
        const cxftest::DocumentLog log;
        const QString path = home.filePath(QStringLiteral("press.pwxf"));
        TestChartInfo chart = chartOf(chartPatches(k.conditions));
        OBCInfo obc = k.grays ? obcOf({0, 2}) : OBCInfo();
        {
            std::unique_ptr<Cxf3OBCProfileFile> file(Cxf3OBCProfileFile::create(path, CxfVersion1_1));
            ProfileSettingsInfo saved = settings;
            LightingInfo savedLighting = lighting;
            ASSERT_TRUE(file->saveOBCWorkflow(chart, obc, saved, savedLighting, attributes));
        }
        int code = -1;
        std::unique_ptr<Cxf3OBCProfileFile> file(Cxf3OBCProfileFile::openForRead(path, code));
        ASSERT_TRUE(file);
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
    }
}

// Truncated and bit-flipped copies of a saved workflow: each one gives either a document that loads or
// false with the records as they were; never a crash (the sanitizers watch every read).
TEST_F(ObcDocumentTest, DamagedWorkflowsLeaveTheRecords)
{
    const QString path = home.filePath(QStringLiteral("good.pwxf"));
    {
        TestChartInfo chart = chartOf(chartPatches({0, 2}));
        OBCInfo obc = obcOf({0, 2});
        ProfileSettingsInfo settings;
        settings.setDefaults(true);
        settings.setColorSpace(1);
        LightingInfo lighting;
        std::unique_ptr<Cxf3OBCProfileFile> file(Cxf3OBCProfileFile::create(path, CxfVersion1_1));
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
    const QString damagedPath = home.filePath(QStringLiteral("damaged.pwxf"));
    damaged(damagedPath);
    for (int i = 0; i < copies.size(); ++i) {
        SCOPED_TRACE(i);
        QFile file(damagedPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(copies[i]);
        file.close();
        TestChartInfo chart = chartOf(chartPatches({2}));
        OBCInfo obc = obcOf({0, 2});
        ProfileSettingsInfo settings;
        settings.setDefaults(true);
        settings.setSaturation(12);
        LightingInfo lighting = ViewingIlluminant(int(KV_ILLUMINANT_F2));
        QMap<QString, QString> attributes{{QStringLiteral("Kept"), QStringLiteral("yes")}};
        const QString before = state(chart, obc, &settings, &lighting, &attributes);
        int code = -1;
        std::unique_ptr<Cxf3OBCProfileFile> document(Cxf3OBCProfileFile::openForRead(damagedPath, code));
        if (document && document->loadWorkflow(chart, obc, settings, lighting, attributes)) {
            ++loaded;
            continue;
        }
        ++refused;
        EXPECT_EQ(before, state(chart, obc, &settings, &lighting, &attributes));
        std::unique_ptr<Cxf3OBCParametersFile> parameters(Cxf3OBCParametersFile::openForRead(damagedPath, code));
        if (parameters && !parameters->load(chart, obc)) {
            EXPECT_EQ(before, state(chart, obc, &settings, &lighting, &attributes));
        }
    }
    RecordProperty("damaged_loaded", loaded);
    RecordProperty("damaged_refused", refused);
    EXPECT_GE(refused, steps - 1) << "every truncation is refused";
}
