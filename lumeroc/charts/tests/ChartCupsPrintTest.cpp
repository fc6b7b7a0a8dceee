// Chart printing through a private CUPS scheduler onto the virtual lab's printer (lumeroc-virtual-printer
// at 300 dpi): a CMYK chart printed with TestCharPrint is one raw job whose sheets in the paper tray
// carry the TIFFs' ink values exactly; a queue that is not a PostScript device is refused with the two
// messages before any job exists. The scheduler's job list (cupsGetJobs2) says what was queued.
#include "CPrintImage.h"
#include "ChartPageCheck.h"
#include "MessageBoxes.h"
#include "PrintDialogs.h"
#include "BoxRecorder.h"
#include "ScopedOverride.h"
#include "SpectralDeltaE.h"
#include "TablePlacement.h"
#include "TestCharPrint.h"

#include "ChildProcess.h"
#include "Corvex.h"
#include "CorvexChart.h"
#include "DaemonProcess.h"
#include "FreePort.h"
#include "KvHolder.h"
#include "PaperTray.h"
#include "PrivateCups.h"
#include "RasterPage.h"
#include "ScanningTableClient.h"
#include "TestLab.h"
#include "TorvaneDevice.h"
#include "VirtualLab.h"
#include "WaitFor.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>
#include <functional>
#include <thread>

using namespace chartstest;
using lumeroc::test::ScopedOverride;

using lumeroc::test::waitUntil;

namespace {

// How often a wait looks at the scheduler, the printer or the port again.
const std::chrono::milliseconds kLook{50};

const char* const kQueue = "Lumeroc-Virtual-Printer";
const char* const kRasterQueue = "Lumeroc-Raster";

// The ids and states of a queue's jobs.
std::vector<std::pair<int, int>> jobsOf(const char* queue)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < count; ++i)
        out.emplace_back(jobs[i].id, int(jobs[i].state));
    cupsFreeJobs(count, jobs);
    return out;
}

// The print dialog accepted as it comes (counted), and every box recorded and answered Ok.
struct AcceptedPrintDialog
{
    lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
    int dialogs = 0;
    ScopedOverride<PrintDialogPresenter> dialog{&setPrintDialogPresenter,
                                                [this](QPrinter*, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    ++dialogs;
                                                    return int(QDialog::Accepted);
                                                }};
};

// One scheduler and one device for the program: libcups keeps the server it first found.
class ChartCupsPrint : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s = new Shop;
        QString error;
        s->lab.write();
        qputenv("LUMEROC_VIRTUAL_LAB", s->lab.path().toUtf8());
        ASSERT_TRUE(s->cups.start(&error)) << error.toStdString();
        s->port = lumeroc::test::freeLoopbackPort();
        const QString uri = QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(s->port);
        const QString rasterPpd =
            lumeroc::test::PrivateCups::writeRasterPpd(s->folder.filePath(QStringLiteral("raster.ppd")), false);
        ASSERT_TRUE(s->cups.addQueue(kQueue, uri, QStringLiteral(VIRTUAL_PRINTER_PPD), &error)) << error.toStdString();
        ASSERT_TRUE(s->cups.addQueue(kRasterQueue, uri, rasterPpd, &error)) << error.toStdString();
        std::string why;
        s->device = os::ChildProcess::start(VIRTUAL_PRINTER_PATH,
                                            {"--port", std::to_string(s->port), "--queue", kQueue, "--dpi", "300"}, 0, &why);
        ASSERT_GT(s->device, 0) << why;
        ASSERT_TRUE(waitUntil([] { return lumeroc::test::loopbackPortAnswers(s->port); }, std::chrono::seconds(20), kLook));
        ASSERT_EQ(3, (s->pages = threePageCmykChart(s->folder.path(), 0)).size());
    }
    static void TearDownTestSuite()
    {
        if (s->device > 0)
            os::ChildProcess::terminate(s->device, 5000);
        qunsetenv("LUMEROC_VIRTUAL_LAB");
        delete s;
        s = nullptr;
    }

    // The charts that came into the tray while body ran (waiting for `expected`).
    QStringList newCharts(const std::function<void()>& body, int expected)
    {
        const QStringList before = virtuallab::PaperTray(s->lab.trayFolder()).charts();
        body();
        QStringList added;
        waitUntil(
            [&] {
                added.clear();
                for (const QString& name : virtuallab::PaperTray(s->lab.trayFolder()).charts())
                    if (!before.contains(name))
                        added << name;
                return added.size() >= expected;
            },
            // The scheduler's filters and the RIP: seconds here, minutes on a loaded 2-core machine.
            std::chrono::seconds(600), kLook);
        return added;
    }

    struct Shop
    {
        lumeroc::test::TestLab lab;
        lumeroc::test::PrivateCups cups;
        QTemporaryDir folder;
        pid_t device = -1;
        int port = 0;
        QStringList pages;
    };
    static Shop* s;
};
ChartCupsPrint::Shop* ChartCupsPrint::s = nullptr;

} // namespace

