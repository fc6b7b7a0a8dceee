/*
 * Simulates a three-channel light sensor and computes the 3x3 matrices that correct its readings
 * to CIE XYZ. raw() weights a light by the sensor's own sensitivities, while Colorimetry gives the
 * true values for the same light. matrixFor() solves for three given primaries and genericMatrix()
 * fits over all bands; both rest on inverse() and multiply(), and return nothing when the system
 * is singular. The caller applies the matrix to a raw reading with apply().
 */
#include "ColorimeterSensor.h"

#include <cmath>

namespace virtuallab {

Xyz apply(const Matrix3& m, const Xyz& v)
{
    return {m[0] * v.X + m[1] * v.Y + m[2] * v.Z, m[3] * v.X + m[4] * v.Y + m[5] * v.Z,
            m[6] * v.X + m[7] * v.Y + m[8] * v.Z};
}

std::optional<Matrix3> inverse(const Matrix3& m)
{
    const double det = m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6])
        + m[2] * (m[3] * m[7] - m[4] * m[6]);
    double scale = 0.0;
    for (double v : m)
        scale = std::max(scale, std::abs(v));
    // The determinant grows with the cube of the entries, so the limit does too, and small but
    // regular matrices pass: 0.001 on the diagonal gives 1e-9 against a limit of 1e-21. An
    // all-zero matrix is refused by the first test.
    if (!(scale > 0.0) || std::abs(det) < 1e-12 * scale * scale * scale)
        return std::nullopt;
    const double f = 1.0 / det;
    // These are the cofactors in transposed order, each divided by the determinant.
    return Matrix3{(m[4] * m[8] - m[5] * m[7]) * f, (m[2] * m[7] - m[1] * m[8]) * f, (m[1] * m[5] - m[2] * m[4]) * f,
                   (m[5] * m[6] - m[3] * m[8]) * f, (m[0] * m[8] - m[2] * m[6]) * f, (m[2] * m[3] - m[0] * m[5]) * f,
                   (m[3] * m[7] - m[4] * m[6]) * f, (m[1] * m[6] - m[0] * m[7]) * f, (m[0] * m[4] - m[1] * m[3]) * f};
}

Matrix3 multiply(const Matrix3& a, const Matrix3& b)
{
    // The zero start is needed, as the inner loop adds to each element.
    Matrix3 r{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            for (int k = 0; k < 3; ++k)
                r[std::size_t(i * 3 + j)] += a[std::size_t(i * 3 + k)] * b[std::size_t(k * 3 + j)];
        }
    }
    return r;
}

namespace {

// The matrix whose columns are the three readings.
Matrix3 columns(const std::array<Xyz, 3>& c)
{
    return {c[0].X, c[1].X, c[2].X, c[0].Y, c[1].Y, c[2].Y, c[0].Z, c[1].Z, c[2].Z};
}

double dot(const Spectrum& a, const Spectrum& b)
{
    double sum = 0.0;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        sum += a[i] * b[i];
    return sum;
}

} // namespace

// The sensitivities are copied but the tables are held by reference, so the Colorimetry object
// must outlive the sensor.
ColorimeterSensor::ColorimeterSensor(const std::array<Spectrum, 3>& sensitivities, const Colorimetry& cie)
    : m_sensitivities(sensitivities), m_cie(cie)
{
}

std::array<Spectrum, 3> ColorimeterSensor::defaultSensitivities(const Colorimetry& cie)
{
    return {cie.xbar().shifted(4.0), cie.ybar().shifted(4.0), cie.zbar().shifted(4.0)};
}

Xyz ColorimeterSensor::raw(const Spectrum& light) const
{
    // This is the same scale that absoluteXyz() uses, so the readings and true values in
    // matrixFor() share their units.
    constexpr double kScale = 683.0 * Spectrum::kStep;
    return {kScale * dot(light, m_sensitivities[0]), kScale * dot(light, m_sensitivities[1]),
            kScale * dot(light, m_sensitivities[2])};
}

std::optional<Matrix3> ColorimeterSensor::matrixFor(const std::array<Spectrum, 3>& primaries) const
{
    std::array<Xyz, 3> read, truth;
    for (std::size_t c = 0; c < 3; ++c) {
        read[c] = raw(primaries[c]);
        truth[c] = m_cie.absoluteXyz(primaries[c]);
    }
    const auto readInverse = inverse(columns(read));
    if (!readInverse)
        return std::nullopt;
    // M = T R^-1 makes M R = T, so each primary, and by linearity any mix of them, is corrected
    // exactly up to rounding. A primary's brightness does not matter: doubling it doubles the same
    // column in both matrices.
    return multiply(columns(truth), *readInverse);
}

std::optional<Matrix3> ColorimeterSensor::genericMatrix() const
{
    // M = C S^T (S S^T)^-1, with S the sensitivities and C the CIE functions as 3 x 36 matrices.
    const Spectrum* cmf[3] = {&m_cie.xbar(), &m_cie.ybar(), &m_cie.zbar()};
    Matrix3 sst{}, cst{};
    for (std::size_t i = 0; i < 3; ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            // The 683 * step factor is left out because it would cancel in the product. If the
            // sensitivities equal the CIE functions, both matrices are the same and the fit is the
            // identity.
            sst[i * 3 + j] = dot(m_sensitivities[i], m_sensitivities[j]);
            cst[i * 3 + j] = dot(*cmf[i], m_sensitivities[j]);
        }
    }
    const auto sstInverse = inverse(sst);
    if (!sstInverse)
        return std::nullopt;
    return multiply(cst, *sstInverse);
}

} // namespace virtuallab
