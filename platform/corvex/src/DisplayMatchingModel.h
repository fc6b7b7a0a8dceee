// The computations behind display matching and display uniformity, apart from the C handles.
#pragma once

#include <array>
#include <vector>

namespace corvex {

using Xyz3 = std::array<double, 3>;
using Matrix3 = std::array<double, 9>;   // row by row

// What a display calibration aims at.
struct DisplayTargets
{
    int preSteps = 1024;
    int postSteps = 1024;
    bool nativePrimaries = true;
    std::array<std::array<double, 2>, 3> primaries{};   // xy of red, green, blue when not native
    int whiteType = 5;                                  // 0 custom, 1 D50, 2 D55, 3 D65, 4 D75, 5 native
    std::array<double, 2> white{{0.0, 0.0}};            // xy when not native
    bool srgbCurve = false;
    double gamma = 2.2;
    double contrastRatio = 0.0;                         // 0: black at the panel's minimum
    double diagonalMin = 0.0, diagonalMax = 1.0;
    double offDiagonalMin = -1.0, offDiagonalMax = 1.0;

    // Primaries and white of a KvDisplayRgbSpace code; false for an unknown code.
    bool setRgbSpace(int code);
    // xy of a standard daylight illuminant 1..4 (D50, D55, D65, D75).
    static bool standardWhite(int illuminant, std::array<double, 2>& xy);
};

// Display matching: targets to measure, then LUTs and matrix from the measurements of the native
// panel (see CorvexDisplayMatching.h).
class DisplayMatchingModel
{
public:
    explicit DisplayMatchingModel(const DisplayTargets& targets) : m_targets(targets) {}

    // The next round of RGB targets (0..255); empty when none is left.
    std::vector<std::array<double, 3>> nextTargets();
    // Replaces the patches; false when the lists differ in length or a value is not finite.
    bool setPatches(std::vector<std::array<double, 3>> rgb, std::vector<Xyz3> xyz);
    // Builds the tables; false when the measurements lack black-free full channels or are singular.
    bool build();
    bool built() const { return m_built; }

    const std::array<std::vector<double>, 3>& preLuts() const { return m_pre; }
    const std::array<std::vector<double>, 3>& postLuts() const { return m_post; }
    const Matrix3& matrix() const { return m_matrix; }
    // The panel's measured primaries (XYZ at full drive, black removed) and black.
    const std::array<Xyz3, 3>& panelPrimaries() const { return m_panel; }

    static double tone(const DisplayTargets& t, double v);
    static bool invert(const Matrix3& m, Matrix3& inverse);

private:
    // Drive 0..1 for a relative channel output 0..1 on a measured curve.
    static double inverseCurve(const std::vector<std::array<double, 2>>& curve, double light);

    DisplayTargets m_targets;
    int m_round = 0;
    std::vector<std::array<double, 3>> m_rgb;
    std::vector<Xyz3> m_xyz;
    bool m_built = false;
    std::array<Xyz3, 3> m_panel{};
    std::array<std::vector<double>, 3> m_pre, m_post;
    Matrix3 m_matrix{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
};

// Display uniformity: scalings that make each place of the screen match the centre.
class DisplayUniformityModel
{
public:
    // The centre's patches; a white (255, 255, 255) patch is required, full red, green and blue
    // ones let the scaling work per channel.
    bool setPrimary(const std::vector<std::array<double, 3>>& rgb, const std::vector<Xyz3>& xyz);
    // A grid cell's patches at a place; its white (or first) patch is used.
    bool setSecondary(const std::vector<std::array<double, 3>>& rgb, const std::vector<Xyz3>& xyz, double column,
                      double row);
    void setCustomWhite(bool custom, const std::array<double, 2>& xy);
    void setCustomWhiteEnabled(bool custom) { m_custom = custom; }
    void setWhite(const std::array<double, 2>& xy) { m_whiteXy = xy; }
    // Three factors 0..1 for a place; false before a primary and at least one cell.
    bool scaling(double column, double row, Xyz3& factors) const;

private:
    Xyz3 whiteAt(double column, double row) const;
    Xyz3 channelsOf(const Xyz3& xyz) const;
    Xyz3 rawFactors(const Xyz3& xyz) const;

    bool m_hasPrimary = false;
    Xyz3 m_centre{};
    bool m_perChannel = false;
    Matrix3 m_toChannels{{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    bool m_custom = false;
    std::array<double, 2> m_whiteXy{{0.0, 0.0}};
    struct Cell { double column, row; Xyz3 xyz; };
    std::vector<Cell> m_cells;
};

} // namespace corvex
