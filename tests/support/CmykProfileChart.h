// The chart the printer-profile tests measure (a 4-step grid of the inks and a seeded spread between
// its steps, each patch with its Lab under condition 2, as a printer of the test prints it) and the
// CMYK profile the printer engine builds from it as the program does (PrinterProfileBuildBridge, the
// default CMYK settings with an ink limit of 300). For test targets that link lumeroc_cxf. Header
// only.
#pragma once

#include "CmykColorValue.h"
#include "LabColorValue.h"
#include "LightingInfo.h"
#include "Patch.h"
#include "PrinterProfileBuildBridge.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"

#include <QList>
#include <QString>
#include <QVector>

#include <array>
#include <functional>

namespace lumeroc::test {

// A seeded spread of CMYK values (each ink 0-100, black scaled by `blackScale`).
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

// The Lab D50 (L, a, b) a printer prints for device values.
using CmykPrint = std::function<std::array<double, 3>(const QVector<double>&)>;

// The chart the profile tests measure: a 4-step grid of the four inks (0, 33, 66, 100) and a spread
// of 120 patches between its steps (black at most 60), each patch with what `print` answers as its
// Lab under condition 2.
inline QList<KvCT::Patch> cmykProfileChart(const CmykPrint& print)
{
    QList<KvCT::Patch> patches;
    auto add = [&](const QVector<double>& cmyk) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::CmykColorValue(cmyk));
        const std::array<double, 3> lab = print(cmyk);
        patch.addMeasuredColor(2, new KvCT::LabColorValue(lab[0], lab[1], lab[2]));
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
    return patches;
}

// The chart of a CMYK profile build: its patches as the core set, read under condition 2.
inline void setCmykChart(TestChartInfo& chart, const QList<KvCT::Patch>& patches)
{
    chart.setColorSpace(ChartColorSpaceCMYK);
    chart.setPatches(patches, QStringLiteral("Core"));
    chart.setSelectedMeasurementCondition(2);
}

// The CMYK printer profile the printer engine builds at `path` from `patches` with the default
// settings and an ink limit of 300; "" when built, else the reason.
inline QString buildCmykPrinterProfile(const QString& path, const QList<KvCT::Patch>& patches)
{
    TestChartInfo chart;
    setCmykChart(chart, patches);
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

} // namespace lumeroc::test
