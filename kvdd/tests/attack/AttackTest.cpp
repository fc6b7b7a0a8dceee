// The daemon as a program under attack from local clients on loopback: huge, forged and unfinished
// packets, too many connections, clients that never read. Every wait is for a condition with a
// deadline; the daemon's CPU time and memory come from /proc.

#include "Coder.h"
#include "DaemonProcess.h"
#include "KvCommand.h"
#include "KvDeviceObject.h"
#include "KvDictionary.h"
#include "KvReceipt.h"
#include "KvResponse.h"
#include "Protocol.h"
#include "SocketData.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using lumeroc::test::DaemonProcess;
using Clock = std::chrono::steady_clock;

const char* kPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

std::string encoded(const kv::KvObject* object)
{
    std::string payload;
    kv::Coder::encode(object, payload);
    return payload;
}

kv::Ref<kv::KvString> text(const std::string& t)
{
    return kv::Ref<kv::KvString>::adopt(new kv::KvString(t));
}

std::string commandPayload(const std::string& name, const std::string& sender, const std::string& path,
                           const std::string& device = "TestInstrument")
{
    auto command = kv::Ref<kv::KvCommand>::adopt(new kv::KvCommand(name));
    command->deviceName = text(device);
    command->devicePath = text(path);
    command->receipt = kv::Ref<kv::KvReceipt>::adopt(new kv::KvReceipt(sender, "attack", 1));
    return encoded(command.get());
}

// The name of the command a packet carries; empty for any other packet.
std::string commandName(const Protocol& p)
{
    if (p.notification() != kProtocolNotificationCommand)
        return {};
    kv::Owned<kv::KvObject> object(kv::Coder::decode(p.payload(), p.payloadLength()));
    auto* command = kv::as<kv::KvCommand>(object.get());
    return command ? command->name->text() : std::string();
}

// One raw loopback connection to the daemon: hand-made packets out, whole packets in.
struct RawClient
{
    int fd = -1;
    Networking::SocketData in;
    std::string uid;   // as acknowledged

    explicit RawClient(int port, bool blocking = true)
    {
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | (blocking ? 0 : SOCK_NONBLOCK), 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 && errno != EINPROGRESS) {
            ::close(fd);
            fd = -1;
        }
    }
    ~RawClient()
    {
        if (fd >= 0)
            ::close(fd);
    }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    // Writes everything unless the daemon closes the connection first; false then.
    bool send(const std::string& bytes, Clock::duration limit = std::chrono::seconds(30)) const
    {
        const auto deadline = Clock::now() + limit;
        size_t done = 0;
        while (done < bytes.size() && Clock::now() < deadline) {
            const ssize_t n = ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                done += size_t(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)
                return false;
            pollfd writable{fd, POLLOUT, 0};
            ::poll(&writable, 1, 100);
        }
        return done == bytes.size();
    }

    void acknowledge(const std::string& id)
    {
        uid = id;
        std::string payload(8 + 1024, '\0');
        const int32_t fields[2] = {0, static_cast<int32_t>(::getpid())};
        std::memcpy(&payload[0], fields, sizeof fields);
        std::memcpy(&payload[8], uid.data(), uid.size());
        payload += "attack";
        payload.push_back('\0');
        send(Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeAck, 0, 1, 1));
    }

    static std::string broadcast(int32_t notification, const std::string& payload)
    {
        return Protocol::frame(payload.data(), payload.size(), 3, kProtocolTypeBroadcast, notification, 1, 1);
    }

    // Reads packets until `done` says so, the daemon closes the connection, or the deadline.
    bool readUntil(const std::function<bool(const Protocol&)>& done, Clock::duration limit = std::chrono::seconds(30))
    {
        const auto deadline = Clock::now() + limit;
        char buffer[65536];
        while (Clock::now() < deadline) {
            Protocol packet;
            while (packet.parse(in))
                if (done(packet))
                    return true;
            pollfd readable{fd, POLLIN, 0};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (::poll(&readable, 1, int(std::max<long long>(left, 1))) <= 0)
                continue;
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
                return false;
            if (n > 0)
                in.append(buffer, size_t(n));
        }
        return false;
    }

    // A command named `tag` in this client's own name for a device nobody serves, which the daemon
    // relays back: once it is back, everything sent before it has been handled. A client that has
    // not acknowledged yet does so first, under a name of its own.
    bool ping(const std::string& tag, const std::function<void(const Protocol&)>& seen = nullptr,
              Clock::duration limit = std::chrono::seconds(30))
    {
        static int probes = 0;
        if (uid.empty())
            acknowledge("uid-probe-" + std::to_string(++probes));
        if (!send(broadcast(kProtocolNotificationCommand, commandPayload(tag, uid, "", "Nobody"))))
            return false;
        return readUntil([&](const Protocol& p) {
            if (seen)
                seen(p);
            return commandName(p) == tag;
        }, limit);
    }

    bool closedByDaemon() const
    {
        char buffer[4096];
        ssize_t n;
        while ((n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
        }
        return n == 0 || (n < 0 && errno == ECONNRESET);
    }
};

