// Chart printing through a private CUPS scheduler onto the virtual lab's printer (lumeroc-virtual-printer
// at 300 dpi): a CMYK chart printed with TestCharPrint is one raw job whose sheets in the paper tray
// carry the TIFFs' ink values exactly; a queue that is not a PostScript device is refused with the two
// messages before any job exists. The scheduler's job list (cupsGetJobs2) says what was queued.
#include "CPrintImage.h"
#include "ChartPageCheck.h"
#include "MessageBoxes.h"
#include "PrintDialogs.h"
#include "ScopedOverride.h"
#include "TestCharPrint.h"

#include "ChildProcess.h"
#include "FreePort.h"
#include "PaperTray.h"
#include "PrivateCups.h"
#include "RasterPage.h"
#include "TestLab.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

using namespace chartstest;
using lumeroc::test::ScopedOverride;

namespace {

const char* const kQueue = "Lumeroc-Virtual-Printer";
const char* const kRasterQueue = "Lumeroc-Raster";

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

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

struct Box
{
    int kind;
    QString title, text;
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
        const QString rasterPpd = s->folder.filePath(QStringLiteral("raster.ppd"));
        std::ofstream(rasterPpd.toStdString()) << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                                                  "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
                                                  "*PCFileName: \"RASTER.PPD\"\n*Manufacturer: \"Test\"\n"
                                                  "*Product: \"(Raster)\"\n*ModelName: \"Raster\"\n*ShortNickName: \"Raster\"\n"
                                                  "*NickName: \"Raster\"\n*ColorDevice: True\n"
                                                  "*cupsFilter: \"application/vnd.cups-raster 50 rastertohp\"\n"
                                                  "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
                                                  "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n";
        ASSERT_TRUE(s->cups.addQueue(kQueue, uri, QStringLiteral(VIRTUAL_PRINTER_PPD), &error)) << error.toStdString();
        ASSERT_TRUE(s->cups.addQueue(kRasterQueue, uri, rasterPpd, &error)) << error.toStdString();
        std::string why;
        s->device = os::ChildProcess::start(VIRTUAL_PRINTER_PATH,
                                            {"--port", std::to_string(s->port), "--queue", kQueue, "--dpi", "300"}, 0, &why);
        ASSERT_GT(s->device, 0) << why;
        ASSERT_TRUE(waitUntil([] { return lumeroc::test::loopbackPortAnswers(s->port); }, std::chrono::seconds(20)));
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
            std::chrono::seconds(120));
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
        std::vector<Box> boxes;
        QStringList shownPrinters;
        ScopedOverride<MessagePresenter> messages(&setMessagePresenter,
                                                  [&](int kind, QWidget*, const QString& title, const QString& text,
                                                      QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                      boxes.push_back({kind, title, text});
                                                      return int(QMessageBox::Ok);
                                                  });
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
        const QStringList added = newCharts([&] { print.print(s->pages, 1, 0, QString::fromLatin1(kQueue)); }, 1);
        EXPECT_EQ(QStringList{QString::fromLatin1(kQueue)}, shownPrinters) << c.what;
        EXPECT_TRUE(boxes.empty()) << c.what << ": " << (boxes.empty() ? std::string() : boxes[0].text.toStdString());
        ASSERT_EQ(1, added.size()) << c.what << "\n" << s->cups.errorLog().right(3000).toStdString();
        // One job for the whole chart, streamed in pieces of at most 4096 bytes.
        const auto jobs = jobsOf(kQueue);
        EXPECT_EQ(jobsBefore + 1, jobs.size()) << c.what;
        const auto& pieces = print.cmykJob()->job().pieces();
        EXPECT_GT(pieces.size(), 1000u);
        EXPECT_TRUE(std::all_of(pieces.begin(), pieces.end(), [](std::size_t n) { return n > 0 && n <= 4096; }));
        EXPECT_TRUE(waitUntil([&] { return s->cups.idle(); }, std::chrono::seconds(60)));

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
    std::vector<Box> boxes;
    int dialogs = 0;
    ScopedOverride<MessagePresenter> messages(&setMessagePresenter,
                                              [&](int kind, QWidget*, const QString& title, const QString& text,
                                                  QMessageBox::StandardButtons, QMessageBox::StandardButton) {
                                                  boxes.push_back({kind, title, text});
                                                  return int(QMessageBox::Ok);
                                              });
    ScopedOverride<PrintDialogPresenter> dialog(&setPrintDialogPresenter,
                                                [&](QPrinter*, QWidget*, QAbstractPrintDialog::PrintDialogOptions) {
                                                    ++dialogs;
                                                    return int(QDialog::Accepted);
                                                });
    TestCharPrint print;
    print.print(s->pages, 1, 0, QString::fromLatin1(kRasterQueue));
    EXPECT_EQ(1, dialogs);
    ASSERT_EQ(2u, boxes.size());
    EXPECT_EQ(kMessageInformation, boxes[0].kind);
    EXPECT_TRUE(boxes[0].title.isEmpty());
    EXPECT_EQ(QStringLiteral("Error: CMYK Images can only be printed on PostScript devices."), boxes[0].text);
    EXPECT_EQ(QStringLiteral("Error printing cmyk image TIFF"), boxes[1].text);
    EXPECT_TRUE(jobsOf(kRasterQueue).empty());
    EXPECT_TRUE(print.cmykJob()->job().pieces().empty());
}
