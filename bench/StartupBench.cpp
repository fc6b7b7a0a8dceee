// Start-up of the program: from starting the Lumeroc process to its main window on the screen (the
// line "Main window shown." in its main log). BM_FirstStart gives every run a fresh home (nothing
// cached: settings, fonts); BM_Start keeps one home for all runs, as a user's start does.
// Runs on the offscreen platform unless a display is given (under xvfb-run it uses the X server).
#include "BenchMain.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home.path());
        environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
        environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
        environment.insert("XDG_RUNTIME_DIR", home.filePath("run"));
        QDir().mkpath(home.filePath("run"));
        QFile::setPermissions(home.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (!environment.contains("DISPLAY"))
            environment.insert("QT_QPA_PLATFORM", "offscreen");
        const QString log = home.filePath(".local/share/Lumeroc/Lumeroc Display/Logger/Lumeroc DisplayLogger.txt");

        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        QElapsedTimer clock;
        clock.start();
        program.start(programPath(), QStringList());
        bool shown = false;
        while (clock.elapsed() < 30000 && program.state() != QProcess::NotRunning) {
            if (logSays(log, "Main window shown.")) {
                shown = true;
                break;
            }
            QThread::usleep(500);
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        program.terminate();
        if (!program.waitForFinished(10000)) {
            program.kill();
            program.waitForFinished();
        }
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

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv);
}
