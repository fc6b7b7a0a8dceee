#pragma once

#include "PatchList.h"

namespace KvCT {
class DensityColorValue;
}

// The patch of a chart that stands for its bare paper, and the paper's densities.
class PaperPatchFinder
{
public:
    // The first patch whose target is white RGB or carries no ink (the walk stops at the first patch
    // without target); otherwise the patch with the highest L* (D50, 2 degree) among those with a
    // spectral measurement. False (out a default patch) when neither exists.
    static bool findPaperPatch(KvCT::Patch& out, const PatchList_t& patches);
    // The density of the patch's spectrum under the condition, in out's density colour space.
    static bool paperDensity(const KvCT::Patch& patch, int condition, KvCT::DensityColorValue& out);
};
