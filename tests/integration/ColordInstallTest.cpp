// A display profile installed through the engine against a real colord: colord runs on a private
// system bus that this test starts, with its database in a private folder (a mount namespace of
// its own over colord's state folder), and each X output's display device is made the way a
// desktop session makes it. The installed file must become the device's default profile, as
// colormgr reads it back; a file replaced under its name is the new profile, and an uninstalled one
// leaves colord. The X server has two outputs (a display and a projector): a profile installed for
// one leaves the other's device and root-window atom as they were.
#include "EngineTestSupport.h"
#include "ScreenPatch.h"

#include "CorvexDisplays.h"
#include "XDisplays.h"

#include <QCryptographicHash>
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

#include <utility>
#include <vector>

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

// colord on its private bus, once for the process (this process's system bus stays the one it
// first connects to); each test has a display device of its own for each X output (made as a
// session makes it, gone at its end) and an ICC folder of its own.
class ColordInstall : public ::testing::Test
{
public:
    static void endRoom()
    {
        delete s_room;
        s_room = nullptr;
    }

protected:
    static void SetUpTestSuite()
    {
        if (s_room || !s_unavailable.empty())
            return;
        if (!lumeroc::test::ScreenPatch::available()) {
            s_unavailable = "needs an X display (xvfb-run)";
            return;
        }
        s_room = new ColordRoom;
        const QString unavailable = s_room->start();
        if (!unavailable.isEmpty()) {
            s_unavailable = unavailable.toStdString();
            return;
        }
        // The engine's calls reach colord on the system bus: this one, before any call opens it.
        qputenv("DBUS_SYSTEM_BUS_ADDRESS", s_room->address.toUtf8());
        qDBusRegisterMetaType<QMap<QString, QString>>();
    }
    void SetUp() override
    {
        if (!s_unavailable.empty())
            GTEST_SKIP() << s_unavailable;
        ASSERT_TRUE(m_work.isValid());
        corvex::XConnection x;
        ASSERT_TRUE(x.open());
        ++s_devices;
        for (const corvex::XOutput& output : x.outputs(false)) {
            const QString device = QStringLiteral("xrandr-lab-display-%1-%2").arg(s_devices).arg(output.place);
            QMap<QString, QString> properties;
            properties.insert(QStringLiteral("XRANDR_name"), QString::fromStdString(output.name));
            properties.insert(QStringLiteral("Kind"), QStringLiteral("display"));
            properties.insert(QStringLiteral("Colorspace"), QStringLiteral("rgb"));
            QDBusInterface manager(kColord, QStringLiteral("/org/freedesktop/ColorManager"), kColord, QDBusConnection::systemBus());
            QDBusReply<QDBusObjectPath> made = manager.call(QStringLiteral("CreateDevice"), device, QStringLiteral("normal"),
                                                            QVariant::fromValue(properties));
            ASSERT_TRUE(made.isValid()) << made.error().message().toStdString();
            m_devices.push_back({device, made.value()});
        }
        ASSERT_FALSE(m_devices.empty());
        qputenv("LUMEROC_COLOR_DIR", QFile::encodeName(colorDir()));
    }
    void TearDown() override
    {
        qunsetenv("LUMEROC_COLOR_DIR");
        for (const auto& [name, path] : m_devices) {
            QDBusInterface manager(kColord, QStringLiteral("/org/freedesktop/ColorManager"), kColord, QDBusConnection::systemBus());
            manager.call(QStringLiteral("DeleteDevice"), QVariant::fromValue(path));
        }
    }

