/*
 * Decides from one black and one white reading whether the instrument sits on the display.
 * preparePatches sets up the pair, currentPatchColor tells the page what to paint, and
 * processMeasurement files each reading and moves on until the second one triggers
 * checkDeviceOnScreen. The verdict travels by signal, not by return value. Separately, the model
 * carries the monitor-control flags between the page and the display's record, and puts the
 * earlier display profile back when the user leaves.
 */
#include "DisplayInstructionPageModel.h"

#include "DeviceProfileRecordManager.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileUtil.h"

#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "RgbColorValue.h"
#include "XYZColorValue.h"

#include "Corvex.h"

namespace {

// Which measurement emissiveY asks a patch for; the page passes the same 5 when it constructs a
// reading.
constexpr int kEmissive = 5;

// Answers false when the reading, its XYZ value or the second coordinate is missing, and then
// leaves Y as it was. Coordinates are in the order X, Y, Z, so index 1 is the luminance.
bool emissiveY(const KvCT::Patch& patch, double& Y)
{
    KvCT::MeasuredColorValue* reading = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(kEmissive, reading) || !reading || !reading->colorValue(KV_CS_XYZ, value) || !value)
        return false;
    const QVector<double> xyz = value->coordinates();
    if (xyz.size() < 2)
        return false;
    Y = xyz[1];
    return true;
}

} // namespace

DisplayInstructionPageModel::DisplayInstructionPageModel(DisplayProfileOptionsInfo* options)
    : m_options(options)
{
}

DisplayInstructionPageModel::~DisplayInstructionPageModel() = default;

void DisplayInstructionPageModel::preparePatches()
{
    m_patches.clear();
    // The order matters: checkDeviceOnScreen takes patch 0 as black and patch 1 as white.
    for (double level : {0.0, 255.0}) {
        KvCT::Patch patch;
        patch.addTargetColor(new KvCT::RgbColorValue(level, level, level));
        m_patches.append(patch);
    }
    m_currentIndex = 0;
}

QColor DisplayInstructionPageModel::currentPatchColor() const
{
    // Also covers the time before preparePatches, when the list is empty: the page gets black
    // instead of an access out of range.
    if (m_currentIndex < 0 || m_currentIndex >= m_patches.size())
        return Qt::black;
    KvCT::ColorValue* target = nullptr;
    if (!m_patches[m_currentIndex].targetColor(target) || !target)
        return Qt::black;
    const auto* rgb = dynamic_cast<const KvCT::RgbColorValue*>(target);
    return rgb ? rgb->toQColor() : QColor(Qt::black);
}

bool DisplayInstructionPageModel::processMeasurement(const KvCT::MeasuredColorValue& reading)
{
    if (m_patches.isEmpty() || m_currentIndex < 0 || m_currentIndex >= m_patches.size())
        return false;
    KvCT::ColorValue* value = nullptr;
    if (!reading.colorValue(KV_CS_SPECTRAL, value) && !reading.colorValue(KV_CS_XYZ, value)) {
        displayLog()->info(QStringLiteral("Data measurement data not contain any XYZ or spectral data"));
        return false;
    }
    m_patches[m_currentIndex].insertMeasuredColor(new KvCT::MeasuredColorValue(reading));
    // The black reading raises the index to 1, which is below 2, so another patch is wanted. The
    // white one raises it to 2: the test runs, the index returns to 0 and the answer is false. An
    // unusable reading answers false as well, but without moving the index or sending the signal.
    ++m_currentIndex;
    if (m_currentIndex < m_patches.size())
        return true;
    checkDeviceOnScreen();
    m_currentIndex = 0;
    return false;
}

void DisplayInstructionPageModel::checkDeviceOnScreen()
{
    double blackY = 0.0;
    double whiteY = 0.0;
    if (m_patches.size() < 2 || !emissiveY(m_patches[0], blackY) || !emissiveY(m_patches[1], whiteY)) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("DisplayInstructionPageModel::checkDeviceOnScreen(): Failed to get emissive "
                                           "XYZ measurement to calculate device on the screen"));
        emit sgDeviceOnScreen(false);
        return;
    }
    const double delta = whiteY - blackY;
    displayLog()->info(QStringLiteral("Puck on screen test: Black Y = %1, White Y = %2, Delta = %3")
                           .arg(blackY)
                           .arg(whiteY)
                           .arg(delta));
    // The difference must exceed the limit; exactly 10 fails. Black 0.4 and white 120.9 give
    // 120.5, which passes and stores 120, as the conversion to int cuts off the fraction. The
    // option is written before the signal, so its receivers already see the new value.
    const bool onScreen = delta > kMinimumDelta;
    if (onScreen && m_storeWhiteLuminance)
        m_options->nativeLuminance = int(whiteY);
    emit sgDeviceOnScreen(onScreen);
}

int DisplayInstructionPageModel::displayIndex() const
{
    return m_options->displayIndex;
}

void DisplayInstructionPageModel::restoreDisplayProfile()
{
    const eWorkflowType type = CurrentWorkflow::type();
    // A range test on the enum: it depends on the order of the workflow values, and a value
    // inserted between these two would be included.
    if (type < WorkflowDisplayProfile || type > WorkflowEasyProjectorProfile)
        return;
    QString message;
    if (!DisplayProfileUtil::installDisplayProfile(m_options->beforeProfilePath, m_options->displayIndex, message))
        displayLog()->error(LOG_HERE, message);
}

void DisplayInstructionPageModel::setBrightnessAdjustable(bool adjustable)
{
    // An Apple display counts as adjustable whatever the caller passes, so the page's
    // setBrightnessAdjustable(false) still leaves true there.
    m_brightness = m_options->appleDisplay ? true : adjustable;
}

void DisplayInstructionPageModel::loadMonitorControls()
{
    // Fills the fields directly and not through the setters, so the rule for Apple displays is not
    // applied to loaded values.
    const DeviceProfileRecord record = DeviceProfileRecordManager::instance()->record(0, m_options->displayName);
    m_brightness = record.brightness;
    m_contrast = record.contrast;
    m_rgbGains = record.rgbGains;
}

void DisplayInstructionPageModel::saveMonitorControls()
{
    DeviceProfileRecordManager* records = DeviceProfileRecordManager::instance();
    records->setDisplayValue(QStringLiteral("RGBGains"), QVariant(m_rgbGains), m_options->displayName);
    records->setDisplayValue(QStringLiteral("Contrast"), QVariant(m_contrast), m_options->displayName);
    records->setDisplayValue(QStringLiteral("Brightness"), QVariant(m_brightness), m_options->displayName);
}
