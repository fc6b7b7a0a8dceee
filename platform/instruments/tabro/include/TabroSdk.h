// The chart reader SDK, as the Tabro plug-in calls it. The reader takes a printed chart from its
// feed, prescans it (layout, barcode) and then measures it two rows per trigger, with and without
// the ultraviolet part of its light. Every function returns an SDK code (0 success) unless said
// otherwise; the text of the last failure is the option "LastError". On Linux a simulation over the
// virtual lab stands in for the maker's library (README.md of the lab).
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

enum {
    TABRO_OK = 0,
    TABRO_ERR_BUSY = 1,
    TABRO_ERR_NOT_CONNECTED = 2,
    TABRO_ERR_NO_CHART = 3,           /* no chart in the feed, or none prescanned */
    TABRO_ERR_END_OF_CHART = 5,       /* every row has been measured */
    TABRO_ERR_UNKNOWN_OPTION = 7,
    TABRO_ERR_OUT_OF_RANGE = 9,       /* a patch outside the rows of the last trigger */
    TABRO_ERR_INVALID_VALUE = 10,     /* a bad option value, or a read-only option */
    TABRO_ERR_CHART_MISMATCH = 12,    /* the sheet does not fit the chart layout the host gave */
    TABRO_ERR_CHART_UNREADABLE = 12,  /* the prescan found no chart layout (no bar or marks): the same
                                         answer, the bar, marks or barcode not found */
    TABRO_ERR_LAB_UNAVAILABLE = 14
};

int32_t TABRO_IsConnected(void);
/* The option's text; null for an unknown option. The text stays valid until the calling thread's
   next TABRO_GetOption. */
const char* TABRO_GetOption(const char* name);
int32_t TABRO_SetOption(const char* name, const char* value);
int32_t TABRO_MoveHome(void);
int32_t TABRO_TriggerPreScan(void);
/* Measures the next two rows (fewer at the end) under the options "MeasurementFlow" ("1": with and
   without ultraviolet, "0": only the light "IlluminationMode" selects). flags: 0. */
int32_t TABRO_TriggerMeasurement(int32_t flags);
/* 36 values, 380-730 nm in 10 nm steps, of a patch of the last trigger under the options
   "IlluminationCondition" (M0, M1, M2) and "IlluminationMode" ("0" for M2, "1" for M0 and M1). */
int32_t TABRO_GetSpectrum(float* spectrum, int32_t row, int32_t column);
/* The same patch as "ColorSpaceDescription.Type" ("CIELab" or "CIEXYZ") under
   "Colorimetric.Illumination" (D50, D65, A) and "Colorimetric.Observer" ("TwoDegree"). */
int32_t TABRO_GetTriStimulus(float* values, int32_t row, int32_t column);
/* The prescanned chart's barcode, null when it has none. Valid until the next prescan. */
const char* TABRO_GetBarcodeText(void);
/* 0 when a chart lies in the feed. */
int32_t TABRO_IsChartInserted(void);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif
