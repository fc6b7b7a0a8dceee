// A printer's linearisation end to end: the linear chart saved as PDF by the generator, printed with lp
// on the virtual lab's printer (its inks with a dot gain of 0.25) behind a private CUPS scheduler, the
// sheet in the paper tray read by the scanning table through kvdd and saved as a linearisation
// result; the variable chart made with it covers that printer better than the one made without.
#include "TestChartWrapper.h"

#include "ChildProcess.h"
#include "Cxf3MeasurementFile1_1.h"
#include "FreePort.h"
#include "Patch.h"
#include "PrivateCups.h"
#include "ScopedOverride.h"
#include "SpectralDeltaE.h"
#include "TablePlacement.h"
#include "VirtualPrinterQueue.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkspaceUtilities.h"

#include "CorvexChart.h"
#include "DaemonProcess.h"
#include "PaperTray.h"
#include "RasterPage.h"
#include "ScanningTableClient.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <thread>

using namespace chartstest;

namespace {

using Lab = std::array<double, 3>;

const QString kQueue = QStringLiteral("Lumeroc-Virtual-Printer");

std::vector<Lab> printedLab(const virtuallab::VirtualLab& lab, const std::vector<std::vector<double>>& cmyk)
{
    const virtuallab::Colorimetry& cie = lab.colorimetry();
    const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
    const virtuallab::Xyz white = cie.reflectiveXyz(virtuallab::Spectrum(1.0), d50);
    const virtuallab::Paper* paper = lab.printer().paper(QString());
    std::vector<Lab> out;
    for (const auto& v : cmyk) {
        std::vector<double> coverage;
        for (double x : v)
            coverage.push_back(x / 100.0);
        const virtuallab::Lab l = virtuallab::Colorimetry::lab(
            cie.reflectiveXyz(lab.printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M1), d50),
            white);
        out.push_back({{l.L, l.a, l.b}});
    }
    return out;
}

// The 95th percentile of each sample's CIEDE2000 (lcms2) to its nearest patch.
double coverage95(const std::vector<Lab>& patches, const std::vector<Lab>& samples)
{
    std::vector<double> nearest;
    std::vector<std::pair<double, std::size_t>> order(patches.size());
    for (const Lab& s : samples) {
        for (std::size_t i = 0; i < patches.size(); ++i) {
            double d = 0;
            for (std::size_t k = 0; k < 3; ++k)
                d += (s[k] - patches[i][k]) * (s[k] - patches[i][k]);
            order[i] = {d, i};
        }
        std::partial_sort(order.begin(), order.begin() + 24, order.end());
        double best = 1e9;
        const cmsCIELab a{s[0], s[1], s[2]};
        for (std::size_t j = 0; j < 24; ++j) {
            const Lab& p = patches[order[j].second];
            const cmsCIELab b{p[0], p[1], p[2]};
            best = std::min(best, cmsCIE2000DeltaE(&a, &b, 1, 1, 1));
        }
        nearest.push_back(best);
    }
    std::sort(nearest.begin(), nearest.end());
    return nearest[std::size_t(0.95 * double(nearest.size() - 1))];
}

std::vector<std::vector<double>> cmykTargets(const PatchList_t& patches)
{
    std::vector<std::vector<double>> rows;
    for (const KvCT::Patch& p : patches) {
        KvCT::ColorValue* value = nullptr;
        EXPECT_TRUE(p.targetColorValue(KV_CS_CMYK, value));
        if (value)
            rows.emplace_back(value->coordinates().begin(), value->coordinates().end());
    }
    return rows;
}

} // namespace

