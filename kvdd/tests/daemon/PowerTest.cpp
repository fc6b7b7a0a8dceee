// The daemon's power handling, end to end: a private message bus (dbus-daemon with a minimal
// configuration in the test's home) on which this test plays logind, and a daemon told to watch
// that bus.

#include "DaemonProcess.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QThread>

#include <condition_variable>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManagerInterface = QStringLiteral("org.freedesktop.login1.Manager");

// dbus-daemon on a socket in the test's home, where anyone of this user may own any name.
class PrivateBus
{
public:
    PrivateBus()
    {
        const QString folder = QDir::home().filePath(QStringLiteral("bus"));
        QDir().mkpath(folder);
        const QString config = folder + QStringLiteral("/bus.conf");
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(QStringLiteral(
            "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
            " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            "<busconfig>\n"
            "  <listen>unix:dir=%1</listen>\n"
            "  <auth>EXTERNAL</auth>\n"
            "  <policy context=\"default\">\n"
            "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
            "    <allow eavesdrop=\"true\"/>\n"
            "    <allow own=\"*\"/>\n"
            "  </policy>\n"
            "</busconfig>\n").arg(folder).toUtf8());
        file.close();

        int address[2];
        if (pipe(address) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, address[1], 1);
        posix_spawn_file_actions_addclose(&actions, address[0]);
        std::string configArgument = "--config-file=" + QFile::encodeName(config).toStdString();
        char* argv[] = {const_cast<char*>("dbus-daemon"), configArgument.data(), const_cast<char*>("--nofork"),
                        const_cast<char*>("--print-address=1"), nullptr};
        if (posix_spawnp(&m_pid, "dbus-daemon", &actions, nullptr, argv, environ) != 0)
            m_pid = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(address[1]);
        // The daemon prints its address once it listens.
        std::string line;
        char c;
        while (m_pid && read(address[0], &c, 1) == 1 && c != '\n')
            line += c;
        close(address[0]);
        m_address = QString::fromStdString(line);
    }
    ~PrivateBus()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    QString address() const { return m_address; }

private:
    pid_t m_pid = 0;
    QString m_address;
};

// logind's Manager as far as the daemon uses it: Inhibit hands out the write end of a pipe as the
// lock (the test keeps the read end, which sees its end when the daemon lets the lock go), and the
// test announces sleep and wake-up. Serves on a thread of its own.
class FakeLogind : public QDBusVirtualObject
{
public:
    struct Inhibit
    {
        QVariantList arguments;
        int lock;   // the read end of the pipe
    };

    explicit FakeLogind(const QString& address)
    {
        moveToThread(&m_thread);
        m_thread.start();
        // Registered from here: the bus delivers the calls on the object's own thread.
        QDBusConnection bus = QDBusConnection::connectToBus(address, QStringLiteral("fake-logind"));
        m_serving = bus.registerService(kLogind) && bus.registerVirtualObject(kManagerPath, this);
    }
    ~FakeLogind() override
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-logind"));
        m_thread.quit();
        m_thread.wait();
        for (const Inhibit& i : m_inhibits)
            close(i.lock);
    }
    bool serving() const { return m_serving; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != kManagerInterface || message.member() != QLatin1String("Inhibit"))
            return false;
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) != 0)
            return false;
        const QDBusUnixFileDescriptor lock(ends[1]);   // a copy
        close(ends[1]);
        connection.send(message.createReply(QVariant::fromValue(lock)));
        std::lock_guard<std::mutex> guard(m_lock);
        m_inhibits.push_back({message.arguments(), ends[0]});
        m_changed.notify_all();
        return true;
    }
    QString introspect(const QString&) const override { return QString(); }

    // Waits until the daemon has taken `count` locks in all.
    bool waitForInhibits(size_t count)
    {
        std::unique_lock<std::mutex> guard(m_lock);
        return m_changed.wait_for(guard, std::chrono::seconds(30), [&] { return m_inhibits.size() >= count; });
    }
    Inhibit inhibit(size_t i)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_inhibits.at(i);
    }
    void prepareForSleep(bool sleeping)
    {
        QDBusConnection(QStringLiteral("fake-logind"))
            .send(QDBusMessage::createSignal(kManagerPath, kManagerInterface, QStringLiteral("PrepareForSleep")) << sleeping);
    }

private:
    QThread m_thread;
    bool m_serving = false;
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Inhibit> m_inhibits;
};

// A daemon with the tests' plug-in, read through its log. It leaves this process's device centre
// alone: the tests of the daemon's devices may be its clients.
class Daemon : public lumeroc::test::DaemonProcess
{
public:
    explicit Daemon(const QString& folderName) : DaemonProcess(QStringLiteral(KVDD_PATH), folderName)
    {
        addPlugin(QStringLiteral(TEST_PLUGIN_PATH), QStringLiteral("testinstrument.kvdevice"));
        setConnectsThisProcess(false);
        setCapturesLog(true);
    }
};

