#pragma once

// Small conversions between the device library's values and texts, and the plug-in's own answer
// codes, shared by the capture device's sources.

#include "Error.h"
#include "KvHolder.h"
#include "PluginValues.h"
#include "TorvaneDevice.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace kd400values {

using pluginvalues::copyString;
using pluginvalues::str;
using pluginvalues::text;

// The answer codes of the device's own failures (beside the framework's, Error.h).
constexpr TorvaneDevice::Error kErrorBusy = 3;
constexpr TorvaneDevice::Error kErrorModeNotSupported = 4;
constexpr TorvaneDevice::Error kErrorCannotMeasureInSync = 5;
constexpr TorvaneDevice::Error kErrorSyncMode = 6;
constexpr TorvaneDevice::Error kErrorBadArgument = 9;
constexpr TorvaneDevice::Error kErrorNoData = 10;
constexpr TorvaneDevice::Error kErrorNoDeviceFileName = 13;
constexpr TorvaneDevice::Error kErrorNoBuffer = 16;
constexpr TorvaneDevice::Error kErrorNoSyncImage = -2;
constexpr TorvaneDevice::Error kErrorNoFileData = -1;
// A transfer that the device stopped taking or giving before the end, without an error of its own.
constexpr TorvaneDevice::Error kErrorIncompleteTransfer = TorvaneDevice::kErrorUnknownDeviceError;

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
