#pragma once
// Device-services library: devices, commands, receipts, command responses and measurements.
//
// Plug-ins build these objects with the Create and Set functions; the program reads them with the
// Get and Copy functions. Every object travels between processes through the coder (KvCoder.h).

#include "KvValues.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct __KvDevice* KvDeviceRef;
typedef struct __KvDeviceCommand* KvDeviceCommandRef;
typedef struct __KvReceipt* KvReceiptRef;
typedef struct __KvDeviceCommandResponse* KvDeviceCommandResponseRef;
typedef struct __KvMeasurementSet* KvMeasurementSetRef;
typedef struct __KvMeasurement* KvMeasurementRef;
typedef struct __KvMeasurementColor* KvMeasurementColorRef;

KvTypeID KvDeviceGetTypeID(void);
KvTypeID KvDeviceCommandGetTypeID(void);
KvTypeID KvReceiptGetTypeID(void);
KvTypeID KvDeviceCommandResponseGetTypeID(void);
KvTypeID KvMeasurementSetGetTypeID(void);
KvTypeID KvMeasurementGetTypeID(void);
KvTypeID KvMeasurementColorGetTypeID(void);

// Bits of KvDeviceGetChanges: what changed between a device's last two status announcements.
enum {
    kKvDeviceChangeCalibrationStatus = 0x1,
    kKvDeviceChangeConnected = 0x2,
    kKvDeviceChangeMode = 0x4,
    kKvDeviceChangeModes = 0x8,
    kKvDeviceChangeAvailable = 0x10,
    kKvDeviceChangeEnabled = 0x20,
    kKvDeviceChangeSerialNumber = 0x40,
    kKvDeviceChangeName = 0x80,
    kKvDeviceChangeSoftwareMeasureAvailable = 0x100,
    kKvDeviceChangeLockHolder = 0x200,
    kKvDeviceChangeAttributes = 0x400,
    kKvDeviceChangeServiceVersion = 0x800,
};

// Change kinds passed to device observers (KvDeviceCenter.h).
enum {
    kKvDeviceEventAppeared = 1,
    kKvDeviceEventGone = 2,
    kKvDeviceEventChanged = 3,
};

// Devices. A new device is enabled and has every other flag false, no modes and no attributes.
// Any thread may set a device's fields while another posts it (KvDevicePostStatus): each Set and
// the encoding of the whole device hold the device's own lock. What a Get returns is borrowed and
// lasts until that field is next set, so read a field on the thread that changes it.
// KvDeviceGetAttributes hands out the dictionary itself: change attributes only through
// KvDeviceSetAttributeForKey.
KvDeviceRef KvDeviceCreate(void);
void KvDeviceSetName(KvDeviceRef device, KvStringRef name);
void KvDeviceSetPath(KvDeviceRef device, KvStringRef path);
void KvDeviceSetSerialNumber(KvDeviceRef device, KvStringRef serial);
void KvDeviceSetModes(KvDeviceRef device, KvArrayRef modes);
void KvDeviceSetMode(KvDeviceRef device, KvStringRef mode);
void KvDeviceSetCalibrationStatus(KvDeviceRef device, int status);
void KvDeviceSetSoftwareMeasureAvailable(KvDeviceRef device, int available);
void KvDeviceSetAvailable(KvDeviceRef device, int available);
void KvDeviceSetConnected(KvDeviceRef device, int connected);
void KvDeviceSetEnabled(KvDeviceRef device, int enabled);
void KvDeviceSetProxy(KvDeviceRef device, int proxy);
void KvDeviceSetAttributeForKey(KvDeviceRef device, KvStringRef key, KvTypeRef value);  // null removes
void KvDeviceSetLockHolder(KvDeviceRef device, KvStringRef holder);                  // null: unlocked
void KvDeviceSetServiceVersion(KvDeviceRef device, KvStringRef version);

