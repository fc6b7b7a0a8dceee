// The virtual printer end to end: lumeroc-virtual-printer (the program) behind a private CUPS
// scheduler (PrivateCups), jobs sent with lp as a user would. The sheets in the tray are judged by
// their bytes against the colours of the job.

#include "PrintJobs.h"

#include "ChildProcess.h"
#include "FreePort.h"
#include "PrivateCups.h"
#include "TestLab.h"
#include "VirtualLab.h"
#include "WaitFor.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace lumeroc::test;

using lumeroc::test::waitUntil;

namespace {

// How often a wait looks at the scheduler, the printer or the port again.
const std::chrono::milliseconds kLook{50};

const QString kQueue = QStringLiteral("Lumeroc-Virtual-Printer");
const QString kRawQueue = QStringLiteral("Lumeroc-Raw");

// The scheduler and the device of one test program run, with the lab they print into.
struct PrintShop
{
    TestLab lab;
    PrivateCups cups;
    QTemporaryDir jobs;
    pid_t device = -1;
    int port = 0;

    bool start(QString* error)
    {
        lab.write();
        qputenv("LUMEROC_VIRTUAL_LAB", lab.path().toUtf8());
        if (!cups.start(error))
            return false;
        port = lumeroc::test::freeLoopbackPort();
        const QString uri = QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(port);
        if (!cups.addQueue(kQueue, uri, QStringLiteral(VIRTUAL_PRINTER_PPD), error) || !cups.addQueue(kRawQueue, uri, QString(), error))
            return false;
        // The device asks the scheduler (CUPS_SERVER, set by PrivateCups) for its jobs' titles.
        std::string why;
        device = os::ChildProcess::start(VIRTUAL_PRINTER_PATH, {"--port", std::to_string(port), "--queue", kQueue.toStdString()}, 0, &why);
        if (device < 0) {
            *error = QString::fromStdString(why);
            return false;
        }
        // A bare connection is an empty job, which the device drops.
        if (!waitUntil([&] { return lumeroc::test::loopbackPortAnswers(port); }, std::chrono::seconds(20), kLook)) {
            *error = QStringLiteral("the device does not listen");
            return false;
        }
        return true;
    }

    void stop()
    {
        if (device > 0)
            os::ChildProcess::terminate(device, 5000);
        device = -1;
        cups.stop();
        qunsetenv("LUMEROC_VIRTUAL_LAB");
    }

    QStringList charts() const
    {
        return QDir(lab.trayFolder()).entryList({QStringLiteral("*.chart.json")}, QDir::Files, QDir::Name);
    }

    QString file(const QString& name, const QByteArray& contents) const
    {
        const QString path = QDir(jobs.path()).filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(contents);
        return path;
    }

    // The chart a job added to the tray within 20 s, empty when none.
    QString newChart(const QStringList& before) const
    {
        QString added;
        waitUntil(
            [&] {
                for (const QString& chart : charts())
                    if (!before.contains(chart))
                        added = chart;
                return !added.isEmpty();
            },
            std::chrono::seconds(20), kLook);
        return added;
    }
};

PrintShop* shop = nullptr;

class CupsPrinting : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        shop = new PrintShop;
        QString error;
        if (!shop->start(&error))
            setUpError = error;
    }
    static void TearDownTestSuite()
    {
        shop->stop();
        delete shop;
        shop = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(setUpError.isEmpty()) << setUpError.toStdString() << "\n" << shop->cups.errorLog().right(3000).toStdString();
    }

    // Prints, and the chart the job placed.
    QString print(const QString& queue, const QString& file, const QStringList& options)
    {
        const QStringList before = shop->charts();
        QString error;
        const QString request = shop->cups.print(queue, file, options, &error);
        EXPECT_FALSE(request.isEmpty()) << error.toStdString();
        const QString chart = shop->newChart(before);
        EXPECT_FALSE(chart.isEmpty()) << "nothing in the tray within 20 s\n" << shop->cups.errorLog().right(3000).toStdString();
        return chart;
    }

    // Prints a job that must be refused: once the scheduler is done with it, the tray is as before.
    void printRefused(const QString& queue, const QString& file, const QStringList& options)
    {
        const QStringList before = QDir(shop->lab.trayFolder()).entryList(QDir::Files | QDir::Hidden);
        QString error;
        EXPECT_FALSE(shop->cups.print(queue, file, options, &error).isEmpty()) << error.toStdString();
        EXPECT_TRUE(waitUntil([] { return shop->cups.idle(); }, std::chrono::seconds(30), kLook));
        EXPECT_EQ(QDir(shop->lab.trayFolder()).entryList(QDir::Files | QDir::Hidden), before);
    }

    static QString setUpError;
};

