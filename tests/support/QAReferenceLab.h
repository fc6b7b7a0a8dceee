// For the display QA tests: the reference Lab of test colours through a display profile, and the
// CIEDE2000 of a QA run's readings against it, both by Little CMS; a reference measurement file
// written from colours and their Lab (or from a profile); the colours that open a QA colour list; a finished run of the six test colours. For test targets that link
// lumeroc_colortools and Little CMS. Header only.
#pragma once

#include "Cxf3MeasurementFile1_1.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "PatchList.h"
#include "RgbColorValue.h"
#include "TestChartInfo.h"
#include "XYZColorValue.h"

#include <QColor>
#include <QList>
#include <QString>

#include <lcms2.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

namespace lumeroc::test {

// Each colour's Lab (D50) through the RGB profile, relative colorimetric; empty when the profile
// cannot be read or used.
inline QList<cmsCIELab> labsThroughProfile(const QString& profilePath, const QList<QColor>& colours)
{
    QList<cmsCIELab> labs;
    cmsHPROFILE rgb = cmsOpenProfileFromFile(profilePath.toLocal8Bit().constData(), "r");
    if (!rgb)
        return labs;
    cmsHPROFILE labProfile = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(rgb, TYPE_RGB_DBL, labProfile, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    if (t) {
        for (const QColor& c : colours) {
            const double in[3] = {c.redF(), c.greenF(), c.blueF()};
            cmsCIELab lab{};
            cmsDoTransform(t, in, &lab, 1);
            labs << lab;
        }
        cmsDeleteTransform(t);
    }
    cmsCloseProfile(labProfile);
    cmsCloseProfile(rgb);
    return labs;
}

// The mean CIEDE2000 of the patches' Lab readings (their measured colour 5) against `reference`,
// patch by patch, and the largest in `worst`; -1 when the counts differ or a reading has no Lab.
inline double meanDeltaE2000(const PatchList_t& measured, const QList<cmsCIELab>& reference, double& worst)
{
    worst = 0;
    if (reference.isEmpty() || measured.size() != reference.size())
        return -1;
    double sum = 0;
    for (int i = 0; i < reference.size(); ++i) {
        KvCT::MeasuredColorValue* reading = nullptr;
        KvCT::ColorValue* value = nullptr;
        KvCT::LabColorValue* lab = nullptr;
        if (!measured[i].measuredColor(5, reading) || !reading->colorValue(KV_CS_LAB, value) || !value->asLab(lab))
            return -1;
        const cmsCIELab got{lab->L(), lab->a(), lab->b()};
        const double dE = cmsCIE2000DeltaE(&reference[i], &got, 1, 1, 1);
        sum += dE;
        worst = std::max(worst, dE);
    }
    return sum / reference.size();
}

// A measurement file of RGB targets and one Lab per patch (condition M2), as the program writes it.
inline bool writeQAMeasurements(const QString& path, const QList<QColor>& colours, const QList<cmsCIELab>& labs)
{
    PatchList_t patches;
    for (int i = 0; i < labs.size(); ++i) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(colours[i].red(), colours[i].green(), colours[i].blue()));
        patch.addMeasuredColor(2, new KvCT::LabColorValue(labs[i].L, labs[i].a, labs[i].b));
        patches << patch;
    }
    TestChartInfo chart;
    chart.setColorSpace(ChartColorSpaceRGB);
    chart.setCorePatches(patches);
    std::unique_ptr<Cxf3MeasurementFile> file(Cxf3MeasurementFile::create(path, true, CxfVersion1_1));
    auto* current = dynamic_cast<Cxf3MeasurementFile1_1*>(file.get());
    return current && current->saveMeasurementsToFile(chart, {});
}

// A reference measurement file for a QA run on the display of `profilePath`: each colour's Lab
// through the profile (labsThroughProfile, kept in `labs`) written as writeQAMeasurements writes it;
// the path, or empty when the profile gives no Lab for every colour or the file cannot be written.
inline QString writeQAReference(const QString& profilePath, const QList<QColor>& colours, const QString& path,
                                QList<cmsCIELab>& labs)
{
    labs = labsThroughProfile(profilePath, colours);
    if (labs.size() != colours.size())
        return {};
    return writeQAMeasurements(path, colours, labs) ? path : QString();
}

// The QA colours of the window and page runs: five greys from dark to white (32 to 255), a red,
// green, blue, yellow, cyan, magenta and orange, then `others`.
inline QList<QColor> qaColoursThen(std::initializer_list<QColor> others)
{
    QList<QColor> colors;
    for (int v : {32, 96, 160, 224, 255})
        colors << QColor(v, v, v);
    colors << QColor(200, 40, 40) << QColor(40, 170, 60) << QColor(50, 70, 200) << QColor(220, 200, 60)
           << QColor(60, 180, 190) << QColor(180, 70, 170) << QColor(200, 120, 40);
    for (const QColor& c : others)
        colors << c;
    return colors;
}

// The six test colours of a display QA run (white, the three primaries, mid grey, black): their RGB
// targets and their reference Lab.
inline constexpr double kSixColourRgb[6][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {128, 128, 128}, {0, 0, 0}};
inline constexpr double kSixColourLabs[6][3] = {{100, 0, 0},         {54.3, 80.8, 69.9}, {87.8, -79.3, 80.99},
                                                {29.6, 68.3, -112}, {53.6, 0, 0},       {0, 0, 0}};

// A finished display QA run of the six test colours (white, the three primaries, mid grey, black):
// each reference with its RGB target and its Lab (condition 2) added to `reference`, and each
// reading (condition 5: that Lab moved by `drift(i)`, and an XYZ) to `measured`.
template <class Patches>
void addSixColourRun(Patches& reference, Patches& measured, const std::function<std::array<double, 3>(int)>& drift)
{
    const auto& rgb = kSixColourRgb;
    const auto& labs = kSixColourLabs;
    for (int i = 0; i < 6; ++i) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(QVector<double>{rgb[i][0], rgb[i][1], rgb[i][2]}));
        patch.addMeasuredColor(2, new KvCT::LabColorValue(labs[i][0], labs[i][1], labs[i][2]));
        KvCT::Patch reading = patch;
        reading.clearMeasuredColors();
        const std::array<double, 3> d = drift(i);
        reading.addMeasuredColor(5, new KvCT::LabColorValue(labs[i][0] + d[0], labs[i][1] + d[1], labs[i][2] + d[2]));
        reading.addMeasuredColorValue(5, new KvCT::XYZColorValue(QVector<double>{0.3 + 0.05 * i, 0.35, 0.3}));
        reference << patch;
        measured << reading;
    }
}

} // namespace lumeroc::test
