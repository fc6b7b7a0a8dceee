#pragma once

// The printer profile of the records' tests (the print preview's CMYK profile that the build writes) and
// its colours by lcms2.
#include "CmykColorValue.h"
#include "MainLogText.h"
#include "Patch.h"
#include "ProfilesDirectory.h"

#include <gtest/gtest.h>

#include <QFile>

#include <QString>
#include <QVector>

#include <lcms2.h>

#include <array>

namespace recordstest {

using Lab = std::array<double, 3>;

using lumeroc::test::mainLogText;

inline QString printerProfile()
{
    return ProfilesDirectory::instance()->labPreviewProfilePath();
}

// Lab D50 of a CMYK colour (percent) printed through the printer profile, relative colorimetric
// unless another intent is given, by lcms2.
inline Lab cmykToLab(const QVector<double>& cmyk, cmsUInt32Number intent = INTENT_RELATIVE_COLORIMETRIC)
{
    cmsHPROFILE printer = cmsOpenProfileFromFile(printerProfile().toUtf8().constData(), "r");
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM t = cmsCreateTransform(printer, TYPE_CMYK_DBL, lab, TYPE_Lab_DBL, intent, 0);
    const double in[4] = {cmyk[0], cmyk[1], cmyk[2], cmyk[3]};
    cmsCIELab out{};
    if (t)
        cmsDoTransform(t, in, &out, 1);
    cmsDeleteTransform(t);
    cmsCloseProfile(printer);
    cmsCloseProfile(lab);
    return {{out.L, out.a, out.b}};
}

// A patch whose target is this CMYK colour (percent).
inline KvCT::Patch cmykPatch(double c, double m, double y, double k)
{
    KvCT::Patch patch;
    patch.addTargetColor(new KvCT::CmykColorValue(QVector<double>{c, m, y, k}));
    return patch;
}

// The CMYK target of a patch (a failure, and zeros, when it has none).
inline QVector<double> targetCmyk(const KvCT::Patch& patch)
{
    KvCT::ColorValue* value = nullptr;
    EXPECT_TRUE(patch.targetColorValue(KV_CS_CMYK, value));
    return value ? value->coordinates() : QVector<double>(4, 0.0);
}

} // namespace recordstest