TEST_F(ChartCupsPrint, CmykChartIsOneJobWhoseSheetsCarryTheTiffsInks)
{
    struct Case
    {
        const char* what;
        int from, to; // the dialog's page range; 0: all pages
        std::vector<int> printed;
    } cases[] = {{"all pages", 0, 0, {0, 1, 2}}, {"a range past the saved pages", 2, 9, {1, 2}}};
    for (const Case& c : cases) {
        lumeroc::test::BoxRecorder boxes{QMessageBox::Ok};
        QStringList shownPrinters;
        ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                    [&](QPrinter* printer, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                        shownPrinters << printer->printerName();
                                                        printer->setPageSize(QPageSize(QPageSize::A5));
                                                        if (c.from > 0) {
                                                            printer->setPrintRange(QPrinter::PageRange);
                                                            printer->setFromTo(c.from, c.to);
                                                        }
                                                        return int(QDialog::Accepted);
                                                    });
        TestCharPrint print;
        const std::size_t jobsBefore = jobsOf(kQueue).size();
        PageBoxes::Notes notes;
        const QStringList added =
            newCharts([&] { notes = print.print(s->pages, 1, 0, QString::fromLatin1(kQueue)); }, 1);
        EXPECT_EQ(QStringList{QString::fromLatin1(kQueue)}, shownPrinters) << c.what;
        EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? std::string() : boxes[0].text.toStdString());
        EXPECT_TRUE(notes.isEmpty()) << c.what << ": " << (notes.isEmpty() ? std::string() : notes[0].text.toStdString());
        ASSERT_EQ(1, added.size()) << c.what << "\n" << s->cups.errorLog().right(3000).toStdString();
        // One job for the whole chart, streamed in pieces of at most 4096 bytes.
        const auto jobs = jobsOf(kQueue);
        EXPECT_EQ(jobsBefore + 1, jobs.size()) << c.what;
        const auto& pieces = print.cmykJob()->job().pieces();
        EXPECT_GT(pieces.size(), 1000u);
        EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](std::size_t n) { return n > 0 && n <= 4096; }));
        EXPECT_TRUE(waitUntil([&] { return s->cups.idle(); }, std::chrono::seconds(300), kLook));

        const virtuallab::PaperTray tray(s->lab.trayFolder());
        for (std::size_t i = 0; i < c.printed.size(); ++i) {
            QString error;
            const auto sheet = tray.load(added[0], &error, int(i));
            ASSERT_TRUE(sheet && sheet->raster()) << c.what << " sheet " << i << ": " << error.toStdString();
            const virtuallab::RasterPage& raster = *sheet->raster();
            ASSERT_EQ(4, raster.channels());
            TiffPage tiff;
            ASSERT_TRUE(readTiff(s->pages[c.printed[i]], &tiff));
            const DeviceRaster device{raster.width(), raster.height(), raster.dpi(),
                                      [&](int x, int y) { return raster.pixel(x, y); }};
            const PlacementCheck check = checkPlacement(tiff, device);
            EXPECT_GT(check.compared, 2000) << c.what;
            EXPECT_EQ(0, check.mismatches) << c.what << " sheet " << i << ": " << check.firstMismatch;
            for (int k = 0; k < 2; ++k)
                EXPECT_NEAR(check.tiffInkMm[k], check.printedInkMm[k], 0.1) << c.what << " sheet " << i;
            std::cout << c.what << ", sheet " << i + 1 << " (" << raster.widthMm() << " x " << raster.heightMm()
                      << " mm): " << check.compared << " places exact\n";
        }
        QString error;
        EXPECT_FALSE(tray.load(added[0], &error, int(c.printed.size()))) << c.what << ": no further sheet";
    }
}

