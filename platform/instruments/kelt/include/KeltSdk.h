/*
 * The scanning-table SDK ("Kelt"): C interface of the simulated table that carries a Spectrel
 * instrument over a chart in the virtual lab's paper tray. It extends SpectrelSdk.h: after
 * OXEL_RegisterTableExtensions, OXEL_GetDevices also lists the tables, and the table options
 * ("OXELT_...") are read and set on the table's handle with OXEL_SetOption / OXEL_GetOptionD.
 *
 * Coordinates are table millimetres (x to the right, y down), of the measuring aperture, or of the
 * sighting visor when the option "OXELT_IsVisorCoordinate" is "1". The chart lies where its chart
 * file places it (README.md of platform/instruments/virtuallab).
 */
#ifndef LUMEROC_KELT_SDK_H
#define LUMEROC_KELT_SDK_H

#include "SpectrelSdk.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The library's interface: visible outside it, whose own symbols are hidden. */
#pragma GCC visibility push(default)

/* Results of the chart-scan callbacks and of OXEL_ScanChart. */
enum {
    OXEL_SCAN_CANCELLED = 2110,
    OXEL_SCAN_ROW_FAILED = 2111
};

/* Called before (row start) and after (row end) each row of OXEL_ScanChart with the row index
 * from 0 and the context. 0 goes on; any other value stops the scan, which returns it. After a
 * row, the row's samples are available to OXEL_GetSpectrum and friends. */
typedef int32_t (*OXEL_ScanRowCallback)(OXEL_DeviceHandle device, int32_t row, void* context);

OXEL_Result OXEL_RegisterTableExtensions(void);

/* Reads a whole chart row by row, each row in one pass from its left to its right cell: `columns`
 * readings at equal steps. The corners are the centres of the top-left, bottom-left and
 * bottom-right cells of the rows x columns grid; where a short last row ends before the grid does,
 * the bottom-right corner is the grid's last cell, bare paper, and reads as such. */
OXEL_Result OXEL_ScanChart(OXEL_DeviceHandle device, float topLeftX, float topLeftY, float bottomLeftX,
                           float bottomLeftY, float bottomRightX, float bottomRightY, int32_t rows,
                           int32_t columns, OXEL_ScanRowCallback rowStart, OXEL_ScanRowCallback rowEnd,
                           void* context);

/* Scans a strip from one point to another: one sample per patch crossed, in the order crossed. */
OXEL_Result OXEL_Scan(OXEL_DeviceHandle device, float fromX, float fromY, float toX, float toY);

OXEL_Result OXEL_SetPosition(OXEL_DeviceHandle device, float x, float y);
OXEL_Result OXEL_GetPosition(OXEL_DeviceHandle device, float* x, float* y);
OXEL_Result OXEL_MoveToHomePosition(OXEL_DeviceHandle device);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