// User and system time of one /proc stat line, in seconds; `name` gets the thread's name.
double statSeconds(const std::string& path, std::string* name = nullptr)
{
    std::ifstream stat(path);
    std::string line;
    std::getline(stat, line);
    const size_t open = line.find('('), close = line.rfind(')');
    if (open == std::string::npos || close == std::string::npos)
        return 0;
    if (name)
        *name = line.substr(open + 1, close - open - 1);
    std::istringstream fields(line.substr(close + 2));
    std::string field;
    unsigned long long user = 0, system = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            user = std::stoull(field);
        if (i == 15)
            system = std::stoull(field);
    }
    return double(user + system) / double(::sysconf(_SC_CLK_TCK));
}

// The CPU time of the daemon's threads but its process watcher, whose look at /proc every two
// seconds is work of its own, not work for the connections.
double serverCpuSeconds(pid_t pid)
{
    double total = 0;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& tid : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        std::string name;
        const double seconds = statSeconds(QFile::encodeName(tasks + "/" + tid + "/stat").toStdString(), &name);
        if (name != "kvdd-watch")
            total += seconds;
    }
    return total;
}

size_t residentBytes(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0)
            return size_t(std::stoull(line.substr(6))) * 1024;
    return 0;
}

size_t openDescriptors(pid_t pid)
{
    size_t n = 0;
    for (const QString& entry : QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System))
        n += !entry.isEmpty();
    return n;
}

void writeSettings(const std::string& text)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/torvane");
    QDir().mkpath(folder);
    QFile file(folder + QStringLiteral("/devices.conf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), qint64(text.size()));
}

// Room for a few thousand connections of this process.
void raiseDescriptorLimit()
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_max, 8192);
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

// The daemon's standard error goes to a file of its own, whose growth the log test measures.
std::string daemonEnvironmentAsan()
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    // The sanitizer's quarantine of freed memory would count as the daemon's own.
    return std::string(asan ? asan : "") + ":quarantine_size_mb=16";
}

class Attack : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        raiseDescriptorLimit();
        writeSettings("MaxConnections = 700\nIdleTimeout = 2\n");
        daemon = std::make_unique<DaemonProcess>(QStringLiteral(KVDD_PATH));
        daemon->addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
        daemon->setConnectsThisProcess(false);
        logPath = QFile::encodeName(daemon->folder()).toStdString() + "/daemon.log";
        // The daemon's standard error is a file: it writes its log there.
        const int saved = ::dup(STDERR_FILENO);
        const int log = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(log, STDERR_FILENO);
        std::string failure;
        const bool started = daemon->start({{"ASAN_OPTIONS", daemonEnvironmentAsan()}}, &failure);
        ::dup2(saved, STDERR_FILENO);
        ::close(saved);
        ::close(log);
        ASSERT_TRUE(started) << failure;
        // Served once the port is open.
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        bool ready = false;
        while (!ready && Clock::now() < deadline) {
            RawClient probe(daemon->port());
            ready = probe.fd >= 0 && probe.ping("ready");
        }
        ASSERT_TRUE(ready) << "the daemon serves";
    }
    static void TearDownTestSuite()
    {
        if (daemon) {
            EXPECT_EQ(daemon->stop(), 0);
        }
        daemon.reset();
    }

    // The daemon still serves: a new client's message comes back.
    // The daemon serves a new connection within 90 s (on a loaded machine, under the sanitizers,
    // the daemon may still be relaying a flood for most of a minute). Connections an attack left
    // behind still hold their slots until the daemon has taken and let them go, so a refused probe
    // tries again.
    static bool stillServes()
    {
        const auto deadline = Clock::now() + std::chrono::seconds(90);
        while (Clock::now() < deadline) {
            RawClient probe(daemon->port());
            if (probe.fd < 0)
                return false;   // the port is closed: the daemon is gone
            // A refused probe is closed by the daemon, which ends its wait at once.
            if (probe.ping("still there", nullptr, std::chrono::seconds(5)))
                return true;
        }
        return false;
    }

    static size_t logSize()
    {
        struct stat st {};
        return ::stat(logPath.c_str(), &st) == 0 ? size_t(st.st_size) : 0;
    }

    static std::unique_ptr<DaemonProcess> daemon;
    static std::string logPath;
};

