// Lines per second written by a file logger, from one thread and from eight at once.
#include "Logger.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

static void BM_LoggerInfo(benchmark::State& state)
{
    Logger* logger = Logger::instance(QStringLiteral("BenchLogger.txt"));
    const QString message = QStringLiteral("Measured patch 123: L 53.21 a -12.07 b 41.90");
    for (auto _ : state)
        logger->info(message);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerInfo);
BENCHMARK(BM_LoggerInfo)->Threads(8)->UseRealTime();

static void BM_LoggerError(benchmark::State& state)
{
    Logger* logger = Logger::instance(QStringLiteral("BenchErrorLogger.txt"));
    for (auto _ : state)
        logger->error(QStringLiteral("/src/lumeroc/colortools/ColorValue.cpp:412"), QStringLiteral("conversion failed"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LoggerError);

int main(int argc, char** argv)
{
    // Log files go to a temporary home, never the user's own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.path()));
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Lumeroc"));
    QCoreApplication::setApplicationName(QStringLiteral("Lumeroc Bench"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
