/*
 * Predicts the reflectance spectrum of overprinted inks on a paper, and its L*a*b*, for a
 * measuring condition or a viewing light. create checks the settings and precomputes, per
 * colorant, a transmittance and, per condition, a fluorescence scale; the const methods only read
 * these. reflectance and viewedReflectance differ just in the fluorescence they choose, and both
 * pass it to reflectanceWith, which does the mixing. The model copies the settings but keeps a
 * pointer to the Colorimetry, which must outlive it.
 */
#include "PrinterModel.h"

#include <algorithm>
#include <cmath>

namespace virtuallab {

namespace {

constexpr int kUvFirst = 300;
constexpr int kUvCut = 400;              // the M2 filter and the end of the brightener's absorption

// Relative absorption of the brightener, a Gaussian with a standard deviation of 20 nm: 1 at 350
// nm, about 0.61 at 330 and 370 nm, about 0.04 at 300 nm.
double excitation(int nm)
{
    if (nm >= kUvCut)
        return 0.0;
    const double d = (nm - 350) / 20.0;
    return std::exp(-0.5 * d * d);
}

// The light source of a condition at nm: A for M0 and M2 (M2 without its ultraviolet), D50 for M1.
double sourceAt(const Colorimetry& cie, MeasurementCondition condition, int nm)
{
    switch (condition) {
    case MeasurementCondition::M0: return cie.illuminantAt(QStringLiteral("A"), nm);
    case MeasurementCondition::M1: return cie.illuminantAt(QStringLiteral("D50"), nm);
    case MeasurementCondition::M2: return nm < kUvCut ? 0.0 : cie.illuminantAt(QStringLiteral("A"), nm);
    }
    return 0.0;
}

// Sums in 1 nm steps. The result serves only in ratios between conditions, so its unit cancels
// out. For M2 it is 0, because sourceAt gives nothing below kUvCut.
double absorbedUltraviolet(const Colorimetry& cie, MeasurementCondition condition)
{
    double sum = 0.0;
    for (int nm = kUvFirst; nm < kUvCut; ++nm)
        sum += sourceAt(cie, condition, nm) * excitation(nm);
    return sum;
}

} // namespace

std::unique_ptr<PrinterModel> PrinterModel::create(const PrinterSettings& settings, const Colorimetry& cie,
                                                   QString* error)
{
    if (settings.papers.empty()) {
        *error = QStringLiteral("printer: no paper");
        return nullptr;
    }
    if (settings.colorants.size() < 3 || settings.colorants.size() > 8) {
        *error = QStringLiteral("printer: between 3 and 8 colorants are needed");
        return nullptr;
    }
    // Written as a negation so that NaN is rejected too.
    if (!(settings.yuleNielsen >= 1.0)) {
        *error = QStringLiteral("printer: yuleNielsen must be 1 or more");
        return nullptr;
    }
    for (const Paper& p : settings.papers) {
        if (p.brightener < 0.0 || p.reflectance.max() > 1.5 || !(p.emissionWidth > 0.0)) {
            *error = QStringLiteral("printer: paper \"%1\" is not plausible").arg(p.name);
            return nullptr;
        }
    }
    std::unique_ptr<PrinterModel> model(new PrinterModel);
    model->m_settings = settings;
    model->m_cie = &cie;
    const Spectrum& base = settings.papers.front().reflectance;
    for (const Colorant& c : settings.colorants) {
        // With a gain up to 0.25 the dot gain curve in reflectanceWith rises all the way to full
        // coverage; its slope there is 1 - 4 * dotGain, which a larger gain would make negative.
        if (c.dotGain < 0.0 || c.dotGain > 0.25 || c.uvTransmittance < 0.0 || c.uvTransmittance > 1.0) {
            *error = QStringLiteral("printer: colorant \"%1\": dotGain must be 0..0.25, uvTransmittance 0..1").arg(c.name);
            return nullptr;
        }
        // Dividing by the default paper leaves the ink's own filter, usable on other papers: a
        // solid of 0.2 on a base of 0.8 gives 0.25, so on a paper of 0.9 the solid reads 0.225
        // without fluorescence. The order must stay that of the colorants, as reflectanceWith uses
        // one index for both.
        Spectrum t;
        for (std::size_t i = 0; i < Spectrum::kBands; ++i)
            t[i] = base[i] > 0.0 ? std::clamp(c.solid[i] / base[i], 0.0, 1.0) : 0.0;
        model->m_transmittance2.push_back(t);
    }
    const double reference = absorbedUltraviolet(cie, MeasurementCondition::M1);
    for (const MeasurementCondition condition :
         {MeasurementCondition::M0, MeasurementCondition::M1, MeasurementCondition::M2}) {
        Spectrum ratio;
        const double absorbed = absorbedUltraviolet(cie, condition);
        // M2 absorbs nothing, so the loop body does not run and its ratio stays a default
        // Spectrum.
        for (std::size_t i = 0; i < Spectrum::kBands && absorbed > 0.0 && reference > 0.0; ++i) {
            const int nm = Spectrum::wavelength(i);
            const double source = sourceAt(cie, condition, nm);
            // The first quotient scales the emission with the ultraviolet absorbed, the second
            // relates it to the condition's own light instead of D50. Half the ultraviolet and
            // half the light at nm thus give 0.5 / 0.5 = 1.
            ratio[i] = source > 0.0 ? absorbed / reference * cie.illuminantAt(QStringLiteral("D50"), nm) / source : 0.0;
        }
        model->m_excitationRatio[std::size_t(condition)] = ratio;
    }
    return model;
}

// The pointer leads into the model's own settings and lasts no longer than the model. Of papers
// with equal names the first is found.
const Paper* PrinterModel::paper(const QString& name) const
{
    if (name.isEmpty())
        return &m_settings.papers.front();
    for (const Paper& p : m_settings.papers) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

Spectrum PrinterModel::fluorescence(const Paper& paper, MeasurementCondition condition) const
{
    Spectrum f;
    if (paper.brightener <= 0.0)
        return f;
    const Spectrum& ratio = m_excitationRatio[std::size_t(condition)];
    for (std::size_t i = 0; i < Spectrum::kBands; ++i) {
        const double d = (Spectrum::wavelength(i) - paper.emissionPeak) / paper.emissionWidth;
        f[i] = paper.brightener * std::exp(-0.5 * d * d) * ratio[i];
    }
    return f;
}

Spectrum PrinterModel::reflectance(const std::vector<double>& coverage, const Paper& paper,
                                   MeasurementCondition condition) const
{
    return reflectanceWith(coverage, paper, fluorescence(paper, condition));
}

Spectrum PrinterModel::viewedReflectance(const std::vector<double>& coverage, const Paper& paper, double uvShare) const
{
    // The fluorescence grows with the ultraviolet that excites it; M1 is D50 with all of its own.
    return reflectanceWith(coverage, paper, fluorescence(paper, MeasurementCondition::M1) * std::max(0.0, uvShare));
}

Lab PrinterModel::viewedLab(const std::vector<double>& coverage, const Paper& paper, double uvShare) const
{
    return viewedLab(viewedReflectance(coverage, paper, uvShare));
}

// White is a perfect reflector, not the paper, so bare paper keeps its own lightness and tint.
Lab PrinterModel::viewedLab(const Spectrum& reflectance) const
{
    const Spectrum d50 = m_cie->illuminant(QStringLiteral("D50"));
    const Xyz white = m_cie->reflectiveXyz(Spectrum(1.0), d50);
    return Colorimetry::lab(m_cie->reflectiveXyz(reflectance, d50), white);
}

// Each subset of the active colorants is one overprint, weighted by the share of the area it
// covers. The spectra are averaged after raising them to 1/n, and the mean is raised to n again.
Spectrum PrinterModel::reflectanceWith(const std::vector<double>& coverage, const Paper& paper,
                                       const Spectrum& fluorescent) const
{
    // The colorants that are printed at all, with their effective (dot-gained) coverage.
    std::vector<std::pair<std::size_t, double>> active;
    // Coverages beyond the known colorants are ignored.
    for (std::size_t i = 0; i < coverage.size() && i < m_settings.colorants.size(); ++i) {
        const double a = std::clamp(coverage[i], 0.0, 1.0);
        // Unprinted colorants are left out because each active one doubles the combinations below.
        // For the others, a coverage of 0.5 with a gain of 0.2 becomes 0.5 + 4 * 0.2 * 0.25 = 0.7.
        if (a > 0.0)
            active.emplace_back(i, std::clamp(a + 4.0 * m_settings.colorants[i].dotGain * a * (1.0 - a), 0.0, 1.0));
    }
    const double exponent = 1.0 / m_settings.yuleNielsen;
    Spectrum sum;
    // At most 256, as create allows no more than 8 colorants. Mask 0 is bare paper, the only
    // combination when nothing is printed.
    const std::size_t combinations = std::size_t(1) << active.size();
    for (std::size_t mask = 0; mask < combinations; ++mask) {
        double weight = 1.0;
        Spectrum filter(1.0);
        double uv = 1.0;
        for (std::size_t j = 0; j < active.size(); ++j) {
            // Coverages of 0.7 and 0.4 give the weights 0.18 for paper, 0.42 and 0.12 for one ink
            // alone and 0.28 for both, together 1.
            if (mask & (std::size_t(1) << j)) {
                weight *= active[j].second;
                filter = filter * m_transmittance2[active[j].first];
                uv *= m_settings.colorants[active[j].first].uvTransmittance;
            } else {
                weight *= 1.0 - active[j].second;
            }
        }
        // A colorant at full coverage gives weight 0 to the combinations without it.
        if (weight <= 0.0)
            continue;
        for (std::size_t i = 0; i < Spectrum::kBands; ++i) {
            // Fluorescence is excited through the layer (uv) and leaves it once (sqrt of the
            // double-pass transmittance).
            const double primary = paper.reflectance[i] * filter[i] + fluorescent[i] * uv * std::sqrt(filter[i]);
            // With n = 2, half paper of 0.81 and half solid of 0.01 sum to 0.5 * 0.9 + 0.5 * 0.1 =
            // 0.5, which the last step squares to 0.25, darker than the plain mean of 0.41. The
            // max keeps pow from a negative base, which would give NaN for a fractional exponent.
            sum[i] += weight * std::pow(std::max(primary, 0.0), exponent);
        }
    }
    Spectrum result;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i)
        result[i] = std::pow(sum[i], m_settings.yuleNielsen);
    return result;
}

} // namespace virtuallab