// Whether the lock behind this read end has been let go by everyone within `ms`.
bool released(int lock, int ms)
{
    pollfd p{lock, POLLIN, 0};
    char c;
    return poll(&p, 1, ms) == 1 && read(lock, &c, 1) == 0;
}

TEST(DaemonPower, PreparesForSleepBeforeLettingItsLockGoAndLocksAgainOnWakeUp)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon (scripts/packages.txt) did not start";
    FakeLogind logind(bus.address());
    ASSERT_TRUE(logind.serving());
    Daemon daemon(QStringLiteral("kvdd-power"));
    ASSERT_TRUE(daemon.start({{"KVDD_POWER_BUS_ADDRESS", bus.address().toStdString()}, {"KVDD_RESUME_DELAY", "0.05"}}));

    // While it runs, the daemon holds a sleep delay lock.
    ASSERT_TRUE(logind.waitForInhibits(1)) << daemon.log();
    const FakeLogind::Inhibit first = logind.inhibit(0);
    ASSERT_EQ(first.arguments.size(), 4);
    EXPECT_EQ(first.arguments[0].toString(), QStringLiteral("sleep"));
    EXPECT_EQ(first.arguments[1].toString(), QStringLiteral("kvdd"));
    EXPECT_EQ(first.arguments[3].toString(), QStringLiteral("delay"));
    ASSERT_NE(daemon.waitForLog("holding a sleep delay lock"), std::string::npos) << daemon.log();
    EXPECT_FALSE(released(first.lock, 0));

    // Sleep: the plug-ins are shut down, then the lock goes, so the machine may sleep.
    logind.prepareForSleep(true);
    const size_t entering = daemon.waitForLog("kEnteringSuspend");
    ASSERT_NE(entering, std::string::npos) << daemon.log();
    const size_t suspended = daemon.waitForLog("prepareForSuspend completed", entering);
    const size_t letGo = daemon.waitForLog("let go of the sleep delay lock", entering);
    ASSERT_NE(suspended, std::string::npos) << daemon.log();
    ASSERT_NE(letGo, std::string::npos) << daemon.log();
    EXPECT_LT(suspended, letGo) << daemon.log();
    EXPECT_TRUE(released(first.lock, 10000)) << "the daemon no longer holds the lock";

    // Wake-up: a new lock at once, the hardware opened again after the resume delay.
    logind.prepareForSleep(false);
    ASSERT_TRUE(logind.waitForInhibits(2)) << daemon.log();
    const size_t resuming = daemon.waitForLog("kResumingFromSuspend", entering);
    ASSERT_NE(resuming, std::string::npos) << daemon.log();
    const size_t fired = daemon.waitForLog("Resume timer callback fired", resuming);
    ASSERT_NE(fired, std::string::npos) << daemon.log();
    EXPECT_NE(daemon.waitForLog("prepareForResume", fired), std::string::npos) << daemon.log();
    const FakeLogind::Inhibit second = logind.inhibit(1);
    EXPECT_FALSE(released(second.lock, 0)) << "held again";

    EXPECT_EQ(daemon.stop(), 0) << "the daemon did not end normally on SIGTERM:\n" << daemon.log();
    EXPECT_TRUE(released(second.lock, 10000)) << "the lock ends with the daemon";
}

// Without a bus, or without logind on it, the daemon says so once and serves on without power events.
TEST(DaemonPower, RunsWithoutPowerEventsWhenThereIsNoBusOrNoLogind)
{
    PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << "dbus-daemon (scripts/packages.txt) did not start";
    struct Case
    {
        const char* name;
        std::string address;
        const char* logged;
    };
    const Case cases[] = {
        {"no bus", "unix:path=" + QFile::encodeName(QDir::home().filePath(QStringLiteral("no-such-bus"))).toStdString(),
         "no system bus"},
        {"no logind", bus.address().toStdString(), "no logind on the bus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Daemon daemon(QStringLiteral("kvdd-unpowered"));
        ASSERT_TRUE(daemon.start({{"KVDD_POWER_BUS_ADDRESS", c.address}}));
        const size_t at = daemon.waitForLog(c.logged);
        ASSERT_NE(at, std::string::npos) << daemon.log();
        EXPECT_NE(daemon.waitForLog("running without power notifications", at), std::string::npos);
        ASSERT_NE(daemon.waitForLog("prepareForResume"), std::string::npos) << "serves on";
        EXPECT_EQ(daemon.stop(), 0) << "the daemon did not end normally on SIGTERM:\n" << daemon.log();
        const std::string& log = daemon.log();
        size_t lines = 0;
        for (size_t p = log.find("[PowerNotificationWatcher]"); p != std::string::npos; p = log.find("[PowerNotificationWatcher]", p + 1))
            ++lines;
        EXPECT_EQ(lines, 1u) << log;
    }
}

} // namespace
