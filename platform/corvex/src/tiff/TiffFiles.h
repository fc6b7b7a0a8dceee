// libtiff as the engine's image calls and the camera engine's scans use it: a file closed when its
// handle goes, libtiff's own printing turned off (the callers report statuses of their own), and the
// first fields of an 8-bit image. Header only; the camera engine has this folder on its include path.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <memory>

namespace corvex {

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// Turns libtiff's error and warning handlers off, once.
inline void quietTiff()
{
    static const bool done = [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
        return true;
    }();
    (void)done;
}

// The first fields of every 8-bit image written: size, 8 bits a sample, contiguous, the photometric.
inline void setEightBitLayout(TIFF* tiff, std::uint32_t width, std::uint32_t height, std::uint16_t channels,
                              std::uint16_t photometric)
{
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, photometric);
}

} // namespace corvex
