// The chart's target patches through the bridge on the real engine: each chart type's set, the
// printer's linearisation result read from the workspace, the OBC grey values from a chart printed and
// read under M0 and M2 by the virtual lab, aimed at the chosen gloss level's grey standards, and the
// grey chart's fixed page.
#include "TestChartWrapper.h"

#include "BuiltCharts.h"
#include "Cxf3MeasurementFile1_1.h"
#include "Customization.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MainLogCapture.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "ScopedOverride.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkspaceUtilities.h"

#include "CorvexChart.h"
#include "CorvexObcGrayRows.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>

namespace {

using chartstest::logged;
using chartstest::logText;

using Rows = std::vector<std::vector<double>>;

// The engine's chart types of the standard charts ("ECI", "IT8.7 3", "IT8.7 4").
bool standardChart(int type) { return type >= 10 && type <= 12; }

Rows targetRows(const PatchList_t& patches, int engineSpace)
{
    Rows rows;
    for (const KvCT::Patch& p : patches) {
        KvCT::ColorValue* value = nullptr;
        EXPECT_TRUE(p.targetColorValue(engineSpace, value));
        if (value) {
            const QVector<double> c = value->coordinates();
            rows.emplace_back(c.begin(), c.end());
        }
    }
    return rows;
}

Rows engineRows(KvColorRef* colors, int count)
{
    Rows rows;
    for (int i = 0; i < count; ++i) {
        int status = -1;
        std::vector<double> v(std::size_t(KvColorGetNumberOfCoordinates(colors[i], &status)));
        KvColorGetCoordinates(colors[i], v.data(), &status);
        rows.push_back(v);
    }
    KvColorArrayRelease(colors, count);
    return rows;
}

// The lab's printer (its inks with a dot gain of 0.25) prints the patches; each gets its spectra under
// the conditions asked for.
// CMYK with extra inks prints them with the lab's further colorants (orange first).
void printAndRead(PatchList_t& patches, bool rgb, const QList<int>& conditions, double dotGain = -1,
                  int deviceSpace = -1)
{
    lumeroc::test::TestLab testLab;
    if (dotGain >= 0)
        for (int i = 0; i < 5; ++i)
            testLab.set(QStringLiteral("printer.colorants[%1].dotGain").arg(i), dotGain);
    QString error;
    std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const virtuallab::Paper* paper = lab->printer().paper(QString());
    for (KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(deviceSpace >= 0 ? deviceSpace : rgb ? KV_CS_RGB : KV_CS_CMYK, target));
        std::vector<double> coverage;
        for (double v : target->coordinates())
            coverage.push_back(rgb ? 1.0 - v / 255.0 : v / 100.0);
        for (int condition : conditions) {
            const auto c = condition == 0   ? virtuallab::MeasurementCondition::M0
                           : condition == 1 ? virtuallab::MeasurementCondition::M1
                                            : virtuallab::MeasurementCondition::M2;
            const auto s = lab->printer().reflectance(coverage, *paper, c).values();
            patch.addMeasuredColor(condition, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
        }
    }
}

// A linearisation result of the chart's colour space in the workspace: the wedges printed with dot gain
// 0.25 and read under M1, with the number of steps.
void writeLinearisation(TestChartColorSpace space, const QString& name, int steps)
{
    TestChartWrapper wrapper;
    TestChartInfo wedges;
    wedges.setColorSpace(space);
    const int inks = space == ChartColorSpaceRGB ? 3 : space == ChartColorSpaceCMYK1 ? 5 : 4;
    ASSERT_EQ(1 + steps * inks, wrapper.getLinearizationPatchSet(steps, &wedges));
    PatchList_t patches = wedges.corePatches();
    printAndRead(patches, space == ChartColorSpaceRGB, {1}, 0.25, space == ChartColorSpaceCMYK1 ? KV_CS_CMYK1 : -1);
    wedges.setPatches(patches, QStringLiteral("All"));
    wedges.setNumLinearSteps(steps);
    const QString folder = WorkspaceUtilities::linearizationResultsFolder(space);
    ASSERT_TRUE(QDir().mkpath(folder));
    std::unique_ptr<Cxf3MeasurementFile> file(
        Cxf3MeasurementFile::create(folder + QLatin1Char('/') + name + QStringLiteral(".rxf"), true, CxfVersion1_1));
    auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
    ASSERT_NE(nullptr, current);
    ASSERT_TRUE(current->saveMeasurementsToFile(wedges, wedges.serializeToCxf()));
}

// The engine's variable chart made directly from the same wedges, for comparison.
Rows directChart(int engineType, TestChartColorSpace space, int steps, int patches, bool withWedges)
{
    TestChartWrapper wrapper;
    TestChartInfo wedges;
    wedges.setColorSpace(space);
    wrapper.getLinearizationPatchSet(steps, &wedges);
    PatchList_t list = wedges.corePatches();
    printAndRead(list, space == ChartColorSpaceRGB, {1}, 0.25);
    KvCT::PatchVec vec(&list);
    QVector<KvColorRef> targets, spectra;
    const int engineSpace = space == ChartColorSpaceRGB ? KV_CS_RGB : KV_CS_CMYK;
    EXPECT_TRUE(vec.kvTargets(engineSpace, targets));
    EXPECT_TRUE(vec.kvMeasuredValuesAt(0, KvCT::ColorTypeList(QVector<int>{12}), spectra));
    int status = -1, count = 0;
    KvInkLimitRef limit = KvInkLimitCreate(engineSpace, 300, &status);
    KvColorRef* colors = withWedges
                             ? KvChartCreateAdvWithLinearization(engineType, limit, nullptr, 0, 50, patches, &count,
                                                                 targets.constData(), spectra.constData(),
                                                                 targets.size(), &status)
                             : KvChartCreateAdv(engineType, limit, nullptr, 0, 3, 50, patches, &count, &status);
    KvInkLimitRelease(limit);
    EXPECT_EQ(CX_SUCCESS, status);
    return engineRows(colors, count);
}

} // namespace

