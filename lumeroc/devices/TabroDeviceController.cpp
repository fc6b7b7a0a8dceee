#include "TabroDeviceController.h"

#include "DeviceConstants.h"
#include "TabroDeviceControllerListener.h"

#include "KvDevice.h"

#include <sstream>

namespace TorvaneDevice {

namespace dc = DeviceConstants;

namespace {

const std::vector<std::string>& layoutKeys()
{
    static const std::vector<std::string> keys = {
        dc::kKvDeviceTabroAttributeChartType,
        dc::kKvDeviceAttributeIlluminationMode,
        dc::kKvDeviceTabroAttributeChartNumberOfRows,
        dc::kKvDeviceTabroAttributeChartNumberOfColumns,
        dc::kKvDeviceTabroAttributeChartWidth,
        dc::kKvDeviceTabroAttributeChartLargeBarWidth,
        dc::kKvDeviceTabroAttributeChartLargeBarHeight,
        dc::kKvDeviceTabroAttributeChartDistanceToLargeBar,
        dc::kKvDeviceTabroAttributeChartDistanceToFirstLineY,
        dc::kKvDeviceTabroAttributeChartMarkerDistance,
        dc::kKvDeviceTabroAttributeChartPatchWidth,
        dc::kKvDeviceTabroAttributeChartPatchHeight,
        dc::kKvDeviceTabroAttributeChartDistanceToFirstField,
    };
    return keys;
}

// The nine float fields of the layout, in the order of their keys (from the fifth key on).
std::vector<float*> floatFields(TabroChartInfo& info)
{
    return {&info.chartWidth,     &info.largeBarWidth, &info.largeBarHeight, &info.distanceToLargeBar,
            &info.distanceToFirstLineY, &info.markerDistance, &info.patchWidth, &info.patchHeight,
            &info.distanceToFirstField};
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ",") + part;
    return text;
}

} // namespace

TabroDeviceController::TabroDeviceController(std::unique_ptr<ICommandTimer> timer)
    : DeviceController(dc::kKvDeviceIdentifierTabro, std::move(timer))
{
}

std::string TabroDeviceController::floatText(float value)
{
    std::ostringstream stream;
    stream << value;
    return stream.str();
}

TabroChartInfo TabroDeviceController::chartInfo() const
{
    std::lock_guard<std::recursive_mutex> guard(fieldLock());
    return m_chartInfo;
}

void TabroDeviceController::measure()
{
    if (chartInfo().rows <= 0) {
        reportFailure(-1);
        return;
    }
    sendCommand(Command(dc::kKvDeviceCommandMeasure));
}

void TabroDeviceController::setChartInfo(const TabroChartInfo& info)
{
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_chartInfo = info;
    }
    const std::string illumination = info.severalIlluminations ? "0" : "1";
    Command command(dc::kKvDeviceCommandSetAttributes);
    if (info.barcodeChart) {
        command.setArgumentForKey(dc::kKvDeviceTabroAttributeChartType + "," + dc::kKvDeviceAttributeIlluminationMode, "keys");
        command.setArgumentForKey(dc::kKvDeviceTabroChartTypeBarcodeChartInfo + "," + illumination, "values");
    } else {
        std::vector<std::string> values = {dc::kKvDeviceTabroChartTypeNative, illumination, std::to_string(info.rows),
                                           std::to_string(info.columns)};
        TabroChartInfo copy = info;
        for (float* field : floatFields(copy))
            values.push_back(floatText(*field));
        command.setArgumentForKey(joined(layoutKeys()), "keys");
        command.setArgumentForKey(joined(values), "values");
    }
    sendCommand(command);
}

void TabroDeviceController::prescan()
{
    sendCommand(Command(dc::kKvDeviceTabroCommandPrescan));
}

void TabroDeviceController::cancel()
{
    setState(5, true);
    sendCommand(Command(dc::kKvDeviceCommandCancelMeasure));
}

void TabroDeviceController::setIdle()
{
    setState(1, false);
}

std::string TabroDeviceController::barCodeText()
{
    auto device = currentDevice();
    return device ? device->stringAttributeForKey(dc::kKvDeviceTabroAttributeBarCodeText) : std::string();
}

bool TabroDeviceController::isChartInDevice()
{
    auto device = currentDevice();
    return device && device->stringAttributeForKey(dc::kKvDeviceTabroAttributeIsChartInDevice) == "YES";
}

bool TabroDeviceController::isXl()
{
    auto device = currentDevice();
    return device && device->stringAttributeForKey(dc::kKvDeviceTabroAttributeIsXl) == "YES";
}

bool TabroDeviceController::supportsM1()
{
    auto device = currentDevice();
    if (!device)
        return false;
    KvArrayRef array = KvDeviceGetAttributeForKeyAsArray(
        static_cast<KvDeviceRef>(device->ref()), KvConstStringCreateWithCString(dc::kKvDeviceAttributeAvailableIlluminations.c_str()));
    if (!array)
        return false;
    for (size_t i = 0, count = KvArrayGetCount(array); i < count; ++i) {
        const char* text = KvStringGetCString((KvStringRef)KvArrayGetValueAtIndex(array, i));
        if (text && std::string(text).find("M1") != std::string::npos)
            return true;
    }
    return false;
}

