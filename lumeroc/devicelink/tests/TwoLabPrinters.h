// Two labs' CMYK printers for the device-link tests: the virtual lab's press and a newsprint press
// with more dot gain, each printing device values to Lab D50 (M2) through its lab's printer model, and
// the CMYK printer profiles the printer engine builds from charts printed on them. Header only.
#pragma once

#include "CmykColorValue.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "Patch.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"
#include "TestLab.h"
#include "VirtualLab.h"

#include <QList>
#include <QString>
#include <QVector>

#include <gtest/gtest.h>
#include <lcms2.h>

#include <memory>
#include <vector>

namespace devicelinktest {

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
    lumeroc::test::TestLab testLab;
    std::unique_ptr<virtuallab::VirtualLab> lab;
};

// A seeded spread of CMYK values.
inline QList<QVector<double>> spread(int count, unsigned seed, double blackScale)
{
    QList<QVector<double>> out;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return double((seed >> 8) % 101);
    };
    for (int i = 0; i < count; ++i)
        out << QVector<double>{next(), next(), next(), next() * blackScale};
    return out;
}

// A CMYK printer profile the printer engine builds from a chart printed and measured on the lab's
// printer: a 4-step grid and a spread between its steps.
inline QString buildPrinterProfile(const LabPrinter& printer, const QString& path)
{
    QList<KvCT::Patch> patches;
    auto add = [&](const QVector<double>& cmyk) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(cmyk));
        const cmsCIELab lab = printer.print(cmyk);
        patch.addMeasuredColor(2, new KvCT::LabColorValue(lab.L, lab.a, lab.b));
        patches << patch;
    };
    const double steps[] = {0, 33, 66, 100};
    for (double c : steps)
        for (double m : steps)
            for (double y : steps)
                for (double k : steps)
                    add({c, m, y, k});
    for (const QVector<double>& cmyk : spread(120, 17, 0.6))
        add(cmyk);
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(patches, QStringLiteral("Core"));
    chart.setSelectedMeasurementCondition(2);
    ProfileSettingsInfo settings;
    settings.setDefaults(true);
    settings.setColorSpace(1);
    settings.setInkLimit(300);
    LightingInfo lighting;
    int status = -1;
    if (!PrinterProfileBuildBridge::instance()->createPrinterProfile(path, &settings, &lighting, &chart,
                                                                     chart.patches(), &status))
        return QStringLiteral("the build failed with status %1").arg(status);
    return QString();
}

inline double deltaE2000(const cmsCIELab& a, const cmsCIELab& b)
{
    return cmsCIE2000DeltaE(&a, &b, 1.0, 1.0, 1.0);
}

} // namespace devicelinktest
