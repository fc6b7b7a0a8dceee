// A device link judged by printing and measuring: "Press to News" built by the device-link workflow
// from the two labs' printer profiles (preserve black, ink limit 280); a 400-patch CMYK chart
// converted through the link by lcms2, laid out for the chart reader by the program's chart generator,
// printed through the program's chart printing to the newsprint lab's virtual printer behind a private
// CUPS scheduler, and the printed sheet read by its chart reader through "kvdd app" (this process a
// client of the device-services library); the readings
// (M2, Lab D50) against the press lab's print of the unconverted chart, by CIEDE2000, where the news
// gamut reaches the press colour.
#include "ChildProcess.h"
#include "CmykColorValue.h"
#include "CreateProfileThread.h"
#include "FreePort.h"
#include "LinkPrintJudge.h"
#include "MessageBoxes.h"
#include "PaperTray.h"
#include "Patch.h"
#include "PrintDialogs.h"
#include "PrivateCups.h"
#include "VirtualPrinterQueue.h"
#include "BoxTexts.h"
#include "ScopedOverride.h"
#include "TestCharPrint.h"
#include "TestChartInfo.h"
#include "TestChartWrapper.h"
#include "DaemonProcess.h"
#include "DeviceClient.h"
#include "KvHolder.h"
#include "LinkProfileModel.h"
#include "LinkProfileWorkflow.h"
#include "TorvaneDevice.h"
#include "TwoLabPrinters.h"
#include "WorkFlow.h"

#include "ScopedWorkflowType.h"
#include "TableScannerDaemon.h"
#include "TempHome.h"
#include "WaitFor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPrinter>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <string>
#include <vector>

using namespace devicelinktest;

using lumeroc::test::eventually;

namespace {

const char* const kQueue = "Lumeroc-Virtual-Printer";
const char* kPath = "\\\\?\\usb#vid_7e57&pid_0611#TR-3001#{virtuallab}";
constexpr int kRows = 20;
constexpr int kColumns = 20;

using namespace lumeroc::test::kv;
using Answer = lumeroc::test::DeviceClient::Answer;

lumeroc::test::DeviceClient client{"Tabro", kPath};

// A command's answer code (9999 when none came within two minutes).
int send(const char* name, const lumeroc::test::DeviceClient::Arguments& arguments = {})
{
    return client.answerTo(name, client.post(name, arguments), {}, std::chrono::seconds(120)).code;
}

} // namespace

