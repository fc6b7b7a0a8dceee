/*
 * Finds a chart's paper patch, by its target color or else as the lightest measured spectrum, and
 * turns a patch's spectrum into densities.
 */
#include "PaperWhite.h"

#include "DensityColorValue.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"

bool PaperWhite::find(KvCT::Patch& out, const QList<KvCT::Patch>& patches)
{
    for (const KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        // The first patch without a target color ends this search and leaves the choice to
        // lightness.
        if (!patch.targetColor(target))
            break;
        // Three coordinates are white near 255, four to eight when all are zero: 255, 255, 255 and
        // 0, 0, 0, 0 both match.
        const QVector<double>& c = target->coordinates();
        bool white = false;
        if (c.size() == 3)
            white = std::all_of(c.begin(), c.end(), [](double v) { return v > 254.9999; });
        else if (c.size() >= 4 && c.size() <= 8)
            white = std::all_of(c.begin(), c.end(), [](double v) { return v <= 1e-9; });
        if (white) {
            out = patch;
            return true;
        }
    }
    // Starting below zero lets a patch with L 0 be chosen; among equals the first one stays.
    double bestL = -1;
    const KvCT::Patch* best = nullptr;
    for (const KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* measured = nullptr;
        KvCT::SpectralColorValue* spectrum = nullptr;
        if (!patch.findMeasuredColorValue(KvCT::ColorTypeList(QVector<int>{KV_CS_SPECTRAL}), measured)
            || !measured->spectralValue(spectrum))
            continue;
        KvCT::LabColorValue lab;
        if (spectrum->convertTo(lab, 1, 0) && lab.L() > bestL) {
            bestL = lab.L();
            best = &patch;
        }
    }
    if (!best)
        return false;
    out = *best;
    return true;
}

bool PaperWhite::density(const KvCT::Patch& patch, int measurementCondition, KvCT::DensityColorValue& density)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    if (!patch.measuredColor(measurementCondition, measured) || !measured->spectralValue(spectrum))
        return false;
    // Built with the color space of the caller's density, which thereby selects the conversion,
    // and copied back only on success.
    KvCT::DensityColorValue result(density.colorSpace());
    if (!spectrum->convertTo(result))
        return false;
    density = result;
    return true;
}
