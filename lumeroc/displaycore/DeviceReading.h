#pragma once

#include "LogLocation.h"

namespace KvCT {
class MeasuredColorValue;
class SpectralColorValue;
} // namespace KvCT

namespace TorvaneDevice {
class Measurement;
}

// Takes the instrument's measurement into value and, where the reading holds a spectrum but no XYZ,
// adds the spectrum's XYZ under the reading's condition; spectrum is then the reading's spectrum
// (null where it has none). False, logged in the display log at the caller's place (`where`) and
// under the caller's name (`owner`, a full-screen page's or a display controller's), where either
// step fails.
bool takeReadingWithXyz(const TorvaneDevice::Measurement& measurement, KvCT::MeasuredColorValue& value,
                        KvCT::SpectralColorValue*& spectrum, const char* owner, const QMessageLogContext& where);
