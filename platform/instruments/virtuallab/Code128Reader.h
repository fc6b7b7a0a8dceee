#pragma once

#include <QString>

#include <vector>

namespace virtuallab {

// Reads Code 128 barcodes (code set B, printable ASCII) the way a scanner does: from the widths of
// the dark and light stretches along a line across the bars. Each symbol's six widths are scaled
// by the symbol's own length (11 modules), so ink spread and a coarse raster change little; the
// check symbol must agree.
class Code128Reader
{
public:
    // Widths along the line, alternating, the first one dark. The text of the first barcode found
    // (start B, symbols, check, stop), empty when there is none.
    static QString read(const std::vector<double>& darkLightWidths);
};

} // namespace virtuallab
