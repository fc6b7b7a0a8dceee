// A lab's printer printing device values to Lab D50 (M2) through its printer model (the virtual
// lab's press, or a newsprint press with more dot gain), a chart's patches printed on the lab's
// paper and read as spectra, and the CMYK printer profile the printer engine builds from the profile
// chart printed and measured on it (CmykProfileChart.h). For test
// targets that link lumeroc_cxf and lumeroc_test_lab. Header only.
#pragma once

#include "CmykProfileChart.h"
#include "SpectralColorValue.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QString>
#include <QVector>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <array>
#include <memory>
#include <vector>

namespace lumeroc::test {

// A printer of a lab: its model, colorimetry and paper, printing device values to Lab D50 (M2).
struct LabPrinter {
    explicit LabPrinter(bool news)
    {
        if (news) {
            // The newsprint press: more dot gain, a softer ink spread and the natural paper.
            for (int i = 0; i < 4; ++i)
                testLab.set(QStringLiteral("printer.colorants[%1].dotGain").arg(i), 0.24);
            testLab.set(QStringLiteral("printer.yuleNielsen"), 1.5);
        }
        QString error;
        lab = testLab.load(&error);
        EXPECT_TRUE(lab) << error.toStdString();
    }
    cmsCIELab print(const QVector<double>& cmyk) const
    {
        const virtuallab::PrinterModel& printer = lab->printer();
        const virtuallab::Colorimetry& cie = lab->colorimetry();
        const virtuallab::Paper* paper = printer.paper(QString());
        const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
        const virtuallab::Xyz white =
            cie.reflectiveXyz(printer.reflectance({0, 0, 0, 0}, *paper, virtuallab::MeasurementCondition::M2), d50);
        std::vector<double> coverage;
        for (double v : cmyk)
            coverage.push_back(v / 100.0);
        const virtuallab::Xyz xyz =
            cie.reflectiveXyz(printer.reflectance(coverage, *paper, virtuallab::MeasurementCondition::M2), d50);
        const virtuallab::Lab lab_ = virtuallab::Colorimetry::lab(xyz, white);
        return cmsCIELab{lab_.L, lab_.a, lab_.b};
    }
    // The same print against the perfect white (as an instrument reports it).
    cmsCIELab printAbsolute(const QVector<double>& cmyk) const
    {
        const virtuallab::PrinterModel& printer = lab->printer();
        const virtuallab::Colorimetry& cie = lab->colorimetry();
        const virtuallab::Spectrum d50 = cie.illuminant(QStringLiteral("D50"));
        const virtuallab::Xyz white = cie.reflectiveXyz(virtuallab::Spectrum(1.0), d50);
        std::vector<double> coverage;
        for (double v : cmyk)
            coverage.push_back(v / 100.0);
        const virtuallab::Xyz xyz = cie.reflectiveXyz(
            printer.reflectance(coverage, *printer.paper(QString()), virtuallab::MeasurementCondition::M2), d50);
        const virtuallab::Lab lab_ = virtuallab::Colorimetry::lab(xyz, white);
        return cmsCIELab{lab_.L, lab_.a, lab_.b};
    }
    TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

// Each patch's CMYK target printed on the lab's paper and read as spectra under M0 (condition 0) and
// M2 (condition 2); a patch without a CMYK target fails the test.
inline void readPrintedSpectra(const virtuallab::VirtualLab& lab, PatchList_t& patches)
{
    const virtuallab::Paper* paper = lab.printer().paper(QString());
    for (KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        ASSERT_TRUE(patch.targetColorValue(KV_CS_CMYK, target));
        std::vector<double> coverage;
        for (double v : target->coordinates())
            coverage.push_back(v / 100.0);
        for (int condition : {0, 2}) {
            const auto c = condition == 0 ? virtuallab::MeasurementCondition::M0 : virtuallab::MeasurementCondition::M2;
            const auto s = lab.printer().reflectance(coverage, *paper, c).values();
            patch.addMeasuredColor(condition, new KvCT::SpectralColorValue(QVector<double>(s.begin(), s.end()), 1));
        }
    }
}

// The profile built from the chart printed and measured on `printer`.
inline QString buildPrinterProfile(const LabPrinter& printer, const QString& path)
{
    return buildCmykPrinterProfile(path, cmykProfileChart([&printer](const QVector<double>& cmyk) {
                                       const cmsCIELab lab = printer.print(cmyk);
                                       return std::array<double, 3>{{lab.L, lab.a, lab.b}};
                                   }));
}

} // namespace lumeroc::test
