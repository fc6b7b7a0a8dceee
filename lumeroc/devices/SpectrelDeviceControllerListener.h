#pragma once

#include "SpectrophotometerListener.h"

namespace TorvaneDevice {

// Listeners of the hand-held spectrophotometer that want to know when a measurement begins.
struct SpectrelFamily;
using SpectrelDeviceControllerListener = SpectrophotometerListener<SpectrelFamily>;

} // namespace TorvaneDevice
