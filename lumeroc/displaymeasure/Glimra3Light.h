#pragma once

#include "DeviceController.h"
#include "Glimra3DeviceController.h"

#include <string>

// The gen-3 colorimeter's light while a full-screen page waits for it: pulsing while the
// instrument is held as the page wants it, blinking while it is not. Nothing for a controller of
// another family, or none.
namespace Glimra3Light {

inline void showWaiting(TorvaneDevice::DeviceController* controller, bool asWanted)
{
    auto* instrument = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(controller);
    if (!instrument)
        return;
    if (asWanted)
        instrument->pulseWaiting();
    else
        instrument->blinkWaiting();
}

// The light of the family's instrument back to pulsing, as the page is left.
inline void pulseOnLeaving(const std::string& family)
{
    showWaiting(TorvaneDevice::DeviceController::sharedControllerForDevice(family), true);
}

} // namespace Glimra3Light