    QString colorDir() const { return m_work.filePath(QStringLiteral("icc")); }
    // A copy of a profile under `name` outside the ICC folder, installed for a display (the n-th
    // output).
    int install(const QString& profile, const QString& name, int display = 0)
    {
        const QString source = m_work.filePath(name);
        QFile::remove(source);
        if (!QFile::copy(profile, source))
            return -1;
        int status = -1;
        String path = string(source.toStdString());
        KvInstallActivateDisplayProfile(path.get(), display, &status);
        return status;
    }
    static QString colormgrSays(const QStringList& arguments) { return colormgr(s_room->address, arguments); }
    // What colormgr says of the default profile of the n-th output's device.
    QString deviceDefault(std::size_t output = 0) const
    {
        return output < m_devices.size()
                   ? colormgrSays({QStringLiteral("device-get-default-profile"), m_devices[output].first})
                   : QStringLiteral("(no device for output %1)").arg(output);
    }
    std::size_t outputs() const { return m_devices.size(); }

private:
    QTemporaryDir m_work;
    std::vector<std::pair<QString, QDBusObjectPath>> m_devices;   // per output, in the engine's order
    static ColordRoom* s_room;
    static std::string s_unavailable;
    static int s_devices;
};

ColordRoom* ColordInstall::s_room = nullptr;
std::string ColordInstall::s_unavailable;
int ColordInstall::s_devices = 0;

// The room ends with the tests, while the application object still lives.
class ColordRoomEnd : public ::testing::Environment
{
public:
    void TearDown() override { ColordInstall::endRoom(); }
};
[[maybe_unused]] ::testing::Environment* const g_roomEnd = ::testing::AddGlobalTestEnvironment(new ColordRoomEnd);

// colord's id of a file's bytes.
QString profileId(const QString& file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly)
               ? QStringLiteral("icc-") + QString::fromLatin1(QCryptographicHash::hash(in.readAll(), QCryptographicHash::Md5).toHex())
               : QString();
}

} // namespace

TEST_F(ColordInstall, TheInstalledProfileBecomesTheDisplayDevicesDefault)
{
    ASSERT_EQ(CX_SUCCESS, install(QStringLiteral(LUMEROC_DISPLAY_PROFILE), QStringLiteral("Lab display.icc")));
    const QString installed = QDir(colorDir()).filePath(QStringLiteral("Lab display.icc"));
    ASSERT_TRUE(QFileInfo::exists(installed));

    // colormgr, colord's own client, names the installed file as the device's default.
    const QString said = deviceDefault();
    EXPECT_TRUE(said.contains(QStringLiteral("Filename:")) && said.contains(installed)) << said.toStdString();

    // The engine reads the display's profile back from colord; installed again, it stays the one.
    int status = -1;
    KvUniStringRef assigned = KvDisplayProfileGetPathWithMonitorIndex(0, &status);
    ASSERT_EQ(CX_SUCCESS, status);
    int copied = -1;
    char* text = KvUniStringCopyCStringData(assigned, &copied);
    EXPECT_EQ(installed.toStdString(), std::string(text ? text : ""));
    KvUniCStringRelease(text);
    KvUniStringRelease(assigned);
    EXPECT_EQ(CX_SUCCESS, install(QStringLiteral(LUMEROC_DISPLAY_PROFILE), QStringLiteral("Lab display.icc")));
    EXPECT_TRUE(deviceDefault().contains(installed));
}

TEST_F(ColordInstall, AReplacedProfileIsTheNewOneAndAnUninstalledOneLeavesColord)
{
    const QString name = QStringLiteral("Replaced display.icc");
    const QString installed = QDir(colorDir()).filePath(name);
    ASSERT_EQ(CX_SUCCESS, install(QStringLiteral(LUMEROC_DISPLAY_PROFILE), name));
    // Another profile under the same name replaces the file: colord's default is the new bytes.
    ASSERT_EQ(CX_SUCCESS, install(QStringLiteral(LUMEROC_OTHER_DISPLAY_PROFILE), name));
    const QString replaced = deviceDefault();
    EXPECT_TRUE(replaced.contains(installed) && replaced.contains(profileId(QStringLiteral(LUMEROC_OTHER_DISPLAY_PROFILE))))
        << replaced.toStdString();
    EXPECT_FALSE(replaced.contains(profileId(QStringLiteral(LUMEROC_DISPLAY_PROFILE)))) << replaced.toStdString();

    // Uninstalled: colord knows no profile of the file, the device has no default, the file is gone.
    int status = -1;
    String path = string(installed.toStdString());
    KvUninstallDisplayProfile(path.get(), &status);
    ASSERT_EQ(CX_SUCCESS, status);
    EXPECT_FALSE(QFileInfo::exists(installed));
    EXPECT_FALSE(colormgrSays({QStringLiteral("find-profile-by-filename"), installed}).contains(QStringLiteral("Filename:")));
    EXPECT_FALSE(deviceDefault().contains(QStringLiteral("Filename:"))) << deviceDefault().toStdString();
    KvUniStringRef assigned = KvDisplayProfileGetPathWithMonitorIndex(0, &status);
    EXPECT_EQ(CX_ERROR_GETTING_DISPLAY_PROFILE, status);
    KvUniStringRelease(assigned);
}

