// Helpers for the tests of readers against hostile files: the time and memory one read takes, and a
// corpus runner that feeds mutated copies of seed files to a reader for a bounded time.
#pragma once

#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
extern "C" void __sanitizer_purge_allocator();
#endif

namespace lumeroc::test {

// What a hostile file may cost a reader before it answers: an error, or the valid part.
constexpr double kHostileSeconds = 1.0;
constexpr long kHostileKilobytes = 256 * 1024;
// The processor time of a read at a reader's size limit, the largest input it takes: the program's
// bound, except in the sanitizer build, whose checks of every access in the libraries' loops make a
// large read there take up to about five times as long (the memory bound stays).
#ifdef LUMEROC_SANITIZED_LIBRARIES
constexpr double kLimitReadSeconds = 5 * kHostileSeconds;
#else
constexpr double kLimitReadSeconds = kHostileSeconds;
#endif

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
// present size (Linux: "5" into /proc/self/clear_refs, after freed memory is returned), so that the
// peak after the call is the call's.
template <class Call>
ResourceUse measureCall(Call&& call)
{
    // Memory an earlier call freed goes back to the system first, so that it does not hide this one's.
    // The address sanitizer's allocator keeps freed memory in its quarantine and gives it back on a
    // timer of its own: emptied here, so that the call's growth does not hang on where that timer
    // stood (pages given back just before or during the call come back as the call's).
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    malloc_trim(0);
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

// Generators of the shapes a reader must bound, each made at test time near the reader's cap:
// pieces repeated, markup nested or with very many attributes.
inline std::string repeated(const std::string& piece, std::size_t times)
{
    std::string out;
    out.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// depth elements <name> inside each other, closed when close is set.
inline std::string xmlNested(const std::string& name, std::size_t depth, bool close = true)
{
    return repeated("<" + name + ">", depth) + (close ? repeated("</" + name + ">", depth) : std::string());
}

// One element start of count attributes a0="" a1="" ... (distinct names), closed.
inline std::string xmlManyAttributes(const std::string& name, std::size_t count)
{
    std::string out = "<" + name;
    for (std::size_t i = 0; i < count; ++i)
        out += " a" + std::to_string(i) + "=\"\"";
    return out + "/>";
}

// The shapes an XML reader bounds, each between open and close and about `bytes` long (a reader's
// size limit): nesting all the way, one element of as many attributes as fit, and plain empty
// elements.
struct ShapeCase {
    std::string what;
    std::string text;
};

inline std::vector<ShapeCase> xmlShapes(const std::string& open, const std::string& close, std::size_t bytes)
{
    const std::size_t depth = bytes / 8, attributes = bytes / 16, elements = bytes / 5;
    return {{"nesting " + std::to_string(depth) + " deep", open + xmlNested("x", depth) + close},
            {"an element of " + std::to_string(attributes) + " attributes", open + xmlManyAttributes("x", attributes) + close},
            {std::to_string(elements) + " empty elements", open + repeated("<x/>", elements) + close}};
}

// What a reader must refuse as no regular file, with its name: a FIFO made in folder (no writer
// ever opens it, so a reader that opens it waits for good), a device and the folder itself.
struct NotAFile {
    std::string what;
    std::string path;
};

inline std::vector<NotAFile> notRegularFiles(const std::string& folder)
{
    const std::string fifo = folder + "/fifo";
    ::mkfifo(fifo.c_str(), 0600);
    return {{"FIFO", fifo}, {"device", "/dev/zero"}, {"folder", folder}};
}

// Reads path `reads` times while another thread rewrites it in place over and over, each version in
// turn (emptied and written again in pieces, as a program that saves without a temporary does, so
// that a read meets it empty, part-written or whole). read answers what it read, or "" when it
// refused the file. The answers, for the test to judge: each must be "" or what a read of one whole
// version answers, never a mixture of two.
template <class Read>
std::vector<std::string> readsWhileChanging(const std::string& path, const std::vector<std::string>& versions,
                                            int reads, Read&& read)
{
    std::atomic<bool> stop{false};
    std::thread writer([&] {
        for (std::size_t turn = 0; !stop.load(); ++turn) {
            const std::string& bytes = versions[turn % versions.size()];
            const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
            if (fd < 0)
                return;
            for (std::size_t at = 0; at < bytes.size() && !stop.load();) {
                const std::size_t n = std::min<std::size_t>(4096, bytes.size() - at);
                const ssize_t written = ::write(fd, bytes.data() + at, n);
                if (written <= 0)
                    break;
                at += std::size_t(written);
                std::this_thread::yield();
            }
            ::close(fd);
        }
    });
    std::vector<std::string> answers;
    for (int i = 0; i < reads; ++i)
        answers.push_back(read());
    stop = true;
    writer.join();
    return answers;
}

// The bytes of a file ("" when it cannot be read).
inline std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace lumeroc::test