TEST(TargetPatches, EachChartTypeGivesItsSet)
{
    struct Case {
        TestChartColorSpace space;
        int type;
        int requested;
        int count;
        int engineSpace;
    };
    const Case cases[] = {
        {ChartColorSpaceCMYK, 4, 0, 50, KV_CS_CMYK},      {ChartColorSpaceCMYK, 6, 0, 530, KV_CS_CMYK},
        {ChartColorSpaceCMYK, 14, 300, 300, KV_CS_CMYK},  {ChartColorSpaceRGB, 0, 0, 50, KV_CS_RGB},
        {ChartColorSpaceRGB, 1, 0, 343, KV_CS_RGB},       {ChartColorSpaceRGB, 13, 200, 200, KV_CS_RGB},
        {ChartColorSpaceCMYK2, 16, 150, 150, KV_CS_CMYK2},
        // "ECI", "IT8.7 3" and "IT8.7 4": the published charts, whatever the ink limit.
        {ChartColorSpaceCMYK, 10, 0, 1485, KV_CS_CMYK},   {ChartColorSpaceCMYK, 11, 0, 928, KV_CS_CMYK},
        {ChartColorSpaceCMYK, 12, 0, 1617, KV_CS_CMYK},
    };
    TestChartWrapper wrapper;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        TestChartInfo chart;
        chart.setColorSpace(c.space);
        chart.setInkLimit(280);
        ASSERT_EQ(c.count, wrapper.generatePatchSet(c.type, 50, c.requested, &chart));
        EXPECT_EQ(c.count, chart.numberCorePatches());
        EXPECT_EQ(c.count, chart.patchCount());
        EXPECT_EQ(c.space, chart.colorSpace());
        EXPECT_FALSE(wrapper.hasGenerator());
        double heaviest = 0;
        for (const auto& v : targetRows(chart.corePatches(), c.engineSpace)) {
            double sum = 0;
            for (double x : v)
                sum += x;
            heaviest = std::max(heaviest, sum);
        }
        if (c.engineSpace != KV_CS_RGB && !standardChart(c.type)) {
            EXPECT_LE(heaviest, 280.0 + 1e-6);
        }
        if (standardChart(c.type)) {
            EXPECT_GT(heaviest, 280.0) << "a standard chart keeps its heavy patches";
        }
    }

    // A linearisation chart keeps to its own wedges whatever is asked.
    TestChartInfo linear;
    linear.setColorSpace(ChartColorSpaceCMYK);
    linear.setTestChartType(20);
    linear.setNumLinearSteps(10);
    EXPECT_EQ(41, wrapper.generatePatchSet(14, 50, 500, &linear));
    EXPECT_EQ(41, linear.numberCorePatches());

    // Without the published data a standard chart is not made: nothing changes, and the log and the
    // reason for the user name the file and the package that installs it.
    TestChartInfo standard;
    standard.setColorSpace(ChartColorSpaceCMYK);
    ASSERT_EQ(50, wrapper.generatePatchSet(4, 50, 0, &standard));
    EXPECT_TRUE(wrapper.generationError().isEmpty());
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // The published data is looked for in the XDG data folders: here only an empty one.
    const auto home = lumeroc::test::scopedEnvironment("XDG_DATA_HOME", empty.path().toLocal8Bit());
    const auto dirs = lumeroc::test::scopedEnvironment("XDG_DATA_DIRS", empty.path().toLocal8Bit());
    for (int type : {10, 11, 12}) {
        SCOPED_TRACE(type);
        const QString log = logged([&] { EXPECT_EQ(0, wrapper.generatePatchSet(type, 50, 0, &standard)); });
        EXPECT_TRUE(log.contains(QStringLiteral("Error generating target patches: %1").arg(CX_NOT_PRESENT)))
            << log.toStdString();
        EXPECT_TRUE(wrapper.generationError().contains(QStringLiteral("icc-profiles-free")))
            << wrapper.generationError().toStdString();
        EXPECT_TRUE(log.contains(wrapper.generationError())) << log.toStdString();
        EXPECT_EQ(50, standard.numberCorePatches());
    }
}

