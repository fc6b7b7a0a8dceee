// The device-link build: two printers' measured patches to an ICC 'link' profile, through the printer
// engine's forward model of each and the constrained inversion of the output printer.
#pragma once

#include "PrinterBuild.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace corvex {
namespace printer {
class Progress;
}

namespace link {

// One preserved component of the input: the channels it is made of, and how its solid maps.
struct Preserve {
    bool on = false;
    int toneRange = 0;   // percent below the solid
    int colorRange = 0;  // percent of each other ink an input may carry
    int mapping = 1;     // KV_LINK_SOLID_...
};

struct LinkSettings {
    int version = 4;     // 2 or 4
    int mapping = 2;     // KV_LINK_GAMUT_...
    int linkType = 0;    // kKvLinkType_...
    int points = 17;     // per input channel
    double inkLimit = 0; // total output ink as a sum of fractions; 0: no limit
    double inputSmoothing = 100, outputSmoothing = 100;   // percent of the printer engine's default
    double saturation = 50, contrast = 50;                 // of the perceptual mapping
    printer::BlackRule black;
    bool intelligentBlack = true;
    Preserve preserve[7];                                  // by KV_LINK_COMPONENT_...
    std::string inputName = "Input printer", outputName = "Output printer";
    std::vector<std::pair<std::u16string, std::u16string>> metadata;
};

// Builds the link from the input (target) printer's patches to the output (source) printer's; throws
// EngineError (CX_ABORTED when stopped).
std::vector<std::uint8_t> buildLinkProfile(const printer::BuildInput& input, const printer::BuildInput& output,
                                           const LinkSettings& settings, const printer::Progress& progress);

// The channels (device indices) a component is made of.
std::vector<int> componentChannels(int component);

} // namespace link
} // namespace corvex
