// For the display QA tests: the reference Lab of test colours through a display profile, and the
// CIEDE2000 of a QA run's readings against it, both by Little CMS; a reference measurement file
// written from colours and their Lab. For test targets that link
// lumeroc_colortools and Little CMS. Header only.
#pragma once

#include "Cxf3MeasurementFile1_1.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "PatchList.h"
#include "RgbColorValue.h"
#include "TestChartInfo.h"

#include <QColor>
#include <QList>
#include <QString>

#include <lcms2.h>

#include <algorithm>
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

} // namespace lumeroc::test
