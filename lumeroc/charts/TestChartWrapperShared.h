#pragma once

// What the files of TestChartWrapper share: the application log and the engine's colour arrays.

#include "CorvexChart.h"
#include "LogLocation.h"

#include <QString>

namespace testchartwrapper {

constexpr int kNotInitialized = 47;
constexpr int kSpectral = 12;

// An engine failure in the application log, at the file and line of the call (LOG_ERROR).
void logError(const QMessageLogContext& where, const QString& message);
void logInfo(const QString& message);

// Engine colours that the holder releases.
struct OwnedArray {
    KvColorRef* colors = nullptr;
    int count = 0;
    ~OwnedArray() { KvColorArrayRelease(colors, count); }
};

} // namespace testchartwrapper

#define LOG_ERROR(message) testchartwrapper::logError(LOG_HERE, message)