TEST(LinkPrintDaemon, PressToNewsPrintedOnTheNewsLabMatchesThePress)
{
    lumeroc::test::TempHome home;
    LabPrinter press(false), news(true);
    QTemporaryDir profiles;
    const QString pressIcc = profiles.filePath(QStringLiteral("Press.icc"));
    const QString newsIcc = profiles.filePath(QStringLiteral("News.icc"));
    ASSERT_EQ(QString(), buildPrinterProfile(press, pressIcc));
    ASSERT_EQ(QString(), buildPrinterProfile(news, newsIcc));

    // The link, as the workflow builds it.
    WorkFlow::Factory previous = WorkFlow::setFactory([](eWorkflowType t) -> WorkFlow* {
        return t == WorkflowDeviceLinkProfile ? new LinkProfileWorkflow : new WorkFlow(t);
    });
    lumeroc::test::ScopedWorkflowType type{WorkflowDeviceLinkProfile, ChartColorSpaceCMYK};
    WorkFlow::setCurrentWorkflow(WorkflowDeviceLinkProfile);
    LinkProfileWorkflow* w = WorkFlow::currentLinkProfileWorkflow();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->loadProfile(0, pressIcc));
    ASSERT_TRUE(w->loadProfile(1, newsIcc));
    w->info().preserve[InkBlack] = true;
    w->info().totalInkCoverage = 280;
    const QString linkPath = profiles.filePath(QStringLiteral("Press to News.icm"));
    w->profileModel()->tempProfilePath() = linkPath;
    ASSERT_NO_FATAL_FAILURE(buildLink(linkPath));
    delete WorkFlow::current();
    WorkFlow::setFactory(previous);

    // The chart through the link (lcms2).
    cmsHPROFILE link = cmsOpenProfileFromFile(QFile::encodeName(linkPath).constData(), "r");
    ASSERT_TRUE(link);
    cmsHTRANSFORM through = cmsCreateMultiprofileTransform(&link, 1, TYPE_CMYK_DBL, TYPE_CMYK_DBL, INTENT_PERCEPTUAL, 0);
    ASSERT_TRUE(through);
    const QList<QVector<double>> spreadChart = spread(kRows * kColumns, 91, 1.0);
    std::vector<std::vector<double>> spreadConverted;
    for (const QVector<double>& cmyk : spreadChart) {
        double out[4];
        cmsDoTransform(through, cmyk.constData(), out, 1);
        spreadConverted.push_back({out[0], out[1], out[2], out[3]});
        EXPECT_LE(out[0] + out[1] + out[2] + out[3], 282.0) << "the ink limit";
    }
    cmsDeleteTransform(through);
    cmsCloseProfile(link);
    // On the sheet no three dark patches (half black, or half of each of the other inks) follow each
    // other along a row: to the lab such a run looks like the reader's start bar, and it then finds
    // no patches in that row.
    auto dark = [&](int i) {
        const std::vector<double>& v = spreadConverted[std::size_t(i)];
        return v[3] >= 49.0 || (v[0] >= 49.0 && v[1] >= 49.0 && v[2] >= 49.0);
    };
    std::vector<int> darks, lights;
    for (int i = 0; i < spreadChart.size(); ++i)
        (dark(i) ? darks : lights).push_back(i);
    ASSERT_LE(darks.size(), 2 * lights.size());
    QList<QVector<double>> chart;
    std::vector<std::vector<double>> converted;
    auto take = [&](std::vector<int>& from) {
        const int i = from.back();
        from.pop_back();
        chart << spreadChart[i];
        converted.push_back(spreadConverted[std::size_t(i)]);
    };
    while (!darks.empty() || !lights.empty()) {
        for (int k = 0; k < 2 && !darks.empty(); ++k)
            take(darks);
        if (!lights.empty())
            take(lights);
    }

    // The converted chart laid out for the news lab's chart reader by the program's chart generator,
    // printed as a user prints it (one CMYK PostScript job) to the news lab's virtual printer behind
    // a private CUPS scheduler, and the printed sheet read by the reader through kvdd.
    lumeroc::test::TestLab& lab = news.testLab;
    lab.addInstrument(QJsonObject{{"family", "Tabro"}, {"serial", "TR-3001"}, {"vendorId", "0x7e57"},
                                  {"productId", "0x0611"}, {"features", QJsonObject{{"uvLed", true}}}});
    const QString labPath = lab.write();
    TestChartInfo chartRecord;
    chartRecord.setColorSpace(ChartColorSpaceCMYK);
    PatchList_t patches;
    for (int i = 0; i < int(converted.size()); ++i) {
        KvCT::Patch patch;
        patch.setIndex(i);
        KvCT::CmykColorValue cmyk(QVector<double>(converted[std::size_t(i)].begin(), converted[std::size_t(i)].end()));
        patch.setTargetColor(&cmyk);
        patches << patch;
    }
    chartRecord.setCorePatches(patches);
    chartRecord.setMeasurementDevice(7);
    chartRecord.setUseStandardPaperFormat(true);
    chartRecord.setPaperFormat(2); // A4
    chartRecord.setPaperOrientation(0);
    chartRecord.setScramblePatches(false);
    chartRecord.setBarCodeEnabled(true);
    chartRecord.setTitleString(QStringLiteral("Press to News"));
    TestChartWrapper generator;
    ASSERT_EQ(kRows * kColumns, generator.createTestChartGenerator(&chartRecord));
    ASSERT_EQ(1, generator.numberOfPages()) << "the chart fits one A4 sheet";
    QTemporaryDir pages;
    const QString page = pages.filePath(QStringLiteral("press-to-news.tif"));
    ASSERT_EQ(1, generator.saveTestChart(page, 0));

    const auto labVariable = lumeroc::test::scopedEnvironment("LUMEROC_VIRTUAL_LAB", labPath.toUtf8());
    lumeroc::test::PrivateCups cups;
    QString error;
    ASSERT_TRUE(cups.start(&error)) << error.toStdString();
    lumeroc::test::VirtualPrinterQueue printer;
    std::string why;
    ASSERT_TRUE(printer.start(cups, kQueue, 300, &why)) << why;
    lumeroc::test::BoxTexts boxes;
    lumeroc::test::ScopedOverride<PrintDialogPresenter> dialog(
        &setPrintDialogPresenter, [&](QPrinter* p, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
            p->setPrinterName(QString::fromLatin1(kQueue));
            return int(QDialog::Accepted);
        });
    const virtuallab::PaperTray tray(lab.trayFolder());
    const QStringList before = tray.charts();
    TestCharPrint chartPrint;
    const PageBoxes::Notes notes = chartPrint.print({page}, 1, 0, QString::fromLatin1(kQueue));
    EXPECT_TRUE(notes.isEmpty()) << (notes.isEmpty() ? std::string() : notes[0].text.toStdString());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(QLatin1Char('|')).toStdString();
    QString printed;
    ASSERT_TRUE(eventually(
        [&] {
            for (const QString& name : tray.charts())
                if (!before.contains(name))
                    printed = name;
            return !printed.isEmpty();
        },
        120000))
        << cups.errorLog().right(3000).toStdString();
    ASSERT_TRUE(eventually([&] { return cups.idle(); }, 120000));

    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    ASSERT_NO_FATAL_FAILURE(lumeroc::test::startTableScannerDaemon(daemon, labPath));
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    client.listen("devicelink-test");
    ASSERT_TRUE(daemon.waitForDevices({kPath}));
    ASSERT_EQ(0, send("SetMode", {{"Mode", "ScanningReflectance"}}));
    // The single scan: per two rows one answer of M2 readings, the ones judged.
    ASSERT_EQ(0, send("SetAttributes", {{"keys", "IlluminationMode,ChartType"}, {"values", "1,41"}}));
    ASSERT_EQ(0, send("Prescan"));
    // The reader's own prescan of the printed sheet says how many rows and columns it scans.
    int rows = 0, columns = 0;
    ASSERT_TRUE(eventually(
        [&] {
            KvDeviceRef device = KvDeviceCenterGetDeviceByPath(centre, str(kPath));
            if (!device)
                return false;
            rows = std::atoi(text(KvDeviceGetAttribute(device, str("NumberOfRows"))).c_str());
            columns = std::atoi(text(KvDeviceGetAttribute(device, str("NumberOfColumns"))).c_str());
            return rows > 0 && columns > 0;
        },
        60000));
    ASSERT_GE(rows * columns, kRows * kColumns);
    const size_t answersWanted = size_t((rows + 1) / 2);
    // Reading a whole printed sheet takes a while under the sanitizers.
    const std::vector<Answer> read = client.answersTo(
        "Measure", client.post("Measure"), [&](const std::vector<Answer>& a) { return a.size() >= answersWanted; },
        std::chrono::seconds(900));
    ASSERT_EQ(answersWanted, read.size()) << "the reader's layout: " << rows << " x " << columns;

    std::map<std::pair<int, int>, cmsCIELab> measured;
    for (const Answer& a : read) {
        ASSERT_EQ(0, a.code);
        ASSERT_TRUE(a.set);
        KvMeasurementSetRef set = a.set->get();
        for (size_t m = 0; m < KvMeasurementSetGetCount(set); ++m) {
            KvMeasurementRef measurement = KvMeasurementSetGetMeasurementAtIndex(set, m);
            ASSERT_GE(KvMeasurementGetColorCount(measurement), 2u);
            KvMeasurementColorRef spectral = KvMeasurementGetColorAtIndex(measurement, 0);
            KvMeasurementColorRef labColour = KvMeasurementGetColorAtIndex(measurement, 1);
            if (colourAttribute(spectral, "Illumination") != "M2")
                continue;
            EXPECT_EQ("D50", colourAttribute(labColour, "Ill"));
            double lab3[3] = {0, 0, 0};
            ASSERT_EQ(3u, KvMeasurementColorGetNumberOfValues(labColour));
            KvMeasurementColorGetDoubleValues(labColour, lab3);
            measured[{std::stoi(colourAttribute(spectral, "Row")), std::stoi(colourAttribute(spectral, "Column"))}] =
                cmsCIELab{lab3[0], lab3[1], lab3[2]};
        }
    }
    ASSERT_GE(measured.size(), size_t(kRows * kColumns));
    // Each printed patch where the generator laid it out (down the columns of the reader's chart), as
    // the news press prints its ink values.
    double worstPrint = 0;
    for (int i = 0; i < int(converted.size()); ++i) {
        const QVector<double> ink(converted[std::size_t(i)].begin(), converted[std::size_t(i)].end());
        const double d = deltaE2000(news.printAbsolute(ink), measured.at({i % rows, i / rows}));
        worstPrint = std::max(worstPrint, d);
    }
    EXPECT_LT(worstPrint, 1.0) << "the printed sheet carries the converted chart patch for patch";

    // In gamut: the news profile takes the press colour there and back (lcms2, absolute) within 3.
    cmsHPROFILE newsProfile = cmsOpenProfileFromFile(QFile::encodeName(newsIcc).constData(), "r");
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toNews = cmsCreateTransform(labProfile, TYPE_Lab_DBL, newsProfile, TYPE_CMYK_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM fromNews = cmsCreateTransform(newsProfile, TYPE_CMYK_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(toNews && fromNews);
    double sum = 0, direct = 0;
    int counted = 0;
    for (int i = 0; i < chart.size(); ++i) {
        const cmsCIELab relative = press.print(chart[i]);
        double device[4];
        cmsDoTransform(toNews, &relative, device, 1);
        cmsCIELab back;
        cmsDoTransform(fromNews, device, &back, 1);
        if (deltaE2000(relative, back) > 3.0)
            continue;
        const cmsCIELab wanted = press.printAbsolute(chart[i]);
        sum += deltaE2000(wanted, measured.at({i % rows, i / rows}));
        direct += deltaE2000(wanted, news.printAbsolute(chart[i]));
        ++counted;
    }
    cmsDeleteTransform(toNews);
    cmsDeleteTransform(fromNews);
    cmsCloseProfile(labProfile);
    cmsCloseProfile(newsProfile);
    ASSERT_GT(counted, 200);
    lumeroc::test::expectLinkBeatsDirect(sum, direct, counted);
}
