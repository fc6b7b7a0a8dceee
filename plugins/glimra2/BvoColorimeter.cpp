/*
 * Keeps the published device object in step with the one instrument that the bvo SDK holds open.
 * openInstrumentOnPath() accepts the instrument only if its path matches, and disconnect() clears
 * the published state and closes it. Mode changes touch only the device object, while attribute
 * changes go to the SDK and are then read back and announced. Readings arrive as luminance plus
 * chromaticity, and measurement() turns them into colours or returns null when they cannot be
 * expressed.
 */
#include "BvoColorimeter.h"

#include "BvoSdk.h"
#include "KvHolder.h"
#include "PluginValues.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

using namespace TorvaneDevice;

namespace {

using pluginvalues::str;

// A number argument, or the text of one (blanks around it allowed); none for anything else.
std::optional<double> numberValue(KvTypeRef value)
{
    if (!value)
        return std::nullopt;
    if (KvGetTypeID(value) == KvNumberGetTypeID())
        return KvNumberGetDouble(static_cast<KvNumberRef>(const_cast<void*>(value)));
    if (KvGetTypeID(value) != KvStringGetTypeID())
        return std::nullopt;
    const char* text = KvStringGetCString(static_cast<KvStringRef>(const_cast<void*>(value)));
    char* end = nullptr;
    // strtod sets errno only on an error, so a stale ERANGE from an earlier call must be cleared
    // first.
    errno = 0;
    const double d = std::strtod(text, &end);
    if (end == text || errno == ERANGE)
        return std::nullopt;
    // strtod skips leading blanks itself but stops at trailing ones. For " 0.5 " this loop reaches
    // the terminator and 0.5 is accepted, while "0.5s" stops at the "s" and yields none.
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0' || !std::isfinite(d))
        return std::nullopt;
    return d;
}

} // namespace

KvArrayRef BvoColorimeter::copyInfo(int vendorId, int productId, const char* deviceName, const char* displayName)
{
    auto entries = KvAdopt(KvArrayCreate());
    KvDictionaryRef entry = appendUsbInfoEntry(entries.get(), vendorId, productId, deviceName, displayName);
    // The SDK opens one instrument per process, found by its USB ids: connect one child at a time.
    KvDictionarySetObjectForCKey(entry, kSharedFamilyLockName, str("bvo"));
    return entries.release();
}

bool BvoColorimeter::openInstrumentOnPath()
{
    bvoCloseCalibrator();
    if (bvoOpenUSBChromaPW() == 0) {
        std::vector<char> path(4096, '\0');
        bvoGetDevicePath(path.data(), int32_t(path.size()));
        // Forces a terminator, so the comparison and the log calls stay inside the buffer even if
        // the SDK fills all 4096 bytes.
        path.back() = '\0';
        const std::string own = devicePath();
        KvLogDebug("Input Path: %s\n", own.c_str());
        KvLogDebug("\tFound Path: %s\n", path.data());
        if (strcasecmp(path.data(), own.c_str()) == 0) {
            KvLogDebug("GOOD ONE Path: %s\n", path.data());
            return true;
        }
    }
    // Reached both when opening fails and when the opened instrument has another path, so no
    // failure leaves a connection open.
    bvoCloseCalibrator();
    return false;
}

bool BvoColorimeter::disconnect()
{
    KvDeviceRef device = deviceObject();
    KvDeviceSetSerialNumber(device, str(""));
    KvDeviceSetCalibrationStatus(device, 0);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    // With an empty list selectListedMode() finds no match and answers 7 for every mode.
    setModes(device, {});
    bvoCloseCalibrator();
    return true;
}

Error BvoColorimeter::calibrate()
{
    KvDeviceRef device = deviceObject();
    // Measuring is switched off while the status is -1, and the announcement between the two
    // states lets observers see the step. No SDK call is made.
    KvDeviceSetCalibrationStatus(device, -1);
    KvDeviceSetSoftwareMeasureAvailable(device, 0);
    announceStatusNoRunLoop();
    KvDeviceSetCalibrationStatus(device, 1);
    KvDeviceSetSoftwareMeasureAvailable(device, 1);
    announceStatusNoRunLoop();
    return kErrorNone;
}

