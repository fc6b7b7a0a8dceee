// A chart as the lab's printer prints it and an instrument reads it: a measurement step's chart,
// each patch's spectrum under M2 from the default virtual lab's printer model on its default paper,
// replaced on the step's model with M2 chosen; or one patch's print read under M0, M1 and M2; what a
// printed sheet holds at a patch's place; and readings judged against the lab model of what was
// printed (Little CMS's CIEDE2000). For programs
// that link lumeroc_mainwindow and lumeroc_test_lab (and Little CMS for the judging). Header only.
#pragma once

#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "MeasurementModel.h"
#include "Patch.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

#include "TestLab.h"
#include "PrintedChart.h"
#include "PrinterModel.h"
#include "VirtualLab.h"

#include <QStringList>
#include <QVector>

#include <lcms2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <utility>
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

// The conditions an instrument that reads M0, M1 and M2 gives, each with its code on a patch.
inline constexpr std::pair<virtuallab::MeasurementCondition, int> kEveryCondition[] = {
    {virtuallab::MeasurementCondition::M0, 0}, {virtuallab::MeasurementCondition::M1, 1},
    {virtuallab::MeasurementCondition::M2, 2}};

// What a printed sheet holds at a patch's place (row and column of the sheet's grid, from its first
// patch and pitch): the printer's 8-bit levels and the same as inks from 0 to 1.
struct PrintedPlace
{
    std::vector<std::uint8_t> levels;
    std::vector<double> coverage;
};

inline PrintedPlace printedAt(const virtuallab::PrintedChart& sheet, const KvCT::PatchLocation& at)
{
    PrintedPlace place;
    place.levels = sheet.raster()->valuesAt(sheet.patchCentre(0)
                                            + QPointF(at.column() * sheet.pitchX(), at.row() * sheet.pitchY()));
    for (std::uint8_t v : place.levels)
        place.coverage.push_back(v / 255.0);
    return place;
}

// The lab model's Lab (D50, 2 degrees) of a print of `coverage` (inks from 0 to 1) on `paper` read
// under `condition`, into `lab`; false when the spectrum gave none.
inline bool printLab(const virtuallab::PrinterModel& printer, const std::vector<double>& coverage,
                     const virtuallab::Paper& paper, virtuallab::MeasurementCondition condition, KvCT::LabColorValue& lab)
{
    const auto s = printer.reflectance(coverage, paper, condition).values();
    return KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1).convertTo(lab, 1, 0);
}

// The lab model's Lab (D50, 2 degrees) of device values (inks in percent) printed at 8 bits (each
// ink at its nearest level) or as they are on the lab's first paper and read under `condition`.
inline KvCT::LabColorValue modelLab(const virtuallab::VirtualLab& lab, const QVector<double>& inks, virtuallab::MeasurementCondition condition,
                              bool atLevels = true)
{
    std::vector<double> coverage;
    for (double v : inks)
        coverage.push_back(atLevels ? std::round(v * 2.55) / 255.0 : v / 100.0);
    KvCT::LabColorValue lab76;
    EXPECT_TRUE(printLab(lab.printer(), coverage, *lab.printer().paper(QString()), condition, lab76));
    return lab76;
}

inline double deltaE2000(const KvCT::LabColorValue& a, const KvCT::LabColorValue& b)
{
    const cmsCIELab x{a.L(), a.a(), a.b()}, y{b.L(), b.a(), b.b()};
    return cmsCIE2000DeltaE(&x, &y, 1, 1, 1);
}