TEST_F(ChartCupsPrint, ANonPostScriptQueueIsRefusedWithBothMessagesAndNothingQueued)
{
    AcceptedPrintDialog answered;
    const lumeroc::test::BoxRecorder& boxes = answered.boxes;
    TestCharPrint print;
    const PageBoxes::Notes notes = print.print(s->pages, 1, 0, QString::fromLatin1(kRasterQueue));
    EXPECT_EQ(1, answered.dialogs);
    // The printing helper opens no box: it gives both, in order, to the page that printed.
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join('|').toStdString();
    ASSERT_EQ(2, notes.size());
    EXPECT_EQ(kMessageInformation, notes[0].kind);
    EXPECT_EQ(QStringLiteral("Error: CMYK Images can only be printed on PostScript devices."), notes[0].text);
    EXPECT_EQ(kMessageInformation, notes[1].kind);
    EXPECT_EQ(QStringLiteral("Error printing cmyk image TIFF"), notes[1].text);
    EXPECT_TRUE(jobsOf(kRasterQueue).empty());
    EXPECT_TRUE(print.cmykJob()->job().pieces().empty());
}

// A PostScript queue that takes no jobs: the box says so in the print service's words, and nothing
// is queued.
TEST_F(ChartCupsPrint, AQueueThatRefusesJobsSaysWhy)
{
    const QString queue = QStringLiteral("Refusing-Queue");
    QString error;
    ASSERT_TRUE(s->cups.addQueue(queue, QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(s->port),
                                 QStringLiteral(VIRTUAL_PRINTER_PPD), &error))
        << error.toStdString();
    ASSERT_TRUE(s->cups.setAccepting(queue, false, QStringLiteral("out of paper"), &error)) << error.toStdString();
    AcceptedPrintDialog answered;
    const lumeroc::test::BoxRecorder& boxes = answered.boxes;
    TestCharPrint print;
    const PageBoxes::Notes notes = print.print(s->pages, 1, 0, queue);
    EXPECT_TRUE(boxes.empty()) << boxes.texts().join('|').toStdString();
    ASSERT_EQ(1, notes.size());
    const QStringList lines = notes[0].text.split(QLatin1Char('\n'));
    ASSERT_EQ(2, lines.size()) << notes[0].text.toStdString();
    EXPECT_EQ(QStringLiteral("Error printing cmyk image TIFF"), lines[0]);
    EXPECT_TRUE(lines[1].contains(QLatin1String("not accepting jobs"), Qt::CaseInsensitive)) << lines[1].toStdString();
    EXPECT_TRUE(jobsOf(queue.toLatin1().constData()).empty());
}

