// The consumer spectrophotometer SDK, as the Pembrel plug-in calls it. The instrument has a button
// and a dial; the dial's position ("SensorPosition") decides what it measures: a sample on a
// substrate, a projector's light, the room light, or its white calibration tile. Every function
// returns an SDK code (0 success) unless said otherwise; the text of the last failure is the option
// "LastErrorText". On Linux a simulation over the virtual lab stands in for the maker's library.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

enum {
    PEMBREL_OK = 0,
    PEMBREL_ERR_BUSY = 1,
    PEMBREL_ERR_NOT_CONNECTED = 2,
    PEMBREL_ERR_NOT_CALIBRATED = 6,     /* the current measurement mode needs a calibration */
    PEMBREL_ERR_WRONG_POSITION = 7,     /* the dial is not where the call needs it */
    PEMBREL_ERR_NO_SAMPLE = 12,         /* no such sample in the last measurement */
    PEMBREL_ERR_INVALID_VALUE = 13,     /* an unknown or read-only option, or a value it refuses */
    PEMBREL_ERR_LAB_UNAVAILABLE = 14
};

enum {
    PEMBREL_EVENT_BUTTON = 0,
    PEMBREL_EVENT_DIAL = 2
};

/* The state the instrument reports when the dial is on the white tile: a button press there asks
   for a calibration. Any other state is a plain measuring state. */
enum { PEMBREL_STATE_ON_WHITE_TILE = 2001, PEMBREL_STATE_READY = 2000 };

/* Called on the SDK's event thread with an event code, a value (the dial position's index for a
   dial event, else 0) and the context given at registration. */
typedef void (*PEMBREL_EventCallback)(int32_t event, int32_t value, void* context);

int32_t PEMBREL_IsConnected(void);
/* The option's text; null for an unknown option. Valid until the calling thread's next call. */
const char* PEMBREL_GetOption(const char* name);
int32_t PEMBREL_SetOption(const char* name, const char* value);
/* Calibrates the current "MeasurementMode" on the white tile. */
int32_t PEMBREL_Calibrate(void);
/* Measures in the current "MeasurementMode": one sample for the single modes, the patches of the
   row under the head for "ScanningReflectance". */
int32_t PEMBREL_TriggerMeasurement(void);
int32_t PEMBREL_GetSampleCount(void);
/* 36 values, 380-730 nm in 10 nm steps: reflectance, or radiance (W/(sr m^2 nm)) for a projector,
   or irradiance (W/(m^2 nm)) for the room light. */
int32_t PEMBREL_GetSpectrum(float* spectrum, int32_t sample);
/* The sample as "ColorSpaceDescription.Type" ("CIELab" or "CIEXYZ") under
   "Colorimetric.Illumination" (D50, D65, A) and "Colorimetric.Observer" ("TwoDegree"). Light (a
   projector or the room) is given relative to a white of its own luminance. */
int32_t PEMBREL_GetTriStimulus(float* values, int32_t sample);
int32_t PEMBREL_RegisterEventCallback(PEMBREL_EventCallback callback, void* context);
/* After it returns the callback is no longer called (also not from a call in progress). */
int32_t PEMBREL_UnregisterEventCallback(PEMBREL_EventCallback callback);
int32_t PEMBREL_GetInstrumentState(void);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
