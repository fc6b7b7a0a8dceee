// The records a swatch owns besides its plain fields: bridge colours, formulation entries and the
// data the colour was made from.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace sorvanta {

// Bridge colours; -1.0 means not set.
struct SwatchBridgeData {
    double L = -1.0, a = -1.0, b = -1.0;
    double red = -1.0, green = -1.0, blue = -1.0;
    std::vector<double> channels; // the bridge CMYK or a 5- to 8-channel bridge value
};

// One ink of a formulation: the ink-base name and its percentage.
struct InkFormulationEntry {
    std::string name;
    double percentage = 0.0;
};

// The data a colour was made from; the origin code is the caller's.
struct SwatchSourceData {
    int origin = 0;
    int start = 0, end = 0, step = 0;
    std::optional<std::string> name;
    std::vector<double> values;
};

} // namespace sorvanta
