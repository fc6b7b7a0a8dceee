// The C interface of run loops and timers.

#include "RunLoop.h"
#include "RunLoopTimer.h"

using namespace kv;

extern "C" {

CFRunLoopRef CFRunLoopGetMain(void) { return ref<CFRunLoopRef>(RunLoop::main()); }
CFRunLoopRef CFRunLoopGetCurrent(void) { return ref<CFRunLoopRef>(RunLoop::current()); }
void CFRunLoopRun(void) { RunLoop::current()->run(); }
int CFRunLoopRunOnce(double seconds) { return RunLoop::current()->runOnce(seconds); }

void CFRunLoopStop(CFRunLoopRef loop)
{
    if (auto* l = as<RunLoop>(loop))
        l->stop();
}

void CFRunLoopWakeUp(CFRunLoopRef loop)
{
    if (auto* l = as<RunLoop>(loop))
        l->wakeUp();
}

void CFRunLoopScheduleSource(CFRunLoopRef loop, CFRunLoopJobCallBack job, void* info)
{
    if (auto* l = as<RunLoop>(loop); l && job)
        l->schedule([job, info] { job(info); });
}

CFRunLoopTimerRef CFRunLoopTimerCreate(double delay, double interval, CFRunLoopTimerCallBack callback,
                                       const CFRunLoopTimerContext* context)
{
    return ref<CFRunLoopTimerRef>(new RunLoopTimer(delay, interval, callback, context));
}

void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, const char*)
{
    auto* l = as<RunLoop>(loop);
    auto* t = as<RunLoopTimer>(timer);
    if (l && t)
        l->addTimer(t);
}

void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer)
{
    if (auto* t = as<RunLoopTimer>(timer))
        t->invalidate();
}

int CFRunLoopTimerIsValid(CFRunLoopTimerRef timer)
{
    auto* t = as<RunLoopTimer>(timer);
    return t && t->isValid();
}

void CFRelease(KvTypeRef r) { KvRelease(r); }

CFRunLoopRef KvRunLoopCreate(void) { return ref<CFRunLoopRef>(new RunLoop()); }

void KvRunLoopRun(CFRunLoopRef loop)
{
    if (auto* l = as<RunLoop>(loop))
        l->run();
}

int KvRunLoopRunOnce(CFRunLoopRef loop, double seconds)
{
    auto* l = as<RunLoop>(loop);
    return l ? l->runOnce(seconds) : 0;
}

void _InternalSetMainThreadIdentifier(unsigned long threadId) { RunLoop::setMainThread(threadId); }

} // extern "C"
