// The printer device in this process: jobs over a socket pair into PrintServer::handle, rendered
// by the system's Ghostscript into a private lab's paper tray. Every page is judged by its bytes
// against the colours the job asked for.

#include "PrintJobs.h"
#include "PrintServer.h"

#include "LoadedLabTest.h"
#include "VirtualLab.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
#include <thread>

using virtualprinter::JobLanguage;
using virtualprinter::PrintServer;
using namespace lumeroc::test;

namespace {

class Printer : public LoadedLabTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadedLabTest::SetUp());
        for (const auto& colorant : lab->printer().settings().colorants)
            colorants << colorant.name;
        settings.workFolder = work.path();
        settings.paper = QStringLiteral("Bright white");
        settings.titleTimeoutMs = 500;
    }

    // One connection to the printer, served on a thread of its own: the test writes the job to
    // fds[1]; stop is the printer's stop flag, outcome its result once the thread has ended.
    struct Connection
    {
        int fds[2] = {-1, -1};
        std::unique_ptr<PrintServer> server;
        std::atomic<bool> stop{false};
        PrintServer::Outcome outcome;
        std::thread printer;
    };

    // Makes the socket pair and starts the printer on it; false when there is no socket pair.
    bool connect(Connection& c)
    {
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, c.fds) != 0)
            return false;
        c.server = std::make_unique<PrintServer>(settings, lab->paperTray(), colorants);
        c.server->setLog([](const QString&) {});
        c.printer = std::thread([&c] { c.outcome = c.server->handle(c.fds[0], c.stop); });
        return true;
    }

    // Sends the job over a socket pair, the writing side closed after `data` unless `keepOpen`;
    // returns once the printer has closed its side.
    PrintServer::Outcome print(const QByteArray& data, bool keepOpen = false)
    {
        Connection c;
        if (!connect(c)) {
            ADD_FAILURE() << "no socket pair";
            return {};
        }
        qint64 sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(c.fds[1], data.constData() + sent, std::size_t(data.size() - sent), MSG_NOSIGNAL);
            if (n <= 0)
                break;   // the printer stopped reading
            sent += n;
        }
        if (!keepOpen)
            ::shutdown(c.fds[1], SHUT_WR);
        char byte;
        while (::read(c.fds[1], &byte, 1) > 0) {
        }
        ::close(c.fds[1]);
        c.printer.join();
        return c.outcome;
    }

    // Prints the job and loads the chart it placed (its first sheet); null when it failed.
    std::unique_ptr<virtuallab::PrintedChart> printChart(const QByteArray& job)
    {
        const PrintServer::Outcome outcome = print(job);
        EXPECT_TRUE(outcome.placed) << outcome.error.toStdString();
        if (!outcome.placed)
            return nullptr;
        QString error;
        auto chart = lab->paperTray().load(outcome.chart, &error);
        EXPECT_TRUE(chart) << error.toStdString();
        return chart;
    }

    // Coverages in all of the printer's colorants, the rest 0.
    std::vector<std::uint8_t> inks(std::vector<std::uint8_t> values) const
    {
        values.resize(std::size_t(colorants.size()), 0);
        return values;
    }

    QStringList trayFiles() const
    {
        return QDir(testLab.trayFolder()).entryList(QDir::Files | QDir::Hidden);
    }

    QStringList colorants;
    QTemporaryDir work;
    PrintServer::Settings settings;
};

} // namespace

TEST(VirtualPrinter, KnowsJobsByTheirFirstBytes)
{
    const struct
    {
        QByteArray head;
        JobLanguage language;
    } cases[] = {{"%!PS-Adobe-3.0\n", JobLanguage::PostScript}, {"\x04%!PS\n", JobLanguage::PostScript},
                 {"%PDF-1.7\n", JobLanguage::Pdf}, {QByteArray("\x00\x01junk%PDF-1.4", 14), JobLanguage::Pdf},
                 {QByteArray(2000, ' ') + "%PDF-1.4", JobLanguage::Unknown}, {"\x1b%-12345X@PJL", JobLanguage::Unknown},
                 {"hello", JobLanguage::Unknown}, {"", JobLanguage::Unknown}};
    for (const auto& c : cases)
        EXPECT_EQ(virtualprinter::sniffLanguage(c.head), c.language) << c.head.left(20).toStdString();
}

