// Start-up of the program: from starting the Lumeroc process to its main window on the screen (the
// line "Main window shown." in its main log). BM_FirstStart gives every run a fresh home (nothing
// cached: settings, fonts); BM_Start keeps one home for all runs, as a user's start does.
// Runs on the offscreen platform unless a display is given (under xvfb-run it uses the X server).
// BM_FirstOpen: a workflow's first opening in the suite edition, from the click on its selector
// entry to the first paint of its first page; the program clicks the entry named by
// LUMEROC_OPEN_ENTRY once its start has settled and says in its main log how long that took. It
// needs an X display (xvfb-run): a display workflow starts only with a display to profile.
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

namespace {

QString programPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Lumeroc");
}

bool logSays(const QString& log, const QByteArray& text)
{
    QFile file(log);
    return file.open(QIODevice::ReadOnly) && file.readAll().contains(text);
}

// A home of its own for one start: settings, data and the runtime folder under it.
QProcessEnvironment programEnvironment(const QTemporaryDir& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("run"));
    QDir().mkpath(home.filePath("run"));
    QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (!environment.contains("DISPLAY"))
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    return environment;
}

void start(QProcess& program, const QProcessEnvironment& environment, const QStringList& arguments)
{
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(programPath(), arguments);
}

void stop(QProcess& program)
{
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished();
    }
}

void startToMainWindow(benchmark::State& state, bool freshHome)
{
    if (!QFile::exists(programPath())) {
        state.SkipWithError("Lumeroc is not built beside the benchmark");
        return;
    }
    QTemporaryDir kept;
    for (auto _ : state) {
        QTemporaryDir fresh;
        QTemporaryDir& home = freshHome ? fresh : kept;
        QFile::remove(home.filePath(".local/share/Lumeroc/Lumeroc Display/Logger/Lumeroc DisplayLogger.txt"));
        const QProcessEnvironment environment = programEnvironment(home);
        const QString log = home.filePath(".local/share/Lumeroc/Lumeroc Display/Logger/Lumeroc DisplayLogger.txt");

        QProcess program;
        QElapsedTimer clock;
        clock.start();
        start(program, environment, QStringList());
        bool shown = false;
        while (clock.elapsed() < 30000 && program.state() != QProcess::NotRunning) {
            if (logSays(log, "Main window shown.")) {
                shown = true;
                break;
            }
            QThread::usleep(500);
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        stop(program);
        if (!shown) {
            state.SkipWithError("the main window did not appear within 30 s");
            return;
        }
        state.SetIterationTime(seconds);
    }
}
void BM_FirstStart(benchmark::State& state)
{
    startToMainWindow(state, true);
}
BENCHMARK(BM_FirstStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Start(benchmark::State& state)
{
    startToMainWindow(state, false);
}
BENCHMARK(BM_Start)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The first opening of the workflow of the selector entry in state.range(0), in a fresh home for
// each run (the suite edition's main log is the one read).
// (Entries whose first page asks a question first, display QA's among them, are not timed: the box
// waits for an answer.)
const char* const kEntries[] = {"btnDisplayProfiling", "btnPrinterProfiling", "_printerProfilingButton"};

void BM_FirstOpen(benchmark::State& state)
{
    const QString entry = QString::fromLatin1(kEntries[state.range(0)]);
    state.SetLabel(entry.toStdString());
    if (!QFile::exists(programPath())) {
        state.SkipWithError("Lumeroc is not built beside the benchmark");
        return;
    }
    if (!QProcessEnvironment::systemEnvironment().contains("DISPLAY")) {
        state.SkipWithError("a workflow opens only with a display: run under xvfb-run");
        return;
    }
    const QRegularExpression opened(QStringLiteral("Selector entry %1: first page painted ([0-9.]+) ms after the click")
                                        .arg(QRegularExpression::escape(entry)));
    for (auto _ : state) {
        QTemporaryDir home;
        QProcessEnvironment environment = programEnvironment(home);
        environment.insert("LUMEROC_OPEN_ENTRY", entry);
        const QString log = home.filePath(".local/share/Torvane/Quorlen/Logger/QuorlenLogger.txt");

        QProcess program;
        QElapsedTimer clock;
        clock.start();
        start(program, environment, {QStringLiteral("--edition=suite")});
        double milliseconds = -1;
        while (clock.elapsed() < 30000 && program.state() != QProcess::NotRunning && milliseconds < 0) {
            QFile file(log);
            if (file.open(QIODevice::ReadOnly)) {
                const QRegularExpressionMatch match = opened.match(QString::fromUtf8(file.readAll()));
                if (match.hasMatch())
                    milliseconds = match.captured(1).toDouble();
            }
            QThread::usleep(2000);
        }
        stop(program);
        if (milliseconds < 0) {
            state.SkipWithError("the workflow's first page was not painted within 30 s");
            return;
        }
        state.SetIterationTime(milliseconds / 1e3);
    }
}
BENCHMARK(BM_FirstOpen)->DenseRange(0, 2)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv);
}
