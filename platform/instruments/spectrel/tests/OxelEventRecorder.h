#pragma once

#include "SpectrelSdk.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace lumeroc::test {

// Records the simulated SDK's device events; tests wait on it with a time limit instead of
// sleeping. One instance lives for the whole test program, so that an event still in flight when
// a test ends never reaches a destroyed recorder.
class OxelEventRecorder
{
public:
    struct Event
    {
        OXEL_DeviceHandle device;
        int32_t code;
        std::thread::id thread;
    };

    static OxelEventRecorder& instance();

    // Registers the recorder as the SDK's handler and forgets earlier events.
    void start();
    // Waits until at least count events have arrived (at most 10 s); returns them.
    std::vector<Event> waitFor(std::size_t count);
    std::vector<Event> events();

private:
    static void handler(OXEL_DeviceHandle device, int32_t event, void* context);

    std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::vector<Event> m_events;
};

} // namespace lumeroc::test