TEST_F(Printer, PrintsCmykPagesByteForByteUnderTheDocumentTitle)
{
    const std::vector<Page> pages{distinctPatches(0, 14), distinctPatches(1, 6)};
    const PrintServer::Outcome outcome = print(postScript(pages, "(Morning proof)"));
    ASSERT_TRUE(outcome.placed) << outcome.error.toStdString();
    EXPECT_EQ(outcome.chart, QStringLiteral("Morning_proof-1.chart.json")) << "no scheduler: the title comment names it";
    for (int p = 0; p < 2; ++p) {
        QString error;
        const auto chart = lab->paperTray().load(outcome.chart, &error, p);
        ASSERT_TRUE(chart) << error.toStdString();
        EXPECT_EQ(chart->paperName(), QStringLiteral("Bright white"));
        ASSERT_EQ(chart->patchCount(), int(pages[std::size_t(p)].size()));
        EXPECT_NEAR(chart->raster()->widthMm(), 297.0, 0.5);
        for (int i = 0; i < chart->patchCount(); ++i) {
            const Patch& want = pages[std::size_t(p)][std::size_t(i)];
            EXPECT_EQ(chart->raster()->valuesAt(chart->patchCentre(i)), std::vector<std::uint8_t>(want.begin(), want.end()))
                << "page " << p << " patch " << i;
        }
    }
    EXPECT_TRUE(QDir(work.path()).isEmpty()) << "the job's work folder is gone";
}

TEST_F(Printer, SpotColoursPrintWithTheLabsExtraInk)
{
    ASSERT_EQ(colorants.value(4), QStringLiteral("Orange"));
    const QByteArray spot = "[/Separation (Orange) /DeviceCMYK {dup 0.5 mul exch 0 exch 0}] setcolorspace\n";
    const QByteArray body = "/orange {gsave " + spot + " setcolor 72 499 24 24 rectfill grestore} def\n";
    QByteArray job = postScript({{{0, 0, 0, 0}, {51, 0, 0, 102}}}, "spots", "setcmykcolor", body);
    job.replace("showpage", "153 255 div orange showpage");
    const PrintServer::Outcome outcome = print(job);
    ASSERT_TRUE(outcome.placed) << outcome.error.toStdString();
    QString error;
    const auto chart = lab->paperTray().load(outcome.chart, &error);
    ASSERT_TRUE(chart) << error.toStdString();
    EXPECT_EQ(chart->channelCount(), colorants.size());
    ASSERT_EQ(chart->patchCount(), 2);
    EXPECT_EQ(chart->raster()->valuesAt(chart->patchCentre(0)), inks({0, 0, 0, 0, 153}));
    EXPECT_EQ(chart->raster()->valuesAt(chart->patchCentre(1)), inks({51, 0, 0, 102}));

    // An ink the printer does not have: refused, nothing placed.
    QByteArray gold = job;
    gold.replace("(Orange)", "(Gold leaf)");
    const QStringList before = trayFiles();
    const PrintServer::Outcome refused = print(gold);
    EXPECT_FALSE(refused.placed);
    EXPECT_TRUE(refused.error.contains(QLatin1String("\"Gold leaf\""))) << refused.error.toStdString();
    EXPECT_EQ(trayFiles(), before);
}

