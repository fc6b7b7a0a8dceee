#pragma once

#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <mutex>
#include <string>
#include <vector>

// The small conversions between the device library's values and C++ that the plug-ins share.
namespace pluginvalues {

// A constant string of the library (not to be released).
inline KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

// The text of a library string; "" for none.
inline std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

// A new library string holding the text.
inline KvHolder<KvStringRef> copyString(const std::string& text)
{
    return KvAdopt(KvStringCreateWithCString(text.c_str()));
}

// An integer entry of a dictionary.
inline void setNumber(KvDictionaryRef entry, const char* key, long long value)
{
    KvDictionarySetObjectForCKey(entry, key, KvAdopt(KvNumberCreateWithInteger(value)).get());
}

// A flag that threads share, read under the mutex that guards it.
inline bool flag(std::mutex& lock, const bool& value)
{
    std::lock_guard<std::mutex> guard(lock);
    return value;
}

// Sets a flag that threads share under the mutex that guards it.
inline void setFlag(std::mutex& lock, bool& value, bool to)
{
    std::lock_guard<std::mutex> guard(lock);
    value = to;
}

// Splits at a separator keeping every piece, an empty last piece included.
inline std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

} // namespace pluginvalues
