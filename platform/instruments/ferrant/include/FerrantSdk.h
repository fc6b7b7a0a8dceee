/* The handheld colour-capture device SDK, as the kd400 plug-in calls it. The device measures the
 * colour under its head, matches it against the fan decks stored on it, keeps a history of its
 * measurements and keeps files of its own (firmware, images, sounds, settings, fan decks). Every
 * function returns an FR_ResultType (FR_OK success) unless said otherwise; the text of the last
 * failure is the global information "LastErrorText". Records are little-endian and packed. On
 * Linux a simulation over the virtual lab stands in for the maker's library. */
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef int32_t FR_ResultType;
typedef struct FR_Device* FR_Handle;

enum {
    FR_OK = 0,
    FR_ERR_NOT_CONNECTED = 101,     /* unplugged, or no such device */
    FR_ERR_INVALID_ARGUMENT = 102,  /* a null pointer, a buffer too small, a value out of range */
    FR_ERR_INVALID_HANDLE = 103,
    FR_ERR_NOT_FOUND = 104,         /* no such file, fan deck or stored measurement */
    FR_ERR_BAD_NAME = 105,          /* a file name that is not a plain name */
    FR_ERR_IO = 106,                /* the device's storage failed */
    FR_ERR_NO_SPACE = 107,
    FR_ERR_BAD_FILE = 108,          /* a fan deck that is no readable CxF3 document */
    FR_ERR_WRONG_MODE = 109,        /* refused in the current device mode (sync mode) */
    FR_ERR_NOT_CALIBRATED = 110,
    FR_ERR_LAB_UNAVAILABLE = 111
};

/* Device modes. */
enum { FR_MODE_NORMAL = 1, FR_MODE_SYNC = 3 };

/* Events (FR_MessageCallback). */
enum {
    FR_EVENT_BUTTON_PRESSED = 0,
    FR_EVENT_BUTTON_RELEASED = 1,
    FR_EVENT_DISCONNECTED = 3,
    FR_EVENT_ATTACHED = 4,
    FR_EVENT_MEASUREMENT_STARTED = 6,
    FR_EVENT_CALIBRATION_STARTED = 15,
    FR_EVENT_CALIBRATION_FINISHED = 16,
    FR_EVENT_CALIBRATION_FAILED = 18,
    FR_EVENT_MEASUREMENT_COMPLETE = 22
};

/* File types (FR_FileMetaData.type). */
enum {
    FR_FILE_BOOTLOADER = 1,
    FR_FILE_FIRMWARE = 2,
    FR_FILE_WELCOME_SCREEN = 6,
    FR_FILE_FANDECK = 7,
    FR_FILE_MEASUREMENT_SCREEN = 12,
    FR_FILE_START_SOUND = 13,
    FR_FILE_END_SOUND = 14,
    FR_FILE_MULTICOLOR_SOUND = 15,
    FR_FILE_OPAQUE = 16,
    FR_FILE_SYNC_IMAGE = 18,
    FR_FILE_DEVICE_SETTINGS = 19,
    FR_FILE_INVERSION_MATRIX = 20,
    FR_FILE_CSV = 21
};

#define FR_TEXT_FIELD 260
/* The largest chunk FR_FileWrite takes. */
#define FR_CHUNK 4096
#define FR_IMAGE_BYTES 20000
/* The device's measurement recorder file. */
#define FR_RECORDER_FILE "MeasurementRecorder.csv"

#pragma pack(push, 1)

/* One colour of the current measurement: a fan-deck colour that matches it. */
typedef struct {
    uint8_t reserved[6];
    char deviceFileId[FR_TEXT_FIELD];    /* the fan deck's device file */
    char colorId[261];                   /* the colour's name in it */
} FR_MultiColorItem;

typedef struct {
    int32_t total;
    int32_t used;
    int32_t free;
} FR_DiskSpace;

typedef struct {
    float matchPerformanceTolerance;     /* colours this close (CIEDE2000) to the best match are listed too */
    float priorityFandeckOffset;         /* taken off the difference of the preferred fan deck's colours */
    float weightL, weightC, weightH;     /* kL, kC, kH of the CIEDE2000 difference */
} FR_DeltaESettings;

typedef struct {
    uint16_t year;
    uint8_t month, day, hour, minute, second;
    uint8_t unused;
} FR_ClockRecord;

typedef struct {
    uint8_t reserved0[8];
    double julianDate;
    uint8_t srgbA10[3];                  /* sRGB under illuminant A, 10 degree observer */
    uint8_t srgbD65_2[3];                /* sRGB under D65, 2 degree observer */
    char deviceFileId[FR_TEXT_FIELD];
    char colorId[FR_TEXT_FIELD];
    char textTag[FR_TEXT_FIELD];
    char audioFileName[FR_TEXT_FIELD];
    uint8_t reserved1;
    uint8_t image[FR_IMAGE_BYTES];       /* 100 x 66 RGB of the measured colour, then padding */
    uint8_t reserved2;
} FR_StoredMeasurementRecord;

typedef struct {
    int32_t type;
    char fileId[FR_TEXT_FIELD];
    char deviceFileId[FR_TEXT_FIELD];
    char sku[FR_TEXT_FIELD];
    char description[FR_TEXT_FIELD];
    char versionString[FR_TEXT_FIELD];
    int32_t byteLength;
    char fileUrl[FR_TEXT_FIELD];
} FR_FileMetaData;