std::unique_ptr<DaemonProcess> Attack::daemon;
std::string Attack::logPath;

TEST_F(Attack, ADictionaryOfEightyThousandKeysIsHandledPromptly)
{
    auto arguments = kv::Ref<kv::KvDictionary>::adopt(new kv::KvDictionary());
    for (int i = 0; i < 80000; ++i)
        arguments->setOwned("key" + std::to_string(i), new kv::KvString("v"));
    auto command = kv::Ref<kv::KvCommand>::adopt(new kv::KvCommand("Measure"));
    command->arguments = arguments;
    command->receipt = kv::Ref<kv::KvReceipt>::adopt(new kv::KvReceipt("uid-huge", "attack", 1));
    const std::string payload = encoded(command.get());
    ASSERT_GT(payload.size(), 1000000u);

    RawClient client(daemon->port());
    client.acknowledge("uid-huge");
    // Without the process watcher, whose looks at /proc take longer the busier the machine is. The
    // quadratic decode took over a minute; the linear one, decoded twice (the check of the sender,
    // the daemon's own centre) under the sanitizers on a busy machine, takes 1 to 2.4 s.
    const double before = serverCpuSeconds(daemon->pid());
    ASSERT_TRUE(client.send(RawClient::broadcast(kProtocolNotificationCommand, payload)));
    EXPECT_TRUE(client.ping("after the dictionary")) << "handled, and the connection served on";
    EXPECT_LT(serverCpuSeconds(daemon->pid()) - before, 4.0) << "decoded in linear time";
}

TEST_F(Attack, AHundredForgedDevicesAreRefused)
{
    RawClient client(daemon->port());
    client.acknowledge("uid-forger");
    std::string forged;
    for (int i = 0; i < 100; ++i) {
        auto device = kv::Ref<kv::KvDeviceObject>::adopt(new kv::KvDeviceObject());
        device->name = text("Forged");
        device->path = text("forged:" + std::to_string(i));
        forged += RawClient::broadcast(kProtocolNotificationStatus, encoded(device.get()));
    }
    forged += RawClient::broadcast(kProtocolNotificationDeviceClose, [] {
        auto device = kv::Ref<kv::KvDeviceObject>::adopt(new kv::KvDeviceObject());
        device->name = text("TestInstrument");
        device->path = text(kPath);
        return encoded(device.get());
    }());
    ASSERT_TRUE(client.send(forged));
    size_t relayed = 0;
    ASSERT_TRUE(client.ping("after the forgeries", [&](const Protocol& p) {
        relayed += p.notification() == kProtocolNotificationDeviceClose
                   || (p.notification() == kProtocolNotificationStatus
                       && std::string(reinterpret_cast<const char*>(p.payload()), p.payloadLength()).find("forged:") != std::string::npos);
    }));
    EXPECT_EQ(relayed, 0u) << "no forged status or close reached any client (the sender hears all others hear)";
}