// A chart saved as EPS (landscape A5, four process inks and two extra ones in DeviceN, no page set-up
// of its own) prints on a sheet of its bounding box, every patch where the file draws it.
TEST_F(Printer, AnEpsJobPrintsOnASheetOfItsBoundingBox)
{
    ASSERT_EQ(colorants.mid(4, 2), (QStringList{"Orange", "Green"}));
    QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 596 420\n%%Title: (A5 chart)\n%%EndComments\n"
                     "[/DeviceN [/Cyan /Magenta /Yellow /Black (Orange) cvn (Green) cvn] /DeviceCMYK {pop pop}] setcolorspace\n";
    const std::vector<std::vector<int>> patches{{0, 0, 0, 0, 255, 0}, {51, 0, 0, 0, 0, 204}, {0, 102, 0, 26, 77, 0}};
    for (std::size_t i = 0; i < patches.size(); ++i) {
        for (int v : patches[i])
            eps += QByteArray::number(v) + " 255 div ";
        // The top row of the sheet: 40 pt from its top edge.
        eps += "setcolor " + QByteArray::number(40 + 60 * int(i)) + " 340 40 40 rectfill\n";
    }
    eps += "showpage\n%%EOF\n";
    const auto chart = printChart(eps);
    ASSERT_TRUE(chart);
    EXPECT_NEAR(chart->raster()->widthMm(), 596 * 25.4 / 72, 0.5);
    EXPECT_NEAR(chart->raster()->heightMm(), 420 * 25.4 / 72, 0.5);
    ASSERT_EQ(chart->patchCount(), int(patches.size()));
    for (int i = 0; i < chart->patchCount(); ++i) {
        EXPECT_NEAR(chart->patchCentre(i).y(), 60 * 25.4 / 72, 0.5) << "patch " << i;
        std::vector<std::uint8_t> want(patches[std::size_t(i)].begin(), patches[std::size_t(i)].end());
        EXPECT_EQ(chart->raster()->valuesAt(chart->patchCentre(i)), inks(want)) << "patch " << i;
    }
}

// Inks asked for between two of the printer's levels print at the nearer one, in process colours
// and in spot colours alike: coverages a tenth to nearly half a level either side of a level, over
// the whole range, each patch mixing them differently over its inks, and the values of a chart
// that lie just past halfway (5.3 %, 15.1 %, 35.1 %, 75.1 %). Halfway (10 %, 30 % ... 90 %) either
// level is as near: Ghostscript renders an ink to about 2 in 65535, and every ink lies within half
// a level and 0.01 of what was asked.
TEST_F(Printer, EveryInkPrintsAtTheNearestOfItsLevels)
{
    ASSERT_EQ(colorants.mid(4, 2), (QStringList{"Orange", "Green"}));
    std::vector<double> levels{25.5, 76.5, 127.5, 178.5, 229.5, 13.515, 38.505, 89.505, 191.505};   // of 255
    for (int k = 0; k <= 255; k += 5)
        for (double off : {-0.45, -0.3, -0.1, 0.1, 0.3, 0.45})
            if (k + off >= 0 && k + off <= 255)
                levels.push_back(k + off);
    const int columns = 16, rows = int(levels.size() + columns - 1) / columns;
    const int side = 20, pitch = 24, height = rows * pitch + 10;
    for (const bool spots : {false, true}) {
        SCOPED_TRACE(spots ? "DeviceN, six inks" : "CMYK");
        const int inkCount = spots ? 6 : 4;
        QByteArray eps = "%!PS-Adobe-3.0 EPSF-3.0\n%%BoundingBox: 0 0 " + QByteArray::number(columns * pitch + 10) + ' '
            + QByteArray::number(height) + "\n%%EndComments\n";
        if (spots)
            eps += "[/DeviceN [/Cyan /Magenta /Yellow /Black (Orange) cvn (Green) cvn] /DeviceCMYK {pop pop}] setcolorspace\n";
        std::vector<std::vector<double>> asked;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            std::vector<double> inks;
            for (int c = 0; c < inkCount; ++c)
                inks.push_back(levels[(i + std::size_t(c) * 37) % levels.size()]);
            for (double v : inks)
                eps += QByteArray::number(v / 255.0, 'f', 6) + ' ';
            const int x = 10 + int(i % columns) * pitch, y = height - pitch - int(i / columns) * pitch;
            eps += (spots ? "setcolor " : "setcmykcolor ") + QByteArray::number(x) + ' ' + QByteArray::number(y) + ' '
                + QByteArray::number(side) + ' ' + QByteArray::number(side) + " rectfill\n";
            asked.push_back(inks);
        }
        eps += "showpage\n%%EOF\n";
        const auto chart = printChart(eps);
        ASSERT_TRUE(chart);
        int off = 0;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const double x = 10 + int(i % columns) * pitch + side / 2.0;
            const double yFromTop = (int(i / columns) * pitch + pitch - side / 2.0);
            const std::vector<std::uint8_t> printed = chart->raster()->valuesAt(QPointF(x, yFromTop) * 25.4 / 72.0);
            ASSERT_EQ(printed.size(), std::size_t(spots ? colorants.size() : 4));
            for (int c = 0; c < int(printed.size()); ++c) {
                const double want = c < inkCount ? asked[i][std::size_t(c)] : 0;
                if (std::abs(printed[std::size_t(c)] - want) > 0.51 && ++off <= 10)
                    ADD_FAILURE() << "patch " << i << " ink " << c << ": asked " << want
                                  << " of 255, printed " << int(printed[std::size_t(c)]);
            }
        }
        EXPECT_EQ(off, 0) << "inks away from their nearest level";
    }
}

