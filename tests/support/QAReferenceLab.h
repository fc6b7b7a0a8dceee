// For the display QA tests: the reference Lab of test colours through a display profile, and the
// CIEDE2000 of a QA run's readings against it, both by Little CMS. For test targets that link
// lumeroc_colortools and Little CMS. Header only.
#pragma once

#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "PatchList.h"

#include <QColor>
#include <QList>
#include <QString>

#include <lcms2.h>

#include <algorithm>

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

} // namespace lumeroc::test
