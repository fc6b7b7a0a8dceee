/*
 * Builds the settings of a simulated scanner or camera, from built-in defaults or from a section
 * of the lab's JSON, and turns a reflectance into RGB signals. fromLabFile() reads the bytes and
 * hands them to fromJson(), which starts from defaults() and overwrites what the section gives.
 * Problems are gathered in one string, and a device is returned only if that stays empty. For a
 * signal, linear() comes first and encode() second; noise, blur, tilt and the other image effects
 * are only stored here.
 */
#include "CaptureDevice.h"

#include "LabJson.h"

#include <QFile>

#include <algorithm>
#include <cmath>

namespace virtuallab {

namespace {

Spectrum gaussian(double peak, double width)
{
    Spectrum s;
    for (std::size_t i = 0; i < Spectrum::kBands; ++i) {
        // The curve is 1 at its peak and is not scaled to unit area, since linear() divides each
        // channel by its own weight sum. With width 35, a band 70 nm from the peak has d = 2 and
        // gets exp(-2), about 0.135.
        const double d = (Spectrum::wavelength(i) - peak) / width;
        s[i] = std::exp(-0.5 * d * d);
    }
    return s;
}

Spectrum namedLamp(const QString& name)
{
    const Colorimetry* cie = Colorimetry::instance();
    if (cie && Colorimetry::isKnownIlluminant(name))
        return cie->illuminant(name);
    // A flat lamp stands in when the tables did not load or the name is unknown. Its level of 100
    // has no effect on linear(), where the lamp's scale cancels.
    return Spectrum(100.0);
}

} // namespace

CaptureDevice CaptureDevice::defaults(bool camera)
{
    CaptureDevice d;
    CaptureSettings& s = d.m_settings;
    s.camera = camera;
    s.lamp = namedLamp(camera ? QStringLiteral("D65") : QStringLiteral("D50"));
    s.sensitivities = {gaussian(600, 35), gaussian(540, 35), gaussian(455, 28)};
    // Both read 16 bits (the settings' own default); the camera is the noisier and the softer, and
    // only it stands tilted over the sheet, with darker corners and light falling off across it.
    s.noise = camera ? 0.004 : 0.002;
    s.blur = camera ? 0.8 : 0.5;
    if (camera) {
        s.tilt = 20.0;
        s.vignetting = 0.1;
        s.unevenLight = 0.06;
    }
    return d;
}

std::optional<CaptureDevice> CaptureDevice::fromLabFile(const QString& labFile, const QString& section, QString* error)
{
    QFile file(labFile);
    // The size is tested before opening, so a file above 16 MiB is never read into memory; it gets
    // the same message as one that cannot be opened.
    if (file.size() > (1 << 24) || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: cannot be read").arg(labFile);
        return std::nullopt;
    }
    QString problem;
    std::optional<CaptureDevice> d = fromJson(file.readAll(), section, &problem);
    if (!d && error)
        *error = QStringLiteral("%1: %2").arg(labFile, problem);
    return d;
}

std::optional<CaptureDevice> CaptureDevice::fromJson(const QByteArray& labJson, const QString& section, QString* error)
{
    QString problem;
    QJsonObject root;
    if (!LabJson::parseObject(labJson, root, &problem)) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    const bool camera = section == QLatin1String("camera");
    // The defaults must come first: each number below passes the current value as its fallback. A
    // section name other than "camera" gets the scanner's defaults.
    CaptureDevice d = defaults(camera);
    CaptureSettings& s = d.m_settings;
    const LabJson lab(root, QString(), &problem);
    const LabJson json = lab.object(section);
    if (json.has(QStringLiteral("lamp"))) {
        if (json.raw().value(QStringLiteral("lamp")).isString()) {
            const QString name = json.string(QStringLiteral("lamp"));
            if (!Colorimetry::isKnownIlluminant(name))
                json.fail(QStringLiteral("lamp"), QStringLiteral("expected \"A\", \"D50\", \"D65\" or 36 numbers"));
            else
                s.lamp = namedLamp(name);
        } else {
            s.lamp = json.spectrum(QStringLiteral("lamp"));
        }
    }
    if (json.has(QStringLiteral("sensitivities"))) {
        const LabJson sens = json.object(QStringLiteral("sensitivities"));
        s.sensitivities = {sens.spectrum(QStringLiteral("red")), sens.spectrum(QStringLiteral("green")),
                           sens.spectrum(QStringLiteral("blue"))};
    }
    s.exposure = json.number(QStringLiteral("exposure"), s.exposure, 0.05, 4.0);
    s.encodingGamma = json.number(QStringLiteral("toneCurve"), s.encodingGamma, 0.5, 4.0);
    s.bits = json.integer(QStringLiteral("bitDepth"), s.bits, 8, 16);
    // The range 8 to 16 above still admits depths such as 12, which are refused here.
    if (s.bits != 8 && s.bits != 16)
        json.fail(QStringLiteral("bitDepth"), QStringLiteral("expected 8 or 16"));
    s.noise = json.number(QStringLiteral("noise"), s.noise, 0.0, 0.2);
    s.blur = json.number(QStringLiteral("blur"), s.blur, 0.0, 5.0);
    // Read as a double because the upper limit, 2^32 - 1, does not fit a 32-bit int; a double
    // holds each such integer exactly.
    s.seed = std::uint32_t(json.number(QStringLiteral("seed"), s.seed, 0, 4294967295.0));
    if (camera) {
        s.tilt = json.number(QStringLiteral("tilt"), s.tilt, -45.0, 45.0);
        s.vignetting = json.number(QStringLiteral("vignetting"), s.vignetting, 0.0, 0.5);
        s.unevenLight = json.number(QStringLiteral("unevenLight"), s.unevenLight, 0.0, 0.5);
        s.width = json.integer(QStringLiteral("width"), s.width, 64, 8192);
        s.height = json.integer(QStringLiteral("height"), s.height, 64, 8192);
    }
    // A channel that is zero at all bands would leave den at 0 in linear() and read 0 for every
    // reflectance.
    for (const Spectrum& sens : s.sensitivities)
        if (json.ok() && !(sens.max() > 0))
            json.fail(QStringLiteral("sensitivities"), QStringLiteral("a channel sees no light"));
    if (json.ok() && !(s.lamp.max() > 0))
        json.fail(QStringLiteral("lamp"), QStringLiteral("gives no light"));
    if (!problem.isEmpty()) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    return d;
}

std::array<double, 3> CaptureDevice::linear(const Spectrum& reflectance) const
{
    std::array<double, 3> out{};
    for (int c = 0; c < 3; ++c) {
        double num = 0, den = 0;
        for (std::size_t i = 0; i < Spectrum::kBands; ++i) {
            const double w = m_settings.lamp[i] * m_settings.sensitivities[std::size_t(c)][i];
            num += w * reflectance[i];
            den += w;
        }
        // Dividing by the signal of a perfect white cancels the scale of lamp and sensitivities: a
        // reflectance of 0.5 at all bands gives 0.475 at exposure 0.95. The result is not clamped
        // and can exceed 1 at a higher exposure.
        out[std::size_t(c)] = den > 0 ? m_settings.exposure * num / den : 0.0;
    }
    return out;
}

double CaptureDevice::encode(double linear) const
{
    // Clamping comes before the power, so overexposed signals clip to 1 and a negative base never
    // reaches pow(). At gamma 2.2, 0.475 encodes to about 0.713.
    return std::pow(std::clamp(linear, 0.0, 1.0), 1.0 / m_settings.encodingGamma);
}

} // namespace virtuallab
