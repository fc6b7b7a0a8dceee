// A printer's linearisation end to end: the linear chart saved as PDF by the generator, printed with lp
// on the virtual lab's printer (its inks with a dot gain of 0.25) behind a private CUPS scheduler, the
// sheet in the paper tray read at its patches and saved as a linearisation result; the variable chart
// made with it covers that printer better than the one made without.
#include "TestChartWrapper.h"

#include "ChildProcess.h"
#include "Cxf3MeasurementFile1_1.h"
#include "FreePort.h"
#include "Patch.h"
#include "PrivateCups.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WorkspaceUtilities.h"

#include "CorvexChart.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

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
    qputenv("LUMEROC_VIRTUAL_LAB", testLab.path().toUtf8());
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    const int port = lumeroc::test::freeLoopbackPort();
    ASSERT_TRUE(cups.addQueue(kQueue, QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port),
                              QStringLiteral(VIRTUAL_PRINTER_PPD), &error))
        << error.toStdString();
    std::string why;
    const pid_t device =
        os::ChildProcess::start(VIRTUAL_PRINTER_PATH, {"--port", std::to_string(port), "--queue", kQueue.toStdString()}, 0, &why);
    ASSERT_GT(device, 0) << why;
    struct End {
        pid_t pid;
        ~End()
        {
            os::ChildProcess::terminate(pid, 5000);
            qunsetenv("LUMEROC_VIRTUAL_LAB");
        }
    } end{device};
    for (int i = 0; i < 400 && !lumeroc::test::loopbackPortAnswers(port); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));

    // The linear chart, laid out for the scanning table, as the generator's PDF.
    TestChartWrapper wrapper;
    TestChartInfo linear;
    linear.setColorSpace(ChartColorSpaceCMYK);
    linear.setTestChartType(20);
    linear.setNumLinearSteps(10);
    linear.setMeasurementDevice(2);
    linear.setPaperOrientation(0);
    linear.setTitleString(QStringLiteral("Linear"));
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

    // The sheet read at its patches, in the chart's order.
    std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const auto printed = virtuallab::PaperTray(testLab.trayFolder()).load(sheet, &error, 0);
    ASSERT_TRUE(printed) << error.toStdString();
    // Where each patch lies: the engine's placement for the chart's layout (scanning table, portrait
    // Letter, the record's 5 mm margins); the sheet's pixels there must hold the patch's inks.
    PatchList_t wedges = linear.corePatches();
    const auto targets = cmykTargets(wedges);
    std::vector<KvColorRef> colors;
    for (const auto& t : targets)
        colors.push_back(KvColorCreate(t.data(), 4, KV_CS_CMYK, nullptr, nullptr));
    int status = -1;
    KvTestChartGeneratorRef placement = KvTestChartGeneratorCreate(colors.data(), int(colors.size()), &status);
    for (KvColorRef c : colors)
        KvColorRelease(c);
    KvTestChartGeneratorSetInstrumentLayoutType(placement, KV_CHART_LAYOUT_KELT, &status);
    KvTestChartGeneratorSetPaperOrientation(placement, 0, &status);
    KvTestChartGeneratorSetPaperFormat(placement, 16, &status);
    KvTestChartGeneratorSetPrintMargins(placement, 0.5, 0.5, 0.5, 0.5, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    for (int i = 0; i < wedges.size(); ++i) {
        int page = 0;
        double x = 0, y = 0, w = 0, h = 0;
        KvTestChartGeneratorGetPatchPlacement(placement, i, &page, &x, &y, &w, &h, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        const QPointF centre(10 * (x + w / 2), 10 * (y + h / 2));
        const std::vector<std::uint8_t> bytes = printed->raster()->valuesAt(centre);
        ASSERT_EQ(4u, bytes.size());
        for (std::size_t k = 0; k < 4; ++k)
            EXPECT_NEAR(targets[std::size_t(i)][k] * 2.55, double(bytes[k]), 1.0) << "patch " << i;
        const auto s = lab->readAt(*printed, centre, virtuallab::MeasurementCondition::M1).values();
        wedges[i].addMeasuredColor(1, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
    }
    KvTestChartGeneratorRelease(placement);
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