// Each standard chart is laid out for every instrument that reads printer charts, on every page the
// layout needs: each patch in a cell of the instrument's grid that the measurement side takes, each
// cell taken once.
TEST(TargetPatches, StandardChartsAreLaidOutForEveryInstrument)
{
    TestChartWrapper wrapper;
    for (const int type : {10, 11, 12}) {
        TestChartInfo chart;
        chart.setColorSpace(ChartColorSpaceCMYK);
        const int count = wrapper.generatePatchSet(type, 50, 0, &chart);
        ASSERT_GT(count, 900) << wrapper.generationError().toStdString();
        for (const int device : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}) {
            SCOPED_TRACE(QStringLiteral("chart type %1, instrument %2").arg(type).arg(device).toStdString());
            chart.setMeasurementDevice(device);
            ASSERT_EQ(count, wrapper.createTestChartGenerator(&chart));
            const int pages = wrapper.numberOfPages();
            const int rows = wrapper.numberPatchRows();
            ASSERT_GT(pages, 0);
            ASSERT_GT(rows, 0);
            // The cells the measurement side reads the printed chart by.
            ASSERT_TRUE(wrapper.takePrintedLayout(&chart));
            std::set<std::array<int, 3>> cells;
            int lastPage = 0;
            for (const KvCT::Patch& patch : chart.patches()) {
                const KvCT::PatchLocation& p = patch.location();
                ASSERT_TRUE(p.page() >= 1 && p.page() <= pages && p.row() >= 0 && p.row() < rows && p.column() >= 0)
                    << p.page() << " " << p.row() << " " << p.column();
                cells.insert({p.page(), p.row(), p.column()});
                lastPage = std::max(lastPage, p.page());
            }
            EXPECT_EQ(std::size_t(count), cells.size());
            EXPECT_EQ(pages, lastPage) << "no empty page";
        }
    }
}

