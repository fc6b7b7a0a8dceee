// The printer-profile settings' black-curve services of the bridge object.
#include "CorvexSDKWrapper.h"
#include "LogLocation.h"

#include "BridgeLog.h"


QList<BlackCoordinate> CorvexSDKWrapper::presetBlackCurve(int maximumBlack, double blackStart, int blackCurveType)
{
    // Types 0 to 8 pass unchanged and every other value becomes -1: 8 stays 8, while 9 and -5 both
    // reach the engine as -1.
    const int code = blackCurveType >= 0 && blackCurveType <= 8 ? blackCurveType : -1;
    const double* k = nullptr;
    const double* l = nullptr;
    int count = 0;
    const int result = KvBlackGenerationGetPresetBlackCurve(blackStart, double(maximumBlack), code, &k, &l, &count);
    QList<BlackCoordinate> curve;
    // The loop below needs a positive count and both arrays; when any check fails, the caller gets
    // an empty list and one log entry.
    if (result != CX_SUCCESS || count <= 0 || !k || !l) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Failed to obtain black curve points"));
        return curve;
    }
    for (int i = 0; i < count; ++i)
        curve.append(BlackCoordinate(k[i], l[i]));
    return curve;
}

int CorvexSDKWrapper::blackCurveInterpolation(const double* kValues, const double* lValues, int count,
                                              const double* positions, double* results, int positionCount)
{
    // The engine's result code goes back as it is and nothing is logged here, so failures are the
    // caller's to notice.
    return KvBlackGenerationGetCurveInterpolation(kValues, lValues, count, positions, results, positionCount);
}

// The next file of a unity batch defines its own.
