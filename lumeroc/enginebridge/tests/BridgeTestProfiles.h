#pragma once

#include <QString>
#include <QTemporaryDir>

#include <lcms2.h>

// Profiles the bridge tests make in a temporary folder with Little CMS, and the committed CMYK
// proof profile.
class BridgeTestProfiles
{
public:
    BridgeTestProfiles();

    QString path(const QString& name) const;
    // sRGB as a display profile (version 4.3), and the same in version 2.1.
    QString srgb() const { return path("sRGB.icc"); }
    QString srgbV2() const { return path("sRGB-v2.icc"); }
    // A wide-gamut display (Rec. 2020 primaries, gamma 2.2).
    QString wideDisplay() const { return path("WideDisplay.icc"); }
    // ProPhoto primaries (gamma 1.8), D50.
    QString prophoto() const { return path("ProPhoto.icc"); }
    // sRGB primaries with the printer device class.
    QString rgbPrinter() const { return path("RgbPrinter.icc"); }
    // A copy of the committed CMYK proof profile.
    QString cmyk() const { return path("CMYK.icc"); }
    static QString committedCmyk();

    // A copy of a profile under a new name.
    QString copy(const QString& from, const QString& name) const;
    // Writes a CxF3 document into the profile's CxF tag.
    static bool addCxf(const QString& profile);

    // Saves and closes the profile, with the version given unless it is 0.
    static bool save(cmsHPROFILE profile, const QString& path, double version = 4.3);
    static cmsHPROFILE makeRgb(const cmsCIExyYTRIPLE& primaries, const cmsCIExyY& white, double gamma);

private:
    QTemporaryDir m_dir;
};