// The printed chart read back as a profiling run would: the scanning table, through kvdd and the
// spectrophotometer plug-in, reads every row of every sheet; each patch within CIEDE2000 0.5 of the
// lab's printer model for the ink values of the TIFF at that patch.
TEST_F(ChartCupsPrint, TheScanningTableReadsEveryPrintedPatchThroughKvdd)
{
    // Patches 8.8 mm wide in place of the layout's least 6 mm: the table's strip reading from the first to the last
    // centre takes the row's end patches between centre and inner edge, and its aperture (3.5 mm)
    // must see only that patch there.
    ChartMade made;
    QTemporaryDir folder;
    const QStringList pages = threePageCmykChart(folder.path(), 0, &made, 20);
    ASSERT_EQ(3, pages.size());
    ScopedOverride<MessagePresenter> messages(&setMessagePresenter, [&](int, QWidget*, const QString&, const QString&,
                                                                        QMessageBox::StandardButtons,
                                                                        QMessageBox::StandardButton) {
        ADD_FAILURE() << "a message box";
        return int(QMessageBox::Ok);
    });
    ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                [&](QPrinter* printer, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    printer->setPageSize(QPageSize(QPageSize::A5));
                                                    return int(QDialog::Accepted);
                                                });
    TestCharPrint print;
    const QStringList added = newCharts([&] { print.print(pages, 1, 0, QString::fromLatin1(kQueue)); }, 1);
    ASSERT_EQ(1, added.size());

    // Where each patch lies: the engine's placement for the chart's layout (scanning table, portrait A5,
    // the record's margins), checked against the TIFF's bytes at each centre.
    std::vector<std::vector<double>> cmyk;
    for (int i = 0; i < made.patches; ++i)
        cmyk.push_back(chartPatchCmyk(i));
    int status = -1;
    KvTestChartGeneratorRef placement = tablePlacement(cmyk, 0, 1, 20, made.marginsCm, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    struct Place
    {
        int index;
        double x, y; // centre, mm on the TIFF
    };
    std::map<int, std::map<long, std::vector<Place>>> rows; // page, row (y in µm), patches
    std::vector<TiffPage> tiffs(3);
    for (int p = 0; p < 3; ++p)
        ASSERT_TRUE(readTiff(pages[p], &tiffs[std::size_t(p)]));
    for (int i = 0; i < made.patches; ++i) {
        int page = 0;
        double x = 0, y = 0, w = 0, h = 0;
        KvTestChartGeneratorGetPatchPlacement(placement, i, &page, &x, &y, &w, &h, &status);
        ASSERT_EQ(CX_SUCCESS, status);
        ASSERT_TRUE(page >= 1 && page <= 3) << page;
        --page; // from 1
        const Place place{i, 10 * (x + w / 2), 10 * (y + h / 2)};
        const TiffPage& tiff = tiffs[std::size_t(page)];
        const std::uint8_t* bytes = tiff.pixel(int(place.x / 25.4 * tiff.dpi), int(place.y / 25.4 * tiff.dpi));
        const std::vector<double>& patch = cmyk[std::size_t(i)];
        for (int k = 0; k < 4; ++k)
            ASSERT_NEAR(patch[std::size_t(k)] * 2.55, bytes[k], 0.51) << "patch " << i << " is not where the engine says";
        rows[page][std::lround(place.y * 1000)].push_back(place);
    }
    KvTestChartGeneratorRelease(placement);

    QString error;
    std::unique_ptr<virtuallab::VirtualLab> lab = s->lab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const virtuallab::Paper* paper = lab->printer().paper(QString());
    ASSERT_NE(nullptr, paper);

    lumeroc::test::DaemonProcess daemon{QStringLiteral(KVDD_PATH)};
    daemon.addPlugin(QStringLiteral(SPECTREL_PLUGIN_PATH), QStringLiteral("spectrel.kvdevice"));
    std::string failure;
    ASSERT_TRUE(daemon.start({{"LUMEROC_VIRTUAL_LAB", s->lab.path().toStdString()}}, &failure)) << failure;
    KvDeviceCenterRef centre = KvDeviceCenterGetDistributedCenter();
    KvDeviceCenterRegisterSourceName(centre, str("charts-test"));
    KvDeviceCenterRegisterCommandResponseObserver(centre, nullptr, str("Kelt"), observe, 1);
    ASSERT_TRUE(daemon.waitForDevices({kTablePath}));
    ASSERT_EQ(0, sendToTable("Calibrate").code);
    ASSERT_EQ(0, sendToTable("SetMode", {{"Mode", "ScanningReflectance"}}).code);
    ASSERT_EQ(0, sendToTable("SetAttribute", {{"key", "Sim.Chart"}, {"value", added[0].toStdString()}}).code);

    int read = 0;
    double worst = 0;
    for (const auto& [page, pageRows] : rows) {
        ASSERT_EQ(0, sendToTable("SetAttribute", {{"key", "Sim.Page"}, {"value", std::to_string(page)}}).code);
        const auto& first = pageRows.begin()->second;
        const auto& last = pageRows.rbegin()->second;
        const std::size_t columns = first.size();
        // The sheet carries the TIFF centred: its offset on the sheet.
        const auto sheet = virtuallab::PaperTray(s->lab.trayFolder()).load(added[0], &error, page);
        ASSERT_TRUE(sheet && sheet->raster());
        const TiffPage& tiff = tiffs[std::size_t(page)];
        const double dx = (sheet->raster()->widthMm() - tiff.width * 25.4 / tiff.dpi) / 2;
        const double dy = (sheet->raster()->heightMm() - tiff.height * 25.4 / tiff.dpi) / 2;
        auto mm = [](double v) { return std::to_string(v); };
        int row = 0;
        for (const auto& [y, patches] : pageRows) {
            // Full rows as rows of the page's grid; a partly filled row (the chart's last) as a grid of its own.
            const bool full = patches.size() == columns && last.size() == columns;
            const std::size_t n = full ? columns : patches.size();
            const Place& topLeft = full ? first.front() : patches.front();
            const Place& bottomLeft = full ? last.front() : patches.front();
            const Place& bottomRight = full ? last.back() : patches.back();
            const Response r = sendToTable(
                "Measure", {{"Rows", std::to_string(full ? pageRows.size() : 1)}, {"Columns", std::to_string(n)},
                            {"TopLeftX", mm(topLeft.x + dx)}, {"TopLeftY", mm(topLeft.y + dy)},
                            {"BotLeftX", mm(bottomLeft.x + dx)}, {"BotLeftY", mm(bottomLeft.y + dy)},
                            {"BotRightX", mm(bottomRight.x + dx)}, {"BotRightY", mm(bottomRight.y + dy)},
                            {"RowToScan", std::to_string(full ? row : 0)}});
            ASSERT_EQ(0, r.code) << r.message;
            ASSERT_TRUE(r.set);
            ASSERT_EQ(n, KvMeasurementSetGetCount(r.measurements())) << "page " << page << " row " << row;
            for (std::size_t c = 0; c < n; ++c) {
                std::vector<double> measured;
                ASSERT_NO_FATAL_FAILURE(readSpectrum(r.measurements(), c, "M2", measured));
                const Place& place = patches[c];
                const std::uint8_t* bytes = tiff.pixel(int(place.x / 25.4 * tiff.dpi), int(place.y / 25.4 * tiff.dpi));
                std::vector<double> coverage;
                for (int k = 0; k < 4; ++k)
                    coverage.push_back(bytes[k] / 255.0);
                const auto model = lab->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2).values();
                const double d = spectralDeltaE2000(measured.data(), model.data());
                worst = std::max(worst, d);
                EXPECT_LT(d, 0.5) << "page " << page << " row " << row << " patch " << place.index;
                ++read;
            }
            ++row;
        }
    }
    std::cout << read << " patches of " << made.patches << " read by the table; worst CIEDE2000 " << worst << "\n";
    EXPECT_EQ(made.patches, read);
    KvDeviceCenterUnregisterCommandResponseObserver(centre, nullptr, str("Kelt"));
}

