// Helpers for the tests of readers against hostile files: the time and memory one read takes, and a
// corpus runner that feeds mutated copies of seed files to a reader for a bounded time.
#pragma once

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace lumeroc::test {

// What a hostile file may cost a reader before it answers: an error, or the valid part.
constexpr double kHostileSeconds = 1.0;
constexpr long kHostileKilobytes = 256 * 1024;

struct ResourceUse {
    double seconds = 0;   // processor time (user and system) of the process
    long peakKilobytes = 0; // growth of the peak resident size over the size before the call
};

inline double processSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline long peakKilobytes()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Runs call once and measures it with getrusage. The peak resident size is first brought down to the
// present size (Linux: "5" into /proc/self/clear_refs), so that the peak after the call is the call's.
template <class Call>
ResourceUse measureCall(Call&& call)
{
    {
        std::ofstream reset("/proc/self/clear_refs");
        reset << "5";
    }
    const long before = peakKilobytes();
    const double start = processSeconds();
    call();
    ResourceUse use;
    use.seconds = processSeconds() - start;
    use.peakKilobytes = std::max(0L, peakKilobytes() - before);
    return use;
}

// A byte string changed in a few places: bytes overwritten, a piece cut out, duplicated or replaced by
// one of the tokens (markup, large numbers), or the end cut off.
inline std::string mutated(const std::string& seed, std::mt19937& random, const std::vector<std::string>& tokens)
{
    std::string out = seed;
    const int edits = 1 + int(random() % 6);
    for (int e = 0; e < edits; ++e) {
        if (out.empty()) {
            out = tokens.empty() ? std::string("\0", 1) : tokens[random() % tokens.size()];
            continue;
        }
        const std::size_t at = random() % out.size();
        switch (random() % 6) {
        case 0: out[at] = char(random() % 256); break;
        case 1: out.erase(at, std::min<std::size_t>(out.size() - at, 1 + random() % 64)); break;
        case 2: out.insert(at, out.substr(random() % out.size(), 1 + random() % 96)); break;
        case 3:
            if (!tokens.empty())
                out.insert(at, tokens[random() % tokens.size()]);
            break;
        case 4: {
            // a 16- or 32-bit field set to an extreme value
            const unsigned char extremes[] = {0x00, 0x7f, 0x80, 0xff};
            for (std::size_t i = at; i < std::min(out.size(), at + 1 + random() % 4); ++i)
                out[i] = char(extremes[random() % 4]);
            break;
        }
        default: out.resize(at); break;
        }
    }
    return out;
}

// Feeds mutated seeds to read until the round count or the processor time is used up, whichever
// comes first: LUMEROC_FUZZ_SECONDS (default 3) and LUMEROC_FUZZ_ROUNDS (default 3000) raise them for
// a longer run. The seed of the random numbers is fixed, so a run repeats; returns the rounds run.
// Every round must also keep within the bounds of a hostile file (checked by the caller's reader
// through slowest).
template <class Read>
int runCorpus(const std::vector<std::string>& seeds, const std::vector<std::string>& tokens, Read&& read,
              double* slowest = nullptr)
{
    const char* secondsText = std::getenv("LUMEROC_FUZZ_SECONDS");
    const char* roundsText = std::getenv("LUMEROC_FUZZ_ROUNDS");
    const double budget = secondsText ? std::atof(secondsText) : 3.0;
    const int rounds = roundsText ? std::atoi(roundsText) : 3000;
    std::mt19937 random(20261218);
    const double start = processSeconds();
    int done = 0;
    for (; done < rounds && processSeconds() - start < budget; ++done) {
        const std::string input =
            done < int(seeds.size()) ? seeds[std::size_t(done)] : mutated(seeds[random() % seeds.size()], random, tokens);
        const double before = processSeconds();
        read(input);
        if (slowest)
            *slowest = std::max(*slowest, processSeconds() - before);
    }
    return done;
}

// The bytes of a file ("" when it cannot be read).
inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lumeroc::test
