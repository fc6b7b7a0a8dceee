#pragma once

// The scanning table through kvdd, this process the device-services library's client: commands
// sent to the table and their responses, for the tests that read printed charts.
#include "DeviceResponses.h"
#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace chartstest {

inline const char* const kTablePath = "\\\\?\\usb#vid_7e57&pid_0602#KT-2001#{virtuallab}";

inline KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

inline std::string text(KvStringRef s)
{
    return s ? KvStringGetCString(s) : "";
}

using Response = lumeroc::test::DeviceResponse;

struct Responses
{
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Response> all;
};

inline Responses g_responses;

inline void observe(void*, KvDeviceCommandResponseRef r)
{
    const auto command = KvAdopt(KvDeviceCommandResponseCopyCommand(r));
    Response record = lumeroc::test::deviceResponse(r, command.get());
    std::lock_guard<std::mutex> guard(g_responses.lock);
    g_responses.all.push_back(std::move(record));
    g_responses.changed.notify_all();
}

// Sends a command to the table and waits (a minute at most) for its response.
inline Response sendToTable(const char* name, const std::vector<std::pair<std::string, std::string>>& arguments = {})
{
    std::size_t from;
    {
        std::lock_guard<std::mutex> guard(g_responses.lock);
        from = g_responses.all.size();
    }
    lumeroc::test::sendDeviceCommand("Kelt", kTablePath, name, arguments);
    std::unique_lock<std::mutex> guard(g_responses.lock);
    Response found{name, 9999, "no response", nullptr};
    g_responses.changed.wait_for(guard, std::chrono::seconds(60), [&] {
        for (std::size_t i = from; i < g_responses.all.size(); ++i)
            if (g_responses.all[i].command == name) {
                found = g_responses.all[i];
                return true;
            }
        return false;
    });
    return found;
}

inline KvMeasurementColorRef colourOf(KvMeasurementRef measurement, const char* space, const char* illumination)
{
    for (std::size_t i = 0; i < KvMeasurementGetColorCount(measurement); ++i) {
        KvMeasurementColorRef c = KvMeasurementGetColorAtIndex(measurement, i);
        if (text(KvMeasurementColorGetColorSpace(c)) == space
            && text(KvMeasurementColorGetAttribute(c, str("Illumination"))) == illumination)
            return c;
    }
    return nullptr;
}

// The 36-band spectral reading of `illumination` of the reading at `index` of a set.
inline void readSpectrum(KvMeasurementSetRef set, std::size_t index, const char* illumination,
                         std::vector<double>& measured)
{
    KvMeasurementColorRef spectral = colourOf(KvMeasurementSetGetMeasurementAtIndex(set, index), "Spectral", illumination);
    ASSERT_NE(nullptr, spectral);
    measured.assign(KvMeasurementColorGetNumberOfValues(spectral), 0.0);
    ASSERT_EQ(36u, measured.size());
    KvMeasurementColorGetDoubleValues(spectral, measured.data());
}

} // namespace chartstest
