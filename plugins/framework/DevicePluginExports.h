#pragma once
// The two exports of a device plug-in, and the library property that carries its information
// entries. Put KV_DEVICE_PLUGIN(DeviceClass, infoFunction) in exactly one source file of the plug-in:
//   - DeviceClass derives from TorvaneDevice::DevicePlugin and has the constructor
//     (KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);
//   - infoFunction() returns the information entries (KvDevicePluginInfo), an owned KvArrayRef of
//     dictionaries with the keys named in DevicePlugin (vendor and product id, device class,
//     device name, display name, ...). The daemon matches attached hardware against them.

#include "DevicePlugin.h"

#define KV_DEVICE_PLUGIN(DeviceClass, infoFunction)                                                        \
    extern "C" __attribute__((visibility("default"))) int DevicePluginEntry(int code, const wchar_t** args)  \
    {                                                                                                      \
        if (code < 2 || !args)                                                                             \
            return 1;                                                                                      \
        KvStringRef path = KvStringCreateWithWideString(args[0]);                                          \
        KvStringRef plugin = KvStringCreateWithWideString(args[1]);                                        \
        KvStringRef sid = KvStringCreateWithWideString(code > 2 && args[2] ? args[2] : L"");               \
        auto* instance = new DeviceClass(path, plugin, sid);                                               \
        KvRelease(path);                                                                                   \
        KvRelease(plugin);                                                                                 \
        KvRelease(sid);                                                                                    \
        const int result = TorvaneDevice::__InternalDevicePluginRunWithInstance(instance, code, args);    \
        KvLogInfo("[DevicePluginEntry] - Exiting with code %d\n", result);                                \
        return result;                                                                                     \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) KvDictionaryRef DevicePluginCopyDeviceInfo(void)     \
    {                                                                                                      \
        auto* instance = new DeviceClass(nullptr, nullptr, nullptr);                                       \
        auto copy = static_cast<KvDictionaryRef>(const_cast<void*>(KvCopy(instance->information())));     \
        instance->release();                                                                               \
        return copy;                                                                                       \
    }                                                                                                      \
    extern "C" __attribute__((visibility("default"))) KvDictionaryRef KvLibraryCopyProperties(void)        \
    {                                                                                                      \
        KvDictionaryRef properties = KvDictionaryCreate();                                                 \
        KvArrayRef info = infoFunction();                                                                  \
        KvDictionarySetObjectForCKey(properties, TorvaneDevice::DevicePlugin::kInfoKey, info);            \
        KvRelease(info);                                                                                   \
        return properties;                                                                                 \
    }
