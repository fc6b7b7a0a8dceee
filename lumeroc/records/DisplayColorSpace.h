#pragma once

#include "CorvexDisplayMatching.h"

#include <QObject>

#include <memory>

class RGBPrimaries;

namespace KvCT {
class xyColorValue;
}

// The standard RGB colour space a display profile aims at (its primaries, white point and tone
// curve) in place of the display's native gamut: the type (0 AdobeRGB, 1 sRGB, 2 Rec. 601,
// 3 Rec. 709, 4 DCI-P3 Emulation, 5 SMPTE-C, 6 Native, 7 Custom xy, 8 Custom u'v', 9 NTSC,
// 10 PAL/SECAM), the engine display-matching parameters configured for it, and the white point,
// standard illuminant and gamma that belong to it, and the primaries object of the type.
class DisplayColorSpace : public QObject
{
public:
    DisplayColorSpace();
    ~DisplayColorSpace() override;

    // A new colour space of the type (the caller owns it), or null when the engine refuses it.
    static DisplayColorSpace* factory(int type);

    bool setType(int type);
    // D65 (2) for the colour spaces defined on it.
    bool standardIlluminant(int& illuminant) const;
    bool whitePoint(KvCT::xyColorValue& white) const;
    bool gamma(double& value) const;
    bool isSRGB() const { return spaceType == 1; }

    float getPalSecamGamma() const { return palSecamGamma; }
    bool getNativeWhitePoint() const { return nativeWhitePoint; }
    void setNativeWhitePoint(bool native) { nativeWhitePoint = native; }
    bool getSrgbToneCurve() const { return srgbToneCurve; }
    void setSrgbToneCurve(bool srgb) { srgbToneCurve = srgb; }
    bool getIsCustom() const { return isCustom; }
    int getSpaceType() const { return spaceType; }
    KvDisplayMatchingParamsRef getMatchingParams() const { return matchingParams; }
    // The primaries object of the type, owned by the colour space; null before a type is set.
    RGBPrimaries* getPrimaries() const { return primaries.get(); }

private:
    float palSecamGamma = 2.8f;
    KvDisplayMatchingParamsRef matchingParams = nullptr;
    bool isCustom = false;
    int spaceType = -1;
    bool nativeWhitePoint = false;
    bool srgbToneCurve = false;
    std::unique_ptr<RGBPrimaries> primaries;
};
