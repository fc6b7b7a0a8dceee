#pragma once

#include "Colorimetry.h"
#include "Spectrum.h"

#include <QString>

#include <array>
#include <optional>

namespace virtuallab {

// A display technology of the lab file: the emission shapes of its red, green and blue primaries.
// A colorimeter's calibration for a technology corrects its sensor for exactly these spectra.
struct DisplayTechnology
{
    QString key;
    int code = 0;                         // the colorimeter SDKs' technology code
    std::array<Spectrum, 3> primaries;
};

// A 3x3 matrix, row-major, applied to column vectors (X, Y, Z).
using Matrix3 = std::array<double, 9>;

Xyz apply(const Matrix3& m, const Xyz& v);
std::optional<Matrix3> inverse(const Matrix3& m);
Matrix3 multiply(const Matrix3& a, const Matrix3& b);
constexpr Matrix3 kIdentity3 = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// What a colorimeter's three filtered channels read of a light, and the correction matrices that
// map those readings to CIE XYZ. The channels are weighted like the CIE functions
// (683 * sum(value * sensitivity * 10 nm)), so a sensor with exactly the CIE functions reads XYZ.
class ColorimeterSensor
{
public:
    ColorimeterSensor(const std::array<Spectrum, 3>& sensitivities, const Colorimetry& cie);

    // The default sensitivities: the CIE 1931 functions moved 4 nm towards the red, so that an
    // uncorrected reading is measurably off.
    static std::array<Spectrum, 3> defaultSensitivities(const Colorimetry& cie);

    // The raw channel readings of a radiance (cd/m^2 scale) or irradiance (lux scale).
    Xyz raw(const Spectrum& light) const;

    // The matrix that maps the sensor's readings of a technology's three primaries to their true
    // XYZ; none when the sensor cannot tell the primaries apart.
    std::optional<Matrix3> matrixFor(const std::array<Spectrum, 3>& primaries) const;
    // The least-squares fit of the sensor's sensitivities to the CIE functions over all bands.
    std::optional<Matrix3> genericMatrix() const;

private:
    std::array<Spectrum, 3> m_sensitivities;
    const Colorimetry& m_cie;
};

} // namespace virtuallab
