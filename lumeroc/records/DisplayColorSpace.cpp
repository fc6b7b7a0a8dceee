/*
 * Maps a colour-space type to engine matching parameters and to the white point, illuminant and
 * gamma that go with it. The parameters are created with the object and released with it;
 * setType() configures them and records the type, and the query methods then switch on that type.
 * A query that returns false leaves its output argument unchanged.
 */
#include "DisplayColorSpace.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "Customization.h"
#include "Exception.h"
#include "RGBPrimaries.h"
#include "xyColorValue.h"

#include <QMap>

namespace {


// Colour-space type -> the engine's code; the custom types, NTSC and PAL/SECAM keep the engine's
// default colour space.
const QMap<int, int>& engineCodes()
{
    static const QMap<int, int> codes{{0, KV_DISPLAY_ADOBE_RGB}, {1, KV_DISPLAY_SRGB},  {2, KV_DISPLAY_REC601},
                                      {3, KV_DISPLAY_REC709},    {4, KV_DISPLAY_DCI_P3}, {5, KV_DISPLAY_SMPTE_C},
                                      {6, KV_DISPLAY_NATIVE}};
    return codes;
}

} // namespace

DisplayColorSpace::DisplayColorSpace()
{
    int status = 0;
    matchingParams = KvDisplayMatchingParamsCreate(&status);
    if (status != 0)
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         QStringLiteral("KvDisplayMatchingParamsCreate failed, error = %1.").arg(status));
}

DisplayColorSpace::~DisplayColorSpace()
{
    if (matchingParams)
        KvDisplayMatchingParamsRelease(matchingParams);
}

DisplayColorSpace* DisplayColorSpace::factory(int type)
{
    // The object has no QObject parent, so it is deleted here when setType() fails.
    auto* space = new DisplayColorSpace;
    if (!space->setType(type)) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         QStringLiteral("DisplayColorSpace::factory(%1) failed.").arg(type));
        delete space;
        return nullptr;
    }
    return space;
}

bool DisplayColorSpace::setType(int type)
{
    // The old state is dropped before the engine is asked: after a failure the type is -1 and
    // there are no primaries. A pointer from getPrimaries() is invalid after this call, and an
    // earlier setNativeWhitePoint() is overwritten, so call that setter after setType(). The sRGB
    // tone curve flag is kept.
    isCustom = false;
    nativeWhitePoint = false;
    spaceType = -1;
    primaries.reset();
    try {
        const auto code = engineCodes().constFind(type);
        // Types outside the table, such as 7 to 10, skip the engine call and go straight to being
        // recorded.
        if (code != engineCodes().cend()) {
            int status = 0;
            KvDisplayMatchingParamsSetRGBColorSpace(matchingParams, *code, &status);
            if (status != 0)
                throw Exception(QStringLiteral("KvDisplayMatchingParamsSetRGBColorSpace failed, error = %1.").arg(status));
            if (type == 6)
                nativeWhitePoint = true;
        }
    } catch (const Exception& e) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }
    isCustom = type == 7 || type == 8;
    spaceType = type;
    primaries.reset(new RGBPrimaries(type));
    return true;
}

bool DisplayColorSpace::standardIlluminant(int& illuminant) const
{
    // Types 4 and 9 have a white point in whitePoint() but no illuminant code here, so a caller
    // must handle false from this method separately.
    switch (spaceType) {
    case 0: case 1: case 2: case 3: case 5: case 10:
        illuminant = 2;   // D65
        return true;
    default:
        return false;
    }
}

bool DisplayColorSpace::whitePoint(KvCT::xyColorValue& white) const
{
    switch (spaceType) {
    case 0: case 1: case 2: case 3: case 5: case 10:
        white = KvCT::xyColorValue({0.3127, 0.329});
        return true;
    case 4:
        white = KvCT::xyColorValue({0.314, 0.351});
        return true;
    case 9:
        white = KvCT::xyColorValue({0.31, 0.316});
        return true;
    // Native and the two custom types have no fixed white point, nor has an object without a type.
    default:
        return false;
    }
}

bool DisplayColorSpace::gamma(double& value) const
{
    // The edition switch affects types 2 and 4 only.
    const bool edition = Customization::editionSwitchA();
    switch (spaceType) {
    case 1:
        return false;   // the sRGB tone curve
    case 2:
        // The values are widened from float: 2.2f becomes about 2.20000005, so comparing the
        // result with the double 2.2 for equality fails.
        value = double(edition ? 2.0f : 2.2f);
        return true;
    case 4:
        value = double(edition ? 2.2f : 2.6f);
        return true;
    case 10:
        value = double(palSecamGamma);
        return true;
    default:
        // This covers the remaining types, including -1 before a type is set.
        value = double(2.2f);
        return true;
    }
}
