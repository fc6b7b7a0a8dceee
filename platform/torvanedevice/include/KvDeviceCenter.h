#pragma once
// Device-services library: the distributed device centre.
//
// One centre per process. It connects to the device daemon (TCP, 127.0.0.1, port from
// KvServiceSettings.h, default 5454), introduces the process with its source name, and exchanges
// commands, responses, device status and device ends with every other process through the daemon.
// While no daemon is reachable it keeps trying (every second) and delivers what this process posts
// to this process's own observers, so one process on its own still works.
//
// Callbacks arrive on the library's own thread (the thread that serves the centre's run loop),
// never on the caller's thread, one at a time. Registrations may be made from any thread.
// A null name registers for every device.

#include "KvDevice.h"
#include "KvRunLoop.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __KvDeviceCenter* KvDeviceCenterRef;

typedef void (*KvDeviceObserverCallBack)(void* context, KvDeviceRef device, int changeKind);
typedef void (*KvCommandResponseObserverCallBack)(void* context, KvDeviceCommandResponseRef response);
typedef void (*KvCommandObserverCallBack)(void* context, KvDeviceCommandRef command);

KvDeviceCenterRef KvDeviceCenterGetDistributedCenter(void);

// The name under which this process is known (receipts carry it as their source). The server form
// marks a process that serves a device (a plug-in child, named by its device path).
void KvDeviceCenterRegisterSourceName(KvDeviceCenterRef center, KvStringRef name);
void KvDeviceCenterRegisterSourceNameAsServer(KvDeviceCenterRef center, KvStringRef name);
// This process's identifier (the process identifier of its receipts).
KvStringRef KvDeviceCenterGetProcessIdentifier(KvDeviceCenterRef center);
// The version of this device-services library ("major.minor.patch"), answered by the library itself
// without asking the daemon; null for a null centre. The string belongs to the library.
KvStringRef KvDeviceCenterGetVersion(KvDeviceCenterRef center);

// Device events: kKvDeviceEventAppeared, kKvDeviceEventGone, kKvDeviceEventChanged. A new observer
// first hears each device the centre already knows (of its name) as appeared.
void KvDeviceCenterRegisterDeviceObserver(KvDeviceCenterRef center, void* context, KvStringRef deviceName,
                                          KvDeviceObserverCallBack callback);
void KvDeviceCenterUnregisterDeviceObserver(KvDeviceCenterRef center, void* context, KvStringRef deviceName);
// Responses of the named device. allResponses true: every response of that device (also to commands
// other processes sent, and to commands the instrument started itself); false: only responses to
// commands this process sent. A process that observes the events of a device name and all its
// responses follows the device: when the daemon shows it as a ghost (its plug-in process not
// started, no failed launch), the centre asks the daemon once to start it ("__Unproxy__").
void KvDeviceCenterRegisterCommandResponseObserver(KvDeviceCenterRef center, void* context, KvStringRef deviceName,
                                                   KvCommandResponseObserverCallBack callback, int allResponses);
void KvDeviceCenterUnregisterCommandResponseObserver(KvDeviceCenterRef center, void* context, KvStringRef deviceName);
// Commands addressed to the named device (the daemon and the plug-ins observe them). The flag is
// kept for compatibility and has no effect.
void KvDeviceCenterRegisterCommandObserver(KvDeviceCenterRef center, void* context, KvStringRef deviceName,
                                           KvCommandObserverCallBack callback, int flag);
void KvDeviceCenterUnregisterCommandObserver(KvDeviceCenterRef center, void* context, KvStringRef deviceName);

// Devices the centre has heard of (borrowed; valid until the device's next status or its end).
KvDeviceRef KvDeviceCenterGetDeviceByName(KvDeviceCenterRef center, KvStringRef name);
KvDeviceRef KvDeviceCenterGetDeviceByPath(KvDeviceCenterRef center, KvStringRef path);
KvArrayRef KvDeviceCenterCopyDevicesWithName(KvDeviceCenterRef center, KvStringRef name);
KvArrayRef KvDeviceCenterCopyDevices(KvDeviceCenterRef center);

// Sends a command to every observer of its device name (a new receipt names this process).
KvReceiptRef __KvDeviceCenterSendCommand(KvDeviceCenterRef center, KvDeviceCommandRef command);
// Sends a command on again unchanged, keeping its receipt (the daemon hands a command it held
// back to the plug-in child that has just started).
void KvDeviceCenterForwardCommand(KvDeviceCenterRef center, KvDeviceCommandRef command);

// The centre's run loop (served by the library's thread).
CFRunLoopRef KvDeviceCenterGetRunLoop(KvDeviceCenterRef center);
// Serves the calling thread's run loop (the main run loop on the main thread; the centre's loop on
// the library's thread) until KvDeviceCenterStopRunLoop. The centre's events keep arriving on the
// library's thread; work meant for the main thread is scheduled on CFRunLoopGetMain().
void KvDeviceCenterRunLoop(KvDeviceCenterRef center);
// One pass of the centre's run loop when called on the library's thread (from a callback); else nothing.
void KvDeviceCenterRunLoopOnce(KvDeviceCenterRef center);
void KvDeviceCenterStopRunLoop(KvDeviceCenterRef center);
// Whether the centre is connected to the daemon.
int KvDeviceCenterIsConnected(KvDeviceCenterRef center);

// The source name the daemon gives itself, and the test for it.
#define kKvDaemonSourceName "kvdd"
int __KvDeviceGetIsRunningKVDD(const char* sourceName);

#ifdef __cplusplus
}
#endif
