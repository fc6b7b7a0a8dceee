/*
 * Takes a display through a run of primary patches and then a white patch, turning each white
 * reading into luminance and indicator signals. One index ties the steps together: it picks the
 * colour to show and the patch that stores the next reading, and it advances only after the
 * reading is stored. Once the last primary is in, the set is handed to the brightness model, which
 * the white evaluation then consults. A stop request is held in a flag until the next usable
 * reading or the next showing of the page clears it.
 */
#include "DisplayMeasurePreCalBrightnessModel.h"

#include "PreCalBrightnessModel.h"

#include "ColorValue.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "RgbColorValue.h"
#include "XYZColorValue.h"

#include "Corvex.h"

#include <cmath>

// The brightness pointer is dereferenced here for its patches, so it must not be null.
DisplayMeasurePreCalBrightnessModel::DisplayMeasurePreCalBrightnessModel(DisplayProfileOptionsInfo* options,
                                                                         PreCalBrightnessModel* brightness)
    : m_options(options)
    , m_brightness(brightness)
    , m_whitePatch(PreCalBaseModel::rgbPatch(255, 255, 255))
    , m_primaries(brightness->patches())
{
}

// The page requires an adjustable display and either DDC or pre-calibration. If the luminance
// comes from measurement, it appears only when there is a deviation to report.
bool DisplayMeasurePreCalBrightnessModel::isPageNeeded() const
{
    if (!(m_options->enableDDC || m_options->preCalibration) || !m_options->brightnessAdjustable)
        return false;
    if (m_options->isLuminanceFromMeasurement())
        return needsLuminanceNotice();
    return true;
}

// The tolerance is 3 either way, limits included: native 250 against white point 247 gives no
// notice, against 246 it does. A white point luminance of zero or less never triggers one.
bool DisplayMeasurePreCalBrightnessModel::needsLuminanceNotice() const
{
    if (!m_options->isLuminanceFromMeasurement())
        return false;
    const double difference = double(m_options->nativeLuminance) - double(m_options->whitePointLuminance);
    return (difference < -3.0 || difference > 3.0) && m_options->whitePointLuminance > 0;
}

// Clearing the flag matters as much as the index: a stop left over from an earlier visit would end
// the new run at its first reading.
void DisplayMeasurePreCalBrightnessModel::onPageShown()
{
    m_currentIndex = 0;
    m_stopRequested = false;
    emit sgUpdateTargetLuminance(static_cast<int>(m_options->targetLuminance()));
}

// Any index past the primaries means white.
QColor DisplayMeasurePreCalBrightnessModel::currentPatchColor() const
{
    return PreCalBaseModel::targetColour(m_currentIndex < m_primaries.size() ? m_primaries[m_currentIndex]
                                                                              : m_whitePatch);
}

bool DisplayMeasurePreCalBrightnessModel::processMeasurement(const KvCT::MeasuredColorValue& reading)
{
    if (!PreCalBaseModel::xyzOf(reading)) {
        PreCalBaseModel::displayLog()->info(QStringLiteral("XYZ data not available."));
        // No further reading comes: the page counts as stopped, so Next and Previous act at once.
        m_stopRequested = true;
        return false;
    }
    // The reading arrives by const reference, so a separate copy is made for the patch to hold.
    KvCT::MeasuredColorValue* copy = PreCalBaseModel::emissiveCopy(reading);
    if (m_currentIndex < m_primaries.size()) {
        m_primaries[m_currentIndex].insertMeasuredColor(copy);
        PreCalBaseModel::displayLog()->info(QStringLiteral("Measure Primary @ %1").arg(m_currentIndex));
    } else {
        m_whitePatch.insertMeasuredColor(copy);
        PreCalBaseModel::displayLog()->info(QStringLiteral("Measure White @ %1").arg(m_currentIndex));
    }
    return onMeasurementThreadFinished();
}

// With three primaries, indices 0 and 1 simply advance; index 2 enables Next, publishes the set
// and moves on to 3. The index then stays at 3, so each further reading refreshes the white
// result. A pending stop is used up here, returning false and rewinding to the first primary.
bool DisplayMeasurePreCalBrightnessModel::onMeasurementThreadFinished()
{
    if (m_stopRequested) {
        m_currentIndex = 0;
        m_stopRequested = false;
        return false;
    }
    const int count = m_primaries.size();
    if (m_currentIndex == count - 1) {
        emit sgEnableNextButton(true);
        // Must come before any white evaluation, since evaluateWhite asks this model for its
        // luminance estimate.
        m_brightness->setPatches(m_primaries);
        logPrimaries();
        ++m_currentIndex;
        return true;
    }
    if (m_currentIndex == count) {
        evaluateWhite();
        return true;
    }
    ++m_currentIndex;
    return true;
}

// The index rewinds at once, so currentPatchColor returns to the first primary without waiting for
// the reading under way.
void DisplayMeasurePreCalBrightnessModel::stopMeasuring()
{
    m_stopRequested = true;
    m_currentIndex = 0;
}

void DisplayMeasurePreCalBrightnessModel::evaluateWhite()
{
    const double target = m_options->targetLuminance();
    emit sgUpdateTargetLuminance(static_cast<int>(target));
    KvCT::MeasuredColorValue* white = nullptr;
    if (!m_whitePatch.measuredColor(5, white) || !white)
        return;
    const KvCT::XYZColorValue* xyz = PreCalBaseModel::xyzOf(*white);
    if (!xyz)
        return;
    PreCalBaseModel::displayLog()->info(QStringLiteral("White -> %1").arg(xyz->toString()));
    double current = xyz->Y();
    // With a white point that is neither native nor taken from measurement, the model's estimate
    // replaces the measured Y. If the estimate fails or is zero, the measured Y stands.
    if (!m_options->isLuminanceFromMeasurement() && !m_options->isWhitePointNative()) {
        double estimate = 0;
        if (!m_brightness->calcTargetLuminance(*white, estimate) || estimate == 0.0) {
            PreCalBaseModel::displayLog()->error(LOG_HERE,
                                                 QStringLiteral("Failed to get target luminance. Fail-safing to the actual."));
        } else {
            current = estimate;
        }
    }
    // Zero means on target and the sign gives the direction: 140 against a target of 120 yields
    // 1.0, 100 yields -1.0. It uses the unrounded luminance, while the displayed figures are cut
    // to whole numbers.
    const double indicator = (current - target) * 0.05;
    emit sgUpdateCurrentLuminance(static_cast<int>(current));
    emit sgUpdateBrightnessIndicator(indicator);
}

void DisplayMeasurePreCalBrightnessModel::logPrimaries() const
{
    Logger* log = PreCalBaseModel::displayLog();
    log->info(QStringLiteral("*************Brightness Primaries Patches***************"));
    for (int i = 0; i < m_primaries.size(); ++i) {
        KvCT::MeasuredColorValue* reading = nullptr;
        // Primaries without a reading are left out, but the others keep their own index, so gaps
        // show in the log.
        if (!m_primaries[i].measuredColor(5, reading) || !reading)
            continue;
        if (const KvCT::XYZColorValue* xyz = PreCalBaseModel::xyzOf(*reading))
            log->info(QStringLiteral("%1 -> %2\t%3\t%4").arg(i).arg(xyz->X()).arg(xyz->Y()).arg(xyz->Z()));
    }
    log->info(QString(53, QLatin1Char('*')));
}