TEST_F(Printer, RefusedJobsPlaceNothingAndTheNextPrints)
{
    const QString outside = QDir(testLab.trayFolder()).absoluteFilePath(QStringLiteral("../outside.txt"));
    settings.maxJobBytes = 1024 * 1024;
    settings.rip.timeLimit = std::chrono::seconds(2);
    settings.rip.maxOutputBytes = 1024 * 1024;
    const struct
    {
        const char* what;
        QByteArray job;
        const char* error;
    } cases[] = {
        {"not a page description", "hello printer\n", "neither PostScript nor PDF"},
        {"no data", "", "no job"},
        {"reads a file outside", "%!PS\n/f (/etc/passwd) (r) file def f 100 string readstring pop ==\nshowpage\n", "Ghostscript failed"},
        {"writes a file outside", "%!PS\n(" + outside.toUtf8() + ") (w) file (x) writestring\nshowpage\n", "Ghostscript failed"},
        {"never ends", "%!PS\n{} loop\n", "longer than 2 s"},
        {"a page too large", "%!PS\n<< /PageSize [2880 2880] >> setpagedevice 0 0 1 0 setcmykcolor 0 0 2880 2880 rectfill showpage\n",
         "a page takes more than 1 MiB"},
        {"too large", "%!PS\n" + QByteArray(2 * 1024 * 1024, ' '), "larger than 1 MiB"},
        {"a broken PDF", "%PDF-1.4\n1 0 obj << /Type /Catalog >>\n%%EOF\n", "no page"},
        {"no page", "%!PS\n", "no page"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PrintServer::Outcome outcome = print(c.job);
        EXPECT_FALSE(outcome.placed);
        EXPECT_TRUE(outcome.error.contains(QLatin1String(c.error))) << outcome.error.toStdString();
        EXPECT_TRUE(trayFiles().isEmpty()) << trayFiles().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(QDir(work.path()).isEmpty());
    }
    EXPECT_FALSE(QFile::exists(outside));
    // A job that stops arriving is dropped after the idle limit.
    settings.idleLimit = std::chrono::milliseconds(300);
    const PrintServer::Outcome idle = print("%!PS\n", true);
    EXPECT_FALSE(idle.placed);
    EXPECT_TRUE(idle.error.contains(QLatin1String("stopped arriving"))) << idle.error.toStdString();

    EXPECT_TRUE(print(postScript({distinctPatches(0, 3)})).placed);
}

// Stopping the printer (its SIGTERM sets the flag) during a render ends Ghostscript at once: the job
// is dropped, nothing reaches the tray and the work folder is left empty.
TEST_F(Printer, AStopDuringARenderEndsItAtOnceLeavingNothing)
{
    settings.rip.timeLimit = std::chrono::seconds(300);
    Connection c;
    ASSERT_TRUE(connect(c));
    const QByteArray job("%!PS\n{} loop\n");
    ASSERT_EQ(::send(c.fds[1], job.constData(), std::size_t(job.size()), MSG_NOSIGNAL), job.size());
    ::shutdown(c.fds[1], SHUT_WR);
    // The render has begun once Ghostscript's log lies beside the job.
    const auto rendering = [&] {
        for (const QFileInfo& folder : QDir(work.path()).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (QFile::exists(QDir(folder.filePath()).filePath(QStringLiteral("job.log"))))
                return true;
        return false;
    };
    while (!rendering())
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto stopped = std::chrono::steady_clock::now();
    c.stop = true;
    c.printer.join();
    ::close(c.fds[1]);
    EXPECT_LT(std::chrono::steady_clock::now() - stopped, std::chrono::seconds(5));
    EXPECT_FALSE(c.outcome.placed);
    EXPECT_TRUE(c.outcome.error.contains(QLatin1String("shutting down"))) << c.outcome.error.toStdString();
    EXPECT_TRUE(trayFiles().isEmpty()) << trayFiles().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(QDir(work.path()).isEmpty());
}
