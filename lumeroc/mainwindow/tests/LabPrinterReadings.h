// A chart as the lab's printer prints it and an instrument reads it: a measurement step's chart,
// each patch's spectrum under M2 from the default virtual lab's printer model on its default paper,
// replaced on the step's model with M2 chosen; or one patch's print read under M0, M1 and M2. For
// programs that link lumeroc_mainwindow and lumeroc_test_lab. Header only.
#pragma once

#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "Patch.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

#include "TestLab.h"
#include "PrinterModel.h"
#include "VirtualLab.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace lumeroc::test {

// Every patch of the model's chart but the one at `unread` (none when negative) read on the lab's
// printer (M2).
inline void readOnLabPrinter(MeasurementModel* model, int unread = -1)
{
    TestLab testLab;
    QString error;
    std::unique_ptr<virtuallab::VirtualLab> lab = testLab.load(&error);
    ASSERT_TRUE(lab) << error.toStdString();
    const virtuallab::Paper* paper = lab->printer().paper(QString());
    ASSERT_TRUE(paper);
    TestChartInfo measured(*model->chart());
    for (int i = 0; i < measured.patches().size(); ++i) {
        if (i == unread)
            continue;
        KvCT::Patch& patch = measured.patches()[i];
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target) && target);
        std::vector<double> coverage;
        for (double v : target->coordinates())
            coverage.push_back(v / 100.0);
        const auto s = lab->printer().reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2).values();
        patch.addMeasuredColor(2, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
    }
    measured.setSelectedMeasurementCondition(2);
    model->replaceChart(measured);
}

// The patch's print of `coverage` (inks from 0 to 1) on `paper` read as spectra under M0, M1 and
// M2, the patch's measurements under those conditions.
inline void readUnderEveryCondition(KvCT::Patch& patch, const virtuallab::PrinterModel& printer,
                                    const virtuallab::Paper& paper, const std::vector<double>& coverage)
{
    const virtuallab::MeasurementCondition conditions[] = {virtuallab::MeasurementCondition::M0,
                                                           virtuallab::MeasurementCondition::M1,
                                                           virtuallab::MeasurementCondition::M2};
    for (int m = 0; m < 3; ++m) {
        const virtuallab::Spectrum s = printer.reflectance(coverage, paper, conditions[m]);
        QVector<double> values;
        for (std::size_t band = 0; band < virtuallab::Spectrum::kBands; ++band)
            values << s[band];
        auto* measured = new KvCT::MeasuredColorValue(m, nullptr);
        measured->addColorValue(new KvCT::SpectralColorValue(values, KvCT::WavelengthRange(), 1));
        patch.setMeasuredColor(measured);
    }
}

} // namespace lumeroc::test