// What only plug-ins and the daemon's own centre send, sent by an ordinary client, reaches nobody:
// a listener, which hears every relayed broadcast, sees the forger's ping but none of these.
TEST_F(Attack, ForgedResponsesAndMessagesAreRefused)
{
    auto response = [](const std::string& command, const std::string& holder, int code) {
        auto answered = kv::Ref<kv::KvCommand>::adopt(new kv::KvCommand(command));
        answered->deviceName = text("TestInstrument");
        answered->devicePath = text(kPath);
        answered->receipt = kv::Ref<kv::KvReceipt>::adopt(new kv::KvReceipt(holder, "victim", 7));
        auto r = kv::Ref<kv::KvResponse>::adopt(new kv::KvResponse(answered.get()));
        r->code = code;
        return encoded(r.get());
    };
    struct Case
    {
        const char* what;
        int32_t notification;
        std::string payload;
    } cases[] = {
        {"a Measure of another client answered done, with no measurement", kProtocolNotificationResponse,
         response("Measure", "uid-listener", 0)},
        {"a Lock of another client answered as granted", kProtocolNotificationResponse, response("Lock", "uid-listener", 0)},
        {"an answer to its own command", kProtocolNotificationResponse, response("GetCommands", "uid-forger-r", 0)},
        {"a response that does not decode", kProtocolNotificationResponse, "not a response"},
        {"a message", kProtocolNotificationMessage, "forged message"},
        {"a broadcast of no kind", kProtocolNotificationNone, "forged nothing"},
    };
    RawClient listener(daemon->port());
    listener.acknowledge("uid-listener");
    ASSERT_TRUE(listener.ping("listening"));
    RawClient forger(daemon->port());
    forger.acknowledge("uid-forger-r");
    for (const Case& c : cases) {
        const std::string tag = std::string("after ") + c.what;
        ASSERT_TRUE(forger.send(RawClient::broadcast(c.notification, c.payload)));
        ASSERT_TRUE(forger.ping(tag)) << c.what << ": refused, the connection stays";
        size_t relayed = 0;
        ASSERT_TRUE(listener.readUntil([&](const Protocol& p) {
            relayed += p.notification() == c.notification;
            return commandName(p) == tag;
        })) << c.what;
        EXPECT_EQ(relayed, 0u) << c.what;
    }
}

TEST_F(Attack, FiveHundredConnectionsAreServed)
{
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 500; ++i) {
        clients.push_back(std::make_unique<RawClient>(daemon->port()));
        ASSERT_GE(clients.back()->fd, 0) << i;
        clients.back()->acknowledge("uid-many-" + std::to_string(i));
    }
    size_t served = 0;
    for (auto& c : clients)
        served += c->ping("one of many");
    EXPECT_EQ(served, 500u);
}

// Out of descriptors, with 2,000 connections waiting the whole time, the daemon must not try
// again and again to take them: its CPU time across that period stays a small part of it. The
// period is one idle time-out (2 s): a witness connection, taken before, leaves a packet unfinished
// and the daemon closes it when the time-out has passed. The daemon lives through it and serves
// again: connections never take its last descriptors, and its process watcher, which may make its
// first looks just then, takes a look it cannot finish for none (the sanitizers' own type check
// needs a descriptor too, and ended the daemon when that look reported every program ended).
TEST_F(Attack, TwoThousandConnectionsBeyondItsDescriptorsDoNotMakeItSpin)
{
    const pid_t pid = daemon->pid();
    // Taken once the daemon has let the connections of earlier tests go (their slots count).
    std::unique_ptr<RawClient> taken;
    const auto takenBy = Clock::now() + std::chrono::seconds(30);
    for (int attempt = 0; !taken && Clock::now() < takenBy; ++attempt) {
        auto candidate = std::make_unique<RawClient>(daemon->port());
        ASSERT_GE(candidate->fd, 0) << "the daemon's port is open";
        candidate->acknowledge("uid-witness-" + std::to_string(attempt));
        // A refused probe is closed by the daemon, which ends its wait at once.
        if (candidate->ping("taken", nullptr, std::chrono::seconds(5)))
            taken = std::move(candidate);
    }
    ASSERT_TRUE(taken) << "the daemon serves a new connection";
    RawClient& witness = *taken;
    rlimit saved{};
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &saved), 0);
    rlimit lowered = saved;
    lowered.rlim_cur = openDescriptors(pid) + 20;
    ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &lowered, nullptr), 0);

    const auto wallBefore = Clock::now();
    const double cpuBefore = serverCpuSeconds(pid);
    ASSERT_TRUE(witness.send(RawClient::broadcast(kProtocolNotificationMessage, std::string(100, 'w')).substr(0, 40)));
    std::vector<std::unique_ptr<RawClient>> clients;
    for (int i = 0; i < 2000; ++i)
        clients.push_back(std::make_unique<RawClient>(daemon->port(), false));
    const bool closed = !witness.readUntil([](const Protocol&) { return false; }, std::chrono::seconds(60));
    const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();
    const double cpu = serverCpuSeconds(pid) - cpuBefore;
    clients.clear();
    ::prlimit(pid, RLIMIT_NOFILE, &saved, nullptr);
    ASSERT_TRUE(closed) << "the idle time-out closed the witness";
    EXPECT_GE(wall, 1.5);
    EXPECT_LT(cpu, 0.05 * wall) << cpu << " s of CPU in " << wall << " s";
    EXPECT_TRUE(stillServes()) << "once the 2,000 waiting connections are let go";
}

