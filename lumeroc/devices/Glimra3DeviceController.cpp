/*
 * Builds one display reading out of a chain of instrument commands, where the answer to a step
 * starts the next. Boolean flags guarded by fieldLock() remember what a coming answer has to
 * start, and handleResponse() takes them one at a time. With a new calibration key the path is
 * key, screen measure mode, LED flash, measurement; measure() on its own enters at the flash.
 * Readings reach the listeners through didMeasure().
 */
#include "Glimra3DeviceController.h"

#include "Data.h"
#include "DeviceConstants.h"
#include "Glimra3DeviceControllerListener.h"

#include <cstdlib>

namespace TorvaneDevice {

namespace dc = DeviceConstants;

Glimra3DeviceController::Glimra3DeviceController(std::unique_ptr<ICommandTimer> timer)
    : DeviceController(dc::kGlimra3FamilyName, std::move(timer))
{
}

void Glimra3DeviceController::setDisplayTechnologyProvider(std::function<std::string()> provider)
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    m_technologyProvider = std::move(provider);
}

// Reads and clears the flag under one lock, so of two answers arriving together just one gets true
// and a step is not started twice.
bool Glimra3DeviceController::takeFlag(bool& flag)
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    const bool was = flag;
    flag = false;
    return was;
}

void Glimra3DeviceController::measure()
{
    {
        // The flag goes up before the flash is sent, because the answer can arrive on the
        // device-services thread and handleResponse() sends the reading only if it finds the flag
        // set.
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_measureAfterLed = true;
    }
    flashForMeasurement();
}

void Glimra3DeviceController::announceConnectionState()
{
    setState(connectedFlag() ? 1 : 0, true);
}

void Glimra3DeviceController::getCalibrations()
{
    if (connectedFlag())
        sendCommand(Command(dc::kKvDeviceGlimra3CommandGetCalibrations));
}

std::string Glimra3DeviceController::calibrationKey()
{
    auto device = currentDevice();
    if (!device || !connectedFlag())
        return std::string();
    return device->stringAttributeForKey(dc::kKvDeviceGlimra3AttributeCalibrationKey);
}

// Returns true only when a command went out. On false (no connected device, or the key is already
// the current one) no answer will follow, so neither the mode nor a reading is started from here,
// even with thenMeasure set.
bool Glimra3DeviceController::setCalibrationKey(const std::string& key, bool thenMeasure)
{
    if (!currentDevice() || !connectedFlag())
        return false;
    if (calibrationKey() == key)
        return false;
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_modeAfterKey = thenMeasure;
    }
    sendCommand(attributeCommand(dc::kKvDeviceGlimra3AttributeCalibrationKey, key));
    return true;
}

// "Generic Type 17" gives 17. A name shorter than the prefix compares unequal and gives 0, and so
// does the bare prefix, since atoi finds no digits.
int Glimra3DeviceController::technologyNumber(const std::string& technology)
{
    static const std::string prefix = "Generic Type ";
    if (technology.compare(0, prefix.size(), prefix) != 0)
        return 0;
    return std::atoi(technology.c_str() + prefix.size());
}

void Glimra3DeviceController::setScreenMeasureMode(const std::string& technology)
{
    if (!currentDevice() || !connectedFlag())
        return;
    // AIO support outranks the technology: with it, even "Generic Type 2" gets the AIO mode.
    // Without it 2 selects CRT, 17 Burst, and other names, including those that read as 0, LCD.
    std::string value;
    if (isAioModeSupported())
        value = dc::kKvDeviceGlimra3ScreenMeasureModeAIO;
    else if (technologyNumber(technology) == 2)
        value = dc::kKvDeviceGlimra3ScreenMeasureModeCRT;
    else if (technologyNumber(technology) == 17)
        value = dc::kKvDeviceGlimra3ScreenMeasureModeBurst;
    else
        value = dc::kKvDeviceGlimra3ScreenMeasureModeLCD;
    sendCommand(attributeCommand(dc::kKvDeviceGlimra3AttributeScreenMeasureMode, value));
}

bool Glimra3DeviceController::isAioModeSupported()
{
    auto device = currentDevice();
    return device && device->boolAttributeForKey(dc::kKvDeviceGlimra3AIOModeSupported);
}

bool Glimra3DeviceController::isProductTypeSupported()
{
    auto device = currentDevice();
    return device && device->intAttributeForKey("ProductType") == 1;
}

void Glimra3DeviceController::setLed(const std::string& config, const std::string& offTime, const std::string& onTime,
                                     const std::string& repetition, bool awaited)
{
    if (!currentDevice() || !connectedFlag())
        return;
    Command command(dc::kKvDeviceGlimra3CommandSetLed);
    command.setArgumentForKey(config, "LEDConfig");
    command.setArgumentForKey(offTime, "LEDOffTime");
    command.setArgumentForKey(onTime, "LEDOnTime");
    command.setArgumentForKey(repetition, "LEDRepetition");
    if (awaited)
        sendCommand(command);
    else
        sendDirectly(command);
}