TEST(TargetPatches, TheLinearisationResultShapesVariableChartsOfEverySpace)
{
    writeLinearisation(ChartColorSpaceCMYK, QStringLiteral("gainy"), 10);
    writeLinearisation(ChartColorSpaceCMYK, QStringLiteral("short"), 5); // 21 patches: too few
    writeLinearisation(ChartColorSpaceRGB, QStringLiteral("gainy"), 10);
    TestChartWrapper wrapper;

    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setInkLimit(300);
    chart.setLinearMeasurements(QStringLiteral("gainy"));
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    const Rows linearised = targetRows(chart.corePatches(), KV_CS_CMYK);
    EXPECT_EQ(directChart(17, ChartColorSpaceCMYK, 10, 400, true), linearised);
    EXPECT_NE(directChart(17, ChartColorSpaceCMYK, 10, 400, false), linearised);
    // A predefined chart is the same for every printer: it is made, linearisation or not.
    EXPECT_EQ(530, wrapper.generatePatchSet(6, 50, 0, &chart));
    // Too few wedge patches: the typical printer.
    chart.setLinearMeasurements(QStringLiteral("short"));
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    EXPECT_EQ(directChart(17, ChartColorSpaceCMYK, 10, 400, false), targetRows(chart.corePatches(), KV_CS_CMYK));

    TestChartInfo rgb;
    rgb.setColorSpace(ChartColorSpaceRGB);
    rgb.setLinearMeasurements(QStringLiteral("gainy"));
    ASSERT_EQ(300, wrapper.generatePatchSet(13, 50, 300, &rgb));
    EXPECT_EQ(directChart(18, ChartColorSpaceRGB, 10, 300, true), targetRows(rgb.corePatches(), KV_CS_RGB));

    // CMYK with an extra ink: its linearisation result shapes the chart too.
    writeLinearisation(ChartColorSpaceCMYK1, QStringLiteral("gainy"), 10);
    TestChartInfo plusOne, plusOnePlain;
    for (TestChartInfo* c : {&plusOne, &plusOnePlain}) {
        c->setColorSpace(ChartColorSpaceCMYK1);
        c->setInkLimit(300);
    }
    plusOne.setLinearMeasurements(QStringLiteral("gainy"));
    ASSERT_EQ(300, wrapper.generatePatchSet(15, 50, 300, &plusOne));
    ASSERT_EQ(300, wrapper.generatePatchSet(15, 50, 300, &plusOnePlain));
    const Rows plusOneRows = targetRows(plusOne.corePatches(), KV_CS_CMYK1);
    ASSERT_EQ(300u, plusOneRows.size());
    EXPECT_EQ(5u, plusOneRows.front().size());
    EXPECT_NE(targetRows(plusOnePlain.corePatches(), KV_CS_CMYK1), plusOneRows);

    // The name comes from documents: only a plain name in the results folder is opened.
    for (const QString& name : {QStringLiteral("../CMYK/gainy"), QStringLiteral("/tmp/gainy"), QStringLiteral("..")}) {
        SCOPED_TRACE(name.toStdString());
        chart.setLinearMeasurements(name);
        const Rows before = targetRows(chart.corePatches(), KV_CS_CMYK);
        const QString log = logged([&] { EXPECT_EQ(0, wrapper.generatePatchSet(14, 50, 400, &chart)); });
        EXPECT_TRUE(log.contains(QStringLiteral("not a plain file name"))) << log.toStdString();
        EXPECT_EQ(before, targetRows(chart.corePatches(), KV_CS_CMYK));
    }
    chart.setLinearMeasurements(QStringLiteral("missing"));
    const QString log = logged([&] { EXPECT_EQ(0, wrapper.generatePatchSet(14, 50, 400, &chart)); });
    EXPECT_TRUE(log.contains(QStringLiteral("TestChartWrapper::generatePatchSet(): CxF load() failed.")));
}

