// Device links between two printers of the virtual lab (the default one and one with duller paper and
// more dot gain), from the 1617-patch chart measured on each without noise: our link builds (17 and
// 33 grid points, relative colorimetric; and with the black channel preserved) beside the peer
// linker's (collink -qm -G -ir, and -kt) from the same two printer profiles. The build times, and as
// counters the in-gamut colours of the 6^4 grid as each link prints them on the second printer
// (CIEDE2000 mean, 95th percentile, worst, against the first printer's media-relative colours). At
// the end a summary puts ours beside the peer's; the link test keeps the peer's figures.
// Run: bench_link_profile
#include "LinkTestData.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>

using namespace printertest;
using namespace linktest;

namespace {

struct Fixture {
    QTemporaryDir dir;
    Chart first = cmykFixture(), second = cmykFixture();
    Fixture()
    {
        measure(first, 0.0);
        measure(second, 0.0, dullerPrinter());
        buildPrinter(first, dir.filePath(QStringLiteral("first.icc")));
        buildPrinter(second, dir.filePath(QStringLiteral("second.icc")));
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

std::map<std::string, Stats>& results()
{
    static std::map<std::string, Stats> r;
    return r;
}

void report(benchmark::State& state, const std::string& name, const QString& link)
{
    Fixture& f = fixture();
    const Stats s = judgeLink(link, f.first, f.second, f.dir.filePath(QStringLiteral("second.icc")));
    state.counters["mean"] = s.mean;
    state.counters["p95"] = s.p95;
    state.counters["max"] = s.max;
    results()[name] = s;
}

void ours(benchmark::State& state)
{
    Fixture& f = fixture();
    LinkSpec spec;
    spec.points = int(state.range(0));
    spec.type = state.range(1) ? kKvLinkType_PreserveBlackChannel : kKvLinkType_BlackGenParameters;
    const QString link = f.dir.filePath(QStringLiteral("ours.icc"));
    for (auto _ : state) {
        if (buildLink(link, f.first, f.second, spec) != CX_SUCCESS)
            state.SkipWithError("the link build failed");
    }
    report(state, std::string("ours ") + std::to_string(spec.points) + (state.range(1) ? " black kept" : ""), link);
}

void peer(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!haveTool(QStringLiteral("collink"))) {
        state.SkipWithError("the peer linker is not installed");
        return;
    }
    QStringList arguments = {QStringLiteral("-qm"), QStringLiteral("-G"), QStringLiteral("-ir")};
    if (state.range(0))
        arguments << QStringLiteral("-kt");
    arguments << QStringLiteral("first.icc") << QStringLiteral("second.icc") << QStringLiteral("peer.icc");
    for (auto _ : state) {
        if (!run(QStringLiteral("collink"), arguments, f.dir.path(), 1200))
            state.SkipWithError("the peer linker failed");
    }
    report(state, state.range(0) ? "peer -kt" : "peer", f.dir.filePath(QStringLiteral("peer.icc")));
}

} // namespace

BENCHMARK(ours)->Args({17, 0})->Args({33, 0})->Args({17, 1})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(peer)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (const auto& r : results())
        std::printf("%-20s mean %.3f  p95 %.3f  max %.3f\n", r.first.c_str(), r.second.mean, r.second.p95, r.second.max);
    return 0;
}
