// A display profile with a video table (vcgt) written by Little CMS, and a monitor's internal
// tables (3 x 256 entries) compared with that table as Little CMS evaluates it. Header only; the
// test links lcms2.
#pragma once

#include <QFile>
#include <QString>

#include <lcms2.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace lumeroc::test {

// An sRGB-primaries profile with white (x, y) whose vcgt is a power curve per channel.
inline bool writeVcgtProfile(const QString& path, const std::array<double, 3>& powers, double whiteX, double whiteY)
{
    cmsCIExyY white{whiteX, whiteY, 1.0};
    cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsToneCurve* trc[3] = {gamma, gamma, gamma};
    cmsHPROFILE icc = cmsCreateRGBProfile(&white, &primaries, trc);
    cmsToneCurve* vcgt[3];
    for (int c = 0; c < 3; ++c)
        vcgt[c] = cmsBuildGamma(nullptr, powers[std::size_t(c)]);
    const bool written = icc && cmsWriteTag(icc, cmsSigVcgtTag, vcgt)
        && cmsSaveProfileToFile(icc, QFile::encodeName(path).constData());
    if (icc)
        cmsCloseProfile(icc);
    for (cmsToneCurve* curve : vcgt)
        cmsFreeToneCurve(curve);
    cmsFreeToneCurve(gamma);
    return written;
}

// How many of the 768 entries differ from the profile's vcgt by more than one code; -1 when the
// profile or its vcgt cannot be read or a table is not 256 entries long.
inline int vcgtDifferences(const QString& path, const std::array<std::vector<std::uint16_t>, 3>& tables)
{
    cmsHPROFILE icc = cmsOpenProfileFromFile(QFile::encodeName(path).constData(), "r");
    if (!icc)
        return -1;
    auto** curves = static_cast<cmsToneCurve**>(cmsReadTag(icc, cmsSigVcgtTag));
    int differing = curves ? 0 : -1;
    for (int c = 0; c < 3 && differing >= 0; ++c) {
        if (tables[std::size_t(c)].size() != 256) {
            differing = -1;
            break;
        }
        for (int i = 0; i < 256; ++i)
            differing += std::abs(int(cmsEvalToneCurve16(curves[c], cmsUInt16Number(i * 257)))
                                  - int(tables[std::size_t(c)][std::size_t(i)])) > 1;
    }
    cmsCloseProfile(icc);
    return differing;
}

} // namespace lumeroc::test
