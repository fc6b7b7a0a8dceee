/*
 * The spectrophotometer SDK ("Spectrel"): C interface of the simulated SDK that measures the
 * virtual lab. The scanning-table functions live in KeltSdk.h (library "keltsdk"), which builds
 * on this one.
 *
 * Devices. OXEL_GetDevices lists the lab's hand-held instruments and, once
 * OXEL_RegisterTableExtensions has been called, its scanning tables (a table's handle also drives
 * the instrument seated in it). A handle must be opened before any other call on it.
 *
 * Options. Every setting and reading of a device is a text option, set with OXEL_SetOption and
 * read with OXEL_GetOptionD; device 0 addresses the SDK's global options ("LastErrorText",
 * "LastErrorNumber", "Reset" with "All" or "MeasurementMode"). The options, their values and the
 * "Sim." options that stand in for the hands of the operator are listed in the README.md of
 * platform/instruments/virtuallab.
 *
 * Measurements. OXEL_TriggerMeasurement (and the table's scans) leave samples in the device;
 * "AvailableResultIndexesKey" names the illumination conditions they were read under (e.g.
 * "M0;M1;M2"), "ResultIndexKey" selects the one OXEL_GetSpectrum and OXEL_GetTriStimulus read.
 * Spectra have 36 values, 380-730 nm in 10 nm steps: reflectance factors, spectral radiance
 * W/(sr m^2 nm) in emission and spectral irradiance W/(m^2 nm) in ambient light.
 *
 * Events arrive on the SDK's own thread through the registered handler.
 * All functions are thread-safe.
 */
#ifndef LUMEROC_SPECTREL_SDK_H
#define LUMEROC_SPECTREL_SDK_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef uintptr_t OXEL_DeviceHandle;          /* 0 = none */
typedef int32_t OXEL_Result;

/* Results. */
enum {
    OXEL_SUCCESS = 0,
    OXEL_ERR_NOT_SEATED = 1,               /* table: the instrument is not seated, calibration on the table failed */
    OXEL_ERR_INVALID_ARGUMENT = 2,
    OXEL_ERR_LAB_UNAVAILABLE = 9,          /* the virtual lab file could not be loaded */
    OXEL_ERR_INVALID_OPTION = 10,          /* unknown or read-only option, or a value it does not take */
    OXEL_ERR_DEVICE_BUSY = 11,
    OXEL_ERR_NOT_CONNECTED = 12,           /* the device is gone or was never opened */
    OXEL_ERR_CALIBRATION_NEEDED = 13,
    OXEL_ERR_NO_DATA = 14,                 /* no such sample, or nothing to read (no chart, no screen) */
    OXEL_ERR_WRONG_MODE = 15,
    OXEL_ERR_STRIP_READ = 60,              /* a strip was read with the wrong number of patches */
    OXEL_ERR_TIMEOUT = 65,
    OXEL_ERR_POSITION_NOT_REACHED = 2002,
    OXEL_ERR_ILLEGAL_POSITION = 2003,      /* outside the table's travel */
    OXEL_ERR_WHITE_TILE_DIRTY = 2005
};

/* Events passed to the device event handler. */
enum {
    OXEL_EVENT_BUTTON_PRESSED = 1,
    OXEL_EVENT_SCAN_READY_TO_MOVE = 2,
    OXEL_EVENT_LAMP_RESTORE = 3,
    OXEL_EVENT_ARRIVAL = 17,               /* table: the instrument was seated */
    OXEL_EVENT_DEPARTURE = 18              /* table: the instrument was taken out */
};

typedef void (*OXEL_DeviceEventHandler)(OXEL_DeviceHandle device, int32_t event, void* context);

/* The devices of the lab. The array belongs to the SDK and stays valid until the next call. */
OXEL_Result OXEL_GetDevices(const OXEL_DeviceHandle** devices, int32_t* count);
OXEL_Result OXEL_OpenDevice(OXEL_DeviceHandle device);
OXEL_Result OXEL_CloseDevice(OXEL_DeviceHandle device);

/* Options; device 0 = global options. OXEL_GetOptionD returns null for an unknown option; the
 * text stays valid until the calling thread's next OXEL_GetOptionD. */
OXEL_Result OXEL_SetOption(OXEL_DeviceHandle device, const char* key, const char* value);
const char* OXEL_GetOptionD(OXEL_DeviceHandle device, const char* key);

/* One handler for all devices; a null handler removes it. When the call returns, the previous
 * handler is no longer running (unless it is called from the handler itself). */
OXEL_Result OXEL_RegisterDeviceEventHandler(OXEL_DeviceEventHandler handler, void* context);

OXEL_Result OXEL_Calibrate(OXEL_DeviceHandle device);
OXEL_Result OXEL_TriggerMeasurement(OXEL_DeviceHandle device);

/* Samples of the last measurement (0 when none). */
int32_t OXEL_GetNumberOfAvailableSamples(OXEL_DeviceHandle device);
/* 36 values of one sample under the selected "ResultIndexKey". */
OXEL_Result OXEL_GetSpectrum(OXEL_DeviceHandle device, float spectrum[36], int32_t sample);
/* 3 values in the colour space of "ColorSpaceDescription.Type" ("CIELab", "CIEXYZ"), with
 * "Colorimetric.Illumination" ("D50", "D65", "A") and "Colorimetric.Observer" ("TwoDegree").
 * Emission and ambient light: XYZ in cd/m^2 or lux, L*a*b* relative to the display's white. */
OXEL_Result OXEL_GetTriStimulus(OXEL_DeviceHandle device, float values[3], int32_t sample);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
