// The virtual lab's display profiled by the engine as the display-profiling run does it, shared by the
// engine's display accuracy tests and bench/: the lab's display in-process, the display seen through
// the video LUT a profile carries, our whole run (the proposed patches shown and measured, the profile
// built and saved), and the same readings as an ArgyllCMS .ti3 for the peer profiler.
#pragma once

#include "OutsideDisplays.h"

#include <lcms2.h>

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace virtuallab {
class VirtualLab;
}
namespace lumeroc::test {
class TestLab;
}

namespace corvextest {

// The lab's display, in-process: what it emits for drive values 0-1, as XYZ in cd/m2. The demanding
// one has channels of different curves (the sRGB curve, a power and a table of samples), a bluish
// native white, a brighter and greyer black.
class LabDisplay
{
public:
    explicit LabDisplay(bool demanding);
    ~LabDisplay();
    LabDisplay(const LabDisplay&) = delete;
    LabDisplay& operator=(const LabDisplay&) = delete;
    bool valid() const { return bool(m_model); }
    const std::string& error() const { return m_error; }
    Xyz xyz(const Rgb& drive) const;

private:
    std::unique_ptr<lumeroc::test::TestLab> m_lab;
    std::unique_ptr<virtuallab::VirtualLab> m_model;
    std::string m_error;
};

// The display through the video LUT that a profile carries.
class CalibratedDisplay
{
public:
    CalibratedDisplay(const LabDisplay& display, cmsHPROFILE profile);
    ~CalibratedDisplay();
    CalibratedDisplay(const CalibratedDisplay&) = delete;
    CalibratedDisplay& operator=(const CalibratedDisplay&) = delete;
    bool valid() const { return m_vcgt[0] && m_vcgt[1] && m_vcgt[2]; }
    Xyz xyz(const Rgb& rgb) const;
    // How far a profile's predictions lie from the truth on 500 random colours (CIEDE2000).
    Errors judge(cmsHPROFILE profile) const;

private:
    const LabDisplay& m_display;
    cmsToneCurve* m_vcgt[3] = {nullptr, nullptr, nullptr};
};

struct LabCase {
    const char* name;
    bool demanding;
    int version;
    int profileType; // 1 matrix/shaper, 0 table
};

struct EngineRun {
    QString path;
    std::vector<Rgb> shown; // every patch shown, 0-1 on 8-bit levels
};

// Our whole run into path: the proposed patches (27 initial, then the grid) shown with a linear video
// LUT as 8-bit values and measured, the profile built for D65, gamma 2.2, 120 cd/m2 and saved; false
// with the engine's status in error.
bool profileWithEngine(const LabDisplay& display, const LabCase& c, const QString& path, EngineRun& run,
                       std::string& error);

// What a .ti3 of readings holds, to tell whether figures measured on one are of the same readings:
// the patch count, the mean of each column (RGB 0-100, XYZ relative to white Y 100) and a digest of
// the file's bytes.
struct Ti3Summary {
    int patches = 0;
    std::array<double, 6> means{};
    std::uint64_t digest = 0;
};

// The patches measured through the calibration, as ArgyllCMS's display readings: RGB 0-100, XYZ
// normalised to a white of Y 100, the white's absolute XYZ in the header; false when it cannot be
// written.
bool writeLabTi3(const QString& path, const std::vector<Rgb>& shown, const CalibratedDisplay& display,
                 Ti3Summary& summary);

} // namespace corvextest