// Only the flash before a reading is awaited (its answer sends the measurement). The other lights
// are signs for the user: sent untracked, so that one shown while a reading or its flash is on
// the way (a diffuser turned, a mode announced) does not take the place of the command whose
// answer the controller waits for, which would drop the reading.
void Glimra3DeviceController::flashForMeasurement() { setLed("FLASH", "0", "0.08", "1", true); }
void Glimra3DeviceController::flashTwice() { setLed("FLASH", "1", "1", "2", false); }
void Glimra3DeviceController::pulseWaiting() { setLed("PULSE", "7.5", "1.4", "128", false); }
void Glimra3DeviceController::blinkWaiting() { setLed("FLASH", "0.1", "0.1", "128", false); }

// Keeps the order of the list and any duplicates. An entry lacking either field is skipped; a Type
// of "-1" is dropped, while "0" and a text such as "abc", which reads as 0, are kept.
std::vector<std::string> Glimra3DeviceController::calibrationKeys(const std::vector<std::map<std::string, std::string>>& entries)
{
    std::vector<std::string> keys;
    for (const auto& entry : entries) {
        auto type = entry.find("Type");
        auto key = entry.find("InternalKey");
        if (type == entry.end() || key == entry.end())
            continue;
        // strtol reads an optional sign and the digits that follow; no number reads as 0.
        if (std::strtol(type->second.c_str(), nullptr, 10) >= 0)
            keys.push_back(key->second);
    }
    return keys;
}

bool Glimra3DeviceController::handleResponse(const CommandResponse& response)
{
    if (response.errorCode() != 0)
        return false;
    const std::string name = response.command().name();
    if (name == dc::kKvDeviceGlimra3CommandSetLed) {
        // Only the flash's own answer sends the measurement: a waiting light sent untracked before
        // it and answered while nothing was awaited (between the flag and the flash, or after the
        // flash timed out) would otherwise send the measurement ahead of the flash, whose answer
        // the controller then awaits and whose reading it drops.
        if (answersLastTracked(response) && takeFlag(m_measureAfterLed))
            DeviceController::measure();
        return true;
    }
    if (name == dc::kKvDeviceCommandSetAttribute) {
        if (!currentDevice() || !connectedFlag())
            return true;
        // Attribute answers share one command name, so the flags tell which step has ended. After
        // setCalibrationKey(key, true) the first answer takes m_modeAfterKey and sends the mode;
        // the second takes m_measureAfterMode and calls measure(). The else keeps one answer from
        // advancing two steps.
        if (takeFlag(m_modeAfterKey)) {
            std::function<std::string()> provider;
            {
                // The provider is copied under the lock and called after its release, so its code
                // does not run while the fields are held. Calling an unset one would throw, hence
                // the empty name.
                std::lock_guard<std::recursive_mutex> guard(fieldLock());
                provider = m_technologyProvider;
            }
            setScreenMeasureMode(provider ? provider() : std::string());
            std::lock_guard<std::recursive_mutex> guard(fieldLock());
            m_measureAfterMode = true;
        } else if (takeFlag(m_measureAfterMode)) {
            measure();
        }
        return true;
    }
    if (name == dc::kKvDeviceGlimra3CommandGetCalibrations) {
        const std::vector<std::string> keys = calibrationKeys(response.data().arrayFromData());
        forEachListener<Glimra3DeviceControllerListener>(
            [&](Glimra3DeviceControllerListener* listener) { listener->deviceControllerDidReceiveCalibrationKeys(this, keys); });
        return true;
    }
    return false;
}

void Glimra3DeviceController::didCalibrate(const Command&, int) {}

void Glimra3DeviceController::didMeasure(const Command&, const std::vector<Measurement>& measurements, int errorCode)
{
    // A reading that arrives outside state 3 is dropped without notice. An empty result with error
    // 0 does not count as a reading and goes to reportFailure() with code 0.
    if (errorCode == 0 && !measurements.empty()) {
        if (state() == 3)
            tellMeasurements(measurements);
        return;
    }
    reportFailure(errorCode);
}

void Glimra3DeviceController::didCompleteCommand(const Command&, int errorCode)
{
    if (errorCode != 0)
        reportFailure(errorCode);
}

void Glimra3DeviceController::didConnect()
{
    if (!isProductTypeSupported())
        return;
    // States 0 and 6 become 1; a state such as 3 is kept and announced again, so a repeated
    // connect does not reset a running step.
    const int current = state();
    setState(current == 0 || current == 6 ? 1 : current, true);
}

void Glimra3DeviceController::announceConnectedTo(IDeviceControllerListener* listener)
{
    if (!isProductTypeSupported())
        return;
    const int current = state();
    // Gives one listener the number didConnect() would announce, without changing the stored
    // state.
    announceStateTo(listener, current == 0 || current == 6 ? 1 : current);
}

void Glimra3DeviceController::didDisconnect()
{
    setState(0, true);
    forEachListener<Glimra3DeviceControllerListener>(
        [](Glimra3DeviceControllerListener* listener) { listener->deviceControllerDidDisconnect(); });
}

void Glimra3DeviceController::modeDidChange(const std::string& mode)
{
    tellMode(mode);
}

void Glimra3DeviceController::refreshForState() {}

// States 1 and 3 alternate, and 6 leads back to 1. State 0 with a device present has no successor
// and ends in the macro.
int Glimra3DeviceController::nextStep()
{
    if (!currentDevice())
        return 0;
    switch (state()) {
    case 1:
        return 3;
    case 3:
    case 6:
        return 1;
    default:
        TORVANE_UNDEFINED_STEP();
    }
}

} // namespace TorvaneDevice