Error BvoColorimeter::setMode(const std::string& mode)
{
    // A mode outside the list returns here, before availability is touched or anything is
    // announced.
    const Error status = changeMode(mode);
    if (status != 0)
        return status;
    KvDeviceRef device = deviceObject();
    KvDeviceSetMode(device, KvAdopt(KvStringCreateWithCString(mode.c_str())).get());
    // A mode change enables measuring only at calibration status 1; at 0 or -1 it stays off.
    KvDeviceSetSoftwareMeasureAvailable(device, KvDeviceGetCalibrationStatus(device) == 1);
    announceStatusNoRunLoop();
    return kErrorNone;
}

Error BvoColorimeter::changeMode(const std::string& mode)
{
    return selectListedMode(deviceObject(), mode);
}

void BvoColorimeter::refreshAttributes()
{
    publishAttributes(deviceObject());
}

void BvoColorimeter::processSetAttribute(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    bool changed = false;
    // This call has to come first because it sets the flag tested below. The flag is also set when
    // the SDK refuses the value, so the attributes then show what the SDK reports and not what was
    // asked for.
    KvDeviceCommandResponseSetCode(response, setAttribute(command, changed));
    if (changed) {
        refreshAttributes();
        announceStatusNoRunLoop();
    }
}

void BvoColorimeter::setModes(KvDeviceRef device, std::initializer_list<const char*> modes)
{
    auto array = KvAdopt(KvArrayCreate());
    for (const char* mode : modes)
        KvArrayAppendValue(array.get(), str(mode));
    KvDeviceSetModes(device, array.get());
}

std::string BvoColorimeter::deviceMode(KvDeviceRef device)
{
    KvStringRef mode = KvDeviceGetMode(device);
    return mode ? KvStringGetCString(mode) : "";
}

std::string BvoColorimeter::bufferText(const char* buffer, size_t size)
{
    // strnlen stops at size, so a buffer filled to the end without a terminator is still read
    // within its bounds.
    return std::string(buffer, strnlen(buffer, size));
}

Error BvoColorimeter::selectListedMode(KvDeviceRef device, const std::string& mode)
{
    KvArrayRef modes = KvDeviceGetModes(device);
    // A missing list skips the loop and ends in 7. Entries that are not strings are passed over,
    // and the comparison is case-sensitive.
    for (size_t i = 0; modes && i < KvArrayGetCount(modes); ++i) {
        KvTypeRef entry = KvArrayGetValueAtIndex(modes, i);
        if (entry && KvGetTypeID(entry) == KvStringGetTypeID()
            && mode == KvStringGetCString(static_cast<KvStringRef>(const_cast<void*>(entry)))) {
            KvDeviceSetMode(device, KvAdopt(KvStringCreateWithCString(mode.c_str())).get());
            return kErrorNone;
        }
    }
    return 7;
}

const char* BvoColorimeter::measurementTypeForMode(const std::string& mode)
{
    // The returned text matters to measurement(), which compares it with "Ambient"; "Unknown" is
    // treated there like an emissive reading.
    if (mode == "SingleEmission")
        return "Emissive";
    if (mode == "SingleAmbientLight")
        return "Ambient";
    return "Unknown";
}

void BvoColorimeter::publishAttributes(KvDeviceRef device)
{
    // Both variables start at zero, which is what gets published if the SDK writes nothing into
    // them.
    int32_t which = 0;
    bvoReturnActiveCalibration(&which);
    double seconds = 0.0;
    bvoGetIntegrationTime(&seconds);
    KvDeviceSetAttributeForKey(device, kKvDeviceAttributeActiveCalibration, KvAdopt(KvNumberCreateWithInteger(which)).get());
    KvDeviceSetAttributeForKey(device, kKvDeviceAttributeIntegrationTime, KvAdopt(KvNumberCreateWithDouble(seconds)).get());
}

