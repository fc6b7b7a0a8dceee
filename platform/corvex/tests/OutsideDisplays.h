// Displays outside the virtual lab, written here as models of what real panels show, and the road
// that profiles them: patch sets (ArgyllCMS's targen, the engine's own targets), measurements with
// noise, our profiles through the engine's display-profile object, ArgyllCMS's colprof on the same
// measurements as CGATS .ti3, and a judge (Little CMS on held-out colours against the model's truth).
// Shared by the engine's display tests and bench/.
#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <random>
#include <string>
#include <vector>

namespace corvextest {

using Rgb = std::array<double, 3>;
using Xyz = std::array<double, 3>;

// A display: XYZ in cd/m2 for drive values 0-1 (no video LUT).
class OutsideDisplay
{
public:
    enum Kind {
        // Unlike channel curves (one with a toe, one sRGB-like, one with a bend), a bluish black, white
        // 1 % below the sum of the channels (the panel compresses its brightest light).
        TypicalLcd,
        // Wide primaries, each channel dimmed by 1-4 % by the others' light, white 3 % below the sum.
        WideGamut,
        // An emissive panel that limits its power: the more light a colour asks for, the dimmer every
        // channel (full white 18 % below what its primaries add up to, a full primary 3-6 % below
        // alone), a black of almost nothing.
        PowerLimitedPanel,
        // An LCD whose blue channel rises to 1.6 % of full blue by level 4/255, dips back to a third of
        // that near 20/255 and rises again; red and green are plain.
        LowEndBump,
        // A laptop panel of small gamut (its primaries well inside sRGB's) and a steep tone curve (2.6
        // to 2.8 per channel), a bluish white and a little leakage between its channels.
        NarrowSteep,
        // A projector with a clear segment (white and the secondaries brighter than their primaries add
        // up to) and a strong, bluish flare on the screen.
        ClearSegmentProjector,
        // Channels of unlike laws: red a power 2.4 over a raised black level (as broadcast monitors
        // follow), green a linear segment below 8 % and a power 2.5 above it, blue a plain power 1.9.
        MixedLaws,
        // An LCD whose red channel shows a hump near 12/255 (a gaussian of 0.8 % of full red, 5/255
        // wide) on a power 2.35; green with a toe, blue a plain power 2.25.
        RedHump,
        // A laptop panel: primaries a little inside sRGB's, sRGB-like curves of slightly unlike
        // steepness, and a white 1.2 % below the sum of its channels (each channel gives a little less
        // where both others are lit together).
        LaptopPanel,
        // A panel whose tone curves are S-shaped (a power near 2.5 at the low end, the highlights rolled
        // off towards white, every channel a little unlike the others) and whose drive leaks slightly
        // from each channel into its neighbours before the curves (2-3 % of a neighbour's drive where a
        // channel is dark).
        SCurveCrosstalk,
    };
    static constexpr int kKinds = 10;
    // The kinds after ClearSegmentProjector: displays none of the fits were developed on.
    static constexpr int kFirstUnseen = 6;
    explicit OutsideDisplay(Kind kind) : m_kind(kind) {}
    const char* name() const;
    Kind kind() const { return m_kind; }
    Xyz xyz(const Rgb& rgb) const;
    // A measurement: XYZ with 0.2 % noise on each component.
    Xyz measure(const Rgb& rgb, std::mt19937& random) const;

private:
    Kind m_kind;
};

// Errors in CIEDE2000.
struct Errors {
    double mean = 0, p95 = 0, max = 0;
};
std::string describe(const Errors& e);

// Runs a program, at most timeout seconds; true when it exits with 0 (output gets what it printed).
bool runTool(const QString& program, const QStringList& arguments, const QString& folder, int timeoutSeconds,
             QString* output = nullptr);
bool haveArgyll();

// ArgyllCMS's targen video RGB set of count patches (-d3), written in folder; RGB 0-1. Empty on failure.
std::vector<Rgb> targenPatches(int count, const QString& folder);
// The engine's own targets: its initial set of initialCount patches, then its grid of gridPoints per
// channel (0: none).
std::vector<Rgb> enginePatches(int initialCount, int gridPoints);

struct Measured {
    std::vector<Rgb> rgb;
    std::vector<Xyz> xyz;
};
Measured measureAll(const OutsideDisplay& display, const std::vector<Rgb>& patches, unsigned seed);

// Our profile of the measured patches (the display as it is: linear video LUT), matrix/shaper or
// table, version 2; false with the engine's status in error.
bool buildOurs(const Measured& measured, bool table, const QString& path, std::string& error);
// The same measurements as an ArgyllCMS display .ti3 (RGB 0-100, XYZ normalised to white Y 100).
bool writeTi3(const Measured& measured, const QString& path);
// colprof of folder/name.ti3 with its quality and algorithm arguments into folder/name.icc.
bool runColprof(const QString& folder, const QString& name, const QStringList& arguments, std::string& error);

// How far a profile's colorimetric forward transform (Little CMS) lies from the display's truth
// (adapted to D50 from its true white by Bradford) on count random RGB of a seed other than the
// measurements'.
Errors judge(const OutsideDisplay& display, const QString& profilePath, int count = 1000);
// The same on the colours given.
Errors judge(const OutsideDisplay& display, const QString& profilePath, const std::vector<Rgb>& colours);

} // namespace corvextest
