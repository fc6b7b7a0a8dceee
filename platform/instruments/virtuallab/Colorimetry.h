#pragma once

#include "Spectrum.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

namespace virtuallab {

struct Xyz
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
};

struct Lab
{
    double L = 0.0;
    double a = 0.0;
    double b = 0.0;
};

// The little colorimetry the lab needs to turn its spectra into the tristimulus values its
// instruments report: the CIE 1931 2 degree observer and the illuminants A, D50 and D65, read from
// the standard tables of the data folder ("colorimetry/*.csv"), and the CIE 1964 10 degree observer
// for the instruments that also report under it. The observers are sampled at the
// instruments' 36 bands; the illuminants are also kept at 1 nm from 300 nm so that the ultraviolet
// that excites optical brighteners can be integrated.
class Colorimetry
{
public:
    // The tables of the lab's data folder, loaded once. Null (and the reason in error) when a
    // table is missing or malformed.
    static const Colorimetry* instance(QString* error = nullptr);

    // Loads the tables of one folder.
    static std::unique_ptr<Colorimetry> load(const QString& folder, QString* error);

    static bool isKnownIlluminant(const QString& name);       // "A", "D50", "D65"

    enum class Observer { TwoDegree, TenDegree };   // CIE 1931 2 degree, CIE 1964 10 degree

    const Spectrum& xbar() const { return m_xbar; }
    const Spectrum& ybar() const { return m_ybar; }
    const Spectrum& zbar() const { return m_zbar; }

    // Relative spectral power at the 36 bands (100 at 560 nm); the name must be known.
    Spectrum illuminant(const QString& name) const;
    // Relative spectral power at wavelength nm (300-830, 1 nm steps), 0 outside.
    double illuminantAt(const QString& name, int nm) const;

    // Absolute tristimulus values of a spectral radiance (cd/m^2) or irradiance (lux).
    Xyz absoluteXyz(const Spectrum& radiance) const;
    // Tristimulus values of a reflectance under an illuminant, white = Y 100.
    Xyz reflectiveXyz(const Spectrum& reflectance, const Spectrum& illuminant,
                      Observer observer = Observer::TwoDegree) const;

    static Lab lab(const Xyz& xyz, const Xyz& white);

private:
    Colorimetry() = default;

    Spectrum m_xbar, m_ybar, m_zbar;
    Spectrum m_xbar10, m_ybar10, m_zbar10;
    std::map<QString, std::vector<double>> m_illuminants;      // 1 nm, from 300 nm
};

} // namespace virtuallab
