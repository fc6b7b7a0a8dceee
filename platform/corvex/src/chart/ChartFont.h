// The chart generator's raster font: 5 x 8 dot glyphs of printable ASCII, one byte a column, the top
// dot in bit 0; dots 0-6 are the capital height, dot 7 the descender.
#pragma once

#include <cstdint>

namespace corvex {
namespace chart {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphAdvance = 6; // columns from one glyph to the next
constexpr int kGlyphCapRows = 7;

// The columns of character c; '?' for characters outside 32-126.
const std::uint8_t* glyph(char16_t c);

} // namespace chart
} // namespace corvex
