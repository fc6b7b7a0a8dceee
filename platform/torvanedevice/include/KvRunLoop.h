#pragma once
// Device-services library: run loops and timers.
//
// A run loop serves, on the thread that runs it, one-shot jobs scheduled from any thread, timers
// and the library's sockets. The main run loop belongs to the process's main thread (or the thread
// named with _InternalSetMainThreadIdentifier); every other thread gets a run loop of its own on
// first request. Delays and intervals are in seconds. Modes are accepted for compatibility; a run
// loop has one mode.

#include "KvBase.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __CFRunLoop* CFRunLoopRef;
typedef struct __CFRunLoopTimer* CFRunLoopTimerRef;
typedef void (*CFRunLoopJobCallBack)(void* info);
typedef void (*CFRunLoopTimerCallBack)(CFRunLoopTimerRef timer, void* info);

typedef struct {
    long version;                                // 0
    void* info;                                  // handed to the callback
    const void* (*retain)(const void* info);     // called once when the timer is created (may be null)
    void (*release)(const void* info);           // called once when the timer ends (may be null)
    void* reserved;
} CFRunLoopTimerContext;

CFRunLoopRef CFRunLoopGetMain(void);
CFRunLoopRef CFRunLoopGetCurrent(void);
// Runs the current thread's run loop until CFRunLoopStop.
void CFRunLoopRun(void);
// One pass of the current thread's run loop, waiting at most `seconds` for something to do.
// Returns true when a job, timer or socket event was handled.
int CFRunLoopRunOnce(double seconds);
void CFRunLoopStop(CFRunLoopRef loop);
void CFRunLoopWakeUp(CFRunLoopRef loop);
// A one-time job: `job(info)` runs on the loop's thread during its next pass.
void CFRunLoopScheduleSource(CFRunLoopRef loop, CFRunLoopJobCallBack job, void* info);

// A timer first firing `delay` seconds after it is added to a loop, then every `interval` seconds
// (0: once, after which it is invalid). Owned: CFRelease it.
CFRunLoopTimerRef CFRunLoopTimerCreate(double delay, double interval, CFRunLoopTimerCallBack callback,
                                       const CFRunLoopTimerContext* context);
void CFRunLoopAddTimer(CFRunLoopRef loop, CFRunLoopTimerRef timer, const char* mode);
void CFRunLoopTimerInvalidate(CFRunLoopTimerRef timer);
int CFRunLoopTimerIsValid(CFRunLoopTimerRef timer);
void CFRelease(KvTypeRef ref);

// A run loop that no thread owns yet (owned: CFRelease it), served with KvRunLoopRun or
// KvRunLoopRunOnce by whichever thread takes it up, one thread at a time.
CFRunLoopRef KvRunLoopCreate(void);
void KvRunLoopRun(CFRunLoopRef loop);
int KvRunLoopRunOnce(CFRunLoopRef loop, double seconds);
// Makes the given thread (pthread_t as an integer) the one whose run loop CFRunLoopGetMain returns.
void _InternalSetMainThreadIdentifier(unsigned long threadId);

#ifdef __cplusplus
}
#endif
