#pragma once

#include "SpectrophotometerListener.h"

namespace TorvaneDevice {

// Listeners of the consumer spectrophotometer that want to know when a measurement begins.
struct PembrelFamily;
using PembrelDeviceControllerListener = SpectrophotometerListener<PembrelFamily>;

} // namespace TorvaneDevice
