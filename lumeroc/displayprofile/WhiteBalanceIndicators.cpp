/*
 * Tells how far a measured white is from the target white, as a percentage for each display
 * primary. setPrimaryMeasurements inverts the matrix of the measured primaries and has to succeed
 * before computeWhite can use that inverse to split both whites into primary amounts. The XYZ
 * readers at the top feed both steps.
 */
#include "WhiteBalanceIndicators.h"

#include "CorvexUtilities.h"
#include "DisplayProfileOptionsInfo.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"

#include "Corvex.h"

#include <array>
#include <cmath>

namespace {

bool readingXyz(const KvCT::MeasuredColorValue& measured, double xyz[3])
{
    KvCT::ColorValue* value = nullptr;
    if (!measured.colorValue(KV_CS_XYZ, value) || !value)
        return false;
    const QVector<double> c = value->coordinates();
    if (c.size() < 3)
        return false;
    for (int i = 0; i < 3; ++i)
        xyz[i] = c[i];
    return true;
}

} // namespace

bool WhiteBalanceIndicators::emissiveXyz(const KvCT::Patch& patch, double xyz[3])
{
    KvCT::MeasuredColorValue* measured = nullptr;
    return patch.measuredColor(5, measured) && measured && readingXyz(*measured, xyz);
}

WhiteBalanceIndicators::WhiteBalanceIndicators(const DisplayProfileOptionsInfo* options)
    : m_options(options)
{
}

WhiteBalanceIndicators::~WhiteBalanceIndicators() = default;

QList<KvCT::Patch> WhiteBalanceIndicators::primaryPatches()
{
    QList<KvCT::Patch> patches;
    // Red, green, blue: setPrimaryMeasurements takes the readings in this order, and the
    // indicators come out in it.
    for (const auto& rgb : {std::array<double, 3>{255, 0, 0}, {0, 255, 0}, {0, 0, 255}}) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(rgb[0], rgb[1], rgb[2]));
        patches.append(patch);
    }
    return patches;
}

bool WhiteBalanceIndicators::setPrimaryMeasurements(const QList<KvCT::Patch>& primaries)
{
    // Cleared first, so a failed update also disables the inverse from earlier primaries.
    m_hasPrimaries = false;
    if (primaries.size() != 3)
        return false;
    double m[3][3];   // columns: the primaries' XYZ
    for (int c = 0; c < 3; ++c) {
        double xyz[3];
        if (!emissiveXyz(primaries.at(c), xyz))
            return false;
        for (int r = 0; r < 3; ++r)
            m[r][c] = xyz[r];
    }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
                     - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0])
                     + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    // Primaries that are linearly dependent, such as two equal readings, have no usable inverse.
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return false;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The cofactor of (c, r) over the determinant.
            const int r1 = (c + 1) % 3, r2 = (c + 2) % 3, c1 = (r + 1) % 3, c2 = (r + 2) % 3;
            // The cyclic indices carry the cofactor's sign: r = 0, c = 1 gives m[2][1] * m[0][2] -
            // m[2][2] * m[0][1], already negated.
            m_inverse[r][c] = (m[r1][c1] * m[r2][c2] - m[r1][c2] * m[r2][c1]) / det;
        }
    m_hasPrimaries = true;
    return true;
}

bool WhiteBalanceIndicators::computeWhite(const KvCT::MeasuredColorValue& white, QList<double>& indicators,
                                          double& cct)
{
    indicators.clear();
    cct = 0;
    double w[3];
    if (!m_hasPrimaries || !m_options || !readingXyz(white, w) || w[1] <= 0)
        return false;
    // Set before the target is checked, so cct can be valid even when the result is false and
    // indicators is empty.
    cct = correlatedColorTemperature(w[0], w[1], w[2]);
    const QList<double> target = m_options->whitePointCoordinates();   // Y, x, y
    if (target.size() < 3 || target.at(2) <= 0)
        return false;
    const double x = target.at(1), y = target.at(2);
    // The target takes the measured luminance, so only chromaticity is compared: x 0.3127, y
    // 0.3290 at Y 100 gives about 95.0, 100, 108.9.
    const double t[3] = {x / y * w[1], w[1], (1.0 - x - y) / y * w[1]};
    double ratio[3];
    double mean = 0;
    for (int r = 0; r < 3; ++r) {
        double have = 0, want = 0;
        for (int c = 0; c < 3; ++c) {
            have += m_inverse[r][c] * w[c];
            want += m_inverse[r][c] * t[c];
        }
        // A target on or outside the primaries' gamut needs none or a negative amount of one of
        // them, which leaves no meaningful ratio.
        if (want <= 0)
            return false;
        ratio[r] = have / want;
        mean += ratio[r] / 3.0;
    }
    if (mean <= 0)
        return false;
    // Dividing by the mean removes a common factor: ratios 1.1, 1.0, 0.9 give +10, 0, -10.
    for (double r : ratio)
        indicators.append((r / mean - 1.0) * 100.0);
    return true;
}

QList<double> WhiteBalanceIndicators::daylightChromaticity(double cct)
{
    return CorvexUtilities::convertColorTempTo_xy(int(std::lround(cct)));
}

double WhiteBalanceIndicators::correlatedColorTemperature(double X, double Y, double Z)
{
    const double sum = X + Y + Z;
    // Written as a negation so that a NaN sum also returns 0.
    if (!(sum > 0))
        return 0;
    const double x = X / sum, y = Y / sum;
    if (std::abs(0.1858 - y) < 1e-12)
        return 0;
    // McCamy's cubic approximation: x 0.3127, y 0.3290 gives n of about 0.135 and a result near
    // 6505 K.
    const double n = (x - 0.3320) / (0.1858 - y);
    return ((449.0 * n + 3525.0) * n + 6823.3) * n + 5520.33;
}
