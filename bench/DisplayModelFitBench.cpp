// The display model's fit on its own (the step a display profile's build spends its time in), on the
// displays none of the fits were developed on, from ArgyllCMS targen -d3 sets of 50 and 500 patches
// measured with 0.2 % noise: the fit whose choices (curve kind, the load, the low ends, the table's
// correction) are cross-validated over stratified folds, every patch held out once, beside the one that
// judged its curve kind and load on a single quarter of the patches held out, in the same run, on the
// same thread pool. The summary prints each pair's times and their ratio.
// Run: bench_display_model_fit
#include "BenchMain.h"
#include "DisplayCalibration.h"
#include "OutsideDisplays.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

using namespace corvextest;

namespace {

const int kCounts[] = {50, 500};
const char* const kChoices[] = {"cross-validated", "one split"};

const std::vector<corvex::DisplayPatch>& patches(int display, int count)
{
    static QTemporaryDir dir;
    static std::map<int, std::vector<Rgb>> sets;
    static std::map<std::pair<int, int>, std::vector<corvex::DisplayPatch>> made;
    auto it = made.find({display, count});
    if (it != made.end())
        return it->second;
    auto set = sets.find(count);
    if (set == sets.end())
        set = sets.emplace(count, targenPatches(count, dir.path())).first;
    const Measured m = measureAll(OutsideDisplay(OutsideDisplay::Kind(display)), set->second, 7);
    std::vector<corvex::DisplayPatch> out;
    for (std::size_t i = 0; i < m.rgb.size(); ++i)
        out.push_back({{{m.rgb[i][0], m.rgb[i][1], m.rgb[i][2]}}, {{m.xyz[i][0], m.xyz[i][1], m.xyz[i][2]}}});
    return made.emplace(std::make_pair(display, count), out).first->second;
}

std::map<std::tuple<int, int, int>, double>& seconds()
{
    static std::map<std::tuple<int, int, int>, double> s;
    return s;
}

// range(0) display, range(1) patch count, range(2) choice.
void BM_DisplayModelFit(benchmark::State& state)
{
    const int display = int(state.range(0)), count = int(state.range(1)), choice = int(state.range(2));
    state.SetLabel(std::string(OutsideDisplay(OutsideDisplay::Kind(display)).name()) + ", " + std::to_string(count) +
                   " patches, " + kChoices[choice]);
    const std::vector<corvex::DisplayPatch>& set = patches(display, count);
    if (set.empty()) {
        state.SkipWithError("ArgyllCMS's targen is not installed");
        return;
    }
    std::string error;
    double total = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        corvex::DisplayModel model;
        if (!model.fit(set, error,
                       choice ? corvex::DisplayModel::FitChoice::OneSplit : corvex::DisplayModel::FitChoice::CrossValidated)) {
            state.SkipWithError(error.c_str());
            return;
        }
        benchmark::DoNotOptimize(model.white());
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    seconds()[std::make_tuple(display, count, choice)] = total / double(state.iterations());
}

void arguments(benchmark::internal::Benchmark* b)
{
    for (int display = OutsideDisplay::kFirstUnseen; display < OutsideDisplay::kKinds; ++display)
        for (int count : kCounts)
            for (int choice = 0; choice < 2; ++choice)
                b->Args({display, count, choice});
}
BENCHMARK(BM_DisplayModelFit)->Apply(arguments)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

void summary()
{
    std::printf("\nThe fit's time, cross-validated beside one split (mean of the iterations):\n");
    for (int display = OutsideDisplay::kFirstUnseen; display < OutsideDisplay::kKinds; ++display)
        for (int count : kCounts) {
            const double folds = seconds()[std::make_tuple(display, count, 0)];
            const double split = seconds()[std::make_tuple(display, count, 1)];
            std::printf("  %-18s %3d patches: cross-validated %.3f s, one split %.3f s (%.2f times)\n",
                        OutsideDisplay(OutsideDisplay::Kind(display)).name(), count, folds, split,
                        split > 0.0 ? folds / split : 0.0);
        }
}

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksInCoreApp(argc, argv, summary);
}
