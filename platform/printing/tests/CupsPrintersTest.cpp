// CUPS destinations, PPD facts and raw jobs against a private scheduler. The jobs' bytes are taken by
// a plain socket listener standing in for the device, and the scheduler's own job list (cupsGetJobs2)
// says what became of each job.
#include "CupsPrinters.h"

#include "FreePort.h"
#include "PrivateCups.h"
#include "WaitFor.h"

#include <QTemporaryDir>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

using namespace printing;

using lumeroc::test::waitUntil;

namespace {

const char* const kPsQueue = "Print-PS";
const char* const kRasterQueue = "Print-Raster";
const char* const kRawQueue = "Print-Raw";

// An AppSocket device: takes connections on a loopback port and keeps what each one sent.
class SocketDevice
{
public:
    bool start(int port)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(std::uint16_t(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(m_fd, 4) != 0)
            return false;
        m_thread = std::thread([this] {
            for (;;) {
                const int c = ::accept(m_fd, nullptr, nullptr);
                if (c < 0 || m_stop)
                    break;
                std::string data;
                char buffer[65536];
                ssize_t got;
                while ((got = ::read(c, buffer, sizeof buffer)) > 0)
                    data.append(buffer, std::size_t(got));
                ::close(c);
                std::lock_guard<std::mutex> lock(m_mutex);
                if (!data.empty())
                    m_jobs.push_back(data);
            }
        });
        return true;
    }
    ~SocketDevice()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        if (m_thread.joinable())
            m_thread.join();
    }
    std::vector<std::string> jobs()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_jobs;
    }

private:
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::mutex m_mutex;
    std::vector<std::string> m_jobs;
};

// The state of one job as the scheduler lists it, 0 when it does not list it.
int jobState(const char* queue, int id)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
    int state = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == id)
            state = jobs[i].state;
    cupsFreeJobs(count, jobs);
    return state;
}

// One scheduler for the program: libcups keeps the server it first found for the process.
class CupsPrintersTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_cups = new lumeroc::test::PrivateCups;
        s_device = new SocketDevice;
        s_folder = new QTemporaryDir;
        QString error;
        s_port = lumeroc::test::freeLoopbackPort();
        ASSERT_TRUE(s_device->start(s_port));
        ASSERT_TRUE(s_cups->start(&error)) << error.toStdString();
        const QString uri = QStringLiteral("socket://127.0.0.1:%1/?snmp=false").arg(s_port);
        const QString rasterPpd =
            lumeroc::test::PrivateCups::writeRasterPpd(s_folder->filePath(QStringLiteral("raster.ppd")), false);
        ASSERT_TRUE(s_cups->addQueue(kPsQueue, uri, QStringLiteral(VIRTUAL_PRINTER_PPD), &error)) << error.toStdString();
        ASSERT_TRUE(s_cups->addQueue(kRasterQueue, uri, rasterPpd, &error)) << error.toStdString();
        ASSERT_TRUE(s_cups->addQueue(kRawQueue, uri, QString(), &error)) << error.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete s_cups;
        delete s_device;
        delete s_folder;
    }

    static lumeroc::test::PrivateCups* s_cups;
    static SocketDevice* s_device;
    static QTemporaryDir* s_folder;
    static int s_port;
};
lumeroc::test::PrivateCups* CupsPrintersTest::s_cups = nullptr;
SocketDevice* CupsPrintersTest::s_device = nullptr;
QTemporaryDir* CupsPrintersTest::s_folder = nullptr;
int CupsPrintersTest::s_port = 0;

} // namespace

