/*
 * Serves jobs, descriptor sources and timers from one poll() per pass. Other threads change the
 * shared lists under m_lock and then write a byte to a pipe that is polled as well, so a waiting
 * pass ends and the next one sees the change. runOnce() copies what it needs under the lock and
 * runs callbacks after giving it back, which lets them call into the loop again. Timers and their
 * fire times follow m_clock, which can be replaced, while poll() waits in real time.
 */
#include "RunLoop.h"

#include "AutoreleasePool.h"
#include "RunLoopTimer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <unistd.h>

namespace kv {

namespace {

// Guards mainThread(); hold it for each access to the reference that function returns.
std::mutex& mainLock()
{
    static std::mutex lock;
    return lock;
}

unsigned long& mainThread()
{
    static unsigned long id = static_cast<unsigned long>(pthread_self());   // set during library load
    return id;
}

double monotonicSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The loop the calling thread is serving right now, if any.
thread_local RunLoop* t_serving = nullptr;

// Gives up the thread's own loop when the thread ends; other holders of a reference keep it alive.
struct ThreadLoop
{
    RunLoop* loop = nullptr;
    ~ThreadLoop()
    {
        if (loop)
            loop->release();
    }
};

} // namespace

RunLoop::RunLoop() : KvObject(kType), m_clock(monotonicSeconds)
{
    // Non-blocking on both ends: wakeUp() must not hang on a full pipe, and the draining read in
    // runOnce() must stop once it is empty. On failure both stay -1, which poll() skips.
    if (::pipe2(m_wake, O_CLOEXEC | O_NONBLOCK) != 0)
        m_wake[0] = m_wake[1] = -1;
}

RunLoop::~RunLoop()
{
    for (RunLoopTimer* t : m_timers)
        t->release();
    if (m_wake[0] >= 0) {
        ::close(m_wake[0]);
        ::close(m_wake[1]);
    }
}

RunLoop* RunLoop::main()
{
    static RunLoop* loop = new RunLoop();   // lives as long as the process
    return loop;
}

RunLoop* RunLoop::current()
{
    // Inside a callback this is the loop that called it, even if the thread has a loop of its own
    // or is the main thread.
    if (t_serving)
        return t_serving;
    {
        std::lock_guard<std::mutex> guard(mainLock());
        if (mainThread() == static_cast<unsigned long>(pthread_self()))
            return main();
    }
    thread_local ThreadLoop threadLoop;
    if (!threadLoop.loop)
        threadLoop.loop = new RunLoop();
    return threadLoop.loop;
}

void RunLoop::setMainThread(unsigned long threadId)
{
    std::lock_guard<std::mutex> guard(mainLock());
    mainThread() = threadId;
}

void RunLoop::setClock(Clock clock)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_clock = clock ? std::move(clock) : Clock(monotonicSeconds);
    // Ends a wait that was worked out with the old clock.
    wakeUp();
}

double RunLoop::now() const
{
    Clock clock;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        clock = m_clock;
    }
    return clock();
}

void RunLoop::run()
{
    {
        // A stop() from before this point is cleared, so it ends only a run that has begun.
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopped = false;
    }
    while (!isStopped())
        runOnce(3600.0);
}

void RunLoop::stop()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_stopped = true;
    }
    wakeUp();
}

bool RunLoop::isStopped() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_stopped;
}

void RunLoop::wakeUp()
{
    if (m_wake[1] >= 0) {
        char c = 1;
        // A full pipe may refuse the byte, which does no harm: the bytes already in it wake the
        // poll.
        [[maybe_unused]] ssize_t n = ::write(m_wake[1], &c, 1);
    }
}

void RunLoop::schedule(std::function<void()> job)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_jobs.push_back(std::move(job));
    }
    wakeUp();
}

void RunLoop::addTimer(RunLoopTimer* timer)
{
    if (!timer || !timer->isValid())
        return;
    // Read before the lock is taken, since now() locks m_lock itself and std::mutex is not
    // recursive.
    double t = now() + timer->delay();
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Adding a timer again changes nothing; the first fire time stands.
        if (std::find(m_timers.begin(), m_timers.end(), timer) != m_timers.end())
            return;
        timer->retain();
        timer->setFireTime(t);
        m_timers.push_back(timer);
    }
    wakeUp();
}

void RunLoop::addSource(int fd, short events, SourceCallback callback)
{
    Source replaced;    // a callback it replaces is destroyed after the lock is given back
    {
        std::lock_guard<std::mutex> guard(m_lock);
        Source& source = m_sources[fd];
        replaced = std::move(source);
        // A fresh shared_ptr for each registration; runOnce() compares it to tell this source from
        // an earlier one on the same descriptor.
        source = Source{events, std::make_shared<SourceCallback>(std::move(callback))};
    }
    wakeUp();
}

void RunLoop::setSourceEvents(int fd, short events)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_sources.find(fd);
        if (it == m_sources.end() || it->second.events == events)
            return;
        it->second.events = events;
    }
    wakeUp();
}