TEST(LinearisationPrint, TheChartMadeWithThePrintedLinearisationCoversThatPrinterBetter)
{
    lumeroc::test::TestLab testLab;
    for (int i = 0; i < 4; ++i)
        testLab.set(QStringLiteral("printer.colorants[%1].dotGain").arg(i), 0.25);
    testLab.write();
    const auto labVariable = lumeroc::test::scopedEnvironment("LUMEROC_VIRTUAL_LAB", testLab.path().toUtf8());
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    // At the printer's own resolution (150 dpi).
    lumeroc::test::VirtualPrinterQueue printer;
    std::string why;
    ASSERT_TRUE(printer.start(cups, kQueue, 150, &why)) << why;

    // The linear chart, laid out for the scanning table, as the generator's PDF.
    TestChartWrapper wrapper;
    TestChartInfo linear;
    linear.setColorSpace(ChartColorSpaceCMYK);
    linear.setTestChartType(20);
    linear.setNumLinearSteps(10);
    linear.setMeasurementDevice(2);
    // Landscape: the table's chart runs down its columns over the whole page height, and an
    // upright Letter sheet is deeper than the table's travel.
    linear.setPaperOrientation(1);
    linear.setTitleString(QStringLiteral("Linear"));
    // Patches wide enough that the table's aperture sees only the row's end patch between its
    // centre and inner edge.
    linear.setPatchSizeWidthPercent(20);
    ASSERT_EQ(41, wrapper.generatePatchSet(20, 50, 0, &linear));
    ASSERT_EQ(41, wrapper.createTestChartGenerator(&linear));
    QTemporaryDir jobs;
    const QString pdf = jobs.filePath(QStringLiteral("linear.pdf"));
    ASSERT_EQ(1, wrapper.saveTestChart(pdf, 1));

    const QStringList before = QDir(testLab.trayFolder()).entryList({QStringLiteral("*.chart.json")}, QDir::Files);
    ASSERT_FALSE(cups.print(kQueue, pdf, {QStringLiteral("-t"), QStringLiteral("Linear")}, &error).isEmpty())
        << error.toStdString();
    QString sheet;
    for (int i = 0; i < 600 && sheet.isEmpty(); ++i) {
        for (const QString& name : QDir(testLab.trayFolder()).entryList({QStringLiteral("*.chart.json")}, QDir::Files))
            if (!before.contains(name))
                sheet = name;
        if (sheet.isEmpty())
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_FALSE(sheet.isEmpty()) << cups.errorLog().right(3000).toStdString();

    // Where each patch lies: the engine's placement for the chart's layout (scanning table, landscape
    // Letter, the record's 5 mm margins); the sheet's pixels there must hold the patch's inks.
    std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    PatchList_t wedges = linear.corePatches();
    const auto targets = cmykTargets(wedges);
    int status = -1;
    const double margins[4] = {0.5, 0.5, 0.5, 0.5};
    KvTestChartGeneratorRef placement = tablePlacement(targets, 1, 16, 20, margins, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    struct Place {
        int index;
        double x, y; // centre, mm on the sheet
    };
    std::map<int, std::map<long, std::vector<Place>>> rows; // page, row (y in µm), patches
    for (int i = 0; i < wedges.size(); ++i) {
        int page = 0;
        double x = 0, y = 0, w = 0, h = 0;
        KvTestChartGeneratorGetPatchPlacement(placement, i, &page, &x, &y, &w, &h, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        ASSERT_GE(page, 1);
        const Place place{i, 10 * (x + w / 2), 10 * (y + h / 2)};
        const auto printed = virtuallab::PaperTray(testLab.trayFolder()).load(sheet, &error, page - 1);
        ASSERT_TRUE(printed) << error.toStdString();
        const std::vector<std::uint8_t> bytes = printed->raster()->valuesAt(QPointF(place.x, place.y));
        ASSERT_EQ(4u, bytes.size());
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(targets[std::size_t(i)][k] * 2.55, double(bytes[k]), 1.0) << "patch " << i;
        rows[page - 1][std::lround(place.y * 1000)].push_back(place);
    }
    KvTestChartGeneratorRelease(placement);

    // The sheet read by the scanning table through kvdd, a row at a time; each reading within
    // CIEDE2000 0.5 of the lab's own reading at the patch's centre.
    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", testLab.path().toStdString()}}, &failure)) << failure;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterSourceName(centre, str("linearisation-test"));
    KvDeviceCenterRegisterCommandResponseObserver(centre, nullptr, str("Kelt"), observe, 1);
    struct Unregister {
        KvDeviceCenterRef centre;
        ~Unregister() { KvDeviceCenterUnregisterCommandResponseObserver(centre, nullptr, str("Kelt")); }
    } unregister{centre};
    ASSERT_TRUE(daemon.waitForDevices({kTablePath}));
    ASSERT_EQ(0, sendToTable("Calibrate").code);
    ASSERT_EQ(0, sendToTable("SetMode", {{"Mode", "ScanningReflectance"}}).code);
    ASSERT_EQ(0, sendToTable("SetAttribute", {{"key", "Sim.Chart"}, {"value", sheet.toStdString()}}).code);
    int read = 0;
    double worst = 0;
    for (const auto& [page, pageRows] : rows) {
        ASSERT_EQ(0, sendToTable("SetAttribute", {{"key", "Sim.Page"}, {"value", std::to_string(page)}}).code);
        const auto printed = virtuallab::PaperTray(testLab.trayFolder()).load(sheet, &error, page);
        ASSERT_TRUE(printed) << error.toStdString();
        auto mm = [](double v) { return std::to_string(v); };
        // The page's columns: a table chart runs down its columns, so rows near the end hold fewer
        // patches. Each row is read over all the page's columns, as the table page reads it; the
        // bare cells at its end are left out.
        std::map<long, double> columns; // x in µm -> x
        for (const auto& [y, patches] : pageRows)
            for (const Place& place : patches)
                columns[std::lround(place.x * 1000)] = place.x;
        for (const auto& [y, patches] : pageRows) {
            Q_UNUSED(y)
            const double rowY = patches.front().y;
            const double leftX = columns.begin()->second, rightX = columns.rbegin()->second;
            const Response r = sendToTable(
                "Measure", {{"Rows", "1"}, {"Columns", std::to_string(columns.size())}, {"TopLeftX", mm(leftX)},
                            {"TopLeftY", mm(rowY)}, {"BotLeftX", mm(leftX)}, {"BotLeftY", mm(rowY)},
                            {"BotRightX", mm(rightX)}, {"BotRightY", mm(rowY)}, {"RowToScan", "0"}});
            ASSERT_EQ(0, r.code) << r.message;
            ASSERT_TRUE(r.set);
            ASSERT_EQ(columns.size(), KvMeasurementSetGetCount(r.measurements()));
            std::size_t c = 0;
            for (const auto& [x, columnX] : columns) {
                Q_UNUSED(columnX)
                const std::size_t reading = c++;
                const auto at = std::find_if(patches.begin(), patches.end(),
                                             [&](const Place& p) { return std::lround(p.x * 1000) == x; });
                if (at == patches.end())
                    continue; // a bare cell
                std::vector<double> measured;
                ASSERT_NO_FATAL_FAILURE(readSpectrum(r.measurements(), reading, "M1", measured));
                const Place& place = *at;
                const auto direct =
                    lab->readAt(*printed, QPointF(place.x, place.y), virtuallab::MeasurementCondition::M1).values();
                const double d = spectralDeltaE2000(measured.data(), direct.data());
                worst = std::max(worst, d);
                EXPECT_LT(d, 0.5) << "patch " << place.index;
                wedges[place.index].addMeasuredColor(
                    1, new KvCT::SpectralColorValue(QVector<double>(measured.begin(), measured.end()), 1));
                ++read;
            }
        }
    }
    std::cout << read << " wedge patches read by the table through kvdd; worst CIEDE2000 to the sheet " << worst << "\n";
    ASSERT_EQ(wedges.size(), read);
    TestChartInfo result;
    result.setColorSpace(ChartColorSpaceCMYK);
    result.setPatches(wedges, QStringLiteral("All"));
    result.setNumLinearSteps(10);
    const QString folder = WorkspaceUtilities::linearizationResultsFolder(ChartColorSpaceCMYK);
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        std::unique_ptr<Cxf3MeasurementFile> file(
            Cxf3MeasurementFile::create(QDir(folder).filePath(QStringLiteral("printed.rxf")), true, CxfVersion1_1));
        auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
        ASSERT_NE(nullptr, current);
        ASSERT_TRUE(current->saveMeasurementsToFile(result, result.serializeToCxf()));
    }

    TestChartInfo with, without;
    for (TestChartInfo* chart : {&with, &without}) {
        chart->setColorSpace(ChartColorSpaceCMYK);
        chart->setInkLimit(300);
    }
    with.setLinearMeasurements(QStringLiteral("printed"));
    ASSERT_EQ(1000, wrapper.generatePatchSet(14, 50, 1000, &with));
    ASSERT_EQ(1000, wrapper.generatePatchSet(14, 50, 1000, &without));

    std::mt19937 random(57);
    std::uniform_real_distribution<double> uniform(0.0, 100.0);
    std::vector<std::vector<double>> samples;
    while (samples.size() < 20000) {
        std::vector<double> v(4);
        double sum = 0;
        for (double& x : v)
            sum += x = uniform(random);
        if (sum <= 300)
            samples.push_back(v);
    }
    const std::vector<Lab> sampleLabs = printedLab(*lab, samples);
    const double p95With = coverage95(printedLab(*lab, cmykTargets(with.corePatches())), sampleLabs);
    const double p95Without = coverage95(printedLab(*lab, cmykTargets(without.corePatches())), sampleLabs);
    std::cout << "printed linearisation, CMYK 1000: 95th percentile " << p95With << " with, " << p95Without
              << " without\n";
    EXPECT_LT(p95With, p95Without);
}