// The CMYK job keeps the settings of its last dialog for the same printer and takes another printer's
// own defaults when another is named; a dialog that cannot be shown is tried once more on the printer's
// defaults, then fails.
TEST_F(ChartCupsPrint, TheJobKeepsItsPrintersSettingsUntilAnotherPrinterIsNamed)
{
    struct Shown
    {
        QString printer;
        QPageSize::PageSizeId paper;
        QPageLayout::Orientation orientation;
    };
    std::vector<Shown> shown;
    std::vector<int> answers;
    ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                [&](QPrinter* printer, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    shown.push_back({printer->printerName(), printer->pageLayout().pageSize().id(),
                                                                     printer->pageLayout().orientation()});
                                                    printer->setPageSize(QPageSize(QPageSize::A5));
                                                    const int answer = answers.empty() ? int(QDialog::Accepted) : answers.front();
                                                    if (!answers.empty())
                                                        answers.erase(answers.begin());
                                                    return answer;
                                                });
    CPrintCMYKImage job;
    job.setPageCount(3);
    ASSERT_EQ(1, job.printDialog(false, QString::fromLatin1(kQueue)));
    ASSERT_EQ(1, job.printDialog(true, QString::fromLatin1(kQueue)));
    ASSERT_EQ(1, job.printDialog(false, QString::fromLatin1(kRasterQueue)));
    ASSERT_EQ(3u, shown.size());
    EXPECT_EQ(QString::fromLatin1(kQueue), shown[0].printer);
    EXPECT_EQ(QPageSize::A4, shown[0].paper) << "the queue's own default";
    EXPECT_EQ(QPageSize::A5, shown[1].paper) << "the same printer keeps the last dialog's paper";
    EXPECT_EQ(QPageLayout::Landscape, shown[1].orientation);
    EXPECT_EQ(QString::fromLatin1(kRasterQueue), shown[2].printer);
    EXPECT_EQ(QPageSize::A4, shown[2].paper) << "another printer starts from its defaults";
    EXPECT_EQ(QString::fromLatin1(kRasterQueue), job.chosenPrinter());
    int first = 0, last = 0;
    job.pageRange(first, last);
    EXPECT_EQ(1, first);
    EXPECT_EQ(3, last);

    // A dialog that cannot be shown: once more on the defaults, then failure; a cancel is -1.
    shown.clear();
    answers = {-1, -1};
    EXPECT_EQ(0, job.printDialog(false, QString()));
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(QPageSize::A5, shown[0].paper);
    EXPECT_EQ(QPageSize::A4, shown[1].paper);
    answers = {-1, int(QDialog::Accepted)};
    EXPECT_EQ(1, job.printDialog(false, QString()));
    answers = {int(QDialog::Rejected)};
    EXPECT_EQ(-1, job.printDialog(false, QString()));
}

