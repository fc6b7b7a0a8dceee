#include "Data.h"

#include "DeviceException.h"

#include "KvCoder.h"
#include "KvValues.h"

namespace TorvaneDevice {

Data::Data(void* ref, bool owned)
    : Type(ref, owned)
{
}

Data Data::dataWithBytes(const void* bytes, unsigned int length)
{
    return Data(TORVANE_REQUIRED(KvDataCreateWithBytes(bytes, length)), true);
}

std::vector<std::map<std::string, std::string>> Data::arrayFromData() const
{
    KvDataRef data = static_cast<KvDataRef>(TORVANE_REF());
    KvArrayRef array = static_cast<KvArrayRef>(TORVANE_REQUIRED(KvCoderCopyDecodedObjectFromData(data)));
    std::vector<std::map<std::string, std::string>> result;
    try {
        for (size_t i = 0; i < KvArrayGetCount(array); ++i) {
            KvDictionaryRef dictionary = static_cast<KvDictionaryRef>(TORVANE_REQUIRED(KvArrayGetValueAtIndex(array, i)));
            std::map<std::string, std::string> entries;
            for (size_t k = 0; k < KvDictionaryGetCount(dictionary); ++k) {
                KvStringRef key = static_cast<KvStringRef>(TORVANE_REQUIRED(KvDictionaryGetKeyAtIndex(dictionary, k)));
                const void* value = TORVANE_REQUIRED(KvDictionaryGetObjectForKey(dictionary, key));
                entries[text(key)] = text(value);
            }
            result.push_back(entries);
        }
    } catch (...) {
        KvRelease(array);
        throw;
    }
    KvRelease(array);
    return result;
}

} // namespace TorvaneDevice
