/* Corvex: the grey chart of optical-brightener compensation (OBC).
 *
 * The grey chart has KV_OBC_GRAY_ROWS rows, A to S, and KV_OBC_GRAY_COLUMNS columns, one per grey
 * standard in the order N8, N6.5, N5, N3.5 (lightness L* of about 81, 66, 51 and 36). Row r stands for
 * a brightener fraction f between the UV-excluded (M2, f = 0) and the UV-included (M0, f = 1) reading
 * of the paper: its patches are printed so that they look neutral when the viewing light excites that
 * fraction of the brightener, so the row whose patch matches a grey standard under the viewing light
 * tells how much of the brightener's blue the viewer sees. The chart is laid out column by column:
 * patch index i lies in column i / KV_OBC_GRAY_ROWS and row i % KV_OBC_GRAY_ROWS. A choice is a row per
 * column (0 for A up to 18 for S). The chart generator and the engine share this table;
 * KvOpticalBrightenerSpectralValuesCreate reads it.
 */
#ifndef CORVEX_OBC_GRAY_ROWS_H
#define CORVEX_OBC_GRAY_ROWS_H

#define KV_OBC_GRAY_ROWS 19
#define KV_OBC_GRAY_COLUMNS 4

/* Row letters, A first. */
static const char kvObcGrayRowNames[KV_OBC_GRAY_ROWS + 1] = "ABCDEFGHIJKLMNOPQRS";

/* Brightener fraction of each row: A is M2 (0), S is M0 (1), in equal steps of 1/18. */
static const double kvObcGrayRowFraction[KV_OBC_GRAY_ROWS] = {
    0.0 / 18, 1.0 / 18, 2.0 / 18, 3.0 / 18, 4.0 / 18, 5.0 / 18, 6.0 / 18, 7.0 / 18, 8.0 / 18, 9.0 / 18,
    10.0 / 18, 11.0 / 18, 12.0 / 18, 13.0 / 18, 14.0 / 18, 15.0 / 18, 16.0 / 18, 17.0 / 18, 18.0 / 18};

/* Lightness L* (D50) of the grey standard of each column. */
static const double kvObcGrayColumnLightness[KV_OBC_GRAY_COLUMNS] = {81.3, 66.2, 51.0, 35.9};

#endif
