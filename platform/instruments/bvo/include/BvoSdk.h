// The colorimeter SDK of the second-generation and consumer display colorimeters, as the glimra2
// and pmdl plug-ins call it. One instrument at a time per process: bvoSetVendorProduct names the
// USB ids to look for, bvoOpenUSBChromaPW opens the first such instrument. Every function that
// returns a bvoStatus returns 0 on success. On Linux a simulation over the virtual lab stands in
// for the maker's library (README.md of the lab).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef int32_t bvoStatus;

enum {
    BVO_SUCCESS = 0,
    BVO_ERR_NOT_OPEN = 1,          /* no instrument open */
    BVO_ERR_NOT_FOUND = 2,         /* no attached instrument with the ids */
    BVO_ERR_INVALID_PARAMETER = 3,
    BVO_ERR_COMMUNICATION = 4,     /* the instrument does not answer (unplugged) */
    BVO_ERR_LAB = 5,               /* the lab cannot be loaded */
    BVO_ERR_MEASUREMENT = 6        /* the instrument cannot read here (off the screen, no display) */
};

/* Editions (bvoGetCalibratorEdition). */
enum {
    BVO_EDITION_STANDARD = 1, BVO_EDITION_DISPLAY_MAKER = 2, BVO_EDITION_LITE = 3, BVO_EDITION_DOD = 4,
    BVO_EDITION_CONSUMER = 5
};

/* Functions an instrument may support (bvoSupportsFunction). */
enum { BVO_FUNCTION_AMBIENT = 4 };

/* Units of readings: luminance in cd/m2 (and illuminance in lux), or foot-lamberts (foot-candles). */
enum { BVO_UNITS_FOOT_LAMBERTS = 0, BVO_UNITS_CANDELAS = 1 };

bvoStatus bvoSetVendorProduct(uint16_t vendorId, uint16_t productId);
bvoStatus bvoOpenUSBChromaPW(void);
bvoStatus bvoCloseCalibrator(void);
/* The open instrument's device path, NUL-terminated, into size bytes. */
bvoStatus bvoGetDevicePath(char* buffer, int32_t size);
/* The open instrument's serial number as a number (0 when none is open). */
unsigned long bvoGetCalibratorSerialNumber(void);
/* The serial number as the customer sees it; buffer: at least 1024 bytes. */
bvoStatus bvoGetCustomerSerialNumber(char* buffer);
/* BVO_EDITION_...; 0 when none is open. */
int32_t bvoGetCalibratorEdition(void);
/* Non-zero when the open instrument supports the function. */
int32_t bvoSupportsFunction(int32_t function);

/* result: Y (luminance), x, y of the light under the instrument. */
bvoStatus bvoAutoMeasureYxy(uint16_t units, double result[3]);
/* result: Y (illuminance), x, y of the room light; needs BVO_FUNCTION_AMBIENT. */
bvoStatus bvoMeasureAmbient(uint16_t units, double result[3]);

/* Calibration 0 is the generic fit to the CIE functions; 1.. the lab's display technologies in the
   lab file's order. */
bvoStatus bvoSelectCalibration(int32_t which);
bvoStatus bvoReturnActiveCalibration(int32_t* which);
bvoStatus bvoGetIntegrationTime(double* seconds);
bvoStatus bvoSetIntegrationTime(double seconds);

/* The text of a status (static; never null). */
const char* bvoGetErrorText(bvoStatus status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
