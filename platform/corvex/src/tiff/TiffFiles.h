// libtiff as the engine's image calls and the camera engine's scans use it: a file closed when its
// handle goes, libtiff's own printing turned off (the callers report statuses of their own), the bound
// on what a file's bytes can decode into, and the first fields of an 8-bit image. Header only; the
// camera engine has this folder on its include path.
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

// The most bytes one byte of a file can decode into under a TIFF compression: none, PackBits (two
// bytes for a run of 128), Deflate (about 1032:1) and, for LZW and every other scheme, 4096 (an LZW
// code of at most 12 bits stands for at most 4096 bytes). What a file declares is checked against it
// before any buffer is made.
inline std::uint64_t tiffExpansion(std::uint16_t compression)
{
    switch (compression) {
    case COMPRESSION_NONE: return 1;
    case COMPRESSION_PACKBITS: return 64;
    case COMPRESSION_ADOBE_DEFLATE:
    case COMPRESSION_DEFLATE: return 1032;
    default: return 4096;
    }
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
