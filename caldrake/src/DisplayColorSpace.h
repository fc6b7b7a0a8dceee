#pragma once

#include "CalibrationValues.h"

#include <QString>

namespace caldrake {

// The target colour space of a calibration: identifier -1..9 ("custom", "Adobe RGB", "sRGB",
// "Rec. 601", "Rec. 709", "DCI-P3", "SMPTE-C", "native", "NTSC", "PAL/SECAM"), primaries, white
// point (explicit, standard illuminant 0-3 = D50, D55, D65, D75, or native), tone response and
// luminance.
class DisplayColorSpace
{
public:
    explicit DisplayColorSpace(int identifier);
    virtual ~DisplayColorSpace() = default;

    int identifier() const { return m_identifier; }
    QString name() const { return nameOf(m_identifier); }
    static QString nameOf(int identifier);
    static bool hasExplicitPrimaries(int identifier) { return identifier == 0 || identifier == 8 || identifier == 9; }
    static bool standardLuminance(int identifier, double& luminance);
    // The engine's RGB colour-space code of an identifier, -1 for none.
    static int engineCode(int identifier);

    void setPrimary(int channel, const CVAL::xyColorValue& xy) { m_primaries[channel] = xy; }
    CVAL::xyColorValue primary(int channel) const { return m_primaries[channel]; }
    void setWhitePoint(const CVAL::xyColorValue& xy) { m_white = xy; m_whiteKind = 0; }
    void setWhitePointIlluminant(int illuminant) { m_illuminant = illuminant; m_whiteKind = 2; }
    void setWhitePointNative() { m_whiteKind = 3; }
    CVAL::xyColorValue whitePoint() const { return m_white; }
    int whitePointKind() const { return m_whiteKind; }
    int illuminant() const { return m_illuminant; }
    void setGamma(double gamma) { m_gamma = gamma; m_srgb = false; }
    void setGammaSrgb() { m_srgb = true; }
    double gamma() const { return m_gamma; }
    bool isGammaSrgb() const { return m_srgb; }
    void setLuminance(double luminance) { m_luminance = luminance; m_nativeLuminance = false; }
    void setNativeLuminance() { m_nativeLuminance = true; }
    double luminance() const { return m_luminance; }
    bool isNativeLuminance() const { return m_nativeLuminance; }

private:
    int m_identifier;
    CVAL::xyColorValue m_primaries[3];
    CVAL::xyColorValue m_white;
    int m_illuminant = -1;
    int m_whiteKind = -1;
    bool m_srgb = false;
    bool m_nativeLuminance = false;
    double m_luminance = 0.0;
    double m_gamma = 0.0;
};

} // namespace caldrake
