// Saving and loading a 2,000-swatch colour book (each with Lab, LCh, RGB, CMYK, 36 spectral values
// and a two-ink formulation); books of 4,000 and 8,000 swatches load in time proportional to theirs.
#include "SorvantaColor.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The content depends on the index alone, so two calls with the same count build the same book.
// The caller owns the returned deck and must pass it to SvFandeckDestroy.
SvFandeck* makeLargeBook(int swatches)
{
    SvFandeck* deck = SvFandeckCreateEmpty();
    SvFandeckSetTitle(deck, "Large Book");
    SvFandeckSetSpectralDataInfo(deck, 380, 730, 10);
    const char* inks[] = {"Yellow", "Red"};
    SvFandeckSetInkBases(deck, 2, inks);
    std::vector<unsigned char> cover(64 * 1024, 0x33);
    SvFandeckSetVerticalCoverData(deck, int(cover.size()), cover.data());
    // One value for each band declared above: (730 - 380) / 10 + 1 = 36.
    std::vector<double> reflectance(36);
    for (int i = 0; i < swatches; ++i) {
        SvSwatch* swatch = SvSwatchCreate();
        // Starting at 10000 keeps the numbers unique and five digits wide: a book of 8,000 runs
        // from 10000 to 17999.
        const std::string number = std::to_string(10000 + i);
        SvSwatchSetNumber(swatch, number.c_str());
        SvSwatchSetName(swatch, ("Colour " + number).c_str());
        // Integer division puts seven swatches on a page: 0 to 6 give page 1, 7 gives page 2 and
        // 1999 gives page 286.
        SvSwatchSetPageDisplayNumber(swatch, std::to_string(i / 7 + 1).c_str());
        SvSwatchSetHTML(swatch, "#123456");
        const double lab[] = {i % 100 + 0.5, -20.25, 30.125};
        SvSwatchSetColor(swatch, 0, 3, lab);
        SvSwatchSetColor(swatch, 1, 3, lab);
        SvSwatchSetColor(swatch, 2, 3, lab);
        const double cmyk[] = {10, 20, 30, 40};
        SvSwatchSetColor(swatch, 3, 4, cmyk);
        // The term in i shifts the whole curve, so no two swatches carry the same spectrum.
        for (size_t k = 0; k < reflectance.size(); ++k)
            reflectance[k] = 0.01 * double(k) + 0.0001 * i;
        SvSwatchSetSpectralData(swatch, int(reflectance.size()), reflectance.data());
        const char* names[] = {"Yellow", "Red"};
        const double percentages[] = {60, 40};
        SvSwatchSetInkFormulation(swatch, 2, names, percentages);
        SvFandeckAppendSwatch(deck, swatch);
    }
    return deck;
}

std::string benchFolder()
{
    const char* base = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset. mkdtemp overwrites the six X characters in place, so the
    // template has to be a writable string.
    std::string folder = std::string(base && *base ? base : "/tmp") + "/sorvanta-bench-XXXXXX";
    if (!mkdtemp(&folder[0]))
        throw std::runtime_error("mkdtemp failed");
    return folder;
}

void BM_SaveBook(benchmark::State& state)
{
    const std::string folder = benchFolder();
    const std::string path = folder + "/book.svc";
    for (auto _ : state) {
        state.PauseTiming();
        SvFandeck* deck = makeLargeBook(int(state.range(0)));
        state.ResumeTiming();
        if (!SvFandeckSaveToDatabase(deck, path.c_str()))
            state.SkipWithError("save failed");
        // Cleaning up off the clock leaves only the save timed, and removing the file makes the
        // next save start without an existing book.
        state.PauseTiming();
        SvFandeckDestroy(deck);
        ::unlink(path.c_str());
        state.ResumeTiming();
    }
    ::rmdir(folder.c_str());
    // Counted as swatches, so the reported rate can be compared between book sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveBook)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_LoadBook(benchmark::State& state)
{
    const std::string folder = benchFolder();
    const std::string path = folder + "/book.svc";
    // The book is made and saved once, before the loop, so its cost stays out of the load time.
    SvFandeck* made = makeLargeBook(int(state.range(0)));
    if (!SvFandeckSaveToDatabase(made, path.c_str()))
        state.SkipWithError("save failed");
    SvFandeckDestroy(made);
    for (auto _ : state) {
        SvFandeck* deck = SvFandeckCreate(path.c_str(), 1);
        if (!deck || SvFandeckGetSwatchCount(deck) != state.range(0))
            state.SkipWithError("load failed");
        // This runs with the clock on, so the load figure includes freeing the deck.
        SvFandeckDestroy(deck);
    }
    ::unlink(path.c_str());
    ::rmdir(folder.c_str());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LoadBook)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
