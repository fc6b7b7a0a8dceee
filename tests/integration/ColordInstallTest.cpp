// A display profile installed through the engine against a real colord: colord runs on a private
// system bus that this test starts, with its database in a private folder (a mount namespace of
// its own over colord's state folder), and the X output's display device is made the way a
// desktop session makes it. The installed file must become the device's default profile, as
// colormgr reads it back.
#include "EngineTestSupport.h"
#include "ScreenPatch.h"

#include "CorvexDisplays.h"
#include "XDisplays.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace corvextest;

namespace {

const char* const kColordProgram = "/usr/libexec/colord";
const char* const kColordState = "/var/lib/colord";
const QString kColord = QStringLiteral("org.freedesktop.ColorManager");

// Polls until ready() holds, for at most about ten seconds of tries.
template <typename Ready>
bool waitUntil(Ready ready)
{
    for (int i = 0; i < 400; ++i) {
        if (ready())
            return true;
        QThread::msleep(25);
    }
    return false;
}

class ColordRoom
{
public:
    ~ColordRoom()
    {
        for (QProcess* p : {&m_colord, &m_bus}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(5000))
                    p->kill();
                p->waitForFinished(5000);
            }
        }
    }

    // Empty when it runs; otherwise why it cannot run here.
    QString start()
    {
        if (!QFileInfo(QString::fromLatin1(kColordProgram)).isExecutable() || !QFileInfo(QString::fromLatin1(kColordState)).isDir())
            return QStringLiteral("colord is not installed");
        for (const char* tool : {"dbus-daemon", "unshare", "colormgr"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                return QStringLiteral("%1 is not installed").arg(QString::fromLatin1(tool));
        const QString socket = m_dir.filePath(QStringLiteral("bus"));
        const QString state = m_dir.filePath(QStringLiteral("state"));
        QDir().mkpath(state);
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return QStringLiteral("cannot write the bus configuration");
        config.write(QStringLiteral("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
                                    " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                    "<busconfig><type>system</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>\n"
                                    "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                                    "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n")
                         .arg(socket)
                         .toUtf8());
        config.close();
        m_bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_bus.start(QStringLiteral("dbus-daemon"),
                    {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"), QStringLiteral("--nopidfile")});
        if (!m_bus.waitForStarted()
            || !waitUntil([&] { return QFileInfo::exists(socket) || m_bus.state() == QProcess::NotRunning; })
            || m_bus.state() == QProcess::NotRunning)
            return QStringLiteral("the private bus did not start");
        address = QStringLiteral("unix:path=") + socket;

        // colord keeps its database in its state folder: a private one over it, in a mount
        // namespace of colord's own (root only), so the machine's colord state stays untouched.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
        m_colord.setProcessEnvironment(env);
        m_colord.setProcessChannelMode(QProcess::MergedChannels);
        m_colord.setStandardOutputFile(m_dir.filePath(QStringLiteral("colord.log")));
        m_colord.start(QStringLiteral("unshare"),
                       {QStringLiteral("-m"), QStringLiteral("--propagation"), QStringLiteral("private"), QStringLiteral("sh"),
                        QStringLiteral("-c"), QStringLiteral("mount --bind \"$0\" \"$1\" && exec \"$2\""), state,
                        QString::fromLatin1(kColordState), QString::fromLatin1(kColordProgram)});
        if (!m_colord.waitForStarted())
            return QStringLiteral("unshare did not start");
        QDBusConnection probe = QDBusConnection::connectToBus(address, QStringLiteral("colord-probe"));
        const bool up = waitUntil([&] {
            return m_colord.state() == QProcess::NotRunning || probe.interface()->isServiceRegistered(kColord).value();
        });
        QDBusConnection::disconnectFromBus(QStringLiteral("colord-probe"));
        if (!up || m_colord.state() == QProcess::NotRunning)
            return QStringLiteral("colord did not start in a private mount namespace (needs root)");
        return QString();
    }

    QString address;

private:
    // A bus address takes no blanks: a folder name without them.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/colord-XXXXXX")};
    QProcess m_bus;
    QProcess m_colord;
};

QString colormgr(const QString& address, const QStringList& arguments)
{
    QProcess tool;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), address);
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral("colormgr"), arguments);
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

} // namespace

TEST(ColordInstall, TheInstalledProfileBecomesTheDisplayDevicesDefault)
{
    if (!lumeroc::test::ScreenPatch::available())
        GTEST_SKIP() << "needs an X display (xvfb-run)";
    ColordRoom room;
    const QString unavailable = room.start();
    if (!unavailable.isEmpty())
        GTEST_SKIP() << unavailable.toStdString();
    // The engine's calls reach colord on the system bus: this one, before any call opens it.
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", room.address.toUtf8());

    corvex::XConnection x;
    ASSERT_TRUE(x.open());
    const std::string output = x.find(0).name;

    // The display device a session makes for the X output.
    {
        QDBusConnection bus = QDBusConnection::systemBus();
        ASSERT_TRUE(bus.isConnected());
        qDBusRegisterMetaType<QMap<QString, QString>>();
        QMap<QString, QString> properties;
        properties.insert(QStringLiteral("XRANDR_name"), QString::fromStdString(output));
        properties.insert(QStringLiteral("Kind"), QStringLiteral("display"));
        properties.insert(QStringLiteral("Colorspace"), QStringLiteral("rgb"));
        QDBusInterface manager(kColord, QStringLiteral("/org/freedesktop/ColorManager"), kColord, bus);
        QDBusReply<QDBusObjectPath> made = manager.call(QStringLiteral("CreateDevice"), QStringLiteral("xrandr-lab-display"),
                                                        QStringLiteral("normal"), QVariant::fromValue(properties));
        ASSERT_TRUE(made.isValid()) << made.error().message().toStdString();
    }

    QTemporaryDir work;
    const QString colorDir = work.filePath(QStringLiteral("icc"));
    qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(colorDir));
    const QString source = work.filePath(QStringLiteral("Lab display.icc"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(LUMEROC_DISPLAY_PROFILE), source));

    int status = -1;
    String path = string(source.toStdString());
    KvInstallActivateDisplayProfile(path.get(), 0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    const QString installed = QDir(colorDir).filePath(QStringLiteral("Lab display.icc"));
    ASSERT_TRUE(QFileInfo::exists(installed));

    // colormgr, colord's own client, names the installed file as the device's default.
    const QString said = colormgr(room.address, {QStringLiteral("device-get-default-profile"), QStringLiteral("xrandr-lab-display")});
    EXPECT_TRUE(said.contains(QStringLiteral("Filename:")) && said.contains(installed)) << said.toStdString();

    // The engine reads the display's profile back from colord; installed again, it stays the one.
    KvUniStringRef assigned = KvDisplayProfileGetPathWithMonitorIndex(0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    int copied = -1;
    char* text = KvUniStringCopyCStringData(assigned, &copied);
    EXPECT_EQ(installed.toStdString(), std::string(text ? text : ""));
    KvUniCStringRelease(text);
    KvUniStringRelease(assigned);
    KvInstallActivateDisplayProfile(path.get(), 0, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    EXPECT_TRUE(colormgr(room.address, {QStringLiteral("device-get-default-profile"), QStringLiteral("xrandr-lab-display")})
                    .contains(installed));
    qunsetenv("LUMEROC_COLOR_DIR");
}