// The display's profile, then the projector's on the second output: each output's colord device and
// root-window atom (_ICC_PROFILE, _ICC_PROFILE_1) hold their own, and the engine reads each back.
TEST_F(ColordInstall, AProfileForTheSecondOutputLeavesTheFirstOutputsOwn)
{
    ASSERT_EQ(outputs(), 2u) << "the X server has two outputs (the test's LAYOUT)";
    const QString display = QDir(colorDir()).filePath(QStringLiteral("Lab display.icc"));
    const QString projector = QDir(colorDir()).filePath(QStringLiteral("Lab projector.icc"));
    ASSERT_EQ(CX_SUCCESS, install(QStringLiteral(LUMEROC_DISPLAY_PROFILE), QStringLiteral("Lab display.icc"), 0));
    ASSERT_EQ(CX_SUCCESS, install(QStringLiteral(LUMEROC_OTHER_DISPLAY_PROFILE), QStringLiteral("Lab projector.icc"), 1));

    corvex::XConnection x;
    ASSERT_TRUE(x.open());
    const std::vector<std::pair<QString, QString>> expected{{display, QStringLiteral("_ICC_PROFILE")},
                                                            {projector, QStringLiteral("_ICC_PROFILE_1")}};
    for (std::size_t output = 0; output < expected.size(); ++output) {
        const auto& [file, atom] = expected[output];
        const QString said = deviceDefault(output);
        EXPECT_TRUE(said.contains(file) && said.contains(profileId(file))) << output << ": " << said.toStdString();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QByteArray bytes = in.readAll();
        std::vector<unsigned char> held;
        ASSERT_TRUE(x.rootProperty(atom.toStdString(), std::size_t(bytes.size()) + 1, held)) << atom.toStdString();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(held.data()), int(held.size())), bytes) << atom.toStdString();

        int status = -1;
        KvUniStringRef assigned = KvDisplayProfileGetPathWithMonitorIndex(int(output), &status);
        ASSERT_EQ(CX_SUCCESS, status);
        int copied = -1;
        char* text = KvUniStringCopyCStringData(assigned, &copied);
        EXPECT_EQ(file.toStdString(), std::string(text ? text : "")) << output;
        KvUniCStringRelease(text);
        KvUniStringRelease(assigned);
    }
}

TEST_F(ColordInstall, OnlyAFileOfTheIccFolderIsUninstalled)
{
    ASSERT_EQ(CX_SUCCESS, install(QStringLiteral(LUMEROC_DISPLAY_PROFILE), QStringLiteral("Kept display.icc")));
    const QString installed = QDir(colorDir()).filePath(QStringLiteral("Kept display.icc"));
    // The copy beside the ICC folder is not an installed profile; a missing file is not either.
    for (const auto& [file, expected] : {std::pair{QFileInfo(colorDir()).dir().filePath(QStringLiteral("Kept display.icc")), CX_ERROR_INSTALL_PROFILE},
                                         std::pair{QDir(colorDir()).filePath(QStringLiteral("missing.icc")), CX_FILE_OPEN_ERROR}}) {
        int status = -1;
        String path = string(file.toStdString());
        KvUninstallDisplayProfile(path.get(), &status);
        EXPECT_EQ(expected, status) << file.toStdString();
    }
    EXPECT_TRUE(QFileInfo::exists(installed));
    EXPECT_TRUE(deviceDefault().contains(installed));
}
