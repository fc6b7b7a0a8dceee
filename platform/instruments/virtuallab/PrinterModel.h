#pragma once

#include "Colorimetry.h"
#include "MeasurementCondition.h"
#include "Spectrum.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace virtuallab {

// A paper of the virtual printer: its reflectance without fluorescence (what a UV-cut reading
// sees) and its optical brightener. The brightener absorbs ultraviolet (300-400 nm, peak 350 nm)
// and emits blue light with a Gaussian band; its strength is the peak of the added radiance factor
// under D50 with its ultraviolet (M1).
struct Paper
{
    QString name;
    Spectrum reflectance;
    double brightener = 0.0;
    double emissionPeak = 435.0;          // nm
    double emissionWidth = 20.0;          // nm, standard deviation of the emission band
};

// One colorant: the reflectance of its solid on the printer's default paper, the mid-tone dot
// gain (0..0.25, the coverage added at 50 %) and the fraction of ultraviolet a solid layer lets
// through to the paper.
struct Colorant
{
    QString name;
    Spectrum solid;
    double dotGain = 0.0;
    double uvTransmittance = 0.3;
};

struct PrinterSettings
{
    std::vector<Paper> papers;            // the first is the default paper
    std::vector<Colorant> colorants;      // process order: C, M, Y, K, then extra inks
    double yuleNielsen = 2.0;             // the Yule-Nielsen n factor
};

// The virtual printer: a Yule-Nielsen spectral Neugebauer model over the colorants (each acting as
// a filter on the paper, its transmittance derived from its solid on the default paper), with the
// paper's brightener fluorescence attenuated by the ultraviolet absorption of the inks above it.
// Readings are total radiance factors under the chosen measurement condition.
class PrinterModel
{
public:
    static std::unique_ptr<PrinterModel> create(const PrinterSettings& settings, const Colorimetry& cie,
                                                QString* error);

    int colorantCount() const { return int(m_settings.colorants.size()); }
    const std::vector<Paper>& papers() const { return m_settings.papers; }
    // The paper of that name, the default paper for an empty name; null when unknown.
    const Paper* paper(const QString& name) const;

    // The printed colour for colorant coverages 0..1 in process order (missing = 0).
    Spectrum reflectance(const std::vector<double>& coverage, const Paper& paper,
                         MeasurementCondition condition) const;

    // The paper's fluorescence alone (radiance factor) under a condition.
    Spectrum fluorescence(const Paper& paper, MeasurementCondition condition) const;

    // The printed colour as a viewer sees it under a viewing light: D50's visible spectrum with
    // uvShare (0..) of D50's ultraviolet, so 1 looks as M1 reads and 0 as M2 reads.
    Spectrum viewedReflectance(const std::vector<double>& coverage, const Paper& paper, double uvShare) const;
    // Its L*a*b* (D50, 2 degree), the stand-in for the viewer's eye.
    Lab viewedLab(const std::vector<double>& coverage, const Paper& paper, double uvShare) const;
    // A surface without brightener (a grey standard) under the same light: its L*a*b*.
    Lab viewedLab(const Spectrum& reflectance) const;

    const PrinterSettings& settings() const { return m_settings; }

private:
    PrinterModel() = default;
    Spectrum reflectanceWith(const std::vector<double>& coverage, const Paper& paper, const Spectrum& fluorescent) const;

    PrinterSettings m_settings;
    const Colorimetry* m_cie = nullptr;
    std::vector<Spectrum> m_transmittance2;          // per colorant, down and up through the layer
    std::array<Spectrum, 3> m_excitationRatio;       // per condition: E(cond)/E(D50) * D50(l)/I(l)
};

} // namespace virtuallab