void TabroDeviceController::reportError(int code)
{
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_passes = 0;
    }
    Command command(dc::kKvDeviceCommandSetAttribute);
    command.setArgumentForKey(dc::kKvDeviceTabroAttributeChartType, "key");
    command.setArgumentForKey(dc::kKvDeviceTabroChartTypeBarcodeChartInfo, "value");
    command.setFloatArgumentForKey(static_cast<float>(code), "ErrorCode");
    sendCommand(command);
}

int TabroDeviceController::nextStep()
{
    switch (state()) {
    case 1:
        return isChartInDevice() ? 302 : 301;
    case 301:
        return 302;
    case 302:
        return 300;
    case 300:
        return 303;
    case 303:
        return 4;
    case 4:
        return 305;
    case 5:
        return 304;
    case 304:
    case 305:
    case 6:
        return 1;
    default:
        TORVANE_UNDEFINED_STEP();
    }
}

void TabroDeviceController::refreshForState()
{
    if (state() == 4) {
        // A sheet starts with none of its passes read (a cancelled one may have left some).
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_lastRow = 0;
        m_passes = 0;
    }
}

void TabroDeviceController::didCalibrate(const Command&, int) {}

void TabroDeviceController::didMeasure(const Command&, const std::vector<Measurement>& measurements, int errorCode)
{
    // Rows belong to the sheet being read: those of a cancelled sheet that come after the cancel
    // (the reader answers what it had read) are dropped, and neither finish a sheet nor start the
    // next one.
    if (state() != 4)
        return;
    if (errorCode != 0 || measurements.empty()) {
        // An empty answer without an error code is a failure too: it is reported with the no-data
        // code, so the listeners hear it and the reader leaves its reading step.
        reportError(errorCode != 0 ? errorCode : kNoDataError);
        return;
    }
    tellMeasurements(measurements);
    Measurement last = measurements.back();
    int row = -1;
    if (last.representationCount() > 0)
    {
        MeasurementRep rep = last.representationAtIndex(0);
        row = static_cast<int>(rep.doubleAttributeForKey("Row"));
    }
    bool finished = false;
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        m_lastRow = row;
        const bool lastRow = m_chartInfo.rows == row + 1;
        if (m_chartInfo.severalIlluminations) {
            if (lastRow) {
                ++m_passes;
                finished = m_passes == (supportsM1() ? 3 : 2);
            }
        } else {
            finished = lastRow;
        }
        if (finished)
            m_passes = 0;
    }
    if (finished)
        updateState();
}

void TabroDeviceController::didCompleteCommand(const Command& command, int errorCode)
{
    const int reported = static_cast<int>(command.floatAttributeForKey("ErrorCode"));
    if (reported != 0) {
        reportFailure(reported);
        return;
    }
    if (errorCode != 0) {
        reportError(errorCode);
        return;
    }
    if (command.name() == dc::kKvDeviceCommandSetAttributes)
        updateState();
}

void TabroDeviceController::didPrescan(const Command&, int errorCode)
{
    if (errorCode != 0) {
        reportError(errorCode);
        return;
    }
    auto device = currentDevice();
    {
        std::lock_guard<std::recursive_mutex> guard(fieldLock());
        // The rows the reader scans are the instrument's after its prescan (the layout sent, or
        // the one read from a barcode chart): the sheet is done when the last of them arrives.
        if (device) {
            const int rows = device->intAttributeForKey(dc::kKvDeviceTabroAttributeChartNumberOfRows);
            const int columns = device->intAttributeForKey(dc::kKvDeviceTabroAttributeChartNumberOfColumns);
            if (m_chartInfo.barcodeChart || (rows > 0 && columns > 0)) {
                m_chartInfo.rows = rows;
                m_chartInfo.columns = columns;
            }
        }
        if (m_chartInfo.barcodeChart && device) {
            const auto fields = floatFields(m_chartInfo);
            for (size_t i = 0; i < fields.size(); ++i)
                *fields[i] = device->floatAttributeForKey(layoutKeys()[i + 4]);
        }
    }
    forEachListener<TabroDeviceControllerListener>(
        [this](TabroDeviceControllerListener* listener) { listener->deviceControllerDidReadChart(this); });
}

void TabroDeviceController::didSetMode(const Command&, int errorCode)
{
    if (errorCode != 0) {
        reportFailure(errorCode);
        return;
    }
    tellCurrentMode();
}

void TabroDeviceController::didCancelMeasure(const Command&)
{
    setState(304, true);
}

void TabroDeviceController::attributesDidChange(const std::map<std::string, std::string>& changes)
{
    if (state() != 301)
        return;
    auto it = changes.find(dc::kKvDeviceTabroAttributeIsChartInDevice);
    if (it != changes.end() && it->second == "YES")
        updateState();
}

void TabroDeviceController::didConnect()
{
    setState(1, true);
}

} // namespace TorvaneDevice