QString CupsPrinting::setUpError;

} // namespace

class CmykPrinting : public CupsPrinting, public ::testing::WithParamInterface<bool>
{
};

TEST_P(CmykPrinting, ThreePagesLandInTheTrayExactlyAsSent)
{
    const bool raw = GetParam();
    const std::vector<Page> pages{distinctPatches(0, 18), distinctPatches(1, 17), distinctPatches(2, 12)};
    const QString job = shop->file(QStringLiteral("cmyk.ps"), postScript(pages, "(not the title)"));
    QStringList options{QStringLiteral("-t"), QStringLiteral("Chart A")};
    if (raw)
        options << QStringLiteral("-o") << QStringLiteral("raw");
    const QString chart = print(kQueue, job, options);
    ASSERT_TRUE(chart.startsWith(QStringLiteral("Chart_A-"))) << chart.toStdString() << ": the job's title names the chart";
    for (int p = 0; p < 3; ++p) {
        QString error;
        const auto printed = virtuallab::PaperTray(shop->lab.trayFolder()).load(chart, &error, p);
        ASSERT_TRUE(printed) << error.toStdString();
        EXPECT_EQ(printed->pages().size(), 3u);
        ASSERT_EQ(printed->patchCount(), int(pages[std::size_t(p)].size())) << "page " << p;
        for (int i = 0; i < printed->patchCount(); ++i) {
            const Patch& want = pages[std::size_t(p)][std::size_t(i)];
            EXPECT_EQ(printed->raster()->valuesAt(printed->patchCentre(i)), std::vector<std::uint8_t>(want.begin(), want.end()))
                << "page " << p << " patch " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Queue, CmykPrinting, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "Raw" : "Filtered"; });

TEST_F(CupsPrinting, AnRgbPdfPrintsAsInvertedCmyWithoutBlack)
{
    Page patches;
    for (int i = 0; i < 12; ++i)
        patches.push_back({std::uint8_t(20 * i + 3), std::uint8_t(255 - 13 * i), std::uint8_t((71 * i) % 256), 0});
    const QString ps = shop->file(QStringLiteral("rgb.ps"), postScript({patches}, "rgb", "setrgbcolor"));
    const QString pdf = QDir(shop->jobs.path()).filePath(QStringLiteral("rgb.pdf"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("gs"), {QStringLiteral("-q"), QStringLiteral("-dSAFER"), QStringLiteral("-dBATCH"),
                                                       QStringLiteral("-dNOPAUSE"), QStringLiteral("-sDEVICE=pdfwrite"),
                                                       QStringLiteral("-sOutputFile=") + pdf, ps}),
              0);
    const QString chart = print(kQueue, pdf, {});
    QString error;
    const auto printed = virtuallab::PaperTray(shop->lab.trayFolder()).load(chart, &error);
    ASSERT_TRUE(printed) << error.toStdString();
    ASSERT_EQ(printed->patchCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const Patch& rgb = patches[std::size_t(i)];
        EXPECT_EQ(printed->raster()->valuesAt(printed->patchCentre(i)),
                  (std::vector<std::uint8_t>{std::uint8_t(255 - rgb[0]), std::uint8_t(255 - rgb[1]), std::uint8_t(255 - rgb[2]), 0}))
            << "patch " << i;
    }
}

TEST_F(CupsPrinting, HostileJobsStayOutsideAndTheNextJobPrints)
{
    const QString labFolder = QFileInfo(shop->lab.path()).absolutePath();
    const QStringList outside = QDir(labFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    // 600 MiB straight to the device: it reads the job to its end and drops it.
    {
        const QStringList before = shop->charts();
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(quint16(shop->port));
        ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        QByteArray block(1 << 20, ' ');
        block.replace(0, 5, "%!PS\n");
        qint64 sent = 0;
        for (int i = 0; i < 600; ++i) {
            const ssize_t n = ::send(fd, block.constData(), std::size_t(block.size()), MSG_NOSIGNAL);
            if (n <= 0)
                break;
            sent += n;
            block[0] = ' ';
        }
        ::shutdown(fd, SHUT_WR);
        char byte;
        while (::read(fd, &byte, 1) > 0) {
        }
        ::close(fd);
        EXPECT_EQ(sent, 600LL << 20) << "the device took the whole job";
        EXPECT_EQ(shop->charts(), before);
    }
    // Not PostScript nor PDF, through the raw queue.
    printRefused(kRawQueue, shop->file(QStringLiteral("notes.txt"), "just some text\n"), {});
    // PostScript that reads a file of this machine.
    printRefused(kQueue, shop->file(QStringLiteral("passwd.ps"), "%!PS\n/f (/etc/passwd) (r) file def\nf 100 string readstring pop ==\nshowpage\n"),
                 {});
    // A title that climbs out of the tray.
    const QString evil = print(kQueue, shop->file(QStringLiteral("evil.ps"), postScript({distinctPatches(4, 2)})),
                               {QStringLiteral("-t"), QStringLiteral("../../evil")});
    EXPECT_TRUE(evil.startsWith(QStringLiteral("evil-"))) << evil.toStdString();
    EXPECT_EQ(QDir(labFolder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), outside)
        << "nothing beside the tray";
    for (const QString& name : QDir(shop->lab.trayFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
        EXPECT_TRUE(name.endsWith(QLatin1String(".chart.json")) || name.endsWith(QLatin1String(".tif"))) << name.toStdString();

    // And the printer still prints.
    EXPECT_FALSE(print(kQueue, shop->file(QStringLiteral("after.ps"), postScript({distinctPatches(5, 4)})), {}).isEmpty());
}

// Jobs the queue cannot print end there: a 600 MiB job (over the device's limit, which reads it to
// its end and drops it) and a picture no filter can convert (the scheduler stops it, the device
// cancels it). Each leaves the scheduler with no job, the queue enabled and the tray as it was; the
// next chart prints.
TEST_F(CupsPrinting, RefusedJobsLeaveTheQueueEnabledAndTheNextChartPrints)
{
    const QString big = QDir(shop->jobs.path()).filePath(QStringLiteral("big.ps"));
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray block(1 << 20, ' ');
        f.write("%!PS\n");
        for (int i = 0; i < 600; ++i)
            ASSERT_EQ(f.write(block), block.size());
    }
    const struct
    {
        const char* what;
        QString file;
    } cases[] = {
        {"600 MiB", big},
        {"a broken picture", shop->file(QStringLiteral("broken.png"), QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(4096, '\x7f'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        printRefused(kQueue, c.file, {});
        EXPECT_TRUE(shop->cups.enabled(kQueue)) << shop->cups.errorLog().right(3000).toStdString();
    }
    QFile::remove(big);
    EXPECT_FALSE(print(kQueue, shop->file(QStringLiteral("next.ps"), postScript({distinctPatches(3, 5)})), {}).isEmpty());
}

TEST(CupsPrintShop, ThePrinterDescriptionPassesCupsOwnCheck)
{
    QProcess check;
    check.start(QStringLiteral("cupstestppd"), {QStringLiteral(VIRTUAL_PRINTER_PPD)});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

TEST(CupsPrintShop, SchedulerAndDeviceEndWithTheTest)
{
    pid_t scheduler = -1, device = -1;
    QString folder;
    {
        PrintShop own;
        QString error;
        ASSERT_TRUE(own.start(&error)) << error.toStdString();
        scheduler = own.cups.pid();
        device = own.device;
        folder = own.cups.folder();
        EXPECT_EQ(::kill(scheduler, 0), 0);
        EXPECT_EQ(::kill(device, 0), 0);
        own.stop();
    }
    EXPECT_NE(::kill(scheduler, 0), 0);
    EXPECT_NE(::kill(device, 0), 0);
    // No process of this machine still runs from the scheduler's folder.
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (pid.toInt() > 0 && cmdline.open(QIODevice::ReadOnly)) {
            EXPECT_FALSE(cmdline.readAll().contains(folder.toUtf8())) << "process " << pid.toStdString();
        }
    }
}
