// How well a display profile predicts its display: CIEDE2000 between the profile's Lab (relative
// colorimetric, Little CMS) and the display's own colour relative to its white, adapted to D50 with
// Bradford, over random 8-bit RGB colours. Header only; the test links Little CMS (through corvex).
#pragma once

#include <lcms2.h>

#include <QString>

#include <algorithm>
#include <array>
#include <functional>
#include <random>

namespace lumeroc::test {

struct PredictionError
{
    double mean = -1;
    double max = -1;
};

// truth: the XYZ the display emits for an 8-bit RGB (any scale). A profile that cannot be read
// gives mean and max -1.
inline PredictionError predictionError(const QString& profilePath,
                                       const std::function<std::array<double, 3>(int, int, int)>& truth, int count,
                                       unsigned seed)
{
    PredictionError result;
    cmsHPROFILE icc = cmsOpenProfileFromFile(profilePath.toLocal8Bit().constData(), "r");
    if (!icc)
        return result;
    cmsHPROFILE lab50 = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM toLab =
        cmsCreateTransform(icc, TYPE_RGB_8, lab50, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, cmsFLAGS_NOOPTIMIZE);
    if (toLab) {
        const std::array<double, 3> white = truth(255, 255, 255);
        const cmsCIEXYZ w{white[0] / white[1], 1.0, white[2] / white[1]};
        std::mt19937 random(seed);
        std::uniform_int_distribution<int> level(0, 255);
        double sum = 0, worst = 0;
        for (int n = 0; n < count; ++n) {
            const unsigned char rgb[3] = {static_cast<unsigned char>(level(random)),
                                          static_cast<unsigned char>(level(random)),
                                          static_cast<unsigned char>(level(random))};
            cmsCIELab predicted;
            cmsDoTransform(toLab, rgb, &predicted, 1);
            const std::array<double, 3> t = truth(rgb[0], rgb[1], rgb[2]);
            cmsCIEXYZ source{t[0] / white[1], t[1] / white[1], t[2] / white[1]}, adapted;
            cmsAdaptToIlluminant(&adapted, &w, cmsD50_XYZ(), &source);
            cmsCIELab actual;
            cmsXYZ2Lab(cmsD50_XYZ(), &actual, &adapted);
            const double dE = cmsCIE2000DeltaE(&actual, &predicted, 1, 1, 1);
            sum += dE;
            worst = std::max(worst, dE);
        }
        result.mean = sum / count;
        result.max = worst;
        cmsDeleteTransform(toLab);
    }
    cmsCloseProfile(lab50);
    cmsCloseProfile(icc);
    return result;
}

} // namespace lumeroc::test
