// Code 128 barcodes (code set B: printable ASCII).
#pragma once

#include <string>
#include <vector>

namespace corvex {
namespace chart {

// The bar and space widths in modules of text, starting with a bar: start code B, the characters, the
// check symbol and the stop pattern, without quiet zones. Characters outside 32-126 are encoded as '?'.
std::vector<int> code128Widths(const std::string& text);

} // namespace chart
} // namespace corvex
