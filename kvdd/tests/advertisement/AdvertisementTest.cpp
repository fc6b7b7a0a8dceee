// The daemon on the network: with network service on it publishes "_kvdovertcp._tcp" through the
// Avahi daemon, and with it off it publishes nothing. The Avahi daemon runs on a private message bus
// in a network namespace of its own (a pair of virtual interfaces, no way out), so the test announces nothing
// on the machine's network; where that cannot be set up the test is skipped with the reason.

#include "DaemonProcess.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <chrono>
#include <string>
#include <unistd.h>

namespace {

using lumeroc::test::DaemonProcess;
using Clock = std::chrono::steady_clock;

bool write(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

void writeSettings(const std::string& text)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/torvane");
    QDir().mkpath(folder);
    ASSERT_TRUE(write(folder + QStringLiteral("/devices.conf"), QByteArray::fromStdString(text)));
}

// A private "system" bus and an Avahi daemon on it, in a network namespace of its own.
class PrivateAvahi
{
public:
    // Empty when it runs; otherwise why it cannot.
    QString start()
    {
        for (const char* tool : {"dbus-daemon", "avahi-daemon", "avahi-browse", "unshare", "ip"})
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty()
                && QStandardPaths::findExecutable(QLatin1String(tool), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")}).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
        if (::geteuid() != 0 && QProcess::execute(QStringLiteral("unshare"), {QStringLiteral("-rn"), QStringLiteral("true")}) != 0)
            return QStringLiteral("no network namespace can be made here");
        if (!m_folder.isValid())
            return QStringLiteral("no temporary folder");
        const QString socket = m_folder.filePath(QStringLiteral("bus"));
        const QString busConfig = m_folder.filePath(QStringLiteral("bus.conf"));
        write(busConfig, QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                        " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                        "<busconfig><type>system</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                                        "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                                        "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow receive_sender=\"*\"/>"
                                        "</policy></busconfig>\n")
                             .arg(socket)
                             .toUtf8());
        m_bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--nofork"), QStringLiteral("--config-file=") + busConfig});
        if (!m_bus.waitForStarted(10000))
            return QStringLiteral("dbus-daemon does not start");
        address = QStringLiteral("unix:path=") + socket;
        const QString avahiConfig = m_folder.filePath(QStringLiteral("avahi.conf"));
        write(avahiConfig, "[server]\nuse-ipv4=yes\nuse-ipv6=no\nallow-interfaces=kvtest0\nenable-dbus=yes\n"
                           "[wide-area]\nenable-wide-area=no\n[publish]\npublish-hinfo=no\npublish-workstation=no\n"
                           "[reflector]\n[rlimits]\n");
        // Its pid file in a folder of its own, its packets on a virtual pair with no way out.
        const QString run = m_folder.filePath(QStringLiteral("run"));
        QDir().mkpath(run);
        const QString script = QStringLiteral(
            "mkdir -p /run/avahi-daemon && mount -t tmpfs tmpfs /run/avahi-daemon && "
            "ip link add kvtest0 type veth peer name kvtest1 && ip link set kvtest1 up && ip link set kvtest0 up && "
            "ip link set lo up && ip addr add 10.211.7.1/24 dev kvtest0 && "
            "exec avahi-daemon --no-drop-root --no-chroot --no-rlimits --no-proc-title --file='%1'");
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        m_avahi.setProcessEnvironment(env);
        m_avahi.setProcessChannelMode(QProcess::MergedChannels);
        QStringList unshare{QStringLiteral("--net"), QStringLiteral("--mount")};
        if (::geteuid() != 0)
            unshare.prepend(QStringLiteral("-r"));
        m_avahi.start(QStringLiteral("unshare"), unshare << QStringLiteral("sh") << QStringLiteral("-c") << script.arg(avahiConfig));
        if (!m_avahi.waitForStarted(10000))
            return QStringLiteral("unshare does not start");
        // Up once a browse reaches it through the bus.
        for (const auto until = Clock::now() + std::chrono::seconds(20); Clock::now() < until;) {
            if (m_avahi.state() != QProcess::Running)
                return QStringLiteral("avahi-daemon ended: ") + QString::fromLocal8Bit(m_avahi.readAll()).trimmed();
            QString output;
            if (browse(&output))
                return {};
            m_avahi.waitForReadyRead(200);
        }
        return QStringLiteral("avahi-daemon does not come up on the private bus");
    }