// The Patch Set page asks for a chart again on every setting touched: a chart made again is the
// engine's chart of the inputs as they are now (ink limit, extra inks, the linearisation result's
// contents), whether it was made before or not.
TEST(TargetPatches, ChartsMadeAgainFollowEveryInput)
{
    TestChartWrapper wrapper;
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setInkLimit(300);
    const Rows plain = directChart(17, ChartColorSpaceCMYK, 10, 400, false);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    EXPECT_EQ(plain, targetRows(chart.corePatches(), KV_CS_CMYK));
    chart.setInkLimit(250);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    const Rows limited = targetRows(chart.corePatches(), KV_CS_CMYK);
    EXPECT_NE(plain, limited);
    for (const auto& v : limited)
        EXPECT_LE(v[0] + v[1] + v[2] + v[3], 250.0 + 1e-6);
    chart.setInkLimit(300);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    EXPECT_EQ(plain, targetRows(chart.corePatches(), KV_CS_CMYK));

    // The same result name, its file written again with too few wedges: the plain chart.
    writeLinearisation(ChartColorSpaceCMYK, QStringLiteral("redone"), 10);
    chart.setLinearMeasurements(QStringLiteral("redone"));
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    EXPECT_EQ(directChart(17, ChartColorSpaceCMYK, 10, 400, true), targetRows(chart.corePatches(), KV_CS_CMYK));
    writeLinearisation(ChartColorSpaceCMYK, QStringLiteral("redone"), 5);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    EXPECT_EQ(plain, targetRows(chart.corePatches(), KV_CS_CMYK));

    // Another colour for the extra ink: another chart.
    TestChartInfo plusOne;
    plusOne.setColorSpace(ChartColorSpaceCMYK1);
    plusOne.setInkLimit(300);
    plusOne.setPlusNColor(1, PlusNColor{QStringLiteral("Orange"), 65, 50, 70});
    ASSERT_EQ(300, wrapper.generatePatchSet(15, 50, 300, &plusOne));
    const Rows orange = targetRows(plusOne.corePatches(), KV_CS_CMYK1);
    plusOne.setPlusNColor(1, PlusNColor{QStringLiteral("Green"), 55, -60, 20});
    ASSERT_EQ(300, wrapper.generatePatchSet(15, 50, 300, &plusOne));
    EXPECT_NE(orange, targetRows(plusOne.corePatches(), KV_CS_CMYK1));
}

