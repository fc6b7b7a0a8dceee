// A pool of worker threads owned by one engine call: parallel loops over index ranges. Each build makes
// its own pool, so two builds never share threads or state.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace corvex {
namespace printer {

class ThreadPool
{
public:
    // threads 0: one per core this process may run on.
    explicit ThreadPool(unsigned threads = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    unsigned size() const { return unsigned(m_workers.size()) + 1; }

    // Calls body(begin, end) over [0, count) in chunks of at most chunk indices on every thread (the
    // caller's too) and returns when all are done. The first exception a chunk throws is rethrown here
    // once the others have finished; chunks not started by then are skipped.
    void parallelFor(std::size_t count, std::size_t chunk, const std::function<void(std::size_t, std::size_t)>& body);

private:
    void work();
    void runChunks();

    std::vector<std::thread> m_workers;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    bool m_quit = false;
    unsigned long m_generation = 0;
    unsigned m_busy = 0;
    // The loop in progress.
    const std::function<void(std::size_t, std::size_t)>* m_body = nullptr;
    std::size_t m_count = 0, m_chunk = 1;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_failed{false};
    std::exception_ptr m_error;
};

} // namespace printer
} // namespace corvex