// 40 clients that never read what the daemon relays to them, 100 that each leave a large packet
// unfinished, and one that floods with large commands (as many as it may send in a second): the
// daemon's memory stays bounded.
TEST_F(Attack, NonReadersAndUnfinishedPacketsKeepItsMemoryBounded)
{
    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < 40; ++i) {
        silent.push_back(std::make_unique<RawClient>(daemon->port()));
        int small = 4096;
        ::setsockopt(silent.back()->fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        silent.back()->acknowledge("uid-silent-" + std::to_string(i));
    }
    std::vector<std::unique_ptr<RawClient>> unfinished;
    const std::string body(2u << 20, 'p');
    const std::string header = Protocol::frame(nullptr, 0, 3, kProtocolTypeBroadcast, kProtocolNotificationMessage, 1, 1);
    std::string announced = header;
    const uint32_t length = htonl(8u << 20);   // 8 MiB announced, 2 MiB sent
    std::memcpy(&announced[4], &length, 4);
    size_t peak = 0;
    for (int i = 0; i < 100; ++i) {
        unfinished.push_back(std::make_unique<RawClient>(daemon->port()));
        unfinished.back()->send(announced + body, std::chrono::seconds(5));
        if (i % 10 == 9)
            peak = std::max(peak, residentBytes(daemon->pid()));
    }
    RawClient flooder(daemon->port());
    flooder.acknowledge("uid-flooder");
    const std::string message = RawClient::broadcast(kProtocolNotificationCommand,
                                                     commandPayload(std::string(1u << 20, 'm'), "uid-flooder", "", "Nobody"));
    for (int i = 0; i < 48; ++i) {
        if (!flooder.send(message, std::chrono::seconds(5)))
            break;
        if (i % 8 == 7)
            peak = std::max(peak, residentBytes(daemon->pid()));
    }
    EXPECT_TRUE(stillServes());
    peak = std::max(peak, residentBytes(daemon->pid()));
    EXPECT_LT(peak, size_t(512) << 20) << "resident memory";
}

TEST_F(Attack, ItsLogGrowsBoundedDuringAFlood)
{
    RawClient client(daemon->port());
    client.acknowledge("uid-noisy");
    const size_t before = logSize();
    std::string flood;
    for (int i = 0; i < 10000; ++i)
        flood += RawClient::broadcast(kProtocolNotificationStatus, "no device\nforged line " + std::to_string(i));
    ASSERT_TRUE(client.send(flood));
    ASSERT_TRUE(client.ping("after the flood"));
    EXPECT_LT(logSize() - before, size_t(64) << 10) << "10,000 refusals, a few lines";
}