// Every patch's readings against the lab model of its target at the printer's 8-bit levels: the
// worst CIEDE2000 over the conditions read, and in `exact` (when given) against the model of the
// target as it is; the patches without readings are counted in `unread`.
inline double worstAgainstModel(const virtuallab::VirtualLab& lab, TestChartInfo& chart, int engineSpace, int* unread,
                                int* conditions, double* exact = nullptr)
{
    double worst = 0;
    if (exact)
        *exact = 0;
    int shown = 0;
    *unread = 0;
    *conditions = 0;
    for (const KvCT::Patch& patch : chart.patches()) {
        KvCT::ColorValue* target = nullptr;
        if (!patch.targetColorValue(engineSpace, target) || !target) {
            ++*unread;
            continue;
        }
        int read = 0;
        for (auto [condition, code] : kEveryCondition) {
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::LabColorValue got;
            if (!patch.measuredColor(code, measured) || !measured || !measured->labValue(got))
                continue;
            ++read;
            const KvCT::LabColorValue want = modelLab(lab, target->coordinates(), condition);
            const double dE = deltaE2000(want, got);
            if (dE > 0.5 && ++shown <= 8) {
                QStringList inks;
                for (double v : target->coordinates())
                    inks << QString::number(v, 'f', 1);
                std::cout << "patch p" << patch.location().page() << " r" << patch.location().row() << " c"
                          << patch.location().column() << " [" << inks.join(' ').toStdString() << "] condition " << code
                          << ": read " << got.L() << " " << got.a() << " " << got.b() << ", model " << want.L() << " "
                          << want.a() << " " << want.b() << ", CIEDE2000 " << dE << std::endl;
            }
            worst = std::max(worst, dE);
            if (exact)
                *exact = std::max(*exact, deltaE2000(modelLab(lab, target->coordinates(), condition, false), got));
        }
        *unread += read == 0;
        *conditions = std::max(*conditions, read);
    }
    return worst;
}

inline int measuredOnPage(TestChartInfo& chart, int page)
{
    int count = 0;
    for (const KvCT::Patch& patch : chart.patches())
        count += patch.location().page() == page && patch.measurementCount() > 0;
    return count;
}

inline int patchesOnPage(TestChartInfo& chart, int page)
{
    int count = 0;
    for (const KvCT::Patch& patch : chart.patches())
        count += patch.location().page() == page;
    return count;
}

// Every patch of a CMYK chart read under each condition against the lab's printer model of what is
// printed at its place on its sheet (`sheets` in page order); a patch whose own device values (at
// the printer's 8-bit levels) are not what is printed at its place counts as misplaced. A reading
// missing under a condition, or beyond 0.5 CIEDE2000 of the model, fails the test.
struct PrintedJudgement {
    int judged = 0, misplaced = 0;
    double worst = 0;
};

inline PrintedJudgement judgePrintedPatches(const virtuallab::VirtualLab& lab, TestChartInfo& chart,
                                            const std::vector<std::unique_ptr<virtuallab::PrintedChart>>& sheets)
{
    PrintedJudgement out;
    const virtuallab::Paper* paper = lab.printer().paper(QString());
    if (!paper) {
        ADD_FAILURE() << "the lab's printer has no paper";
        return out;
    }
    for (const KvCT::Patch& patch : chart.patches()) {
        const KvCT::PatchLocation& at = patch.location();
        if (at.page() < 1 || at.page() > int(sheets.size())) {
            ADD_FAILURE() << "a patch on page " << at.page() << " of " << sheets.size() << " sheets";
            continue;
        }
        const PrintedPlace printed = printedAt(*sheets.at(std::size_t(at.page() - 1)), at);
        KvCT::ColorValue* target = nullptr;
        if (patch.targetColorValue(KV_CS_CMYK, target) && target) {
            const QVector<double>& inks = target->coordinates();
            bool same = int(printed.levels.size()) >= inks.size();
            for (int i = 0; same && i < inks.size(); ++i)
                same = std::abs(std::round(inks[i] * 2.55) - printed.levels[std::size_t(i)]) <= 1;
            out.misplaced += !same;
        }
        for (auto [condition, code] : kEveryCondition) {
            KvCT::MeasuredColorValue* measured = nullptr;
            KvCT::LabColorValue got, want;
            if (!patch.measuredColor(code, measured) || !measured || !measured->labValue(got)) {
                ADD_FAILURE() << "page " << at.page() << " row " << at.row() << " column " << at.column()
                              << ": no reading under condition " << code;
                continue;
            }
            EXPECT_TRUE(printLab(lab.printer(), printed.coverage, *paper, condition, want));
            const double dE = deltaE2000(want, got);
            EXPECT_LT(dE, 0.5) << "page " << at.page() << " row " << at.row() << " column " << at.column()
                               << " condition " << code;
            out.worst = std::max(out.worst, dE);
        }
        ++out.judged;
    }
    return out;
}

} // namespace lumeroc::test