void RunLoop::removeSource(int fd)
{
    // The callback may hold the last reference to objects whose destructors schedule work on this
    // loop: destroy it only after the lock is given back.
    Source removed;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        auto it = m_sources.find(fd);
        if (it == m_sources.end())
            return;
        removed = std::move(it->second);
        m_sources.erase(it);
    }
}

// Call with m_lock held; that is why it uses m_clock directly and not now(). An overdue timer
// gives 0, no valid timer gives limit.
double RunLoop::nextTimerDelay(double limit)
{
    double now = m_clock();
    double delay = limit;
    for (RunLoopTimer* t : m_timers)
        if (t->isValid())
            delay = std::min(delay, std::max(0.0, t->fireTime() - now));
    return delay;
}

bool RunLoop::fireTimers()
{
    std::vector<RunLoopTimer*> due;
    std::vector<RunLoopTimer*> invalid;     // released after the lock is given back, since a
    {                                       // timer's context may schedule work on this loop
        std::lock_guard<std::mutex> guard(m_lock);
        double now = m_clock();
        for (auto it = m_timers.begin(); it != m_timers.end();) {
            RunLoopTimer* t = *it;
            if (!t->isValid()) {
                invalid.push_back(t);
                it = m_timers.erase(it);
                continue;
            }
            if (t->fireTime() <= now) {
                // Keeps the timer alive through its callback, where a nested pass could drop the
                // list's reference.
                t->retain();
                due.push_back(t);
                // Rescheduled before firing, without piling up: due at 10 with interval 5, a pass
                // at 12 sets 15, but a pass at 27 sets 27, so the firings missed at 15, 20 and 25
                // become a single extra one.
                if (t->interval() > 0)
                    t->setFireTime(std::max(t->fireTime() + t->interval(), now));
            }
            ++it;
        }
    }
    for (RunLoopTimer* t : invalid)
        t->release();
    for (RunLoopTimer* t : due) {
        // An earlier callback in this batch may have made this timer invalid.
        if (t->isValid())
            t->fire();
        t->release();
    }
    return !due.empty();
}

// One pass: wait at most the given seconds, then run jobs, ready sources and due timers in that
// order. Returns whether there was anything to handle; a bare wake-up gives false.
bool RunLoop::runOnce(double seconds)
{
    AutoreleasePool pool;
    struct Serving
    {
        // Restored on exit, so a callback may run a nested pass and current() is right again
        // afterwards.
        RunLoop* previous;
        explicit Serving(RunLoop* loop) : previous(t_serving) { t_serving = loop; }
        ~Serving() { t_serving = previous; }
    } serving(this);
    std::vector<pollfd> fds;
    std::vector<std::shared_ptr<SourceCallback>> callbacks;
    double wait;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Waiting jobs mean no wait at all. A job queued after this lock is released still ends
        // the poll through its wake byte.
        wait = m_jobs.empty() ? nextTimerDelay(std::max(0.0, seconds)) : 0.0;
        fds.push_back(pollfd{m_wake[0], POLLIN, 0});
        // Placeholder for the wake pipe, keeping fds and callbacks on the same indexes.
        callbacks.push_back(nullptr);
        for (auto& [fd, source] : m_sources) {
            fds.push_back(pollfd{fd, source.events, 0});
            callbacks.push_back(source.callback);
        }
    }
    // Rounded up: 0.0004 s becomes 1 ms, where 0 would make the loop spin until the timer is due.
    // Very long waits are capped to fit an int.
    int timeout = wait >= INT_MAX / 1000 ? INT_MAX : static_cast<int>(std::ceil(wait * 1000.0));
    int ready = ::poll(fds.data(), fds.size(), timeout);
    bool handled = false;
    if (ready > 0 && (fds[0].revents & POLLIN)) {
        char buffer[64];
        while (::read(m_wake[0], buffer, sizeof buffer) > 0) {
        }
    }

    std::deque<std::function<void()>> jobs;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Takes only the jobs present now; those scheduled by a running job wait for the next
        // pass, so sources and timers still get their turn.
        jobs.swap(m_jobs);
    }
    for (auto& job : jobs) {
        job();
        handled = true;
    }
    if (ready > 0) {
        for (size_t i = 1; i < fds.size(); ++i) {
            if (!fds[i].revents)
                continue;
            bool stillThere;
            {
                std::lock_guard<std::mutex> guard(m_lock);
                auto it = m_sources.find(fds[i].fd);
                // A job or an earlier callback may have removed the source or registered the
                // descriptor anew; the old events must not reach the new callback.
                stillThere = it != m_sources.end() && it->second.callback == callbacks[i];
            }
            if (stillThere) {
                (*callbacks[i])(fds[i].revents);
                handled = true;
            }
        }
    }
    if (fireTimers())
        handled = true;
    return handled;
}

} // namespace kv
