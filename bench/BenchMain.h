// The main of a bench program that needs a Qt core application: the benchmarks run, then the program's
// own summary (when it has one) prints after them.
#pragma once

#include <QCoreApplication>

#include <benchmark/benchmark.h>

inline int runBenchmarksInCoreApp(int argc, char** argv, void (*summary)() = nullptr)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (summary)
        summary();
    return 0;
}
