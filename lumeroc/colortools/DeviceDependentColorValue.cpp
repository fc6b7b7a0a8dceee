/*
 * Converts device colorant amounts to sRGB through a shared profile-to-profile transform, and
 * tests whether all amounts sit at one level.
 */
#include "DeviceDependentColorValue.h"

#include "ColorToolsLogger.h"
#include "ProfilesDirectory.h"
#include "RgbColorValue.h"

namespace KvCT {

bool DeviceDependentColorValue::convertToSrgb(RgbColorValue& out)
{
    // Zeroed before the first step that can fail, so a false return leaves no earlier colour in
    // out.
    out.setCoordinates(QVector<double>{0, 0, 0});
    int error = 0;
    const std::shared_ptr<KvTransform> transform =
        sharedTransform(referenceProfilePath(), ProfilesDirectory::instance()->srgbProfilePath(), &error);
    if (!transform) {
        KVCT_LOG_ERROR(QString("DeviceDependentColorValue::convertToSrgb(): KvTransformCreateHandleFromTwoProfiles() "
                               "failed. Error=%1.")
                           .arg(error));
        return false;
    }
    KvColorRef result = KvTransformDoTransform(transform.get(), kvUpdate(), &error);
    const bool ok = !error && result;
    if (ok)
        out = result;
    else
        KVCT_LOG_ERROR(QString("DeviceDependentColorValue::convertToSrgb(): KvTransformDoTransform() failed. Error=%1.").arg(error));
    KvColorRelease(result);
    return ok;
}

bool DeviceDependentColorValue::everyAmountAt(int hundredths) const
{
    // The cast drops the fraction: 0.057 gives 5.7 and counts as 5, and 0.999 counts as 99, not
    // 100. With no coordinates the answer is true.
    for (double value : coordinates()) {
        if (int(100 * value) != hundredths)
            return false;
    }
    return true;
}

} // namespace KvCT
