// The C interface of the distributed device centre, and the publishing and sending of devices,
// commands and responses.

#include "DistributedCenter.h"
#include "KvDeviceConstants.h"
#include "RunLoop.h"

#include <cstring>
#include <mutex>

using namespace kv;

namespace {

DistributedCenter* center(KvDeviceCenterRef ref)
{
    return as<DistributedCenter>(ref);
}

KvReceiptRef sendNew(KvDeviceRef device, KvStringRef name, KvStringRef key, KvStringRef value)
{
    KvDeviceCommandRef command = KvDeviceCommandCreate(name);
    if (key)
        KvDeviceCommandSetArgument(command, key, value);
    KvReceiptRef receipt = KvDeviceSendCommand(device, command);
    KvRetain(receipt);
    KvRelease(command);
    return receipt;
}

} // namespace

extern "C" {

KvDeviceCenterRef KvDeviceCenterGetDistributedCenter(void)
{
    return ref<KvDeviceCenterRef>(DistributedCenter::instance());
}

void KvDeviceCenterRegisterSourceName(KvDeviceCenterRef c, KvStringRef name)
{
    if (auto* dc = center(c))
        dc->registerSourceName(KvStringGetCString(name), false);
}

void KvDeviceCenterRegisterSourceNameAsServer(KvDeviceCenterRef c, KvStringRef name)
{
    if (auto* dc = center(c))
        dc->registerSourceName(KvStringGetCString(name), true);
}

KvStringRef KvDeviceCenterGetProcessIdentifier(KvDeviceCenterRef c)
{
    auto* dc = center(c);
    return dc ? ref<KvStringRef>(dc->processIdentifierText()) : nullptr;
}

KvStringRef KvDeviceCenterGetVersion(KvDeviceCenterRef c)
{
    if (!center(c))
        return nullptr;
    static const KvStringRef version = KvStringCreateWithCString(TORVANEDEVICE_VERSION);
    return version;
}

void KvDeviceCenterRegisterDeviceObserver(KvDeviceCenterRef c, void* context, KvStringRef name,
                                          KvDeviceObserverCallBack callback)
{
    if (auto* dc = center(c); dc && callback)
        dc->addDeviceObserver(context, as<KvString>(name), callback);
}

void KvDeviceCenterUnregisterDeviceObserver(KvDeviceCenterRef c, void* context, KvStringRef name)
{
    if (auto* dc = center(c))
        dc->removeDeviceObserver(context, as<KvString>(name));
}

void KvDeviceCenterRegisterCommandResponseObserver(KvDeviceCenterRef c, void* context, KvStringRef name,
                                                   KvCommandResponseObserverCallBack callback, int allResponses)
{
    if (auto* dc = center(c); dc && callback)
        dc->addResponseObserver(context, as<KvString>(name), callback, allResponses != 0);
}

void KvDeviceCenterUnregisterCommandResponseObserver(KvDeviceCenterRef c, void* context, KvStringRef name)
{
    if (auto* dc = center(c))
        dc->removeResponseObserver(context, as<KvString>(name));
}

void KvDeviceCenterRegisterCommandObserver(KvDeviceCenterRef c, void* context, KvStringRef name,
                                           KvCommandObserverCallBack callback, int)
{
    if (auto* dc = center(c); dc && callback)
        dc->addCommandObserver(context, as<KvString>(name), callback);
}

void KvDeviceCenterUnregisterCommandObserver(KvDeviceCenterRef c, void* context, KvStringRef name)
{
    if (auto* dc = center(c))
        dc->removeCommandObserver(context, as<KvString>(name));
}

KvDeviceRef KvDeviceCenterGetDeviceByName(KvDeviceCenterRef c, KvStringRef name)
{
    auto* dc = center(c);
    return dc && name ? ref<KvDeviceRef>(dc->deviceByName(KvStringGetCString(name))) : nullptr;
}

KvDeviceRef KvDeviceCenterGetDeviceByPath(KvDeviceCenterRef c, KvStringRef path)
{
    auto* dc = center(c);
    return dc && path ? ref<KvDeviceRef>(dc->deviceByPath(KvStringGetCString(path))) : nullptr;
}

KvArrayRef KvDeviceCenterCopyDevicesWithName(KvDeviceCenterRef c, KvStringRef name)
{
    auto* dc = center(c);
    if (!dc)
        return nullptr;
    std::string n = KvStringGetCString(name);
    return ref<KvArrayRef>(dc->copyDevices(name ? &n : nullptr));
}

KvArrayRef KvDeviceCenterCopyDevices(KvDeviceCenterRef c)
{
    auto* dc = center(c);
    return dc ? ref<KvArrayRef>(dc->copyDevices(nullptr)) : nullptr;
}

KvReceiptRef __KvDeviceCenterSendCommand(KvDeviceCenterRef c, KvDeviceCommandRef command)
{
    auto* dc = center(c);
    auto* cmd = as<KvCommand>(command);
    return dc && cmd ? ref<KvReceiptRef>(dc->send(cmd)) : nullptr;
}

void KvDeviceCenterForwardCommand(KvDeviceCenterRef c, KvDeviceCommandRef command)
{
    auto* dc = center(c);
    auto* cmd = as<KvCommand>(command);
    if (dc && cmd)
        dc->forward(cmd);
}

CFRunLoopRef KvDeviceCenterGetRunLoop(KvDeviceCenterRef c)
{
    auto* dc = center(c);
    return dc ? ref<CFRunLoopRef>(dc->runLoop()) : nullptr;
}

void KvDeviceCenterRunLoop(KvDeviceCenterRef c)
{
    if (auto* dc = center(c))
        dc->runUntilStopped();
}

void KvDeviceCenterRunLoopOnce(KvDeviceCenterRef c)
{
    if (auto* dc = center(c); dc && dc->onLibraryThread())
        dc->runLoop()->runOnce(0);
}

void KvDeviceCenterStopRunLoop(KvDeviceCenterRef c)
{
    if (auto* dc = center(c))
        dc->stopRunning();
}

int KvDeviceCenterIsConnected(KvDeviceCenterRef c)
{
    auto* dc = center(c);
    return dc && dc->isConnected();
}

int __KvDeviceGetIsRunningKVDD(const char* sourceName)
{
    return sourceName && std::strcmp(sourceName, kKvDaemonSourceName) == 0;
}

// Publishing and sending

void KvDevicePostStatus(KvDeviceRef device)
{
    if (auto* d = as<KvDeviceObject>(device))
        DistributedCenter::instance()->postStatus(d);
}

void KvDevicePostClose(KvDeviceRef device)
{
    if (auto* d = as<KvDeviceObject>(device))
        DistributedCenter::instance()->postClose(d);
}

KvReceiptRef KvDeviceSendCommand(KvDeviceRef device, KvDeviceCommandRef command)
{
    auto* d = as<KvDeviceObject>(device);
    auto* cmd = as<KvCommand>(command);
    if (!d || !cmd)
        return nullptr;
    Ref<KvString> name;
    {
        std::lock_guard<std::mutex> guard(d->lock());
        name = d->name;
        cmd->devicePath = d->path;
    }
    KvDeviceCommandSetDeviceName(command, ref<KvStringRef>(name.get()));
    return ref<KvReceiptRef>(DistributedCenter::instance()->send(cmd));
}

KvReceiptRef KvDeviceSendEnableCommand(KvDeviceRef device, int enable)
{
    return sendNew(device, enable ? kKvDeviceCommandEnable : kKvDeviceCommandDisable, nullptr, nullptr);
}

KvReceiptRef KvDeviceSendMeasureCommand(KvDeviceRef device)
{
    return sendNew(device, kKvDeviceCommandMeasure, nullptr, nullptr);
}

KvReceiptRef KvDeviceSendLockCommand(KvDeviceRef device)
{
    return sendNew(device, kKvDeviceCommandLock, nullptr, nullptr);
}

KvReceiptRef KvDeviceSendUnlockCommand(KvDeviceRef device)
{
    return sendNew(device, kKvDeviceCommandUnlock, nullptr, nullptr);
}

KvReceiptRef KvDeviceSendSetModeCommand(KvDeviceRef device, KvStringRef mode)
{
    return sendNew(device, kKvDeviceCommandSetMode, kKvDeviceCommandArgMode, mode);
}

void KvDeviceCommandResponsePost(KvDeviceCommandResponseRef response)
{
    if (auto* r = as<KvResponse>(response))
        DistributedCenter::instance()->postResponse(r);
}

} // extern "C"