TEST(PpdFacts, PostScriptDevicesAreTheOnesWithAPsVersionAndNoRasterFilter)
{
    struct Case
    {
        const char* text;
        bool postScript;
    } cases[] = {
        {"*PPD-Adobe: \"4.3\"\n*PSVersion: \"(3010.000) 0\"\n*cupsFilter2: \"application/postscript application/postscript 0 -\"\n", true},
        {"*PPD-Adobe: \"4.3\"\n*PSVersion: \"(2017.000) 1\"\n", true},
        {"*PPD-Adobe: \"4.3\"\n*cupsFilter: \"application/vnd.cups-raster 50 rastertohp\"\n", false},
        {"*PPD-Adobe: \"4.3\"\n*PSVersion: \"(3010.000) 0\"\n*cupsFilter2: \"application/vnd.cups-raster application/vnd.hp-pcl 0 rastertohp\"\n", false},
        {"*PPD-Adobe: \"4.3\"\n*PSVersion: \"(3010.000) 0\"\n*cupsFilter2: \"image/pwg-raster application/octet-stream 0 x\"\n", false},
        {"*PPD-Adobe: \"4.3\"\n*% *PSVersion: \"(3010.000) 0\"\n", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.postScript, CupsPrinters::parsePpd(c.text).takesPostScript()) << c.text;
    // Without a PPD: the formats of a driverless device decide; a raw queue of the scheduler never does.
    PrinterFacts driverless;
    driverless.found = true;
    driverless.documentFormats = {"application/pdf", "application/postscript", "image/pwg-raster"};
    EXPECT_TRUE(driverless.takesPostScript());
    driverless.documentFormats = {"application/pdf", "image/urf"};
    EXPECT_FALSE(driverless.takesPostScript());
    driverless.documentFormats = {"application/postscript"};
    driverless.rawQueue = true;
    EXPECT_FALSE(driverless.takesPostScript());
    EXPECT_EQ("(3010.000) 0", CupsPrinters::parsePpd(cases[0].text).psVersion);
}

TEST_F(CupsPrintersTest, DestinationsAndTheirFactsComeFromTheScheduler)
{
    std::vector<std::string> names;
    for (const Destination& d : CupsPrinters::destinations())
        names.push_back(d.name);
    for (const char* q : {kPsQueue, kRasterQueue, kRawQueue})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), q)) << q;
    EXPECT_TRUE(CupsPrinters::exists(kPsQueue));
    EXPECT_FALSE(CupsPrinters::exists("No-Such-Queue"));

    const PrinterFacts ps = CupsPrinters::facts(kPsQueue);
    EXPECT_TRUE(ps.found && ps.hasPpd);
    EXPECT_EQ("(3010.000) 0", ps.psVersion);
    EXPECT_EQ("A4", ps.defaultPageSize);
    EXPECT_TRUE(ps.takesPostScript());
    const PrinterFacts raster = CupsPrinters::facts(kRasterQueue);
    EXPECT_TRUE(raster.found && raster.hasPpd && raster.rasterFilter);
    EXPECT_FALSE(raster.takesPostScript());
    const PrinterFacts raw = CupsPrinters::facts(kRawQueue);
    EXPECT_TRUE(raw.found);
    EXPECT_FALSE(raw.hasPpd);
    // A raw queue takes any format, so its list says nothing of the device behind it.
    EXPECT_TRUE(raw.rawQueue);
    EXPECT_FALSE(raw.takesPostScript());
    EXPECT_FALSE(ps.rawQueue);
    for (const char* name : {"No-Such-Queue", "../Print-PS", "Print PS", ""})
        EXPECT_FALSE(CupsPrinters::facts(name).found) << name;
}

TEST_F(CupsPrintersTest, ARawJobReachesTheDeviceByteForByteInPiecesOf4096)
{
    std::string data(10000, '\0');
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = char((i * 131 + 7) % 256);
    const std::size_t before = s_device->jobs().size();
    RawJob job;
    std::string error;
    ASSERT_TRUE(job.start(kPsQueue, "Raw pieces", {{"copies", "1"}}, &error)) << error;
    ASSERT_TRUE(job.write(data.data(), data.size()));
    EXPECT_EQ((std::vector<std::size_t>{4096, 4096, 1808}), job.pieces());
    ASSERT_TRUE(job.finish(&error)) << error;
    ASSERT_TRUE(waitUntil([&] { return s_device->jobs().size() > before; }, std::chrono::seconds(60)))
        << s_cups->errorLog().right(2000).toStdString();
    EXPECT_EQ(data, s_device->jobs().back());
    ASSERT_TRUE(waitUntil([&] { return jobState(kPsQueue, job.id()) == IPP_JSTATE_COMPLETED; }, std::chrono::seconds(60)));
}

TEST_F(CupsPrintersTest, ACancelledOrAbandonedJobLeavesNothingQueuedAndNothingPrinted)
{
    const std::size_t before = s_device->jobs().size();
    int ids[2] = {0, 0};
    {
        RawJob job;
        std::string error;
        ASSERT_TRUE(job.start(kPsQueue, "Cancelled", {}, &error)) << error;
        ASSERT_TRUE(job.write("%!PS\nshowpage\n", 14));
        job.cancel();
        EXPECT_FALSE(job.open());
        EXPECT_FALSE(job.write("x", 1));
        ids[0] = job.id();
    }
    {
        RawJob job;
        std::string error;
        ASSERT_TRUE(job.start(kPsQueue, "Abandoned", {}, &error)) << error;
        ASSERT_TRUE(job.write("%!PS\nshowpage\n", 14));
        ids[1] = job.id();
    }
    for (int id : ids)
        EXPECT_TRUE(waitUntil([&] { return jobState(kPsQueue, id) == IPP_JSTATE_CANCELED; }, std::chrono::seconds(30))) << id;
    EXPECT_TRUE(s_cups->idle());
    EXPECT_EQ(before, s_device->jobs().size());

    RawJob refused;
    std::string error;
    EXPECT_FALSE(refused.start("No-Such-Queue", "Nowhere", {}, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(refused.open());
}
