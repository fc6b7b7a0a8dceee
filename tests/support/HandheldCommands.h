// The virtual lab's hand-held spectrophotometer driven through "kvdd app" by this process as one
// more client of the device services: its responses observed while the object lives, a command sent
// and its response awaited (the process's events going on meanwhile), a reading's D50 Lab under an
// illumination by the engine's colorimetry. For test targets that link torvanedevice and corvex.
// Header only.
#pragma once

#include "Corvex.h"
#include "DeviceResponses.h"
#include "KvHolder.h"
#include "TorvaneDevice.h"

#include <QTest>

#include <array>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace lumeroc::test {

class HandheldCommands
{
public:
    static constexpr const char* kPath = "\\\\?\\usb#vid_7e57&pid_0601#SP2-1001#{virtuallab}";

    using Response = DeviceResponse;

    HandheldCommands() { KvDeviceCenterRegisterCommandResponseObserver(m_centre, this, str("Spectrel"), &observe, 1); }
    ~HandheldCommands() { KvDeviceCenterUnregisterCommandResponseObserver(m_centre, this, str("Spectrel")); }
    HandheldCommands(const HandheldCommands&) = delete;
    HandheldCommands& operator=(const HandheldCommands&) = delete;

    // Sends a command to the hand-held and waits (a minute at most) for its response; code 9999
    // when none came.
    Response send(const char* name, const std::vector<std::pair<std::string, std::string>>& arguments = {})
    {
        std::size_t from;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            from = m_responses.size();
        }
        sendDeviceCommand("Spectrel", kPath, name, arguments);
        Response found{name, 9999, "no response", nullptr};
        (void)QTest::qWaitFor(
            [&] {
                std::lock_guard<std::mutex> guard(m_lock);
                for (std::size_t i = from; i < m_responses.size(); ++i)
                    if (m_responses[i].command == name) {
                        found = m_responses[i];
                        return true;
                    }
                return false;
            },
            60000);
        return found;
    }

    // The D50 Lab of a reading's spectrum (36 values, 380-730 nm) under `illumination` ("M0", "M1",
    // "M2"); false when the reading holds none.
    static bool labUnder(KvMeasurementSetRef set, const std::string& illumination, std::array<double, 3>* lab)
    {
        if (!set || KvMeasurementSetGetCount(set) != 1)
            return false;
        KvMeasurementRef m = KvMeasurementSetGetMeasurementAtIndex(set, 0);
        for (std::size_t i = 0; i < KvMeasurementGetColorCount(m); ++i) {
            KvMeasurementColorRef c = KvMeasurementGetColorAtIndex(m, i);
            if (text(KvMeasurementColorGetColorSpace(c)) != "Spectral"
                || text(KvMeasurementColorGetAttribute(c, str("Illumination"))) != illumination)
                continue;
            std::vector<double> values(KvMeasurementColorGetNumberOfValues(c));
            if (values.size() != 36)
                return false;
            KvMeasurementColorGetDoubleValues(c, values.data());
            KvColorRef colour = KvConvertSpectralToLabWithIlluminant(values.data(), "D50", 2, 380, 730, 10, nullptr);
            if (!colour)
                return false;
            double v[3] = {0, 0, 0};
            KvColorGetCoordinates(colour, v, nullptr);
            KvColorRelease(colour);
            *lab = {{v[0], v[1], v[2]}};
            return true;
        }
        return false;
    }

    static KvStringRef str(const char* text) { return KvConstStringCreateWithCString(text); }
    static std::string text(KvStringRef s) { return s ? KvStringGetCString(s) : ""; }

private:
    // Keeps the hand-held's responses (the device centre's thread calls it).
    static void observe(void* context, KvDeviceCommandResponseRef r)
    {
        auto* self = static_cast<HandheldCommands*>(context);
        const auto command = KvAdopt(KvDeviceCommandResponseCopyCommand(r));
        if (text(KvDeviceCommandGetDevicePath(command.get())) != kPath)
            return;
        Response record = deviceResponse(r, command.get());
        std::lock_guard<std::mutex> guard(self->m_lock);
        self->m_responses.push_back(std::move(record));
    }

    KvDeviceCenterRef m_centre = KvDeviceCenterGetDistributedCenter();
    std::mutex m_lock;
    std::vector<Response> m_responses;
};

} // namespace lumeroc::test
