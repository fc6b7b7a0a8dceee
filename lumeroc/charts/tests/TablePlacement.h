// The colour engine's placement of a chart's CMYK patches laid out for the scanning table, as the
// chart printing tests find where each patch lies: the engine's chart generator made from the
// patches' colours, with the paper's orientation and format, the patch width and the print margins
// (cm: top, bottom, left, right as the engine takes them). The caller releases the generator; the
// engine's status of the last call in `status`. Header only.
#pragma once

#include "Corvex.h"
#include "CorvexChart.h"

#include <vector>

namespace chartstest {

inline KvTestChartGeneratorRef tablePlacement(const std::vector<std::vector<double>>& cmyk, int orientation,
                                              int paperFormat, int patchWidthPercent, const double (&marginsCm)[4],
                                              int* status)
{
    std::vector<KvColorRef> colours;
    for (const auto& v : cmyk)
        colours.push_back(KvColorCreate(v.data(), 4, KV_CS_CMYK, nullptr, nullptr));
    KvTestChartGeneratorRef placement = KvTestChartGeneratorCreate(colours.data(), int(colours.size()), status);
    for (KvColorRef c : colours)
        KvColorRelease(c);
    KvTestChartGeneratorSetInstrumentLayoutType(placement, KV_CHART_LAYOUT_KELT, status);
    KvTestChartGeneratorSetPaperOrientation(placement, orientation, status);
    KvTestChartGeneratorSetPaperFormat(placement, paperFormat, status);
    KvTestChartGeneratorSetPatchWidthPercent(placement, patchWidthPercent, status);
    KvTestChartGeneratorSetPrintMargins(placement, marginsCm[0], marginsCm[1], marginsCm[2], marginsCm[3], status);
    return placement;
}

} // namespace chartstest
