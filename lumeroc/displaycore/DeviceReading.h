#pragma once

namespace KvCT {
class MeasuredColorValue;
class SpectralColorValue;
} // namespace KvCT

namespace TorvaneDevice {
class Measurement;
}

// Where a full-screen page or a display controller logs a reading it cannot take: its name in the
// messages and the places the two steps' failures are logged under.
struct ReadingLogPlaces {
    const char* owner;
    const char* readPlace;
    const char* xyzPlace;
};

// Takes the instrument's measurement into value and, where the reading holds a spectrum but no XYZ,
// adds the spectrum's XYZ under the reading's condition; spectrum is then the reading's spectrum
// (null where it has none). False, logged in the display log, where either step fails.
bool takeReadingWithXyz(const TorvaneDevice::Measurement& measurement, KvCT::MeasuredColorValue& value,
                        KvCT::SpectralColorValue*& spectrum, const ReadingLogPlaces& log);