Error BvoColorimeter::setAttribute(KvDeviceCommandRef command, bool& changed)
{
    changed = false;
    KvDictionaryRef arguments = KvDeviceCommandGetArguments(command);
    KvTypeRef key = arguments ? KvDictionaryGetObjectForCKey(arguments, "key") : nullptr;
    KvTypeRef value = arguments ? KvDictionaryGetObjectForCKey(arguments, "value") : nullptr;
    if (!key || !value || KvGetTypeID(key) != KvStringGetTypeID())
        return 9;
    const auto number = numberValue(value);
    KvStringRef keyText = static_cast<KvStringRef>(const_cast<void*>(key));
    if (KvStringCompare(keyText, kKvDeviceAttributeActiveCalibration, 0) == 0) {
        // A value that is no whole number selects nothing.
        if (!number || *number != std::floor(*number) || std::fabs(*number) > 1e9)
            return 9;
        // The checks above make this conversion exact: 1e9 fits in a 32-bit int, 2.0 becomes 2,
        // and 2.5 or NaN has already answered 9.
        const int which = int(*number);
        const bvoStatus status = bvoSelectCalibration(which);
        KvLogInfo("bvoSelectCalibration which: %d", which);
        KvLogInfo("    bvoSelectCalibration return code: %d", status);
        changed = true;
        return status != 0 ? 9 : 0;
    }
    if (KvStringCompare(keyText, kKvDeviceAttributeIntegrationTime, 0) == 0) {
        if (!number)
            return 9;
        changed = true;
        return bvoSetIntegrationTime(*number) != 0 ? 9 : 0;
    }
    return 9;
}

std::optional<std::array<double, 3>> BvoColorimeter::xyzFromYxy(double Y, double x, double y)
{
    // Written as !(y > 0.0) so that zero and negative values are both refused before y is used as
    // a divisor.
    if (!std::isfinite(Y) || !std::isfinite(x) || !std::isfinite(y) || !(y > 0.0))
        return std::nullopt;
    // For Y = 100, x = 0.3, y = 0.4 this gives X = 75, Y = 100 and Z = 0.3 * 100 / 0.4 = 75.
    const std::array<double, 3> xyz = {Y * x / y, Y, (1.0 - x - y) * Y / y};
    // A very small y can still overflow the divisions to infinity. The middle value is Y itself,
    // which was checked above.
    if (!std::isfinite(xyz[0]) || !std::isfinite(xyz[2]))
        return std::nullopt;
    return xyz;
}

KvHolder<KvMeasurementColorRef> BvoColorimeter::colour(const char* space, std::initializer_list<double> values)
{
    auto c = KvAdopt(KvMeasurementColorCreate(str(space)));
    KvMeasurementColorSetDoubleValues(c.get(), values.begin(), values.size());
    return c;
}

KvHolder<KvMeasurementRef> BvoColorimeter::measurement(const char* type, const double result[3])
{
    // The input order is Y, x, y, whereas the "yxY" colour lists y, x, Y; mixing them up would
    // swap luminance and chromaticity.
    const double Y = result[0], x = result[1], y = result[2];
    auto m = KvAdopt(KvMeasurementCreate(str(type)));
    // Ambient readings skip the XYZ conversion, so y may be 0. A result of {0, 0, 0} is published
    // as LUX 0 here, but returns null for any other type.
    if (std::strcmp(type, "Ambient") == 0) {
        if (!std::isfinite(Y) || !std::isfinite(x) || !std::isfinite(y))
            return {};
        KvMeasurementAddColor(m.get(), colour("yxY", {y, x, Y}).get());
        KvMeasurementAddColor(m.get(), colour("LUX", {Y}).get());
        return m;
    }
    const auto xyz = xyzFromYxy(Y, x, y);
    if (!xyz)
        return {};
    KvMeasurementAddColor(m.get(), colour("yxY", {y, x, Y}).get());
    KvMeasurementAddColor(m.get(), colour("XYZ", {(*xyz)[0], (*xyz)[1], (*xyz)[2]}).get());
    return m;
}