// The default charts built with the program hold one chart for each default request, each exactly the
// engine's spread of it, and a workflow's chart of such a request is that chart. (The spreads of more
// than 400 patches are left to the build: under the sanitizers each takes several seconds, and they
// come from the same code.)
TEST(TargetPatches, TheBuiltDefaultChartsAreTheEnginesSpreads)
{
    const QString path = BuiltCharts::installedPath();
    ASSERT_FALSE(path.isEmpty());
    BuiltCharts::Entries entries;
    QString reason;
    ASSERT_TRUE(BuiltCharts::read(path, &entries, &reason)) << reason.toStdString();
    const QVector<TestChartWrapper::ChartRequest> requests = TestChartWrapper::defaultChartRequests();
    ASSERT_EQ(requests.size(), entries.size());
    int checked = 0;
    for (int i = 0; i < requests.size(); ++i) {
        const TestChartWrapper::ChartRequest& r = requests[i];
        const bool rgb = r.colorSpace == ChartColorSpaceRGB;
        int status = -1, count = 0;
        KvColorRef* colors =
            KvColorArrayCreateWithData(entries[i].second.constData(), entries[i].second.size(), &count, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        const Rows built = engineRows(colors, count);
        ASSERT_EQ(std::size_t(r.patchCount), built.size()) << i;
        if (r.patchCount > 400)
            continue;
        ++checked;
        const int engineSpace = rgb ? KV_CS_RGB : KV_CS_CMYK;
        KvInkLimitRef limit = KvInkLimitCreate(engineSpace, r.inkLimit, &status);
        colors = KvChartCreateAdv(rgb ? 18 : 17, limit, nullptr, 0, 3, r.darkLightRatio, r.patchCount, &count, &status);
        KvInkLimitRelease(limit);
        ASSERT_EQ(CX_SUCCESS, status);
        EXPECT_EQ(engineRows(colors, count), built) << i;

        TestChartWrapper wrapper;
        TestChartInfo chart;
        chart.setColorSpace(r.colorSpace);
        chart.setInkLimit(r.inkLimit);
        ASSERT_EQ(r.patchCount, wrapper.generatePatchSet(r.chartType, r.darkLightRatio, r.patchCount, &chart));
        EXPECT_EQ(built, targetRows(chart.corePatches(), engineSpace)) << i;
    }
    EXPECT_EQ(2, checked);
}

// A file of built charts that is not one is refused whole, naming the file and what is wrong.
TEST(TargetPatches, BuiltChartFilesOfOtherShapesAreRefused)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QByteArray good = BuiltCharts::write({{"key", "colours"}, {"other", "more"}});
    auto header = [](quint32 magic, quint32 version, quint32 count) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << magic << version << count;
        return bytes;
    };
    auto entry = [](quint32 keySize, const QByteArray& key) {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << keySize;
        out.writeRawData(key.constData(), key.size());
        return bytes;
    };
    const struct {
        const char* name;
        QByteArray bytes;
        const char* says;
    } cases[] = {
        {"empty", QByteArray(), "not a file of built charts"},
        {"other", QByteArray("P6\n1 1\n255\n\0\0\0", 13), "not a file of built charts"},
        {"version", header(0x4C434854, 2, 0), "version 2"},
        {"many", header(0x4C434854, 1, 100000), "100000 charts"},
        {"short", good.left(good.size() - 2), "chart 2 of 2"},
        {"longkey", header(0x4C434854, 1, 1) + entry(1u << 20, QByteArray(64, 'k')), "chart 1 of 1"},
        {"emptykey", header(0x4C434854, 1, 1) + entry(0, QByteArray()), "chart 1 of 1"},
        {"trailing", good + "x", "more bytes after the last chart"},
    };
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromLatin1(c.name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        BuiltCharts::Entries entries{{"kept", "as it was"}};
        QString reason;
        EXPECT_FALSE(BuiltCharts::read(path, &entries, &reason)) << c.name;
        EXPECT_TRUE(reason.startsWith(path) && reason.contains(QLatin1String(c.says))) << c.name << ": "
                                                                                        << reason.toStdString();
        EXPECT_EQ(1, entries.size()) << c.name;
    }
    QString reason;
    BuiltCharts::Entries entries;
    EXPECT_FALSE(BuiltCharts::read(folder.path(), &entries, &reason));
    EXPECT_TRUE(reason.contains(QLatin1String("not a regular file"))) << reason.toStdString();
    const QString path = folder.filePath(QStringLiteral("good"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(good);
    file.close();
    ASSERT_TRUE(BuiltCharts::read(path, &entries, &reason)) << reason.toStdString();
    ASSERT_EQ(2, entries.size());
    EXPECT_EQ(QByteArray("other"), entries[1].first);
    EXPECT_EQ(QByteArray("more"), entries[1].second);
}

// A CMYK chart of 400 patches printed by the lab and read under M0 and M2.
void printObcChart(TestChartWrapper& wrapper, TestChartInfo& chart)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    PatchList_t printed = chart.corePatches();
    printAndRead(printed, false, {0, 2});
    chart.setCorePatches(printed);
}

