#pragma once

// Small conversions between the device library's values and texts, shared by the capture device's
// sources.

#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace kd400values {

inline KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

inline KvHolder<KvStringRef> copyString(const std::string& text)
{
    return KvAdopt(KvStringCreateWithCString(text.c_str()));
}

inline std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

// A NUL-terminated text field of a device record (without its terminator when the field is full).
inline std::string field(const char* text, std::size_t size)
{
    return std::string(text, strnlen(text, size));
}

inline std::string formatted(const char* format, double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

inline KvHolder<KvMeasurementColorRef> colour(const char* space)
{
    return KvAdopt(KvMeasurementColorCreate(str(space)));
}

inline void setAttribute(KvMeasurementColorRef c, const char* key, const std::string& value)
{
    KvMeasurementColorSetAttribute(c, str(key), copyString(value).get());
}

// The attributes of the delta-E settings, in the order of the settings record.
inline const char* const kDeltaEKeys[] = {"MatchPerformanceTolerance", "PriorityFandeckOffset", "DEWeightFactorL",
                                          "DEWeightFactorC", "DEWeightFactorH"};

} // namespace kd400values
