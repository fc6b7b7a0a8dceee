#pragma once

#include "DeviceController.h"

#include <functional>

// How the full-screen pages of a display run follow their instrument's state: gone (0) or unplugged
// (6), the page cannot go on and leaves backwards; ready to be asked (1), the instrument is asked for
// its state. Other states change nothing.
namespace DisplayInstrumentState {

inline bool isLost(int state)
{
    return state == 0 || state == 6;
}

// `leave` is the page's way back (its Previous); nothing without a controller.
inline void follow(TorvaneDevice::DeviceController* controller, int state, const std::function<void()>& leave)
{
    if (!controller)
        return;
    if (isLost(state))
        leave();
    else if (state == 1)
        controller->updateState();
}

} // namespace DisplayInstrumentState