// The OBC record's grey patches for a paper gloss level, from the chart's two readings.
void obcGreysFor(TestChartInfo& chart, int glossLevel, OBCInfo& obc)
{
    obc.setGlossLevel(glossLevel);
    QString reason;
    ASSERT_TRUE(TestChartWrapper::generateOBCGrayValues(&chart, &obc, &reason)) << glossLevel;
    ASSERT_EQ(KV_OBC_GRAY_ROWS * KV_OBC_GRAY_COLUMNS, obc.patches().size());
}

TEST(TargetPatches, ObcGreyValuesFromTheChartsTwoReadings)
{
    TestChartWrapper wrapper;
    TestChartInfo chart;
    ASSERT_NO_FATAL_FAILURE(printObcChart(wrapper, chart));

    OBCInfo obc;
    ASSERT_NO_FATAL_FAILURE(obcGreysFor(chart, 0, obc));
    KvCT::PatchVec greys(&obc.patches());
    EXPECT_TRUE(greys.hasMeasurementConditions(QList<int>{0, 2}));
    EXPECT_TRUE(greys.hasTargetColorSpace(KV_CS_CMYK));

    // The grey chart: Letter, portrait, 0.5 cm margins, one page of 76 patches.
    const QPixmap page = wrapper.generateOBCChartImage(&obc, 850, 1100);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(0, wrapper.paperOrientation());
    EXPECT_NEAR(21.59, wrapper.absolutePaperWidth(), 0.01);
    EXPECT_NEAR(27.94, wrapper.absolutePaperHeight(), 0.01);
    EXPECT_NEAR(0.5, wrapper.printMarginLeft(), 1e-9);
    EXPECT_NEAR(0.5, wrapper.printMarginTop(), 1e-9);
    EXPECT_EQ(1, wrapper.numberOfPages());

    // The table layout: as many patches a row as the grey chart has columns.
    obc.setGrayChartType(1);
    ASSERT_TRUE(wrapper.createOBCGrayChartGenerator(&obc));
    EXPECT_EQ(KV_OBC_GRAY_COLUMNS, wrapper.numberPatchColumns());

    OBCInfo empty;
    const QString log = logged([&] { EXPECT_TRUE(wrapper.generateOBCChartImage(&empty, 850, 1100).isNull()); });
    EXPECT_TRUE(log.contains(QStringLiteral("No grey patches available")));
    EXPECT_TRUE(log.contains(QStringLiteral("Error initializing OBC chart")));
    EXPECT_FALSE(wrapper.hasGenerator());
}

// L*a*b* D50 of a patch's spectrum under a measurement condition.
std::array<double, 3> labUnder(const KvCT::Patch& patch, int condition)
{
    std::array<double, 3> out{{-1, -1, -1}};
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) ||
        !measured->findColorValue(KvCT::ColorTypeList(QVector<int>{KV_CS_SPECTRAL}), value))
        return out;
    KvCT::SpectralColorValue spectrum(*static_cast<KvCT::SpectralColorValue*>(value));
    KvCT::LabColorValue lab;
    if (spectrum.convertTo(lab, 1, 0))
        std::copy_n(lab.coordinates().begin(), 3, out.begin());
    return out;
}

