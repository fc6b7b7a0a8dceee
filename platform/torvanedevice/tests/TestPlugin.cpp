// A loadable test library with properties, as a device plug-in publishes its information entries.
#include "TorvaneDevice.h"

// Builds one entry inside an array inside a dictionary. C linkage and default visibility let a
// loader find the function by its plain name.
extern "C" __attribute__((visibility("default"))) KvDictionaryRef KvLibraryCopyProperties(void)
{
    KvDictionaryRef properties = KvDictionaryCreate();
    KvArrayRef entries = KvArrayCreate();
    KvDictionaryRef entry = KvDictionaryCreate();
    KvNumberRef vendor = KvNumberCreateWithInteger(0x0765);
    KvDictionarySetObjectForCKey(entry, "KvDevicePluginVendorID", vendor);
    KvDictionarySetObjectForCKey(entry, "KvPluginDeviceName", KvConstStringCreateWithCString("TestDevice"));
    KvArrayAppendValue(entries, entry);
    KvDictionarySetObjectForCKey(properties, "KvDevicePluginInfo", entries);
    // The containers hold what was put in them, so these local references are dropped; properties
    // is returned unreleased and belongs to the caller.
    KvRelease(vendor);
    KvRelease(entry);
    KvRelease(entries);
    return properties;
}

extern "C" __attribute__((visibility("default"))) int TestPluginAnswer(void)
{
    return 42;
}
