#pragma once

#include "Colorimetry.h"
#include "Spectrum.h"

#include <QString>

#include <array>
#include <optional>

namespace virtuallab {

// What a scanner or a camera of the lab does with the light of a printed target: its lamp (or the
// light on the scene), the RGB sensitivities of its sensor over the 36 bands, the exposure (the
// signal of a perfect white reflector), the tone curve it encodes with, its bit depth, noise and
// blur; a camera also looks at the target tilted, darkens towards the corners (vignetting) and sees
// the light fall off from left to right (uneven light). The lab file's "scanner" and "camera"
// sections (README.md).
struct CaptureSettings
{
    bool camera = false;
    Spectrum lamp;                              // relative spectral power
    std::array<Spectrum, 3> sensitivities;      // red, green, blue
    double exposure = 0.95;                     // linear signal of a perfect white
    double encodingGamma = 2.2;                 // encoded = linear^(1 / gamma)
    int bits = 16;
    double noise = 0.0;                         // standard deviation of the encoded value, 0..1
    double blur = 0.0;                          // Gaussian sigma in pixels
    double tilt = 0.0;                          // degrees, about the horizontal axis (camera)
    double vignetting = 0.0;                    // fraction of light lost in the image corners
    double unevenLight = 0.0;                   // fraction lost from the left edge to the right edge
    int width = 1600;                           // camera image size
    int height = 1200;
    std::uint32_t seed = 1;
};

class CaptureDevice
{
public:
    // The section ("scanner" or "camera") of a lab file; defaults for a missing section, nullopt
    // with the faulty field named in error for a wrong one.
    static std::optional<CaptureDevice> fromLabFile(const QString& labFile, const QString& section, QString* error);
    static std::optional<CaptureDevice> fromJson(const QByteArray& labJson, const QString& section, QString* error);
    static CaptureDevice defaults(bool camera);

    const CaptureSettings& settings() const { return m_settings; }
    CaptureSettings& settings() { return m_settings; }

    // The linear RGB signal of a reflectance (1 for a perfect white at exposure 1).
    std::array<double, 3> linear(const Spectrum& reflectance) const;
    // Linear signal to the encoded value 0..1.
    double encode(double linear) const;

private:
    CaptureSettings m_settings;
};

} // namespace virtuallab
