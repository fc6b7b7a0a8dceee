// The installed suite as a user runs it. This program runs from bin/ of a staging install
// (RunInstalledSuite.cmake copies it there beside the installed Lumeroc), so the program's own
// start-up finds its files in share/lumeroc, and its room starts the installed daemon through
// bin/kvdd with the plug-ins beside it and the installed virtual printer. Nothing of the build
// folder (LUMEROC_TEST_BUILD_DIR) may be loaded, and the daemon and the program each map one colour
// engine, whatever libraries of the suite load it. The lab display is profiled through the window;
// the profile lands in the user's ICC folder and ArgyllCMS's iccdump and Little CMS read it. Last,
// the installed Lumeroc itself starts on the same X display, shows its window and ends on SIGTERM,
// its logs clean.
#include "Customization.h"
#include "Folders.h"
#include "FreePort.h"
#include "Logger.h"
#include "MainFrame.h"
#include "WindowSteps.h"
#include "WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <csignal>
#include <functional>

using lumeroc::test::program;
using lumeroc::test::room;
using lumeroc::test::WindowDriver;

namespace {

constexpr int kWaitMs = 60000;
constexpr int kRunMs = 600000;

QString prefix()
{
    return QFileInfo(os::Folders::executableFolder()).absolutePath();
}

// The files of a process's memory map that `wanted` takes, each once.
QStringList filesMapped(const QString& pid, const std::function<bool(const QString&)>& wanted)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly | QIODevice::Text))
        return {QStringLiteral("(no map of %1)").arg(pid)};
    QStringList found;
    for (const QString& line : QString::fromUtf8(maps.readAll()).split(QLatin1Char('\n'))) {
        const int path = line.indexOf(QLatin1Char('/'));
        if (path >= 0 && wanted(line.mid(path)) && !found.contains(line.mid(path)))
            found << line.mid(path);
    }
    return found;
}

// The files of a process's memory map that lie in the build folder.
QStringList buildFilesMapped(const QString& pid)
{
    const QString build = QDir::cleanPath(qEnvironmentVariable("LUMEROC_TEST_BUILD_DIR")) + QLatin1Char('/');
    return filesMapped(pid, [&](const QString& file) { return file.startsWith(build); });
}

// The files of a process's memory map whose names start with name: one engine library in a process,
// whichever libraries of the suite it loads (the calibration library, the instruments', plug-ins).
QStringList librariesMapped(const QString& pid, const QString& name)
{
    return filesMapped(pid, [&](const QString& file) { return QFileInfo(file).fileName().startsWith(name); });
}

// Every line of the program's logs (its log folder) that says something was not found, or is an
// error; but the update check's, which says the machine reaches no network, not that the install
// lacks a file.
QStringList faultLines(const QString& folder)
{
    QStringList faults;
    for (const QFileInfo& log : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
        QFile file(log.filePath());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
            if ((line.contains(QLatin1String("not found"), Qt::CaseInsensitive) || line.contains(QLatin1String("ERROR")))
                && !line.contains(QLatin1String("Update check not done")))
                faults << log.fileName() + QStringLiteral(": ") + line;
    }
    return faults;
}

QString run(const QString& program, const QStringList& arguments, int* code = nullptr)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    const bool ended = tool.waitForFinished(kWaitMs);
    if (code)
        *code = ended && tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromUtf8(tool.readAll());
}

// The display profiles of the user's ICC folder.
QStringList installedProfiles()
{
    QStringList files;
    for (const QFileInfo& file : QDir(os::Folders::colorFolder()).entryInfoList({QStringLiteral("*.icc"), QStringLiteral("*.icm")}, QDir::Files))
        files << file.absoluteFilePath();
    return files;
}

} // namespace