KvStringRef KvDeviceGetName(KvDeviceRef device);
KvStringRef KvDeviceGetPath(KvDeviceRef device);
KvStringRef KvDeviceGetSerialNumber(KvDeviceRef device);
KvArrayRef KvDeviceGetModes(KvDeviceRef device);
KvStringRef KvDeviceGetMode(KvDeviceRef device);
int KvDeviceGetCalibrationStatus(KvDeviceRef device);
int KvDeviceGetSoftwareMeasureAvailable(KvDeviceRef device);
int KvDeviceGetAvailable(KvDeviceRef device);
int KvDeviceGetConnected(KvDeviceRef device);
int KvDeviceGetEnabled(KvDeviceRef device);
int KvDeviceGetProxy(KvDeviceRef device);
KvDictionaryRef KvDeviceGetAttributes(KvDeviceRef device);
KvTypeRef KvDeviceGetAttributeForKey(KvDeviceRef device, KvStringRef key);
KvStringRef KvDeviceGetAttribute(KvDeviceRef device, KvStringRef key);  // text-valued attributes only
KvArrayRef KvDeviceGetAttributeForKeyAsArray(KvDeviceRef device, KvStringRef key);  // array-valued only
KvStringRef KvDeviceGetLockHolder(KvDeviceRef device);
KvStringRef KvDeviceGetServiceVersion(KvDeviceRef device);
unsigned int KvDeviceGetChanges(KvDeviceRef device);

// Publishing (through the distributed device centre): the device's status, or its end.
void KvDevicePostStatus(KvDeviceRef device);
void KvDevicePostClose(KvDeviceRef device);
// Sends the command to the device (its name and path are written into the command). The receipt is
// the command's own, borrowed.
KvReceiptRef KvDeviceSendCommand(KvDeviceRef device, KvDeviceCommandRef command);
// Convenience senders: each builds one command, sends it and returns its receipt, owned by the caller.
KvReceiptRef KvDeviceSendEnableCommand(KvDeviceRef device, int enable);
KvReceiptRef KvDeviceSendMeasureCommand(KvDeviceRef device);
KvReceiptRef KvDeviceSendLockCommand(KvDeviceRef device);
KvReceiptRef KvDeviceSendUnlockCommand(KvDeviceRef device);
KvReceiptRef KvDeviceSendSetModeCommand(KvDeviceRef device, KvStringRef mode);

// Commands. The receipt is filled in when the command is sent.
KvDeviceCommandRef KvDeviceCommandCreate(KvStringRef name);
KvDeviceCommandRef KvDeviceCommandWithName(KvStringRef name);   // autoreleased
// A command in one device's name, as that device's own process or the daemon makes it: the device's
// name (also the "Device" argument) and path written in. A receipt (retained; may be null) names the
// sender of a command that is forwarded in another process's name; without one the receipt is filled
// in when the command is sent.
KvDeviceCommandRef KvDeviceCommandCreateForDevice(KvStringRef name, KvStringRef deviceName, KvStringRef devicePath,
                                                  KvReceiptRef receipt);
KvStringRef KvDeviceCommandGetCommandName(KvDeviceCommandRef command);
void KvDeviceCommandSetDeviceName(KvDeviceCommandRef command, KvStringRef name);
KvStringRef KvDeviceCommandGetDeviceName(KvDeviceCommandRef command);
void KvDeviceCommandSetDevicePath(KvDeviceCommandRef command, KvStringRef path);
KvStringRef KvDeviceCommandGetDevicePath(KvDeviceCommandRef command);
void KvDeviceCommandSetArgument(KvDeviceCommandRef command, KvStringRef key, KvStringRef value);
KvStringRef KvDeviceCommandGetArgument(KvDeviceCommandRef command, KvStringRef key);
KvDictionaryRef KvDeviceCommandGetArguments(KvDeviceCommandRef command);
void KvDeviceCommandSetData(KvDeviceCommandRef command, KvDataRef data);
KvDataRef KvDeviceCommandGetData(KvDeviceCommandRef command);
KvReceiptRef KvDeviceCommandGetReceipt(KvDeviceCommandRef command);

// Receipts: who sent a command (the sending process's identifier and source name) and a serial.
KvReceiptRef KvReceiptCreate(KvStringRef processIdentifier);
KvStringRef KvReceiptGetProcessIdentifier(KvReceiptRef receipt);
KvStringRef KvReceiptGetSource(KvReceiptRef receipt);

