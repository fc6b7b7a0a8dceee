// The third-generation display colorimeter SDK, as the glimra3 plug-in calls it. Every function
// returns a status: 0 success, negative (or small positive device codes) on failure. On Linux a
// simulation over the virtual lab stands in for the maker's library (README.md of the lab).
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef int32_t glimra3Status;
typedef uint32_t glimra3Handle;

enum {
    GLIMRA3_SUCCESS = 0,
    GLIMRA3_ERR_COMMUNICATION = -101,
    GLIMRA3_ERR_NOT_FOUND = -102,
    GLIMRA3_ERR_UNKNOWN_COMMAND = -504,
    GLIMRA3_ERR_NOT_READY = -505,
    GLIMRA3_ERR_NOT_OPEN = -509,
    GLIMRA3_ERR_DIFFUSER = -512,
    GLIMRA3_ERR_INVALID_PARAMETER = -517,
    GLIMRA3_ERR_MATRIX = -600,
    GLIMRA3_ERR_CALIBRATION_DATA = -700
};

/* Measuring modes (glimra3SetMeasurementMode). */
enum {
    GLIMRA3_MODE_CRT = 0, GLIMRA3_MODE_LCD = 1, GLIMRA3_MODE_LCD_SIM = 2, GLIMRA3_MODE_LCD_SEQ = 3,
    GLIMRA3_MODE_CRT_FIXED = 4, GLIMRA3_MODE_CRT_AUTODARK = 5, GLIMRA3_MODE_LCD_SIM_FIXED = 6,
    GLIMRA3_MODE_BURST = 7, GLIMRA3_MODE_AIO = 8
};

/* Calibration sources. */
enum {
    GLIMRA3_CS_FACTORY = 0, GLIMRA3_CS_GENERIC_CMF = 1, GLIMRA3_CS_CUSTOM_CMF = 2,
    GLIMRA3_CS_GENERIC_DISPLAY = 3, GLIMRA3_CS_USER_SUPPLIED = 4
};

/* The device-information record: 100 bytes, zero-filled by the caller. */
typedef struct glimra3DeviceInfo {
    char productName[32];
    uint16_t productType; /* 1 retail model, 2 consumer model */
    char firmwareVersion[32];
    char firmwareDate[32];
    char reserved[2];
} glimra3DeviceInfo;

/* One calibration of the instrument's list. The fields up to displayTechnology are at fixed
   offsets; the correction matrix (row-major, sensor reading to XYZ) follows. */
typedef struct glimra3CalibrationEntry {
    int32_t source;
    int32_t reserved0;
    int32_t calibrationTime;
    int32_t reserved1;
    char fileName[512];
    char displayName[64];
    char displayManufacturer[64];
    char displayModel[64];
    char key[32];
    int16_t displayTechnology;
    int16_t reserved2[3];
    double matrix[9];
} glimra3CalibrationEntry;

glimra3Status glimra3Initialize(void);
glimra3Status glimra3Destroy(void);
int32_t glimra3GetNumberOfDevices(void);
glimra3Status glimra3GetDeviceHandle(int32_t index, glimra3Handle* handle);
glimra3Status glimra3FuncGetDevicePath(glimra3Handle handle, char* buffer, int32_t size);
glimra3Status glimra3DeviceQuickOpen(glimra3Handle handle);
glimra3Status glimra3DeviceOpen(glimra3Handle handle);
glimra3Status glimra3DeviceClose(glimra3Handle handle);
/* buffer: at least 255 bytes. */
glimra3Status glimra3GetSerialNumber(glimra3Handle handle, char* buffer);
glimra3Status glimra3GetDeviceInfo(glimra3Handle handle, glimra3DeviceInfo* info);

glimra3Status glimra3SetLEDControl(glimra3Handle handle, int32_t config, double offTime, double onTime,
                                   uint8_t repetition);
glimra3Status glimra3GetLEDControlSettings(glimra3Handle handle, int32_t* config, double* offTime, double* onTime,
                                           uint8_t* repetition);
glimra3Status glimra3GetMeasurementMode(glimra3Handle handle, int32_t* mode);
glimra3Status glimra3SetMeasurementMode(glimra3Handle handle, int32_t mode);
/* position: 0 away from the sensor, 1 over the sensor. */
glimra3Status glimra3ReadDiffuserPosition(glimra3Handle handle, uint8_t* position);

/* xyz: X, Y, Z in cd/m2 through the current calibration. */
glimra3Status glimra3MeasureXYZ(glimra3Handle handle, double xyz[3]);
/* values: illuminance Y in lux, then its chromaticity x, y, z. */
glimra3Status glimra3MeasureAmbient(glimra3Handle handle, double values[4]);

glimra3Status glimra3MeasureBacklightFrequency(glimra3Handle handle, uint16_t* frequency);
glimra3Status glimra3GetBacklightFreq(glimra3Handle handle, uint16_t* frequency);
glimra3Status glimra3SetBacklightFreq(glimra3Handle handle, uint16_t frequency);
glimra3Status glimra3GetBacklightFreqSync(glimra3Handle handle, uint8_t* sync);
glimra3Status glimra3SetBacklightFreqSync(glimra3Handle handle, uint8_t sync);
glimra3Status glimra3GetIntegrationTime(glimra3Handle handle, double* seconds);
glimra3Status glimra3SetIntegrationTime(glimra3Handle handle, double seconds);
glimra3Status glimra3GetTargetLCDTime(glimra3Handle handle, double* seconds);
glimra3Status glimra3SetTargetLCDTime(glimra3Handle handle, double seconds);
/* 0 when the instrument supports the AIO measuring mode. */
glimra3Status glimra3SupportsAIOMode(glimra3Handle handle);

/* The list stays valid until the next call that changes it (adding a calibration, destroy). */
glimra3Status glimra3GetCalibrationList(glimra3Handle handle, int32_t* count, glimra3CalibrationEntry*** entries);
glimra3Status glimra3GetCalibration(glimra3Handle handle, glimra3CalibrationEntry** entry);
glimra3Status glimra3SetCalibration(glimra3Handle handle, const glimra3CalibrationEntry* entry);
/* A calibration as JSON: {"key", "displayName", "technology", "matrix": [9 numbers]}; added to the
   list and made current. A file is taken as given or, when relative, from the support path. */
glimra3Status glimra3SetCalibrationFromBuffer(glimra3Handle handle, const uint8_t* data, size_t length);
glimra3Status glimra3SetCalibrationFromFile(glimra3Handle handle, const char* path);
glimra3Status glimra3SetSupportFilePath(glimra3Handle handle, const char* path);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
