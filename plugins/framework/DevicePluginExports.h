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
        DeviceClass* instance;                                                                             \
        {                                                                                                  \
            const auto path = KvAdopt(KvStringCreateWithWideString(args[0]));                              \
            const auto plugin = KvAdopt(KvStringCreateWithWideString(args[1]));                            \
            const auto sid = KvAdopt(KvStringCreateWithWideString(code > 2 && args[2] ? args[2] : L""));   \
            instance = new DeviceClass(path.get(), plugin.get(), sid.get());                               \
        }                                                                                                  \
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
        auto properties = KvAdopt(KvDictionaryCreate());                                                   \
        KvDictionarySetObjectForCKey(properties.get(), TorvaneDevice::DevicePlugin::kInfoKey,             \
                                     KvAdopt(infoFunction()).get());                                       \
        return properties.release();                                                                       \
    }