// A command sent right after the port opened, before the daemon's own device centre has connected,
// is held until it has and then served like any other.
TEST(AttackStartUp, ACommandInTheFirstSecondIsAnswered)
{
    DaemonProcess early(QStringLiteral(KVDD_PATH), QStringLiteral("kvdd-early"));
    early.addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
    early.setConnectsThisProcess(false);
    early.setCapturesLog(true);
    std::string failure;
    ASSERT_TRUE(early.start({}, &failure)) << failure;
    ASSERT_NE(early.waitForLog("listening on"), std::string::npos);
    RawClient client(early.port());
    ASSERT_GE(client.fd, 0);
    client.acknowledge("uid-early");
    ASSERT_TRUE(client.send(RawClient::broadcast(kProtocolNotificationCommand, commandPayload("GetCommands", "uid-early", kPath))));
    const bool answered = client.readUntil([](const Protocol& p) {
        if (p.notification() != kProtocolNotificationResponse)
            return false;
        kv::Owned<kv::KvObject> object(kv::Coder::decode(p.payload(), p.payloadLength()));
        auto* response = kv::as<kv::KvResponse>(object.get());
        return response && response->command && response->command->receipt
               && response->command->receipt->processIdentifier()->text() == "uid-early";
    }, std::chrono::seconds(60));
    EXPECT_TRUE(answered);
    EXPECT_EQ(early.stop(), 0);
    if (!answered)
        std::fprintf(stderr, "%s\n", early.log().c_str());
}

// 300 connections of one user that register and then say nothing cannot lock the program out: it
// takes the place of the quietest, and its instrument appears within 10 s. A command in another
// client's name is refused at once with the refusal's code, not left to time out.
TEST(AttackFairness, SilentRegisteredClientsDoNotLockTheProgramOut)
{
    raiseDescriptorLimit();
    writeSettings("IdleTimeout = 30\n");   // the default bounds: 256 connections, 192 of one user
    DaemonProcess fair(QStringLiteral(KVDD_PATH), QStringLiteral("kvdd-fair"));
    fair.addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
    std::string failure;
    ASSERT_TRUE(fair.start({{"ASAN_OPTIONS", daemonEnvironmentAsan()}}, &failure)) << failure;
    const auto ready = Clock::now() + std::chrono::seconds(30);
    bool serving = false;
    while (!serving && Clock::now() < ready) {
        RawClient probe(fair.port());
        serving = probe.fd >= 0 && probe.ping("ready", nullptr, std::chrono::seconds(5));
    }
    ASSERT_TRUE(serving);

    std::vector<std::unique_ptr<RawClient>> silent;
    for (int i = 0; i < 300; ++i) {
        silent.push_back(std::make_unique<RawClient>(fair.port()));
        ASSERT_GE(silent.back()->fd, 0) << i;
        silent.back()->acknowledge("uid-silent-" + std::to_string(i));
    }
    // Those refused while the daemon had not yet read who the others are were closed; a probe
    // that comes after their acknowledgements is served (as a refused client, it tries again).
    bool probed = false;
    for (const auto until = Clock::now() + std::chrono::seconds(30); !probed && Clock::now() < until;) {
        RawClient probe(fair.port());
        probed = probe.fd >= 0 && probe.ping("all registered", nullptr, std::chrono::seconds(5));
    }
    ASSERT_TRUE(probed);
    size_t open = 0;
    for (auto& c : silent)
        open += !c->closedByDaemon();
    EXPECT_LE(open, 192u) << "one user holds at most three quarters of the connections";

    const auto before = Clock::now();
    EXPECT_TRUE(fair.waitForDevices({kPath}, std::chrono::seconds(10))) << "the program's instrument appears";
    std::fprintf(stderr, "the program saw its instrument after %.2f s\n",
                 std::chrono::duration<double>(Clock::now() - before).count());

    RawClient impostor(fair.port());
    impostor.acknowledge("uid-impostor");
    ASSERT_TRUE(impostor.send(RawClient::broadcast(kProtocolNotificationCommand, commandPayload("Measure", "uid-silent-299", kPath))));
    int code = 0;
    const bool refused = impostor.readUntil([&](const Protocol& p) {
        if (p.notification() != kProtocolNotificationResponse)
            return false;
        kv::Owned<kv::KvObject> object(kv::Coder::decode(p.payload(), p.payloadLength()));
        auto* response = kv::as<kv::KvResponse>(object.get());
        if (!response || response->command->name->text() != "Measure")
            return false;
        code = response->code;
        return true;
    }, std::chrono::seconds(5));
    EXPECT_TRUE(refused) << "answered at once";
    EXPECT_EQ(code, -1022);
    silent.clear();
    EXPECT_EQ(fair.stop(), 0);
}

} // namespace
