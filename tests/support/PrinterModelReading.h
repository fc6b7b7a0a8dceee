// A patch's reading judged against the lab's printer model, for the page tests that read a chart
// of the virtual lab by hand (lumeroc/measurement, lumeroc/printerqa): the model's spectrum of the
// chart's place under a measurement condition, as Lab (D50, 2 degrees), against the Lab the patch
// keeps for that condition, by CIEDE2000. For test targets that link lumeroc_colortools and
// virtuallab. Header only.
#pragma once

#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementCondition.h"
#include "Patch.h"
#include "PrintedChart.h"
#include "SpectralColorValue.h"
#include "VirtualLab.h"

#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace lumeroc::test {

// The Lab (D50, 2 degrees) of the model's spectrum of the chart's `place` under `condition`.
// Call it in ASSERT_NO_FATAL_FAILURE.
inline void modelLab(const virtuallab::VirtualLab& model, const virtuallab::PrintedChart& printed, int place,
                     virtuallab::MeasurementCondition condition, KvCT::LabColorValue& lab)
{
    const virtuallab::Spectrum truth = model.readPatch(printed, place, condition);
    QVector<double> bands;
    for (std::size_t b = 0; b < virtuallab::Spectrum::kBands; ++b)
        bands << truth[b];
    ASSERT_TRUE(KvCT::SpectralColorValue(bands, 1).convertTo(lab, 1, 0));
}

// The reading `patch` keeps under the condition `code` within 0.5 CIEDE2000 of the model's
// spectrum of the chart's `place` under `condition`; the largest difference so far is kept in
// `worst`. `what` names the patch in a failure's message. Call it in ASSERT_NO_FATAL_FAILURE.
inline void expectReadAsModel(const virtuallab::VirtualLab& model, const virtuallab::PrintedChart& printed, int place,
                              virtuallab::MeasurementCondition condition, const KvCT::Patch& patch, int code,
                              const std::string& what, double& worst)
{
    KvCT::LabColorValue want, got;
    ASSERT_NO_FATAL_FAILURE(modelLab(model, printed, place, condition, want));
    KvCT::MeasuredColorValue* measured = nullptr;
    ASSERT_TRUE(patch.measuredColor(code, measured)) << what;
    ASSERT_TRUE(measured->labValue(got));
    const double dE = want.deltaE(4, got);
    worst = std::max(worst, dE);
    EXPECT_LT(dE, 0.5) << what;
}

} // namespace lumeroc::test