TEST(InstalledSuite, RunsFromTheInstallWithNothingOfTheBuild)
{
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("LUMEROC_TEST_BUILD_DIR"));
    ASSERT_TRUE(os::Folders::runsInstalled()) << os::Folders::executableFolder().toStdString();
    const QString share = prefix() + QStringLiteral("/share/lumeroc");
    EXPECT_EQ(share, os::Folders::programFilesFolder());
    EXPECT_EQ(share, os::Folders::dataFolder(QStringLiteral("/nowhere")));
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("LUMEROC_DATA_DIR"));

    // This process and the daemon the room started through bin/kvdd, with its plug-ins.
    const QStringList own = buildFilesMapped(QStringLiteral("self"));
    EXPECT_TRUE(own.isEmpty()) << own.join('\n').toStdString();
    const QString daemon = QString::number(room().daemon().pid());
    const QStringList daemons = buildFilesMapped(daemon);
    EXPECT_TRUE(daemons.isEmpty()) << daemons.join('\n').toStdString();
    EXPECT_EQ(prefix() + QStringLiteral("/lib/lumeroc/kvdd"),
              QFileInfo(QStringLiteral("/proc/%1/exe").arg(daemon)).symLinkTarget());
    QStringList plugins;
    QFile maps(QStringLiteral("/proc/%1/maps").arg(daemon));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString mapped = QString::fromUtf8(maps.readAll());
    for (const char* plugin : {"spectrel", "glimra3", "glimra2", "pmdl", "Tabro", "Pembrel", "kd400"})
        if (!mapped.contains(prefix() + QStringLiteral("/lib/lumeroc/plugins/%1.kvdevice").arg(QString::fromLatin1(plugin))))
            plugins << QString::fromLatin1(plugin);
    EXPECT_TRUE(plugins.isEmpty()) << "plug-ins the installed daemon has not loaded: " << plugins.join(' ').toStdString();
    // The plug-ins, the handheld device's library among their instruments' libraries, share one engine.
    const QString engine = prefix() + QStringLiteral("/lib/lumeroc/libcorvex.so.1.0.0");
    EXPECT_EQ(QStringList{engine}, librariesMapped(daemon, QStringLiteral("libcorvex")));
    EXPECT_EQ(QStringList{prefix() + QStringLiteral("/lib/lumeroc/libferrantsdk.so")},
              librariesMapped(daemon, QStringLiteral("libferrantsdk")));

    // The lab's operator tool, installed, names the lab's instruments.
    int code = -1;
    const QString said = run(prefix() + QStringLiteral("/bin/lumeroc-lab"), {QStringLiteral("instruments")}, &code);
    EXPECT_EQ(0, code) << said.toStdString();
    EXPECT_FALSE(said.trimmed().isEmpty());
}