// RGB pages through QPrinter on the queue: one job of three sheets; on each the page's inked block at
// its physical size, in the middle of the sheet (the virtual printer's whole sheet is printable).
TEST_F(ChartCupsPrint, RgbChartThroughQPrinterReachesTheTrayAtItsSize)
{
    QTemporaryDir dir;
    // 160 x 90 mm blocks (1890 x 1063 pixels at 300 dpi) on a 5 mm white border.
    const int w = 2008, h = 1181, border = 59;
    const QColor colours[3] = {QColor(200, 30, 40), QColor(20, 160, 200), QColor(60, 60, 60)};
    QStringList files;
    for (int p = 0; p < 3; ++p) {
        QImage image = whitePage300Dpi(w, h);
        QPainter painter(&image);
        painter.fillRect(QRect(border, border, w - 2 * border, h - 2 * border), colours[p]);
        painter.end();
        files << dir.filePath(QStringLiteral("rgb_%1_3.tif").arg(p + 1));
        ASSERT_TRUE(image.save(files.last(), "TIFF"));
    }
    QStringList shownPrinters;
    ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                [&](QPrinter* printer, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    shownPrinters << printer->printerName();
                                                    printer->setPageSize(QPageSize(QPageSize::A4));
                                                    return int(QDialog::Accepted);
                                                });
    TestCharPrint print;
    const std::size_t jobsBefore = jobsOf(kQueue).size();
    const QStringList added = newCharts([&] { print.print(files, 0, 1, QString::fromLatin1(kQueue)); }, 1);
    ASSERT_EQ(1, added.size()) << s->cups.errorLog().right(3000).toStdString();
    EXPECT_EQ(QStringList{QString::fromLatin1(kQueue)}, shownPrinters);
    EXPECT_EQ(jobsBefore + 1, jobsOf(kQueue).size());
    const virtuallab::PaperTray tray(s->lab.trayFolder());
    for (int p = 0; p < 3; ++p) {
        QString error;
        const auto sheet = tray.load(added[0], &error, p);
        ASSERT_TRUE(sheet && sheet->raster()) << p << ": " << error.toStdString();
        const virtuallab::RasterPage& r = *sheet->raster();
        // The block: pixels with at least half the ink of the sheet's middle (its edges are soft).
        auto ink = [&](int x, int y) {
            const std::uint8_t* v = r.pixel(x, y);
            return int(v[0]) + v[1] + v[2] + v[3];
        };
        const int half = ink(r.width() / 2, r.height() / 2) / 2;
        ASSERT_GT(half, 20) << p;
        int x0 = r.width(), x1 = -1, y0 = r.height(), y1 = -1;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x)
                if (ink(x, y) >= half)
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        ASSERT_GE(x1, x0) << p;
        const double widthMm = (x1 - x0 + 1) * 25.4 / r.dpi(), heightMm = (y1 - y0 + 1) * 25.4 / r.dpi();
        // Landscape sheet or portrait, the block keeps its size along its own axes.
        const double across = r.widthMm() > r.heightMm() ? widthMm : heightMm;
        const double down = r.widthMm() > r.heightMm() ? heightMm : widthMm;
        EXPECT_NEAR((w - 2 * border) * 25.4 / 300, across, 0.2) << p;
        EXPECT_NEAR((h - 2 * border) * 25.4 / 300, down, 0.2) << p;
        EXPECT_NEAR(r.widthMm() / 2, (x0 + x1 + 1) / 2.0 * 25.4 / r.dpi(), 0.6) << p;
        EXPECT_NEAR(r.heightMm() / 2, (y0 + y1 + 1) / 2.0 * 25.4 / r.dpi(), 0.6) << p;
        std::cout << "RGB sheet " << p + 1 << " (" << r.widthMm() << " x " << r.heightMm() << " mm): block " << across
                  << " x " << down << " mm\n";
    }
}
