/*
 * Holds a timer's schedule, callback and context for a run loop; Socket.cpp makes one with an
 * interval of 0 to resume accepting after a pause.
 */
#pragma once

#include "KvRunLoop.h"
#include "KvObject.h"

#include <atomic>

namespace kv {

// A one-shot or repeating timer of a run loop (CFRunLoopTimerRef).
class RunLoopTimer : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::Timer;
    RunLoopTimer(double delay, double interval, CFRunLoopTimerCallBack callback, const CFRunLoopTimerContext* context);
    ~RunLoopTimer() override;

    double delay() const { return m_delay; }
    double interval() const { return m_interval; }
    double fireTime() const { return m_fireTime; }
    void setFireTime(double t) { m_fireTime = t; }
    bool isValid() const { return m_valid; }
    void invalidate() { m_valid = false; }
    void fire();

private:
    double m_delay;
    double m_interval;
    double m_fireTime = 0;
    CFRunLoopTimerCallBack m_callback;
    CFRunLoopTimerContext m_context{};
    // Atomic, so isValid and invalidate may run on different threads; m_fireTime is a plain double
    // without that protection.
    std::atomic<bool> m_valid{true};
};

} // namespace kv
