// The lab's operator command (lumeroc-lab, beside the test programs) on a lab file: what the person
// at the virtual lab does by hand in a window or page test, and the hands on the hand-held
// instrument that several of them read strips with. Header only.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

extern char** environ;

namespace lumeroc::test {

namespace labcommand {

// All that the file behind `fd` holds, from its start.
inline QByteArray written(int fd)
{
    QByteArray all;
    char buffer[4096];
    ::lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        all.append(buffer, int(n));
    return all;
}

} // namespace labcommand

// What one run of `lumeroc-lab --lab labPath arguments...` did: whether it started and ended (within
// a minute), its exit code (-1 when a signal ended it) and what it printed.
struct LabCommandRun
{
    bool started = false;
    bool ended = false;
    int exitCode = -1;
    QString output, errors;

    bool succeeded() const { return started && ended && exitCode == 0; }
};

// Runs `lumeroc-lab --lab labPath arguments...` to its end (at most a minute), a command it refuses
// too. The command is spawned (posix_spawn), not forked: a window test presses a button or two a
// strip, and a fork copies the whole test process each time (some 20 ms of a window test's, more
// than the command takes). What it prints goes to files in memory, which no full pipe can hold up.
inline LabCommandRun runLabCommand(const QString& labPath, const QStringList& arguments)
{
    const QByteArray program =
        QFile::encodeName(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("lumeroc-lab")));
    std::vector<QByteArray> words{program, QByteArrayLiteral("--lab"), QFile::encodeName(labPath)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int out = ::memfd_create("lumeroc-lab-out", MFD_CLOEXEC);
    const int err = ::memfd_create("lumeroc-lab-err", MFD_CLOEXEC);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&files, err, STDERR_FILENO);
    // As a shell would start it: no signal blocked, a broken pipe ends it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t mask;
    sigemptyset(&mask);
    posix_spawnattr_setsigmask(&attributes, &mask);
    sigaddset(&mask, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &mask);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    LabCommandRun run;
    pid_t pid = -1;
    run.started = out >= 0 && err >= 0
                  && ::posix_spawn(&pid, program.constData(), &files, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    if (run.started) {
        // A descriptor of the process turns readable when it ends.
        const int process = int(::syscall(SYS_pidfd_open, pid, 0));
        pollfd end{process, POLLIN, 0};
        int ready = 0;
        do
            ready = process >= 0 ? ::poll(&end, 1, 60000) : 1;
        while (ready < 0 && errno == EINTR);
        run.ended = ready > 0;
        if (!run.ended)
            ::kill(pid, SIGKILL);
        if (process >= 0)
            ::close(process);
        int status = -1;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    for (const auto& [fd, text] : {std::pair{out, &run.output}, std::pair{err, &run.errors}})
        if (fd >= 0) {
            *text = QString::fromLocal8Bit(labcommand::written(fd));
            ::close(fd);
        }
    return run;
}

// Runs `lumeroc-lab --lab labPath arguments...` as runLabCommand does; its standard output in
// `output`. A command that fails adds its error to the test's failures.
inline bool labCommand(const QString& labPath, const QStringList& arguments, QString* output = nullptr)
{
    const LabCommandRun run = runLabCommand(labPath, arguments);
    if (output)
        *output = run.output;
    if (!run.succeeded())
        ADD_FAILURE() << "lumeroc-lab " << arguments.join(QLatin1Char(' ')).toStdString() << ": "
                      << (!run.started ? std::string("not started")
                          : !run.ended ? std::string("did not end within a minute")
                                       : run.errors.toStdString());
    return run.succeeded();
}

// The scanning table's button pressed with its arm over a cell (from 0) of the sheet on it, as the
// table page asks for the corners.
inline bool pressTable(const QString& labPath, int row, int column, const QString& table = QStringLiteral("KT-2001"))
{
    return labCommand(labPath, {QStringLiteral("press"), table, QString::number(row + 1), QString::number(column + 1)});
}

// The operator's hands on a hand-held instrument of the lab, through the lab's command: each press
// lays the instrument at the start of a strip of a printed sheet (from 0) of the chart placed in
// the tray last (the sheet turned a quarter when `turned`: the strip is then a column of the sheet)
// and presses its button, scanning from the strip's right end when `fromRight`. A sheet once laid
// stays until another is asked for.
class HandheldHands
{
public:
    explicit HandheldHands(QString labPath, QString serial = QStringLiteral("SP2-1001"))
        : m_lab(std::move(labPath)), m_serial(std::move(serial))
    {
    }

    void press(int sheet, int row, bool fromRight, bool turned = false)
    {
        if (sheet != m_sheet || turned != m_turned) {
            QStringList place{QStringLiteral("place"), m_serial, QStringLiteral("--newest"), QString::number(sheet + 1)};
            if (turned)
                place << QStringLiteral("--turned");
            ASSERT_TRUE(labCommand(m_lab, place));
            m_sheet = sheet;
            m_turned = turned;
        }
        QStringList button{QStringLiteral("press"), m_serial, QString::number(row + 1), QStringLiteral("1")};
        if (fromRight)
            button << QStringLiteral("--from-right");
        ASSERT_TRUE(labCommand(m_lab, button));
    }

private:
    QString m_lab, m_serial;
    int m_sheet = -1;   // the sheet laid, none yet
    bool m_turned = false;
};

} // namespace lumeroc::test
