/*
 * Runs a throwaway print scheduler as a child process and drives it with the CUPS command line
 * tools. start() lays out the folders, writes two configuration files for a free loopback port,
 * launches the process, and waits until the port answers before pointing the environment at it.
 * The queue and job calls that follow pass the address explicitly with -h and run one tool each,
 * nearly all through run(), whose captured output serves as the result or as the error text. They
 * expect start() to have succeeded, since the port is 0 before that. stop(), also called on
 * destruction, ends the child and restores the environment.
 */
#include "PrivateCups.h"

#include "ChildProcess.h"
#include "FreePort.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace lumeroc::test {

namespace {

// A short write counts as failure, so a truncated configuration is not accepted.
bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

} // namespace

// The X's are replaced to give a unique folder, which QTemporaryDir removes with this object.
PrivateCups::PrivateCups() : m_dir(QDir::tempPath() + QStringLiteral("/lumeroc-cups-XXXXXX")) {}

// The body runs before the members are destroyed, so the scheduler has been stopped by the time
// its temporary folder is deleted.
PrivateCups::~PrivateCups()
{
    stop();
}

QString PrivateCups::server() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// Every failure returns false with a reason in `error`, which is written without a check and must
// not be null.
bool PrivateCups::start(QString* error)
{
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QDir root(m_dir.path());
    for (const char* sub : {"bin", "cache", "state", "spool", "tmp", "log", "ppd"})
        root.mkpath(QLatin1String(sub));
    // The scheduler runs only the backends, filters and helpers of the system, through links.
    for (const char* sub : {"backend", "filter", "daemon", "notifier"}) {
        // A helper folder the system lacks is skipped; only a link that cannot be made is an
        // error.
        const QString system = QStringLiteral("/usr/lib/cups/") + QLatin1String(sub);
        if (QFileInfo(system).isDir() && !QFile::link(system, root.filePath(QStringLiteral("bin/")) + QLatin1String(sub))) {
            *error = QStringLiteral("cannot link %1").arg(system);
            return false;
        }
    }
    QString user, group;
    if (geteuid() == 0) {
        // As root the scheduler hands its jobs to "lp", which must reach the folders it uses.
        user = group = QStringLiteral("lp");
        const ::group* lp = getgrnam("lp");
        if (!lp) {
            *error = QStringLiteral("no group lp");
            return false;
        }
        // The temporary folder is created for its owner alone; read and search permission for
        // others lets the "lp" user pass through it to the folders below.
        QFile::setPermissions(m_dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                                | QFileDevice::ExeOther);
        const QByteArray tmp = QFile::encodeName(root.filePath(QStringLiteral("tmp")));
        // Mode 01770 lets the group "lp" create files here, while the sticky bit keeps its members
        // from removing one another's. The explicit chmod is needed because the mode given at
        // creation is subject to the umask.
        if (chown(tmp.constData(), 0, lp->gr_gid) != 0 || chmod(tmp.constData(), 01770) != 0) {
            *error = QStringLiteral("cannot prepare %1").arg(QString::fromLocal8Bit(tmp));
            return false;
        }
    } else {
        // Without an account or group entry, as can happen in a container, the numeric id stands
        // in for the name.
        const passwd* me = getpwuid(geteuid());
        const ::group* mine = getgrgid(getegid());
        user = me ? QString::fromLocal8Bit(me->pw_name) : QString::number(geteuid());
        group = mine ? QString::fromLocal8Bit(mine->gr_name) : QString::number(getegid());
    }
    // The port must be chosen before the configuration is built, because both the Listen line and
    // server() use it.
    m_port = freeLoopbackPort();
    const QString r = m_dir.path();
    // The three values go into one arg() call, so each %1 gets the folder and a percent sign
    // inside a value is not taken for a placeholder.
    const QByteArray files = QStringLiteral("ServerRoot %1\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                                            "CacheDir %1/cache\nStateDir %1/state\nRequestRoot %1/spool\nTempDir %1/tmp\n"
                                            "ErrorLog %1/log/error_log\nAccessLog %1/log/access_log\nPageLog %1/log/page_log\n"
                                            "FileDevice No\nSandboxing Relaxed\nUser %2\nGroup %3\nSystemGroup root\n")
                                 .arg(r, user, group).toUtf8();
    // Anyone on this machine may use the private scheduler; it listens on the loopback only.
    const QByteArray conf = QStringLiteral("Listen 127.0.0.1:%1\nLogLevel info\nBrowsing Off\nWebInterface No\n"
                                           "DefaultAuthType None\nMaxJobs 50\n"
                                           "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                           "<Policy default>\n  JobPrivateAccess all\n  JobPrivateValues none\n"
                                           "  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                                .arg(m_port).toUtf8();
    if (!writeFile(root.filePath(QStringLiteral("cups-files.conf")), files) || !writeFile(root.filePath(QStringLiteral("cupsd.conf")), conf)) {
        *error = QStringLiteral("cannot write the scheduler's configuration");
        return false;
    }
    std::string why;
    // With -f the scheduler stays in the foreground, so m_pid remains the process to watch and
    // end; otherwise it would detach and the started process would exit.
    m_pid = os::ChildProcess::start("/usr/sbin/cupsd", {"-f", "-c", root.filePath(QStringLiteral("cupsd.conf")).toStdString(),
                                                        "-s", root.filePath(QStringLiteral("cups-files.conf")).toStdString()},
                                    0, &why);
    if (m_pid < 0) {
        *error = QStringLiteral("cannot start cupsd: %1").arg(QString::fromStdString(why));
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // The child is checked on each round, so a scheduler that rejects its configuration is
    // reported at once with the end of its log instead of after the full 30 seconds.
    while (!loopbackPortAnswers(m_port)) {
        int code = 0;
        if (os::ChildProcess::hasEnded(m_pid, &code)) {
            // Clearing the pid keeps stop() from signalling a process that has already ended.
            m_pid = -1;
            *error = QStringLiteral("cupsd ended with %1: %2").arg(code).arg(errorLog().right(2000));
            return false;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            *error = QStringLiteral("cupsd does not answer on %1").arg(server());
            stop();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // qgetenv gives an empty array both for an unset variable and for an empty one, so whether it
    // was set is kept separately.
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_previousServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", server().toUtf8());
    return true;
}

void PrivateCups::stop()
{
    // A repeated call, such as the destructor's after an explicit stop(), does nothing and leaves
    // CUPS_SERVER alone.
    if (m_pid > 0) {
        os::ChildProcess::terminate(m_pid, 10000);
        m_pid = -1;
        if (m_hadServer)
            qputenv("CUPS_SERVER", m_previousServer);
        else
            qunsetenv("CUPS_SERVER");
    }
}

bool PrivateCups::running() const
{
    // Signal 0 is not delivered; it only tests that the process exists. The check for a positive
    // pid matters because kill() with -1 addresses every process it may signal.
    return m_pid > 0 && ::kill(m_pid, 0) == 0;
}

// Standard error is merged into `output`, so a tool's complaint reaches the caller's error
// message. A tool that cannot be started also ends in the "did not finish" branch.
bool PrivateCups::run(const QString& program, const QStringList& arguments, QString* output) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        // Waits for the killed process to go before the QProcess object is destroyed.
        process.waitForFinished();
        *output = program + QStringLiteral(" did not finish");
        return false;
    }
    *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    // The exit code means something only after a normal exit, so a crash is ruled out first.
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The place of -E matters to lpadmin: after -p it enables the queue and lets it accept jobs,
// before it would ask for encryption.
bool PrivateCups::addQueue(const QString& name, const QString& deviceUri, const QString& ppd, QString* error) const
{
    // A job the device or a filter fails is aborted: the queue keeps no job it cannot print and stays
    // enabled for the next (the scheduler's default policy stops the queue and keeps the job).
    QStringList arguments{QStringLiteral("-h"), server(), QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), deviceUri,
                          QStringLiteral("-o"), QStringLiteral("printer-error-policy=abort-job")};
    if (!ppd.isEmpty())
        arguments << QStringLiteral("-P") << ppd;
    QString output;
    if (!run(QStringLiteral("lpadmin"), arguments, &output)) {
        *error = QStringLiteral("lpadmin: ") + output;
        return false;
    }
    return true;
}

bool PrivateCups::setAccepting(const QString& queue, bool accepting, const QString& reason, QString* error) const
{
    QStringList arguments{QStringLiteral("-h"), server()};
    if (!reason.isEmpty())
        arguments << QStringLiteral("-r") << reason;
    arguments << queue;
    const QString program = accepting ? QStringLiteral("cupsaccept") : QStringLiteral("cupsreject");
    QString output;
    if (!run(program, arguments, &output)) {
        *error = program + QStringLiteral(": ") + output;
        return false;
    }
    return true;
}

QString PrivateCups::print(const QString& queue, const QString& file, const QStringList& options, QString* error) const
{
    QString output;
    if (!run(QStringLiteral("lp"), QStringList{QStringLiteral("-h"), server(), QStringLiteral("-d"), queue} + options + QStringList{file}, &output)) {
        *error = QStringLiteral("lp: ") + output;
        return {};
    }
    // "request id is QUEUE-N (1 file(s))"
    const QStringList words = output.split(QLatin1Char(' '));
    // For "request id is ink-7 (1 file(s))" the words at 0 to 2 are "request", "id" and "is", so
    // index 3 gives "ink-7". Shorter output is returned whole.
    return words.size() > 3 ? words[3] : output;
}

// With no jobs lpstat prints nothing, and run() trims the output, so empty means idle. A failing
// lpstat counts as not idle, which keeps a polling test waiting.
bool PrivateCups::idle() const
{
    QString output;
    return run(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-o")}, &output) && output.isEmpty();
}

bool PrivateCups::enabled(const QString& queue) const
{
    QString output;
    // "printer NAME is idle.  enabled since ..." or "printer NAME disabled since ..."
    return run(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-p"), queue}, &output)
           && output.contains(QLatin1String("enabled"));
}

// Uses its own process rather than run(), which would mix warnings from standard error into the
// names. A failure is not reported: the list just holds whatever was printed, possibly nothing.
QStringList PrivateCups::destinations() const
{
    QProcess p;
    p.start(QStringLiteral("lpstat"), {QStringLiteral("-h"), server(), QStringLiteral("-e")});
    p.waitForFinished(30000);
    QStringList out;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        out << line.trimmed();
    return out;
}

QString PrivateCups::errorLog() const
{
    QFile file(QDir(m_dir.path()).filePath(QStringLiteral("log/error_log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
}

// Both variants name the same raster filter and A4 as the sole page size; the CMYK one adds the
// default colour space and has its own names, so the two can be told apart.
QString PrivateCups::writeRasterPpd(const QString& path, bool cmyk)
{
    std::ofstream out(path.toStdString());
    if (cmyk)
        out << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"CMYKRAST.PPD\"\n"
               "*Manufacturer: \"Test\"\n*Product: \"(Ink Raster)\"\n*ModelName: \"Ink Raster\"\n"
               "*ShortNickName: \"Ink Raster\"\n*NickName: \"Ink Raster CMYK\"\n*ColorDevice: True\n"
               "*DefaultColorSpace: CMYK\n*cupsFilter: \"application/vnd.cups-raster 50 rastertohp\"\n"
               "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
               "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n";
    else
        out << "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
               "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n"
               "*PCFileName: \"RASTER.PPD\"\n*Manufacturer: \"Test\"\n"
               "*Product: \"(Raster)\"\n*ModelName: \"Raster\"\n*ShortNickName: \"Raster\"\n"
               "*NickName: \"Raster\"\n*ColorDevice: True\n"
               "*cupsFilter: \"application/vnd.cups-raster 50 rastertohp\"\n"
               "*OpenUI *PageSize: PickOne\n*DefaultPageSize: A4\n"
               "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n*CloseUI: *PageSize\n";
    return path;
}

} // namespace lumeroc::test
