// Display profiles of displays outside the virtual lab (a typical LCD; a wide-gamut display whose
// channels interact), from ArgyllCMS targen -d3 sets of 100, 200 and 500 patches and from the engine's
// own targets, and of four displays none of the fits were developed on (other tone laws, a hump at the
// low end of red, a laptop panel whose white falls short of its channels' sum, S-shaped curves with
// crosstalk) from targen sets of 50
// and 500, measured with 0.2 % noise: our matrix/shaper and table builds beside colprof -qm -as
// and colprof -qm -al on the same measurements (as .ti3), in the same run. Each build is timed; as
// counters, Little CMS's judgement of its profile on 1,000 held-out colours against the model's truth
// (CIEDE2000 mean and 95th percentile). A summary at the end judges ours against the better colprof
// profile and our 500-patch build times against colprof -as's, then prints the peer's figures and the
// measurements' count and mean XYZ in the form corvex_display_fit_tests keeps them.
// Run: bench_display_fit
#include "BenchMain.h"
#include "OutsideDisplays.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <tuple>

using namespace corvextest;

namespace {

struct SetSpec {
    const char* name;
    int targen, initial, gridPoints;
};
const SetSpec kSets[] = {{"targen 100", 100, 0, 0},
                         {"targen 200", 200, 0, 0},
                         {"targen 500", 500, 0, 0},
                         {"own 27 + grid 5", 0, 27, 5},
                         {"own 19 + grid 4", 0, 19, 4},
                         {"targen 50", 50, 0, 0}};
// The displays and sets compared: the first two displays on the first five sets, the unseen ones on
// targen 50 and 500.
std::vector<std::pair<int, int>> compared()
{
    std::vector<std::pair<int, int>> out;
    for (int display = 0; display < 2; ++display)
        for (int set = 0; set < 5; ++set)
            out.push_back({display, set});
    for (int display = OutsideDisplay::kFirstUnseen; display < OutsideDisplay::kKinds; ++display)
        for (int set : {5, 2})
            out.push_back({display, set});
    return out;
}
const char* const kProfilers[] = {"ours matrix", "ours table", "colprof -qm -as", "colprof -qm -al"};

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

const Measured& measured(int display, int set)
{
    static std::map<std::pair<int, int>, Measured> made;
    auto it = made.find({display, set});
    if (it == made.end()) {
        const SetSpec& s = kSets[set];
        const std::vector<Rgb> patches =
            s.targen ? targenPatches(s.targen, folder().path()) : enginePatches(s.initial, s.gridPoints);
        it = made.emplace(std::make_pair(display, set),
                          measureAll(OutsideDisplay(OutsideDisplay::Kind(display)), patches, 7))
                 .first;
    }
    return it->second;
}

struct Result {
    double seconds = 0;
    Errors errors;
};
std::map<std::tuple<int, int, int>, Result>& results()
{
    static std::map<std::tuple<int, int, int>, Result> r;
    return r;
}

// range(0) display, range(1) patch set, range(2) profiler.
void BM_DisplayProfile(benchmark::State& state)
{
    const int display = int(state.range(0)), set = int(state.range(1)), profiler = int(state.range(2));
    const Measured& m = measured(display, set);
    const OutsideDisplay model{OutsideDisplay::Kind(display)};
    state.SetLabel(std::string(model.name()) + ", " + kSets[set].name + ", " + kProfilers[profiler]);
    if (m.rgb.empty() || (profiler >= 2 && !haveArgyll())) {
        state.SkipWithError("ArgyllCMS is not installed");
        return;
    }
    const QString name = QStringLiteral("p%1_%2_%3").arg(display).arg(set).arg(profiler);
    const QString path = folder().filePath(name + ".icc");
    if (profiler >= 2 && !writeTi3(m, folder().filePath(name + ".ti3"))) {
        state.SkipWithError("no .ti3");
        return;
    }
    Result& result = results()[std::make_tuple(display, set, profiler)];
    std::string error;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = profiler < 2 ? buildOurs(m, profiler == 1, path, error)
                                     : runColprof(folder().path(), name,
                                                  {"-qm", profiler == 2 ? "-as" : "-al"}, error);
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    result.errors = judge(model, path);
    state.counters["mean"] = result.errors.mean;
    state.counters["p95"] = result.errors.p95;
    state.counters["patches"] = double(m.rgb.size());
}

void arguments(benchmark::internal::Benchmark* b)
{
    for (const auto& ds : compared())
        for (int profiler = 0; profiler < 4; ++profiler)
            b->Args({ds.first, ds.second, profiler});
}
BENCHMARK(BM_DisplayProfile)->Apply(arguments)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void summary()
{
    std::printf("\nOurs against the better colprof profile (mean / 95th percentile CIEDE2000, 1,000 held-out colours):\n");
    bool allBetter = true;
    for (const auto& ds : compared()) {
            const int display = ds.first, set = ds.second;
            auto get = [&](int p) { return results()[std::make_tuple(display, set, p)]; };
            const Result matrix = get(0), table = get(1), shaper = get(2), lut = get(3);
            const double peerMean = std::min(shaper.errors.mean, lut.errors.mean);
            const double peerP95 = std::min(shaper.errors.p95, lut.errors.p95);
            // The table no worse than the matrix/shaper profile either (within the hundredth its grid's
            // sampling may cost).
            const bool better = table.errors.mean <= peerMean && table.errors.p95 <= peerP95 &&
                                matrix.errors.mean <= shaper.errors.mean && matrix.errors.p95 <= shaper.errors.p95 &&
                                table.errors.mean <= 1.01 * matrix.errors.mean &&
                                table.errors.p95 <= 1.01 * matrix.errors.p95;
            allBetter = allBetter && better;
            std::printf("  %-10s %-16s matrix %.3f/%.3f (-as %.3f/%.3f)  table %.3f/%.3f (-al %.3f/%.3f)  %s\n",
                        OutsideDisplay(OutsideDisplay::Kind(display)).name(), kSets[set].name, matrix.errors.mean,
                        matrix.errors.p95, shaper.errors.mean, shaper.errors.p95, table.errors.mean, table.errors.p95,
                        lut.errors.mean, lut.errors.p95, better ? "ours no worse" : "OURS WORSE");
    }
    std::printf("Build times of 500 patches, first calls (ours at most a tenth of colprof -as):\n");
    for (int display : {0, 1, 6, 7, 8, 9}) {
        auto get = [&](int p) { return results()[std::make_tuple(display, 2, p)].seconds; };
        std::printf("  %-10s matrix %.3f s, table %.3f s, colprof -as %.3f s, -al %.3f s: %s\n",
                    OutsideDisplay(OutsideDisplay::Kind(display)).name(), get(0), get(1), get(2), get(3),
                    std::max(get(0), get(1)) <= get(2) / 10.0 ? "within" : "NOT WITHIN");
    }
    std::printf("%s\n", allBetter ? "Ours no worse on every display and set." : "Ours worse somewhere.");
    std::printf("The peer's figures as corvex_display_fit_tests keeps them (-as mean, p95; -al mean, p95; the\n"
                "measurements' count and mean XYZ):\n");
    for (const auto& ds : compared()) {
            const int display = ds.first, set = ds.second;
            const Measured& m = measured(display, set);
            Xyz mean{};
            for (const Xyz& xyz : m.xyz)
                for (int k = 0; k < 3; ++k)
                    mean[std::size_t(k)] += xyz[std::size_t(k)] / double(m.xyz.size());
            auto get = [&](int p) { return results()[std::make_tuple(display, set, p)].errors; };
            std::printf("  %-10s %-16s {%g, %g}, {%g, %g}, %d, {{%.8g, %.8g, %.8g}}\n",
                        OutsideDisplay(OutsideDisplay::Kind(display)).name(), kSets[set].name, get(2).mean, get(2).p95,
                        get(3).mean, get(3).p95, int(m.xyz.size()), mean[0], mean[1], mean[2]);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv, summary);
}
