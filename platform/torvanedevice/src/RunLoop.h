#pragma once

#include "KvObject.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace kv {

class RunLoopTimer;

// One run loop: jobs, timers and file-descriptor sources served by poll(2) on the thread that runs
// it. Every member function may be called from any thread; callbacks run on the loop's thread
// without the loop's lock held. Its clock can be replaced (tests).
class RunLoop : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::RunLoop;
    using Clock = std::function<double()>;
    using SourceCallback = std::function<void(short revents)>;

    RunLoop();
    ~RunLoop() override;

    static RunLoop* main();
    static RunLoop* current();
    static void setMainThread(unsigned long threadId);

    void run();
    bool runOnce(double seconds);
    void stop();
    void wakeUp();
    bool isStopped() const;

    void schedule(std::function<void()> job);
    void addTimer(RunLoopTimer* timer);
    // A file-descriptor source: `callback` runs with poll's revents when any of `events` is ready.
    void addSource(int fd, short events, SourceCallback callback);
    void setSourceEvents(int fd, short events);
    void removeSource(int fd);

    void setClock(Clock clock);
    double now() const;

private:
    struct Source
    {
        short events = 0;
        std::shared_ptr<SourceCallback> callback;
    };
    double nextTimerDelay(double limit);
    bool fireTimers();

    mutable std::mutex m_lock;
    std::deque<std::function<void()>> m_jobs;
    std::vector<RunLoopTimer*> m_timers;   // retained
    std::map<int, Source> m_sources;
    Clock m_clock;
    int m_wake[2] = {-1, -1};
    bool m_stopped = false;
};

} // namespace kv
