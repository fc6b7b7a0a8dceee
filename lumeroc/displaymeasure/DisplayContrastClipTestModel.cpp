/*
 * Steps through six grey patches, stores one reading in each and compares the luminances of the
 * last two. The view calls onPageShown to go back to the first patch, then alternates between
 * currentPatchColor and processMeasurement, which moves m_currentIndex on. After the sixth reading
 * the result is written to the options before sgClipTestComplete is emitted, so receivers can
 * already read it there.
 */
#include "DisplayContrastClipTestModel.h"

#include "ColorValue.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "RgbColorValue.h"
#include "XYZColorValue.h"

#include "Corvex.h"

namespace {

constexpr int kEmissive = 5;

PatchList_t clipTestPatches()
{
    PatchList_t patches;
    for (int i = 0; i < 6; ++i) {
        // Even indexes are white and odd ones grey: 255, 242, 255, 242, 255, 242. clipTest relies
        // on this order when it takes index 4 as white and 5 as grey.
        const double level = i % 2 == 0 ? 255.0 : 242.0;
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(level, level, level));
        patches.append(patch);
    }
    return patches;
}

bool emissiveLuminance(const KvCT::Patch& patch, double& Y)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    KvCT::XYZColorValue* xyz = nullptr;
    if (!patch.measuredColor(kEmissive, measured) || !measured || !measured->colorValue(KV_CS_XYZ, value)
        || !value->asXYZ(xyz) || !xyz)
        return false;
    Y = xyz->Y();
    return true;
}

} // namespace

DisplayContrastClipTestModel::DisplayContrastClipTestModel(DisplayProfileOptionsInfo* options)
    : m_options(options)
    , m_patches(clipTestPatches())
{
}

bool DisplayContrastClipTestModel::isPageNeeded() const
{
    return (m_options->preCalibration || m_options->enableDDC) && m_options->contrastAdjustable;
}

int DisplayContrastClipTestModel::displayIndex() const
{
    return m_options->displayIndex;
}

void DisplayContrastClipTestModel::onPageShown()
{
    m_currentIndex = 0;
}

QColor DisplayContrastClipTestModel::currentPatchColor() const
{
    KvCT::ColorValue* value = nullptr;
    KvCT::RgbColorValue* rgb = nullptr;
    if (m_currentIndex < 0 || m_currentIndex >= m_patches.size()
        || !m_patches[m_currentIndex].targetColor(value) || !value || !value->asRgb(rgb) || !rgb)
        return Qt::black;
    return rgb->toQColor();
}

bool DisplayContrastClipTestModel::processMeasurement(const KvCT::MeasuredColorValue& reading)
{
    displayLog()->info(QStringLiteral("Measurement received for clip test patch # %1").arg(m_currentIndex));
    KvCT::ColorValue* value = nullptr;
    const bool hasXyz = reading.colorValue(KV_CS_XYZ, value);
    // Lab is asked for only when XYZ is missing, and then value points to the Lab colour. Such a
    // reading still advances the test, but emissiveLuminance accepts XYZ alone.
    if (!hasXyz && !reading.colorValue(KV_CS_LAB, value)) {
        displayLog()->info(QStringLiteral("Neither XYZ nor Lab data is available."));
        return false;
    }
    if (m_currentIndex < 0 || m_currentIndex >= m_patches.size())
        return false;
    m_patches[m_currentIndex].insertMeasuredColor(new KvCT::MeasuredColorValue(reading));
    if (hasXyz)
        displayLog()->info(
            QStringLiteral("Contrast Clip Test Patch %1: %2").arg(m_currentIndex).arg(value->toString()));
    // With six patches, indexes 0 to 4 move on and return true. At index 5 the index stays put and
    // the decision follows; onPageShown sets it back to 0 for a new run.
    if (m_currentIndex + 1 != m_patches.size()) {
        ++m_currentIndex;
        return true;
    }
    m_passed = clipTest(m_patches, &m_ratio);
    m_options->clipTestPassed = m_passed;
    emit sgClipTestComplete();
    return false;
}

bool DisplayContrastClipTestModel::clipTest(const PatchList_t& patches, double* ratio)
{
    // Set before any check, so a caller never sees the ratio of an earlier run after a failure.
    if (ratio)
        *ratio = -1.0;
    double white = 0.0, gray = 0.0;
    // The size test must come before the indexing. Writing !(white > 0.0) also rejects NaN, and it
    // keeps the division below from dividing by zero.
    if (patches.size() < 6 || !emissiveLuminance(patches[4], white) || !emissiveLuminance(patches[5], gray)
        || !(white > 0.0)) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("Contrast Clip Test: the white or gray luminance is missing."));
        return false;
    }
    const double r = gray / white;
    if (ratio)
        *ratio = r;
    displayLog()->info(QStringLiteral("Contrast Clip Test: White: %1, Gray: %2, Ratio: %3").arg(white).arg(gray).arg(r));
    // White 200 and grey 176 give 0.88, which passes; grey 194 gives 0.97, too close to white, and
    // fails. Exactly 0.95 fails as well.
    return r < kClipRatio;
}