    ~PrivateAvahi()
    {
        for (QProcess* p : {&m_avahi, &m_bus}) {
            if (p->state() == QProcess::NotRunning)
                continue;
            p->terminate();
            if (!p->waitForFinished(5000)) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // One look at the services of the type (resolved); false when the browser could not reach Avahi.
    bool browse(QString* output)
    {
        QProcess browser;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        browser.setProcessEnvironment(env);
        browser.start(QStringLiteral("avahi-browse"), {QStringLiteral("-t"), QStringLiteral("-r"), QStringLiteral("-p"),
                                                      QStringLiteral("_kvdovertcp._tcp")});
        if (!browser.waitForFinished(15000)) {
            browser.kill();
            browser.waitForFinished();
            return false;
        }
        *output = QString::fromLocal8Bit(browser.readAllStandardOutput());
        return browser.exitCode() == 0;
    }

    // The port of the first resolved service of the type, within the time limit; 0 when none.
    int publishedPort(std::chrono::seconds limit)
    {
        for (const auto until = Clock::now() + limit; Clock::now() < until;) {
            QString output;
            if (!browse(&output))
                continue;
            // "=;interface;protocol;name;type;domain;host;address;port;txt"
            for (const QString& line : output.split(QLatin1Char('\n'))) {
                const QStringList f = line.split(QLatin1Char(';'));
                if (f.size() >= 9 && f[0] == QLatin1String("=") && f[4] == QLatin1String("_kvdovertcp._tcp"))
                    return f[8].toInt();
            }
        }
        return 0;
    }

    QString address;

private:
    // A bus address and a shell line take the path as it is: no blanks (the test's own temporary
    // folder has them).
    QTemporaryDir m_folder{QStringLiteral("/tmp/kvdd-avahi-XXXXXX")};
    QProcess m_bus;
    QProcess m_avahi;
};

std::unique_ptr<DaemonProcess> startDaemon(const QString& folder, const QString& busAddress, bool networkService)
{
    writeSettings(networkService ? "NetworkService = true\n" : "NetworkService = false\n");
    auto daemon = std::make_unique<DaemonProcess>(QStringLiteral(KVDD_PATH), folder);
    daemon->setConnectsThisProcess(false);
    daemon->setCapturesLog(true);
    std::string failure;
    EXPECT_TRUE(daemon->start({{"DBUS_SYSTEM_BUS_ADDRESS", busAddress.toStdString()}}, &failure)) << failure;
    return daemon;
}

TEST(Advertisement, PublishedThroughAvahiOnlyWithNetworkService)
{
    PrivateAvahi avahi;
    const QString why = avahi.start();
    if (!why.isEmpty())
        GTEST_SKIP() << "no private Avahi daemon: " << why.toStdString();

    // Off: the daemon says so and nothing is published.
    auto quiet = startDaemon(QStringLiteral("kvdd-quiet"), avahi.address, false);
    ASSERT_NE(quiet->waitForLog("running with bonjour off"), std::string::npos);
    EXPECT_EQ(avahi.publishedPort(std::chrono::seconds(3)), 0) << "nothing published";
    EXPECT_EQ(quiet->stop(), 0);

    // On: browsable, with the daemon's port.
    auto served = startDaemon(QStringLiteral("kvdd-served"), avahi.address, true);
    ASSERT_NE(served->waitForLog("starting up bonjour"), std::string::npos);
    EXPECT_EQ(avahi.publishedPort(std::chrono::seconds(20)), served->port());
    EXPECT_NE(served->waitForLog("[NetworkAdvertisement] - published"), std::string::npos);
    EXPECT_EQ(served->stop(), 0);
    // Gone with the daemon.
    EXPECT_NE(served->log().find("withdrew"), std::string::npos);
}

} // namespace
