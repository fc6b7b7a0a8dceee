#pragma once

// Work cut into pieces that run side by side on threads of their own: the searches' exhaustive
// correlation by rows of places, the refinement by places, the patterns searched for in one image.

#include <algorithm>
#include <cstdint>
#include <exception>
#include <thread>
#include <vector>

namespace corvexcamera {

// Threads a search spreads its work over, at most (this one among them).
constexpr int kMostThreads = 8;

// Into how many pieces work on `count` items is cut: one a thread, never more than items.
inline int pieceCount(int count)
{
    const int threads = std::clamp(int(std::thread::hardware_concurrency()), 1, kMostThreads);
    return std::max(1, std::min(threads, count));
}

// body(piece, begin, end) for each of pieceCount(count) contiguous pieces of [0, count), side by
// side on threads of their own and this one. Every item is worked on alone, in the order it would
// be on one thread, so the results are those of one thread. A piece no thread could be started for
// runs on this one. `body` must not throw (what it needs is made before).
template <class Body>
inline void inPieces(int count, const Body& body)
{
    const int pieces = pieceCount(count);
    auto begin = [&](int k) { return int(std::int64_t(count) * k / pieces); };
    std::vector<std::thread> workers;
    int started = 1;
    try {
        workers.reserve(std::size_t(pieces - 1));
        for (; started < pieces; ++started)
            workers.emplace_back([&body, started, b = begin(started), e = begin(started + 1)] { body(started, b, e); });
    } catch (const std::exception&) {
        // No thread (or no memory for one): what is left runs here.
    }
    body(0, 0, begin(1));
    for (int k = started; k < pieces; ++k)
        body(k, begin(k), begin(k + 1));
    for (std::thread& w : workers)
        w.join();
}

} // namespace corvexcamera