TEST(InstalledSuite, TheLabDisplayIsProfiledIntoTheUsersIccFolder)
{
    const QStringList before = installedProfiles();
    WindowDriver& window = program();
    // Version 2, which every peer tool reads (ArgyllCMS's iccdump of Debian 12 reads no version 4).
    // The logs' faults are shown whether the run ended or not.
    lumeroc::test::profileLabDisplay(window, QStringLiteral("installed"), kWaitMs, kRunMs, QStringLiteral("Version 2"));
    const QStringList faults = faultLines(Logger::folder());
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    ASSERT_FALSE(HasFatalFailure());

    QStringList made = installedProfiles();
    for (const QString& file : before)
        made.removeAll(file);
    ASSERT_EQ(1, made.size()) << made.join(' ').toStdString();
    const QString profiled = made.first();

    // ArgyllCMS reads it as a display profile.
    int code = -1;
    const QString dump = run(QStringLiteral("iccdump"), {profiled}, &code);
    EXPECT_EQ(0, code) << dump.toStdString();
    EXPECT_TRUE(dump.contains(QStringLiteral("Display"))) << dump.left(2000).toStdString();

    // Little CMS opens it and makes a transform from it to Lab.
    cmsHPROFILE profile = cmsOpenProfileFromFile(QFile::encodeName(profiled).constData(), "r");
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(cmsSigDisplayClass, cmsGetDeviceClass(profile));
    EXPECT_EQ(cmsSigRgbData, cmsGetColorSpace(profile));
    EXPECT_LT(cmsGetProfileVersion(profile), 3.0) << "the version chosen on the Profile Settings step";
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM transform = cmsCreateTransform(profile, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    EXPECT_NE(transform, nullptr);
    if (transform) {
        const unsigned char white[3] = {255, 255, 255};
        cmsCIELab measured{};
        cmsDoTransform(transform, white, &measured, 1);
        EXPECT_NEAR(100.0, measured.L, 1.0) << "the display's white is the relative white";
        cmsDeleteTransform(transform);
    }
    cmsCloseProfile(lab);
    cmsCloseProfile(profile);

    // The display has it: the X root window's _ICC_PROFILE holds its bytes (no colord here).
    const QString atom = run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_ICC_PROFILE")});
    EXPECT_FALSE(atom.contains(QStringLiteral("not found"))) << atom.left(200).toStdString();
}

TEST(InstalledSuite, TheInstalledProgramStartsAndEnds)
{
    // A user of its own (home, XDG folders, runtime folder), so that it is not a second instance of
    // this one, and a daemon port of its own where no daemon answers: the room's daemon and its
    // instruments are this program's.
    QTemporaryDir user;
    ASSERT_TRUE(user.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = user.path();
    for (const auto& [variable, folder] : {std::pair{"XDG_DATA_HOME", "/.local/share"}, std::pair{"XDG_CONFIG_HOME", "/.config"},
                                           std::pair{"XDG_CACHE_HOME", "/.cache"}, std::pair{"XDG_STATE_HOME", "/.local/state"},
                                           std::pair{"XDG_RUNTIME_DIR", "/run"}}) {
        ASSERT_TRUE(QDir().mkpath(home + QString::fromLatin1(folder)));
        env.insert(QString::fromLatin1(variable), home + QString::fromLatin1(folder));
    }
    QFile::setPermissions(home + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    env.insert(QStringLiteral("HOME"), home);
    env.remove(QStringLiteral("LUMEROC_COLOR_DIR"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("TORVANE_DEVICE_PORT"), QString::number(lumeroc::test::freeLoopbackPort()));

    // Its main log, in its own data folder, says when its main window is shown.
    QString logs = Logger::folder();
    logs.replace(qEnvironmentVariable("XDG_DATA_HOME"), env.value(QStringLiteral("XDG_DATA_HOME")));
    auto shown = [&] {
        QFile log(QDir(logs).filePath(QFileInfo(Logger::instance(Customization::instance()->loggerFileName())->filePath()).fileName()));
        return log.open(QIODevice::ReadOnly) && log.readAll().contains("Main window shown.");
    };
    QProcess lumeroc;
    lumeroc.setProcessEnvironment(env);
    lumeroc.setProcessChannelMode(QProcess::MergedChannels);
    lumeroc.start(prefix() + QStringLiteral("/bin/Lumeroc"), {QStringLiteral("--edition=suite")});
    ASSERT_TRUE(lumeroc.waitForStarted());
    const bool up = WindowDriver::waitFor([&] { return shown() || lumeroc.state() == QProcess::NotRunning; }, kRunMs);
    ASSERT_TRUE(up && lumeroc.state() == QProcess::Running) << lumeroc.readAll().toStdString();
    const QStringList mapped = buildFilesMapped(QString::number(lumeroc.processId()));
    EXPECT_TRUE(mapped.isEmpty()) << mapped.join('\n').toStdString();
    // The program and the calibration library it loads share one engine.
    const QString pid = QString::number(lumeroc.processId());
    EXPECT_EQ(QStringList{prefix() + QStringLiteral("/lib/lumeroc/libcorvex.so.1.0.0")}, librariesMapped(pid, QStringLiteral("libcorvex")));
    EXPECT_EQ(QStringList{prefix() + QStringLiteral("/lib/lumeroc/libCaldrake.so")}, librariesMapped(pid, QStringLiteral("libCaldrake")));
    // The window asked how the lab's monitor is calibrated (whether to offer Load Calibration): the
    // program holds no code of the lab, so the lab's monitor library beside the bridge answered.
    EXPECT_EQ(QStringList{prefix() + QStringLiteral("/lib/lumeroc/liblabmonitor.so")},
              librariesMapped(pid, QStringLiteral("liblabmonitor")));

    ::kill(pid_t(lumeroc.processId()), SIGTERM);
    ASSERT_TRUE(lumeroc.waitForFinished(kWaitMs));
    EXPECT_EQ(QProcess::NormalExit, lumeroc.exitStatus());
    EXPECT_EQ(0, lumeroc.exitCode()) << lumeroc.readAll().toStdString();
    const QStringList faults = faultLines(logs);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}
