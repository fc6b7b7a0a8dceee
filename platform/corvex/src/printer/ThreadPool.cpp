#include "ThreadPool.h"

#include <algorithm>

#include <sched.h>

namespace corvex {
namespace printer {

namespace {
// The cores this process may run on (taskset, a CPU set, a container's cpuset) can be far fewer than
// the machine's, which std::thread::hardware_concurrency counts: a thread for each of those took the
// time of every other program on the few cores there are and ran no build any faster.
unsigned usableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return unsigned(CPU_COUNT(&set));
    return std::max(1u, std::thread::hardware_concurrency());
}
} // namespace

ThreadPool::ThreadPool(unsigned threads)
{
    if (threads == 0)
        threads = usableCores();
    for (unsigned i = 1; i < threads; ++i)
        m_workers.emplace_back([this] { work(); });
}

ThreadPool::~ThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_workers)
        t.join();
}

void ThreadPool::runChunks()
{
    for (;;) {
        if (m_failed.load(std::memory_order_relaxed))
            return;
        std::size_t begin = m_next.fetch_add(m_chunk);
        if (begin >= m_count)
            return;
        std::size_t end = std::min(m_count, begin + m_chunk);
        try {
            (*m_body)(begin, end);
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_failed.exchange(true))
                m_error = std::current_exception();
        }
    }
}

void ThreadPool::work()
{
    unsigned long seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || m_generation != seen; });
            if (m_quit)
                return;
            seen = m_generation;
        }
        runChunks();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_busy;
        }
        m_done.notify_all();
    }
}

void ThreadPool::parallelFor(std::size_t count, std::size_t chunk,
                             const std::function<void(std::size_t, std::size_t)>& body)
{
    if (count == 0)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_body = &body;
        m_count = count;
        m_chunk = std::max<std::size_t>(1, chunk);
        m_next = 0;
        m_failed = false;
        m_error = nullptr;
        ++m_generation;
        // Every worker takes part in every loop, if only to find no chunk left: the loop ends only
        // when all of them have left it, so none can still be inside it when the next one starts
        // (a late worker would otherwise read the next loop's range half-written and run a chunk
        // twice, or call a body that is gone).
        m_busy = unsigned(m_workers.size());
    }
    m_wake.notify_all();
    runChunks();
    std::exception_ptr error;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [&] { return m_busy == 0; });
        m_body = nullptr;
        error = m_error;
        m_error = nullptr;
    }
    if (error)
        std::rethrow_exception(error);
}

} // namespace printer
} // namespace corvex
