// A TIFF page as the tests read it with libtiff, to judge the pages the program writes on their
// own terms: the size, channels, resolution and photometric tag as written and the 8-bit
// contiguous samples, rows top first. (The virtual lab's RasterPage reads sheets as a printer's
// coverages, which is the lab's view, not the test's.) For test targets that link libtiff.
// Header only.
#pragma once

#include <tiffio.h>

#include <cstdint>
#include <string>
#include <vector>

namespace lumeroc::test {

struct TiffPixels
{
    int width = 0, height = 0, channels = 0;
    float dpi = 0;
    int photometric = 0;
    // Every row read without an error.
    bool complete = false;
    std::vector<std::uint8_t> data;
};

// The first page of `path` into `page`: false when the file does not open or its samples are not
// 8 bits (its tags are kept all the same once it opened).
inline bool readTiffPixels(const std::string& path, TiffPixels* page)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return false;
    std::uint32_t w = 0, h = 0;
    std::uint16_t samples = 0, bits = 0, photometric = 0;
    float xres = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &xres);
    page->width = int(w);
    page->height = int(h);
    page->channels = samples;
    page->dpi = xres;
    page->photometric = photometric;
    page->complete = false;
    page->data.clear();
    const bool eightBits = bits == 8;
    if (eightBits) {
        page->data.assign(std::size_t(w) * h * samples, 0);
        page->complete = true;
        for (std::uint32_t y = 0; y < h; ++y)
            page->complete = TIFFReadScanline(tiff, page->data.data() + std::size_t(y) * w * samples, y, 0) >= 0
                             && page->complete;
    }
    TIFFClose(tiff);
    return eightBits;
}

} // namespace lumeroc::test
