// Pages of the test chart drawn into pixels: the RGB preview and the device raster of TIFF files.
#pragma once

#include "ChartGenerator.h"

#include <cstdint>
#include <vector>

namespace corvex {
namespace chart {

// Rows top first, channels bytes a pixel: 3 (RGB, white 255) or 4 (CMYK, white 0).
struct Raster {
    int width = 0, height = 0, channels = 3;
    std::vector<std::uint8_t> data;
};

// The 8-bit device value of each channel of patch index: RGB rounded and clipped to 0-255, inks
// percent x 2.55 rounded and clipped to 0-255.
void patchDeviceBytes(const KvTestChartGenerator& generator, int index, std::uint8_t* out);

// Draws page into raster (sized by the caller; the page is stretched over it). preview: RGB through the
// ink model; otherwise the chart's device values (RGB or CMYK; the raster's channels must match).
void drawPage(const KvTestChartGenerator& generator, int page, Raster& raster, bool preview);

} // namespace chart
} // namespace corvex
