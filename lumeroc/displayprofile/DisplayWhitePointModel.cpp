/*
 * Runs the measuring sequence for adjusting a display's white point and turns readings into texts
 * and channel indicators, sent as signals. m_patchIndex drives it: while it is below the number of
 * primaries it names the primary in front, and once it equals that number white is in front and
 * stays there. onPageShown has to run first, since it resets the sequence and announces the
 * target. Then each reading goes through processMeasurement, which stores it in the current patch,
 * and onMeasurementThreadFinished, which either advances or calls updateCurrentReadings. The
 * primaries must reach the indicator calculation before the first white does.
 */
#include "DisplayWhitePointModel.h"

#include "Customization.h"
#include "DeviceProfileRecordManager.h"
#include "DisplayLog.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "ReplaceableFunction.h"
#include "RgbColorValue.h"
#include "WhiteBalanceIndicators.h"
#include "XYZColorValue.h"

#include "Corvex.h"

#include <cmath>
#include <exception>
#include <utility>

namespace {

// The caller passes its own log context, so the entry names the place of the error and not this
// helper.
void logWhitePointError(const QMessageLogContext& where, const QString& text)
{
    displayLog()->error(where, text);
}

bool recordSaysRgbControls(const QString& displayName)
{
    return DeviceProfileRecordManager::instance()->record(0, displayName).rgbGains;
}

DisplayWhitePointModel::RgbControlsQuery realRgbControlsQuery()
{
    return &recordSaysRgbControls;
}

using ReplaceableRgbControlsQuery = ReplaceableFunction<DisplayWhitePointModel::RgbControlsQuery,
                                                        &DisplayWhitePointModel::setRgbControlsQuery,
                                                        &realRgbControlsQuery>;

// The format has to contain %1: "x: %1" with 0.31271 gives "x: 0.313".
QString threeDecimals(const char* format, double value)
{
    return QString::fromLatin1(format).arg(value, 0, 'f', 3);
}

} // namespace

// A null query puts the device record lookup back, so the current query can be called without a
// test.
DisplayWhitePointModel::RgbControlsQuery DisplayWhitePointModel::setRgbControlsQuery(RgbControlsQuery query)
{
    return ReplaceableRgbControlsQuery::replace(query ? query : &recordSaysRgbControls);
}

DisplayWhitePointModel::DisplayWhitePointModel(DisplayProfileOptionsInfo* options, WhiteBalanceIndicators* indicators,
                                               QObject* parent)
    : QObject(parent)
    , m_options(options)
    , m_indicators(indicators)
    , m_primaries(WhiteBalanceIndicators::primaryPatches())
{
    // White is the patch shown after the primaries; its target is full drive on the three
    // channels.
    m_whitePatch.addTargetColor(new KvCT::RgbColorValue(255, 255, 255));
}

DisplayWhitePointModel::~DisplayWhitePointModel() = default;

// False without options. The device record is asked last, and only when the options already call
// for the page.
bool DisplayWhitePointModel::isPageNeeded() const
{
    if (!m_options)
        return false;
    return (m_options->preCalibration || m_options->ddcCalibrationFailed) && !m_options->isWhitePointNative()
        && ReplaceableRgbControlsQuery::current()(m_options->displayName);
}

int DisplayWhitePointModel::displayIndex() const
{
    return m_options ? m_options->displayIndex : 0;
}

void DisplayWhitePointModel::onPageShown()
{
    // A slot of the page's signals: nothing may leave it by an exception.
    try {
        // Each showing starts over with the first primary, and old indicators are dropped. This
        // comes before the early return, so a bad target does not leave the sequence where the
        // last showing ended.
        m_patchIndex = 0;
        m_lastIndicators.clear();
        m_targetCct = 0;
        const QList<double> target = m_options ? m_options->whitePointCoordinates() : QList<double>();
        // Elements 1 and 2 are the chromaticity x and y, hence the minimum of three. A shorter
        // list sends "0 K" and leaves the x and y texts as they were.
        if (target.size() < 3) {
            logWhitePointError(LOG_HERE, QStringLiteral("Error converting Yxy white point to XYZ."));
            emit sgUpdateTargetCCT(QStringLiteral("%1 K").arg(0));
            return;
        }
        emit sgUpdateTargetX(threeDecimals("x: %1", target.at(1)));
        emit sgUpdateTargetY(threeDecimals("y: %1", target.at(2)));
        const double y = target.at(2);
        // Converts the chromaticity to XYZ with Y = 1: X = x / y and Z = (1 - x - y) / y. For x =
        // 0.3127 and y = 0.3290 this gives about 0.950, 1 and 1.089. A y of 0 would divide by
        // zero, so it skips the conversion and ends as "0 K" below.
        if (y > 0)
            m_targetCct = WhiteBalanceIndicators::correlatedColorTemperature(target.at(1) / y, 1.0,
                                                                             (1.0 - target.at(1) - y) / y);
        if (m_targetCct <= 0) {
            m_targetCct = 0;
            logWhitePointError(LOG_HERE, QStringLiteral("Could not calculate color temperature from XYZ color value."));
        }
        emit sgUpdateTargetCCT(QStringLiteral("%1 K").arg(m_targetCct, 0, 'f', 0));
    } catch (const std::exception& e) {
        logWhitePointError(LOG_HERE, QStringLiteral("onPageShown: %1").arg(QString::fromLocal8Bit(e.what())));
    }
}

