// A measurement step's chart as the lab's printer prints it on its default paper and an instrument
// reads it: each patch's spectrum under M2 from the default virtual lab's printer model, the chart
// replaced on the step's model with M2 chosen. For programs that link lumeroc_mainwindow and
// lumeroc_test_lab. Header only.
#pragma once

#include "MeasurementModel.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

#include "TestLab.h"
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

} // namespace lumeroc::test