typedef struct {
    uint8_t sdk[28];                     /* the SDK's own: which transfer this is */
    FR_FileMetaData meta;
} FR_FileOpenRecord;

#pragma pack(pop)

/* Called on the SDK's event thread with the event, an unused value, the device and the context
 * given at registration. */
typedef void (*FR_MessageCallback)(int32_t event, int32_t unused, FR_Handle device, void* context);

/* The number of attached devices (not a result code). */
int32_t FR_GetDeviceCount(void);
FR_ResultType FR_OpenDevice(int32_t index, FR_Handle* handle);
FR_ResultType FR_CloseDevice(FR_Handle handle);
/* The value of "MosselDeviceIdentifier", "SerialNumber", "FirmwareVersion", "BootloaderVersion",
 * "ChipId" or "GetNbrOfEntries" (the decimal count of stored measurements), NUL-terminated, in a
 * buffer of size bytes. */
FR_ResultType FR_GetInfo(FR_Handle handle, const char* key, char* buffer, int32_t size);
FR_ResultType FR_GetDeviceMode(FR_Handle handle, int32_t* mode);
FR_ResultType FR_SetDeviceMode(FR_Handle handle, int32_t mode);
FR_ResultType FR_EnableDeviceInterrupt(FR_Handle handle, int32_t enable);
/* Registers the event callback (null removes it). After removal returns the callback is no longer
 * called, also not from a call in progress. */
FR_ResultType FR_SetMessageCallback(FR_MessageCallback callback, void* context);
FR_ResultType FR_GetCalibrationStatus(FR_Handle handle, uint8_t* calibrated);
/* Calibrates on the device's white reference; the device reports events 15 and then 16 (18 when it
 * failed). */
FR_ResultType FR_CalibrateDevice(FR_Handle handle);
/* With items null: the count of matched colours of the current measurement. Otherwise fills up to
 * *count items and sets *count to the number filled. */
FR_ResultType FR_GetMultiColorData(FR_Handle handle, int32_t* count, FR_MultiColorItem* items);
/* Lab of the current measurement under A and D65, both with the 10 degree observer; aperture code
 * 0 small, 1 medium, 2 auto. */
FR_ResultType FR_GetLab(FR_Handle handle, float labA[3], float labD65[3], int32_t* aperture);
FR_ResultType FR_GetTriggerParameter(FR_Handle handle, int32_t* value);
/* Starts a measurement of what lies under the head; events 6 and then 22 when it is complete. */
FR_ResultType FR_TriggerMeasurement(FR_Handle handle, int32_t parameter);
/* Global information without a device: "LastErrorText". */
FR_ResultType FR_GetGlobalInfo(const char* key, char* buffer, int32_t size);
/* Global options: "Reset" with "All" (forgets the last error and closes every device). */
FR_ResultType FR_SetGlobalOption(const char* key, const char* value);
FR_ResultType FR_GetDiskSpace(FR_Handle handle, FR_DiskSpace* space);
FR_ResultType FR_GetDeltaE(FR_Handle handle, FR_DeltaESettings* settings);
/* Every value must be finite; the tolerance and offset at least 0, the weights above 0. */
FR_ResultType FR_SetDeltaE(FR_Handle handle, FR_DeltaESettings settings);
/* A calendar time: month 1-12, a day of that month, hour 0-23, minute and second 0-59, year
 * 1970-2099. */
FR_ResultType FR_SetClock(FR_Handle handle, FR_ClockRecord clock);
FR_ResultType FR_Reboot(FR_Handle handle);
FR_ResultType FR_EnableFandeck(FR_Handle handle, const char* deviceFileId, int32_t enable);
FR_ResultType FR_DeleteFandeck(FR_Handle handle, const char* deviceFileId, const char* fileId);
FR_ResultType FR_GetPreferredFandeck(FR_Handle handle, char* buffer, int32_t size);
FR_ResultType FR_SetPreferredFandeck(FR_Handle handle, const char* deviceFileId);
FR_ResultType FR_GetRecordData(FR_Handle handle, int32_t index, FR_StoredMeasurementRecord* record);
/* Deletes the stored measurement at index, or all of them; *remaining gets the count left (may be
 * null). */
FR_ResultType FR_DeleteRecordData(FR_Handle handle, int32_t index, int32_t all, int32_t* remaining);
/* With files null: the count of files on the device. Otherwise fills up to *count records. count
 * may be null with files null. */
FR_ResultType FR_GetVersionInfo(FR_Handle handle, int32_t* count, FR_FileMetaData* files);
FR_ResultType FR_DeleteCSVFile(FR_Handle handle, const char* name);
/* Opens a device file: mode 0 reads (*size gets the file's size), mode 1 writes (*size gets the
 * largest chunk per write; the record's metadata describes the file). A file being written is
 * stored only when FR_FileClose succeeds; until then the device keeps its previous version. */
FR_ResultType FR_FileOpen(FR_Handle handle, const char* name, int32_t mode, int32_t* size, FR_FileOpenRecord* record);
FR_ResultType FR_FileRead(FR_FileOpenRecord* record, uint8_t* buffer, int32_t* count);
FR_ResultType FR_FileWrite(FR_FileOpenRecord* record, const uint8_t* bytes, int32_t* count);
/* Ends a transfer; a written file is checked (a fan deck must be a CxF3 document with colours)
 * and stored. */
FR_ResultType FR_FileClose(FR_FileOpenRecord* record);
/* Ends a transfer without storing what was written. */
FR_ResultType FR_FileDiscard(FR_FileOpenRecord* record);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
