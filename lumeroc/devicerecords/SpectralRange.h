#pragma once

namespace TorvaneDevice {

// Band layout of a measured spectrum (the interval is always 10 nm).
struct SpectralRange
{
    double start = 0;
    double end = 0;
    double interval = 10;
};

} // namespace TorvaneDevice