// Responses: one per command, posted back to every process that observes the device's responses.
KvDeviceCommandResponseRef KvDeviceCommandResponseCreate(KvDeviceCommandRef command);
KvDeviceCommandRef KvDeviceCommandResponseCopyCommand(KvDeviceCommandResponseRef response);
void KvDeviceCommandResponseSetCode(KvDeviceCommandResponseRef response, int code);
int KvDeviceCommandResponseGetCode(KvDeviceCommandResponseRef response);
void KvDeviceCommandResponseSetMessage(KvDeviceCommandResponseRef response, KvStringRef message);
KvStringRef KvDeviceCommandResponseGetMessage(KvDeviceCommandResponseRef response);
void KvDeviceCommandResponseSetData(KvDeviceCommandResponseRef response, KvDataRef data);
KvDataRef KvDeviceCommandResponseGetData(KvDeviceCommandResponseRef response);
void KvDeviceCommandResponseSetMeasurementSet(KvDeviceCommandResponseRef response, KvMeasurementSetRef set);
int KvDeviceCommandResponseContainsMeasurementSet(KvDeviceCommandResponseRef response);
KvMeasurementSetRef KvDeviceCommandResponseCopyMeasurementSet(KvDeviceCommandResponseRef response);
// The name of the device that answered (the command's device name).
KvStringRef KvDeviceCommandResponseGetSourceDeviceName(KvDeviceCommandResponseRef response);
void KvDeviceCommandResponsePost(KvDeviceCommandResponseRef response);

// Measurement sets, measurements and measurement colours.
KvMeasurementSetRef KvMeasurementSetCreate(void);
void KvMeasurementSetAddMeasurement(KvMeasurementSetRef set, KvMeasurementRef measurement);
size_t KvMeasurementSetGetCount(KvMeasurementSetRef set);
KvMeasurementRef KvMeasurementSetGetMeasurementAtIndex(KvMeasurementSetRef set, size_t index);

KvMeasurementRef KvMeasurementCreate(KvStringRef mode);
KvStringRef KvMeasurementGetMode(KvMeasurementRef measurement);
void KvMeasurementSetMode(KvMeasurementRef measurement, KvStringRef mode);
void KvMeasurementAddColor(KvMeasurementRef measurement, KvMeasurementColorRef color);
size_t KvMeasurementGetColorCount(KvMeasurementRef measurement);
KvMeasurementColorRef KvMeasurementGetColorAtIndex(KvMeasurementRef measurement, size_t index);
KvMeasurementColorRef KvMeasurementGetColorForColorSpace(KvMeasurementRef measurement, KvStringRef space);
KvArrayRef KvMeasurementCopyColorSpaces(KvMeasurementRef measurement);
// The values of the first colour in that space, as number texts; an empty array when there is none.
KvArrayRef KvMeasurementCopyColorValuesForColorSpace(KvMeasurementRef measurement, KvStringRef space);

KvMeasurementColorRef KvMeasurementColorCreate(KvStringRef colorSpace);
KvStringRef KvMeasurementColorGetColorSpace(KvMeasurementColorRef color);
// Values from an array of number texts or numbers; returns false (values unchanged) for any other element.
int KvMeasurementColorSetValues(KvMeasurementColorRef color, KvArrayRef values);
void KvMeasurementColorSetDoubleValues(KvMeasurementColorRef color, const double* values, size_t count);
size_t KvMeasurementColorGetNumberOfValues(KvMeasurementColorRef color);
// Copies all values into buffer (room for KvMeasurementColorGetNumberOfValues doubles); false for null.
int KvMeasurementColorGetDoubleValues(KvMeasurementColorRef color, double* buffer);
void KvMeasurementColorSetAttribute(KvMeasurementColorRef color, KvStringRef key, KvStringRef value);
KvStringRef KvMeasurementColorGetAttribute(KvMeasurementColorRef color, KvStringRef key);
KvDictionaryRef KvMeasurementColorGetAttributes(KvMeasurementColorRef color);
// The attribute "Range" ("380,730") split into an array of its texts; null when absent.
KvArrayRef KvMeasurementColorCopySpectralRange(KvMeasurementColorRef color);

#ifdef __cplusplus
}
#endif