// An index past the primaries means white. A patch without an RGB target is shown black.
QColor DisplayWhitePointModel::currentPatchColor() const
{
    const KvCT::Patch& patch = m_patchIndex < m_primaries.size() ? m_primaries.at(m_patchIndex) : m_whitePatch;
    KvCT::ColorValue* target = nullptr;
    KvCT::RgbColorValue* rgb = nullptr;
    if (patch.targetColorValue(KV_CS_RGB, target) && target && target->asRgb(rgb) && rgb)
        return rgb->toQColor();
    return Qt::black;
}

bool DisplayWhitePointModel::processMeasurement(const KvCT::MeasuredColorValue& measurement)
{
    // Tested before anything is stored, so a reading without XYZ leaves the sequence at the same
    // patch.
    KvCT::ColorValue* value = nullptr;
    if (!measurement.colorValue(KV_CS_XYZ, value) || !value) {
        displayLog()->info(QStringLiteral("XYZ data not available."));
        return false;
    }
    // The patch gets a copy of its own, because the view's reading is a local that ends with the
    // call.
    auto* copy = new KvCT::MeasuredColorValue(measurement);
    if (m_patchIndex < m_primaries.size()) {
        displayLog()->info(QStringLiteral("Measure Primary @ %1").arg(m_patchIndex));
        m_primaries[m_patchIndex].setMeasuredColor(copy);
    } else {
        displayLog()->info(QStringLiteral("Measure White @ %1").arg(m_patchIndex));
        m_whitePatch.setMeasuredColor(copy);
    }
    return onMeasurementThreadFinished();
}

// With three primaries the readings at index 0 and 1 just advance, the one at index 2 completes
// the primaries and moves on to 3, and each later one is a white that leaves the index at 3.
// Exceptions are logged and the result is still true, so a false from processMeasurement means
// missing XYZ.
bool DisplayWhitePointModel::onMeasurementThreadFinished()
{
    try {
        const int n = m_primaries.size();
        if (m_patchIndex + 1 == n) {
            emit sgEnableNextButton(true);
            if (m_indicators)
                m_indicators->setPrimaryMeasurements(m_primaries);
            displayLog()->info(QStringLiteral("*************White Point RGB primary Patches***************"));
            for (int i = 0; i < n; ++i) {
                double xyz[3] = {};
                WhiteBalanceIndicators::emissiveXyz(m_primaries.at(i), xyz);
                displayLog()->info(QStringLiteral("%1 -> %2\t%3\t%4").arg(i).arg(xyz[0]).arg(xyz[1]).arg(xyz[2]));
            }
            displayLog()->info(QStringLiteral("*****************************************************"));
            // Advancing comes last: if handing over the primaries throws, the last primary stays
            // in front and is measured again.
            ++m_patchIndex;
        } else if (m_patchIndex == n) {
            updateCurrentReadings();
        } else {
            ++m_patchIndex;
        }
    } catch (const std::exception& e) {
        logWhitePointError(LOG_HERE, QStringLiteral("onMeasurementThreadFinished: %1").arg(QString::fromLocal8Bit(e.what())));
    }
    return true;
}

// Sends nothing when white has no usable emissive reading, so the page keeps its previous values.
void DisplayWhitePointModel::updateCurrentReadings()
{
    double xyz[3];
    KvCT::MeasuredColorValue* white = nullptr;
    if (!WhiteBalanceIndicators::emissiveXyz(m_whitePatch, xyz) || !m_whitePatch.measuredColor(5, white) || !white)
        return;
    // The sum is the divisor for x and y below. The negated test also turns away NaN, which "sum
    // <= 0" would let through.
    const double sum = xyz[0] + xyz[1] + xyz[2];
    if (!(sum > 0))
        return;
    displayLog()->info(QStringLiteral("White -> %1 %2 %3").arg(xyz[0]).arg(xyz[1]).arg(xyz[2]));
    QList<double> indicators;
    double cct = 0;
    if (!m_indicators || !m_indicators->computeWhite(*white, indicators, cct) || cct == 0.0 || indicators.size() < 3) {
        logWhitePointError(LOG_HERE, QStringLiteral("Failed to get target colorTemperature. Fail-safing to the actual."));
        // From here on the list holds at least three values, which the at() calls below rely on.
        indicators = {0.0, 0.0, 0.0};
    }
    displayLog()->info(QStringLiteral("ColorTemp -> %1").arg(cct));
    const double x = xyz[0] / sum, y = xyz[1] / sum;
    const QList<double> daylightXy = m_indicators ? m_indicators->daylightChromaticity(cct) : QList<double>();
    // A colour temperature says little about a colour far from the daylight curve, so it is shown
    // within a distance of 0.02 in x and y. Against a daylight point of 0.3127, 0.3290, a white at
    // 0.320, 0.340 is 0.013 away and gets its kelvins; one at 0.340, 0.350 is 0.034 away and gets
    // "N/A".
    const bool nearDaylight = daylightXy.size() >= 2 && std::hypot(x - daylightXy.at(0), y - daylightXy.at(1)) <= 0.02;
    emit sgUpdateCurrentCCT(nearDaylight ? QStringLiteral("%1 K").arg(cct, 0, 'f', 0) : QStringLiteral("N/A"));
    emit sgUpdateCurrentX(threeDecimals("x: %1", x));
    emit sgUpdateCurrentY(threeDecimals("y: %1", y));
    // Stored before the signal, so a slot that asks lastIndicators() sees the values being sent.
    m_lastIndicators = indicators.mid(0, 3);
    emit sgUpdateRGBIndicators(indicators.at(0), indicators.at(1), indicators.at(2));
    // The measured Y goes into the shared options as a whole number, with the fraction cut off:
    // 119.8 becomes 119.
    if (m_options)
        m_options->currentLuminance = int(xyz[1]);
}