double deltaE(const std::array<double, 3>& a, const std::array<double, 3>& b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The grey chart is aimed at the grey standards of the chosen paper gloss. In each column the row
// without brightener (A, the M2 reading) and the row with all of it (S, the M0 reading) predict that
// level's standard as near as the engine's fit of the printer allows, and from high gloss to matte
// the predictions move as the standards do; N8, whose two finishes differ most, changes the chart.
TEST(TargetPatches, ObcGreyChartAimsAtTheChosenGlossLevelsStandards)
{
    TestChartWrapper wrapper;
    TestChartInfo chart;
    ASSERT_NO_FATAL_FAILURE(printObcChart(wrapper, chart));

    PatchList_t greys[2];
    for (int level : {0, 1}) {
        OBCInfo obc;
        ASSERT_NO_FATAL_FAILURE(obcGreysFor(chart, level, obc));
        greys[level] = obc.patches();
    }
    const auto minus = [](const std::array<double, 3>& a, const std::array<double, 3>& b) {
        return std::array<double, 3>{{a[0] - b[0], a[1] - b[1], a[2] - b[2]}};
    };
    for (int k = 0; k < KV_OBC_GRAY_COLUMNS; ++k) {
        const std::array<double, 3> aim[2] = {labUnder(OBCInfo::standardGrayPatches(0)[k], 2),
                                              labUnder(OBCInfo::standardGrayPatches(1)[k], 2)};
        // Row A predicts the M2 reading, row S the M0 reading.
        for (const auto& row : {std::make_pair(0, 2), std::make_pair(KV_OBC_GRAY_ROWS - 1, 0)}) {
            SCOPED_TRACE(testing::Message() << "column " << k << ", row " << row.first);
            std::array<double, 3> predicted[2];
            for (int level : {0, 1}) {
                predicted[level] = labUnder(greys[level][k * KV_OBC_GRAY_ROWS + row.first], row.second);
                EXPECT_LT(deltaE(predicted[level], aim[level]), 1.5) << "gloss " << level;
            }
            EXPECT_LT(deltaE(minus(predicted[1], predicted[0]), minus(aim[1], aim[0])), 0.3);
            if (k == 0) {
                EXPECT_GT(deltaE(predicted[1], predicted[0]), 1.0);
            }
        }
    }
}

TEST(TargetPatches, ObcGreyValuesRefuseChartsTheyCannotUse)
{
    TestChartWrapper wrapper;
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    ASSERT_EQ(400, wrapper.generatePatchSet(14, 50, 400, &chart));
    // Every reading of the paper left out.
    PatchList_t withoutWhite;
    const Rows targets = targetRows(chart.corePatches(), KV_CS_CMYK);
    for (int i = 0; i < chart.corePatches().size(); ++i)
        if (targets[std::size_t(i)] != std::vector<double>(4, 0.0))
            withoutWhite.append(chart.corePatches()[i]);
    ASSERT_GT(chart.corePatches().size() - 1, withoutWhite.size());
    printAndRead(withoutWhite, false, {0, 2});

    OBCInfo obc;
    obc.setPatches(chart.corePatches().mid(0, 3));
    TestChartInfo noWhite;
    noWhite.setColorSpace(ChartColorSpaceCMYK);
    noWhite.setCorePatches(withoutWhite);
    QString reason;
    const QString log = logged([&] { EXPECT_FALSE(TestChartWrapper::generateOBCGrayValues(&noWhite, &obc, &reason)); });
    // The worker shows nothing: the caller gets the message, and the engine is not asked.
    EXPECT_EQ(QStringLiteral("Cannot compute OBC from patch data:\n\nWhite patch is missing."), reason);
    EXPECT_FALSE(log.contains(QStringLiteral("Calling KvOpticalBrightenerValuesCreate()")));
    EXPECT_EQ(3, obc.patches().size());

    PatchList_t m0Only = chart.corePatches();
    printAndRead(m0Only, false, {0});
    TestChartInfo uvOnly;
    uvOnly.setColorSpace(ChartColorSpaceCMYK);
    uvOnly.setCorePatches(m0Only);
    reason.clear();
    const QString m2Log = logged([&] { EXPECT_FALSE(TestChartWrapper::generateOBCGrayValues(&uvOnly, &obc, &reason)); });
    EXPECT_TRUE(m2Log.contains(QStringLiteral("TestChartWrapper::generateOBCGrayValues(): Error extracting M2 spectrals.")));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(3, obc.patches().size());
}
