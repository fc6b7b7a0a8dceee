// ICC profiles for the engine's tests, made with plain Little CMS into a temporary folder.
#pragma once

#include <QTemporaryDir>

#include <lcms2.h>

#include <string>
#include <vector>

namespace corvextest {

class TestProfiles
{
public:
    TestProfiles();

    std::string path(const std::string& name) const;
    // sRGB as Little CMS builds it, with a description and a metadata dictionary.
    std::string srgb() const { return path("sRGB.icc"); }
    // D50 Lab identity profile.
    std::string lab() const { return path("Lab.icc"); }
    // A display: D65 white, sRGB primaries, gamma 2.2 with a 1 % black offset, vcgt, lumi, a colorant
    // table of six inks and a CxF tag.
    std::string display() const { return path("Display.icc"); }
    // Display P3 (D65, P3 primaries, sRGB curve) and a grey of gamma 2.2.
    std::string displayP3() const { return path("DisplayP3.icc"); }
    std::string grey() const { return path("Grey.icc"); }
    // A CMYK printer profile with lookup tables both ways (a simple subtractive model).
    std::string cmyk() const { return path("CMYK.icc"); }

    static std::vector<unsigned char> read(const std::string& path);
    static void write(const std::string& path, const std::vector<unsigned char>& bytes);

    // The display's vcgt curve of channel c at 8-bit level i, as the profile stores it.
    static double vcgt(int c, int i);
    static const char* cxfText() { return "<cc:CxF xmlns:cc=\"http://colorexchangeformat.com/CxF3-core\"/>"; }

private:
    void save(cmsHPROFILE profile, const std::string& name) const;

    QTemporaryDir m_dir;
};

} // namespace corvextest
