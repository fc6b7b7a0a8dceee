/*
 * Turns a device error code into a translated sentence by testing the known ranges and returning
 * at the first that fits. Two string tables serve the dense ranges, one indexed by the code itself
 * and one by the code plus 1024. A few single codes carry their text inline, and codes that hold a
 * signal number get a sentence composed at run time. A code that fits nowhere gets one general
 * sentence, so only code 0 is answered with an empty string.
 */
#include "DeviceErrorMessage.h"

#include <QObject>

#include <cstring>

namespace {

// Codes 0 to 67 in order; null marks a code without its own text.
const char* const kMessages[] = {
    "",
    QT_TRANSLATE_NOOP("QObject", "Device not connected"),
    QT_TRANSLATE_NOOP("QObject", "Device not found"),
    QT_TRANSLATE_NOOP("QObject", "Device not ready"),
    QT_TRANSLATE_NOOP("QObject", "Device failed to change mode"),
    QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please try again"),
    QT_TRANSLATE_NOOP("QObject", "Device failed to measure"),
    QT_TRANSLATE_NOOP("QObject", "Unsupported Device Mode"),
    QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please try again"),
    QT_TRANSLATE_NOOP("QObject", "Device: Invalid Argument"),
    QT_TRANSLATE_NOOP("QObject", "Device: No data available"),
    QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please clean the white tile and try again"),
    QT_TRANSLATE_NOOP("QObject", "Device not enabled"),
    QT_TRANSLATE_NOOP("QObject", "Software cannot initiate measurement"),
    QT_TRANSLATE_NOOP("QObject", "Unknown Device error"),
    QT_TRANSLATE_NOOP("QObject", "Unknown Device command"),
    QT_TRANSLATE_NOOP("QObject", "Wrong measure mode"),
    QT_TRANSLATE_NOOP("QObject", "Torvane Device Services are not running. Restart your machine."),
    QT_TRANSLATE_NOOP("QObject", "Torvane Device Service already running"),
    QT_TRANSLATE_NOOP("QObject", "No Chart not found. Please reload chart"),
    QT_TRANSLATE_NOOP("QObject", "Prescan Error: Check test chart margins and scaling"),
    QT_TRANSLATE_NOOP("QObject", "Trigger Measurement Error"),
    QT_TRANSLATE_NOOP("QObject", "Device: Missing arguments"),
    QT_TRANSLATE_NOOP("QObject", "Device not available"),
    QT_TRANSLATE_NOOP("QObject", "No substrate white"),
    QT_TRANSLATE_NOOP("QObject", "Error reading strip. Please rescan row"),
    QT_TRANSLATE_NOOP("QObject", "Wrong Device type"),
    QT_TRANSLATE_NOOP("QObject", "Error: There was a problem calibrating. Please verify that the Spectrel/Spectrel2 device is "
                                 "seated correctly in the Kelt cradle and that the calibration tile is clean."),
    QT_TRANSLATE_NOOP("QObject", "Device corrupted"),
    QT_TRANSLATE_NOOP("QObject", "Device Communication error"),
    QT_TRANSLATE_NOOP("QObject", "No measurement mode set"),
    QT_TRANSLATE_NOOP("QObject", "Wrong Sensor Position"),
    QT_TRANSLATE_NOOP("QObject", "Chart correlation failed"),
    QT_TRANSLATE_NOOP("QObject", "No reference chart line"),
    nullptr,
    QT_TRANSLATE_NOOP("QObject", "No Oxel connected"),
    QT_TRANSLATE_NOOP("QObject", "Position not reached"),
    QT_TRANSLATE_NOOP("QObject", "Illegal Position"),
    QT_TRANSLATE_NOOP("QObject", "White base error"),
    QT_TRANSLATE_NOOP("QObject", "Oxel library error"),
    QT_TRANSLATE_NOOP("QObject", "White calibration tile dirty"),
    QT_TRANSLATE_NOOP("QObject", "Paper Jam: Clear paper and try again"),
    QT_TRANSLATE_NOOP("QObject", "Index out of bounds"),
    QT_TRANSLATE_NOOP("QObject", "Bar not found, marks not found, barcode not detected.."),
    QT_TRANSLATE_NOOP("QObject", "Device: Calculation Failed"),
    QT_TRANSLATE_NOOP("QObject", "Data not within tolerance limits"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error: Disconnect and turn off the measurement device"),
    QT_TRANSLATE_NOOP("QObject", "Device cannot calibrate on button press"),
    QT_TRANSLATE_NOOP("QObject", "Measurement has been canceled"),
    QT_TRANSLATE_NOOP("QObject", "Timeout error"),
    QT_TRANSLATE_NOOP("QObject", "Driver busy error"),
    QT_TRANSLATE_NOOP("QObject", "Invalid Device handle"),
    QT_TRANSLATE_NOOP("QObject", "Invalid UTF8 encoding error"),
    QT_TRANSLATE_NOOP("QObject", "Device failed to calibrate. Please try again"),
    QT_TRANSLATE_NOOP("QObject", "The diffuser is in the wrong position"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. Incorrect checksum"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. Obsolete firmware"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. Matrix Generator error"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. Error processing EDR"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. Error accessing EEPROM"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. Device is locked"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. Invalid filter"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. USB connection error"),
    QT_TRANSLATE_NOOP("QObject", "Incomplete measurement has been detected. Please make sure you scan the entire row before "
                                 "releasing the button on the device"),
    QT_TRANSLATE_NOOP("QObject", "Too many columns were detected during the measurement. Please scan the row again"),
    QT_TRANSLATE_NOOP("QObject", "Hardware Error. A problem has been detected with the spectral sensor. Use OxelDiagnostics "
                                 "to obtain more information."),
    QT_TRANSLATE_NOOP("QObject", "Incomplete measurement has been detected. Please rescan again"),
    QT_TRANSLATE_NOOP("QObject", "Incomplete measurement has been detected. Please do not release the button on the Spectrel "
                                 "before the end of the row."),
};

// Codes -1024 to -1020.
const char* const kServiceMessages[] = {
    QT_TRANSLATE_NOOP("QObject", "Device Command timed out"),
    QT_TRANSLATE_NOOP("QObject", "Measurement has been canceled"),
    QT_TRANSLATE_NOOP("QObject", "Device is locked"),
    QT_TRANSLATE_NOOP("QObject", "Device is not available. Failed to create process for device instance"),
    QT_TRANSLATE_NOOP("QObject", "Device is not available. Failure to find hardware in device instance"),
};

// Codes 129 to 192: a plug-in process that a signal ended (1 to 64) answers what it had in hand
// with 128 + the signal.
constexpr int kCrashCodes = 128;
// Upper end of the signal range: 128 + 64 = 192 is the last code read as a signal, and 193 falls
// through to the general sentence.
constexpr int kLastSignal = 64;

} // namespace

// A message's position in the first table is its code, so removing or inserting an entry shifts
// every later text; entry 17, for example, has to match
// DeviceController::kDeviceServicesNotRunning. New texts belong at the end, and a code without one
// keeps its place as a null. The table must also stay below index 129, because the signal test
// comes first and would hide such entries.
QString deviceErrorMessage(int code)
{
    // Callers can take an empty result as "nothing to show". The empty string at index 0 of the
    // table only holds the place, so that code 1 lands on index 1.
    if (code == 0)
        return QString();
    // -1 lies outside both tables and would otherwise end in the general sentence.
    if (code == -1)
        return QObject::tr("Invalid test chart info");
    // The offset maps the lowest code to index 0: -1024 gives entry 0 (timed out), -1022 gives
    // entry 2 (locked), -1020 gives entry 4. The bounds are literals, so a longer table needs a
    // new upper bound here as well.
    if (code >= -1024 && code <= -1020)
        return QObject::tr(kServiceMessages[code + 1024]);
    if (code == 9999)
        return QObject::tr("This device does not support M0/M2 measurements");
    // The source text is the key of the translation, line break included; changing any character
    // of it loses the existing translations.
    if (code == 10001)
        return QObject::tr("Ensure that device is positioned correctly\n and increase the display's brightness.");
    // 128 itself is excluded, since it would mean signal 0. Code 139 gives signal 11 and code 137
    // gives signal 9.
    if (code > kCrashCodes && code <= kCrashCodes + kLastSignal) {
        // The device's service (its plug-in process) was ended by this signal: 128 + the signal.
        const int signal = code - kCrashCodes;
        // The GNU C library answers an untranslated English description, or null for a number it
        // has no description for, as with the real-time signals.
        const char* description = sigdescr_np(signal);
        // With signal 11 this reads "Segmentation fault, signal 11"; without a description only
        // "signal" and the number remain. The number is kept in both forms, so the signal can be
        // identified either way.
        const QString which = description ? QStringLiteral("%1, signal %2").arg(QString::fromUtf8(description)).arg(signal)
                                           : QStringLiteral("signal %1").arg(signal);
        // Only the surrounding sentence is translated; the part in brackets is inserted as it
        // stands.
        return QObject::tr("The device's service ended unexpectedly (%1). Please try again").arg(which);
    }
    // Taken from the array itself, so a message added at the end is reachable without changing a
    // bound here.
    constexpr int count = static_cast<int>(sizeof(kMessages) / sizeof(kMessages[0]));
    // The range tests must come before the table is read, as they keep negative and too large
    // codes from indexing outside it. The last test catches the null entry: code 34 is in range
    // but goes on to the general sentence. The table holds only marked source strings, so the
    // lookup in the user's language happens here, on each call.
    if (code > 0 && code < count && kMessages[code])
        return QObject::tr(kMessages[code]);
    // Reached by, for example, -5, 34, 68, 128 and 193.
    return QObject::tr("An unknown device error has occurred");
}
