/*
 * Looks for the paper in two passes, first by the patches' target values and then, if that finds
 * nothing, by the lightest measured spectrum. The patch found can then be passed to the density
 * lookup, which reads its spectrum under one measurement condition.
 */
#include "PaperPatchFinder.h"

#include "ColorValue.h"
#include "DensityColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"

#include <algorithm>

namespace {
// Each step runs only if the one before it succeeded, so no null pointer is followed. A true
// result guarantees that out is not null.
bool spectrumOf(const KvCT::Patch& patch, int condition, KvCT::SpectralColorValue*& out)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    out = nullptr;
    return patch.measuredColor(condition, measured) && measured && measured->colorValue(KV_CS_SPECTRAL, value)
           && value && value->asSpectral(out) && out;
}
} // namespace

bool PaperPatchFinder::findPaperPatch(KvCT::Patch& out, const PatchList_t& patches)
{
    out = KvCT::Patch();
    if (patches.isEmpty())
        return false;
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        // Leaves the loop rather than skipping the patch: the remaining targets are not looked at,
        // and the search goes on with the spectra.
        if (!patch.targetColor(target) || !target)
            break;
        const QVector<double>& c = target->coordinates();
        bool paper = false;
        // Three coordinates are read as RGB up to 255, four to eight as ink amounts. So 255, 255,
        // 255 is paper and 255, 255, 254 is not; other counts never match. The small tolerances
        // absorb rounding.
        if (c.size() == 3) {
            paper = std::all_of(c.begin(), c.end(), [](double v) { return v > 254.9999; });
        } else if (c.size() >= 4 && c.size() <= 8) {
            paper = std::all_of(c.begin(), c.end(), [](double v) { return v <= 1e-9; });
        }
        if (paper) {
            out = patch;
            return true;
        }
    }
    // The comparison is strict, so the first of equal patches wins: L* values of 92, 95 and 95
    // give index 1. A patch with L* 0 is never chosen.
    double best = 0.0;
    int bestIndex = -1;
    for (int i = 0; i < patches.size(); ++i) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::SpectralColorValue* spectral = nullptr;
        if (!patches.at(i).findMeasuredColorValue(KvCT::ColorTypeList({KV_CS_SPECTRAL}), measured) || !measured
            || !measured->colorValue(KV_CS_SPECTRAL, value) || !value || !value->asSpectral(spectral) || !spectral)
            continue;
        KvCT::LabColorValue lab;
        if (spectral->convertTo(lab, 1, 0) && lab.L() > best) {
            best = lab.L();
            bestIndex = i;
        }
    }
    if (bestIndex < 0)
        return false;
    out = patches.at(bestIndex);
    return true;
}

// out is input as well as output: the caller constructs it with the density colour space it wants.
bool PaperPatchFinder::paperDensity(const KvCT::Patch& patch, int condition, KvCT::DensityColorValue& out)
{
    KvCT::SpectralColorValue* spectral = nullptr;
    return spectrumOf(patch, condition, spectral) && spectral->convertTo(out);
}
