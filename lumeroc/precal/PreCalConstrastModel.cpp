/*
 * Judges from a white and a light gray reading how far the display still keeps the two apart.
 * calcContrastIndicator works on one pair per call and remembers a reference white with its gray,
 * so its result depends on earlier calls until reset() clears both. isClipTestPassed uses no such
 * state and looks at a single pair out of six patches. Both get their numbers from
 * whiteAndGrayLuminance.
 */
#include "PreCalConstrastModel.h"

#include "PreCalBaseModel.h"

#include "ColorValue.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "XYZColorValue.h"

#include "Corvex.h"

#include <algorithm>

namespace {

const char* kMissing = "Unable to find White or Gray measurement from patches";

void logError(const QMessageLogContext& where, const QString& message)
{
    PreCalBaseModel::displayLog()->error(where, message);
}

bool luminanceOf(const KvCT::MeasuredColorValue& value, int colorSpace, double& out)
{
    KvCT::ColorValue* color = nullptr;
    if (!value.colorValue(colorSpace, color) || !color)
        return false;
    if (colorSpace == KV_CS_XYZ) {
        auto* xyz = dynamic_cast<KvCT::XYZColorValue*>(color);
        if (!xyz)
            return false;
        out = xyz->Y();
    } else {
        auto* lab = dynamic_cast<KvCT::LabColorValue*>(color);
        if (!lab)
            return false;
        out = lab->L();
    }
    return true;
}

} // namespace

QList<KvCT::Patch> PreCalConstrastModel::patches()
{
    return {PreCalBaseModel::rgbPatch(255, 255, 255), PreCalBaseModel::rgbPatch(242, 242, 242)};
}

QList<KvCT::Patch> PreCalConstrastModel::clipTestPatches()
{
    QList<KvCT::Patch> list;
    // Whites land on indexes 0, 2 and 4, grays on 1, 3 and 5. isClipTestPassed reads 4 and 5, so a
    // change to the number of pairs must be matched there.
    for (int pair = 0; pair < 3; ++pair)
        list << patches();
    return list;
}

void PreCalConstrastModel::reset()
{
    m_referenceWhite = 0;
    m_referenceGray = 0;
}

bool PreCalConstrastModel::whiteAndGrayLuminance(const KvCT::Patch& white, const KvCT::Patch& gray, double& whiteOut,
                                                 double& grayOut)
{
    KvCT::MeasuredColorValue* w = nullptr;
    KvCT::MeasuredColorValue* g = nullptr;
    if (!white.measuredColor(5, w) || !w || !gray.measuredColor(5, g) || !g)
        return false;
    double wy = 0, gy = 0;
    // Both values must come from the same colour space, since Y and L* are different scales. If
    // only one patch has XYZ, both fall back to Lab. The outputs are written only on success.
    if (luminanceOf(*w, KV_CS_XYZ, wy) && luminanceOf(*g, KV_CS_XYZ, gy)) {
        whiteOut = wy;
        grayOut = gy;
        return true;
    }
    if (luminanceOf(*w, KV_CS_LAB, wy) && luminanceOf(*g, KV_CS_LAB, gy)) {
        whiteOut = wy;
        grayOut = gy;
        return true;
    }
    return false;
}

bool PreCalConstrastModel::calcContrastIndicator(double& level, const QList<KvCT::Patch>& patches)
{
    double white = 0, gray = 0;
    if (patches.size() < 2 || !whiteAndGrayLuminance(patches[0], patches[1], white, gray)) {
        logError(LOG_HERE, QString::fromLatin1(kMissing));
        return false;
    }
    // A white more than 0.1 above the reference replaces both references and leaves `level` unset,
    // so false does not always mean a missing reading. A darker white leaves the references as
    // they are.
    if (white - m_referenceWhite > 0.1) {
        m_referenceWhite = white;
        m_referenceGray = gray;
        return false;
    }
    // Reaches 1 when the gray is as bright as the reference white and 0 when it lies 2 or more
    // below: reference 200 and gray 199 give 0.5.
    double value = 1.0 - (m_referenceWhite - gray) * 0.5;
    if (!(value > 0.0))
        value = 0.0;
    // A gray more than 0.5 below its reference pulls the level down: reference gray 180 and gray
    // 174.5 leave a drop of 5, which turns a value of 0 into -0.5.
    const double drop = std::max(0.0, m_referenceGray - gray - 0.5);
    level = std::clamp(value - 0.1 * drop, -1.0, 1.0);
    return true;
}

bool PreCalConstrastModel::isClipTestPassed(const QList<KvCT::Patch>& patches) const
{
    double white = 0, gray = 0;
    if (patches.size() < 6 || !whiteAndGrayLuminance(patches[4], patches[5], white, gray)) {
        logError(LOG_HERE, QString::fromLatin1(kMissing));
        return false;
    }
    if (!(white > 0.0)) {
        logError(LOG_HERE, QStringLiteral("Contrast Clip Test: the white's luminance is not positive (%1).").arg(white));
        return false;
    }
    const double ratio = gray / white;
    PreCalBaseModel::displayLog()->info(QStringLiteral("Contrast Clip Test: White: %1, Gray: %2, Ratio: %3")
                                            .arg(white, 0, 'g', 6)
                                            .arg(gray, 0, 'g', 6)
                                            .arg(ratio, 0, 'g', 6));
    // Gray 180 against white 200 gives 0.9 and passes; gray 196 gives 0.98 and fails.
    return ratio < 0.95;
}
