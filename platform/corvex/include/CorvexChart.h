/* Corvex: the test chart generator.
 *
 * A generator holds the target colours of one printer test chart (RGB, CMYK or CMYK with one to four
 * extra inks, every colour of one space) and the chart's settings: name, page-information line,
 * copyright, instrument layout, paper and margins, patch and header sizes, barcode. From them it lays
 * the patches out on pages for the chosen instrument, in list order, row by row and page after page
 * (the OBC grey chart column by column), renders pages as RGB images and saves the chart as TIFF, PDF or
 * EPS files that hold exactly the patches' values. README.md of the engine has the table of layouts.
 *
 * Conventions are those of Corvex.h. Lengths are centimetres, patch and header-edge sizes may also be
 * given as a percentage of the layout's range (0 the smallest, 100 the largest size). Positions are
 * measured from the page's top-left corner. Pages are numbered from 1.
 */
#ifndef CORVEX_CHART_H
#define CORVEX_CHART_H

#include "Corvex.h"
#include "CorvexCxf3.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef struct KvTestChartGenerator* KvTestChartGeneratorRef;
typedef struct KvTestChartImage* KvTestChartImageRef;

/* Instrument layouts (KvTestChartGeneratorSetInstrumentLayoutType). The scanning-table layouts keep
 * every patch within the table's travel from the sheet's top-left corner (README.md of the engine). */
enum KvChartLayoutType {
    KV_CHART_LAYOUT_KELT_COMPATIBLE = 2,  /* scanning table, compatibility mode */
    KV_CHART_LAYOUT_HANDHELD_LEGACY = 3,  /* hand-held spectrophotometer, strips, legacy chart */
    KV_CHART_LAYOUT_HANDHELD = 4,         /* second-generation hand-held spectrophotometer */
    KV_CHART_LAYOUT_KELT = 6,             /* scanning table */
    KV_CHART_LAYOUT_KELT2 = 7,            /* second-generation scanning table */
    KV_CHART_LAYOUT_CHART_READER = 9,     /* automatic chart reader */
    KV_CHART_LAYOUT_CHART_READER_XL = 10, /* automatic chart reader, wide feed */
    KV_CHART_LAYOUT_OBC_HANDHELD = 11,    /* OBC grey chart for hand-held reading */
    KV_CHART_LAYOUT_OBC_TABLE = 12,       /* OBC grey chart for the scanning table */
    KV_CHART_LAYOUT_METER = 13,           /* the partner printer's meter */
    KV_CHART_LAYOUT_TINTGRID = 14         /* the 24-patch reference target: 6 columns of 4, column by column,
                                             patches 22.8-30 mm 2.5 mm apart, centred on the page */
};

/* Save formats of KvTestChartSaveBitmapFilesAs. */
enum KvChartFileFormat { KV_CHART_FILE_TIFF = 0, KV_CHART_FILE_PDF = 1, KV_CHART_FILE_EPS = 2 };

/* A generator for count colours (1 to 100000), all RGB (5), CMYK (9) or CMYK with extra inks (13-16).
 * CX_BAD_PARAMETER for no colours or too many, CX_INVALID_PTR for a null array, CX_INVALID_HANDLE for a
 * bad colour, CX_COLORSPACE_NOTSUPPORTED for another space, CX_COLORSPACE_MISMATCH for mixed spaces.
 * The colours stay the caller's; the generator keeps their values. Defaults: layout 4, portrait Letter
 * (16), margins 0.5 cm, no tight margins, no barcode, patch and header sizes 0 %, TIFF with LZW. */
KvTestChartGeneratorRef KvTestChartGeneratorCreate(const KvColorRef* colors, int count, int* status);
void KvTestChartGeneratorRelease(KvTestChartGeneratorRef generator);

/* ---- settings. A refused setting leaves the previous one; CX_OUT_OF_RANGE for a value outside its
 * range, CX_BAD_PARAMETER for a text that cannot be used. */
void KvTestChartGeneratorSetTestChartName(KvTestChartGeneratorRef generator, KvUniStringRef name, int* status);
/* The page-information line under the name. The placeholders are filled in this order: the page number,
 * the number of pages, the page width, the page height (as numbers: %d, %i, %g, %f, %e with an optional
 * precision, e.g. "%.3lg") and the unit ("%s"); "%%" is a percent sign. Any other percent sequence, and
 * a sixth placeholder, is written as it stands: the text is never used as a printf format. */
void KvTestChartGeneratorSetInfoFormat(KvTestChartGeneratorRef generator, KvUniStringRef format, int* status);
void KvTestChartGeneratorSetCopyrightString(KvTestChartGeneratorRef generator, KvUniStringRef text, int* status);
/* One of KvChartLayoutType. */
void KvTestChartGeneratorSetInstrumentLayoutType(KvTestChartGeneratorRef generator, int layout, int* status);
/* 0 portrait, 1 landscape. */
void KvTestChartGeneratorSetPaperOrientation(KvTestChartGeneratorRef generator, int orientation, int* status);
/* A paper format of the chart record's table: 0 custom (the page dimensions), 1 A5, 2 A4, 3 A3, 4 A2,
 * 5 Tabloid, 6 Super-B, 7 B4, 8 B5 (JIS), 9 B5 (ISO), 10 C5, 13 Executive, 15 Legal, 16 Letter,
 * 17 8 x 10 in, 18 8 x 12 in. 11, 12, 14, 19 and everything else: CX_OUT_OF_RANGE. */
void KvTestChartGeneratorSetPaperFormat(KvTestChartGeneratorRef generator, int format, int* status);
/* A custom page of width x height cm (each 5 to 200 cm, the orientation swaps them as for a standard
 * format); the paper format becomes 0. */
void KvTestChartGeneratorSetPageDimensions(KvTestChartGeneratorRef generator, double width, double height,
                                           int* status);
/* Margins in cm, each 0 to 10; CX_OUT_OF_RANGE when they leave less than 5 cm of the page either way. */
void KvTestChartGeneratorSetPrintMargins(KvTestChartGeneratorRef generator, double top, double bottom,
                                         double left, double right, int* status);
/* The scanning table's reach in mm from the sheet's top-left corner, across and along the table
 * (default 330 x 240): the table layouts keep every patch within it. CX_OUT_OF_RANGE for a reach
 * under 100 mm or over 2000 mm either way. */
void KvTestChartGeneratorSetTableReach(KvTestChartGeneratorRef generator, double width, double height, int* status);
/* 1: the patches reach the margins (no 3 mm clearance inside them); 0: they keep the clearance. */
void KvTestChartGeneratorSetDSCATightMargins(KvTestChartGeneratorRef generator, int tight, int* status);
/* 1: each page carries a Code 128 barcode of the chart name and the page number. */
void KvTestChartGeneratorSetDSCABarcode(KvTestChartGeneratorRef generator, int enabled, int* status);
/* Patch width and height, 0 to 100 % of the layout's range. */
void KvTestChartGeneratorSetPatchWidthPercent(KvTestChartGeneratorRef generator, double percent, int* status);
void KvTestChartGeneratorSetPatchHeightPercent(KvTestChartGeneratorRef generator, double percent, int* status);
/* Header edge (the band above the patches), 0 to 100 % of the layout's range. */
void KvChartGeneratorSetHeaderEdgePercent(KvTestChartGeneratorRef generator, int percent, int* status);
/* The names and Lab colours of the extra inks of a CMYK+N chart, ink 1 first: count must be the chart's
 * number of extra inks (CX_WRONG_NUM_COMP), the colours Lab (CX_COLORSPACE_MISMATCH), the names
 * non-empty, at most 63 characters, different from each other and from Cyan, Magenta, Yellow, Black
 * and None (CX_BAD_PARAMETER). Until it is called the inks are named "Ink1" to "Ink4", drawn grey. */
void KvChartGenerationSetNChannelsColorValues(KvTestChartGeneratorRef generator, const KvUniStringRef* names,
                                              const KvColorRef* colors, int count, int* status);
/* Out-of-gamut markers, one per patch in list order (count the generator's number of colours), or
 * none (a null array and count 0). 0 leaves a patch plain, 1 puts a black mark in its upper left
 * corner (for light patches), 2 a white one (for dark patches); the mark covers less than a tenth of
 * the patch and every output draws it. CX_BAD_PARAMETER for another count, CX_OUT_OF_RANGE for another
 * value; a refused call leaves the markers as they were. */
void KvChartGeneratorSetGamutWarning(KvTestChartGeneratorRef generator, const int* markers, int count, int* status);
/* TIFF compression: 0 none, 1 LZW. */
void KvTestChartGeneratorSetImageCompression(KvTestChartGeneratorRef generator, int lzw, int* status);

/* ---- the layout. Getters that need the layout fail with CX_OUT_OF_RANGE when no patch fits the
 * printable area. */
double KvTestChartGeneratorGetPatchWidthAbsolute(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetPatchHeightAbsolute(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetPatchWidthPercent(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetPatchHeightPercent(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetMinimalPatchWidth(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetMaximumPatchWidth(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetMinimalPatchHeight(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetMaximumPatchHeight(KvTestChartGeneratorRef generator, int* status);
int KvChartGeneratorGetHeaderEdgePercent(KvTestChartGeneratorRef generator, int* status);
/* The distance from the top margin to the first patch row, cm. */
double KvTestChartGeneratorGetHeaderEdgeAbsolute(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetMinimumHeaderEdgeSize(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetMaximumHeaderEdgeSize(KvTestChartGeneratorRef generator, int* status);
/* Patches / (rows x columns), rounded up. */
int KvTestChartGeneratorGetNumberOfPages(KvTestChartGeneratorRef generator, int* status);
/* Patch rows over all pages (the strips a strip-reading instrument reads). */
int KvTestChartGeneratorGetStripCount(KvTestChartGeneratorRef generator, int* status);
/* The paper less the margins, and the whole paper, in cm, after the orientation. */
double KvTestChartGeneratorGetPrintablePaperWidth(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetPrintablePaperHeight(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetAbsolutePaperWidth(KvTestChartGeneratorRef generator, int* status);
double KvTestChartGeneratorGetAbsolutePaperHeight(KvTestChartGeneratorRef generator, int* status);
int KvTestChartGeneratorGetPaperOrientation(KvTestChartGeneratorRef generator, int* status);
/* 0: the generator's lengths are centimetres (its only unit). */
int KvTestChartGeneratorGetDimensionsUnit(KvTestChartGeneratorRef generator, int* status);
void KvTestChartGeneratorGetPrintMargins(KvTestChartGeneratorRef generator, double* top, double* bottom,
                                         double* left, double* right, int* status);
/* Rows and columns of a full page. */
int KvTestChartGeneratorGetNumberPatchRows(KvTestChartGeneratorRef generator, int* status);
int KvTestChartGeneratorGetNumberPatchColumns(KvTestChartGeneratorRef generator, int* status);
/* The rows of a full page with the smallest patch height. */
int KvTestChartGeneratorGetMaximumNumberPatchRows(KvTestChartGeneratorRef generator, int* status);
/* Where patch index (0-based, in list order) lies: its page and its rectangle in cm. */
void KvTestChartGeneratorGetPatchPlacement(KvTestChartGeneratorRef generator, int index, int* page, double* x,
                                           double* y, double* width, double* height, int* status);
/* The grid cell of patch index: its page (from 1), row and column (from 0) in the order the measuring
 * instrument of the layout reads it. What the measurement side stores a reading of that cell on. */
void KvTestChartGeneratorGetPatchCell(KvTestChartGeneratorRef generator, int index, int* page, int* row,
                                      int* column, int* status);

/* The chart reader's layout (layouts 9 and 10; CX_INVALID_TABRO_TARGET for the others): a new map with
 * the keys NumberOfRows, NumberOfColumns (per page), ChartSizeX, BarSizeX, BarSizeY,
 * DistancePaperEdgeToBar, DistanceBarToFirstLine, MarkerDistance, PatchSizeX, PatchSizeY and
 * MarkerPatchDistance (millimetres, C-locale numbers). The caller releases it. */
KvNameValueMapRef KvChartGenerationGetTabroTestChartInfo(KvTestChartGeneratorRef generator, int* status);

/* ---- output */

/* Page page drawn into an RGB image of width x height pixels (each 1 to 20000, at most 64 million
 * pixels; CX_OUT_OF_RANGE otherwise and for a page that does not exist). Inks are shown by a simple
 * device model, extra inks in the colour of their Lab value. */
KvTestChartImageRef KvTestChartImageCreate(KvTestChartGeneratorRef generator, int page, int width, int height,
                                           int* status);
void KvTestChartImageRelease(KvTestChartImageRef image);
/* The image's rows, top first, 3 bytes (R, G, B) a pixel; owned by the image. */
const unsigned char* KvTestChartImageGetPixels(KvTestChartImageRef image, int* width, int* height,
                                               int* bytesPerLine, int* status);

/* Writes the chart to path: TIFF (0; 300 dpi, 8-bit RGB or separated CMYK), PDF (1; vector patches in
 * DeviceRGB or DeviceCMYK) or EPS (2; DeviceRGB, DeviceCMYK or DeviceN named after the inks), one file
 * a page in every format. With more than one file, page p of n goes to "<name>_<p>_<n>.<suffix>"
 * beside path. CMYK+N charts are written as EPS only (CX_COLORSPACE_NOTSUPPORTED). Files are replaced
 * only when all were written. Returns the number of files, 0 on failure. */
int KvTestChartSaveBitmapFilesAs(KvTestChartGeneratorRef generator, KvUniStringRef path, int format, int* status);

/* ---- target patches of printer charts. Every call returns a new array of *count device colours
 * (KvColorArrayRelease): RGB 0-255, CMYK and CMYK+N in percent. The same arguments give the same
 * patches. An ink limit (CorvexCxf3.h) caps the total coverage of a CMYK(+N) patch; its total 0, or
 * one no patch can exceed, is no limit, 1-99 % is CX_OUT_OF_RANGE; RGB charts ignore it and a null
 * limit is none. */

/* Predefined charts: 0 CMYK 50 patches, 1 RGB 50, 2-4 the RGB grids 7^3, 9^3 and 12^3 (343, 729 and
 * 1728 patches, every channel in even steps), 5-9 CMYK 328, 530, 917, 1379 and 2989 patches (spread as
 * KvChartCreateAdv with a dark-to-light ratio of 50), 10-12 the standard CMYK charts ECI 2002 (1485
 * patches), IT8.7/3 (928) and IT8.7/4 (1617); others CX_INVALID_TARGET_TYPE. The ink limit applies to
 * 0 and 5-9 only: the grids hold every step and a standard chart is its published values, which no
 * ink limit changes (inkLimit may be null for them).
 * A standard chart is read at each call from the published characterisation data in the system's
 * colour folder: color/icc/FOGRA28L.ti3 (ECI 2002), TR002.ti3 (IT8.7/3) or FOGRA39L.ti3 (IT8.7/4)
 * under $XDG_DATA_HOME (else ~/.local/share), then under each folder of $XDG_DATA_DIRS (else
 * /usr/local/share:/usr/share); the first folder that has the file is read. Its CMYK columns (percent)
 * are the patches, in SAMPLE_ID order. No such file anywhere: CX_NOT_PRESENT, and KvLastErrorReason
 * names the file, the folders and the Debian package that installs it (icc-profiles-free). A file
 * that is no regular file or cannot be read: CX_FILE_OPEN_ERROR or CX_FILE_READ_ERROR; one that does
 * not hold exactly the chart's rows (SAMPLE_ID 1 to N in order, every field, CMYK 0 to 100, at most
 * 4 MB and 128 fields): CX_FILE_DATA_ERROR; each with the file, the line and the reason. */
KvColorRef* KvChartCreate(int chartType, KvInkLimitRef inkLimit, int* count, int* status);

/* A variable chart of exactly requested patches (20-10000): chart type 18 RGB, 17 CMYK, 13-16 CMYK with
 * 1-4 extra inks, whose solids extraInks give as Lab D50 (extraCount must be the chart's number of
 * extra inks: CX_WRONG_NUM_COMP). The chart holds the paper, every solid, the overprints of the first
 * three inks and a four-colour black (each brought under the limit), a grey ramp (black, or equal RGB),
 * and patches spread evenly over the printer's colours as a typical printer would print them, judged in
 * a perceptual space (DIN99o of Lab D50). darkLight 0-100: 50 spreads evenly, more puts more of the
 * patches into the dark colours, less into the light ones. quality 1-3: how finely the device values
 * are searched (3 the finest and slowest). */
KvColorRef* KvChartCreateAdv(int chartType, KvInkLimitRef inkLimit, const KvColorRef* extraInks, int extraCount,
                             int quality, int darkLight, int requested, int* count, int* status);

/* KvChartCreateAdv at quality 3 with the printer's measured linearisation chart (linearCount patches:
 * targets in the chart's colour space, spectral measurements) in place of the typical printer: the
 * paper (every channel 0) and each colorant alone tell how this printer prints, and the spread follows.
 * A set without a paper patch is CX_TARGET_INVALID_DATA, targets of another space or measurements that
 * are not spectral CX_COLORSPACE_MISMATCH. */
KvColorRef* KvChartCreateAdvWithLinearization(int chartType, KvInkLimitRef inkLimit, const KvColorRef* extraInks,
                                              int extraCount, int darkLight, int requested, int* count,
                                              const KvColorRef* linearTargets, const KvColorRef* linearSpectra,
                                              int linearCount, int* status);

/* The linearisation chart of a colour space (RGB, CMYK, CMYK+N): the paper, then for each colorant in
 * order a wedge of steps (2-100) patches of that colorant alone at 1/steps, 2/steps, ..., 100 %
 * (RGB: the channel lowered from 255). 1 + channels x steps patches. */
KvColorRef* KvLinearizationPatchesCreate(int colorSpace, int steps, int* count, int* status);

/* The OBC grey chart (CorvexObcGrayRows.h) of a printed and measured chart: count patches with their
 * device targets (RGB, CMYK or CMYK+N, 20 or more, spanning the device space) and their spectra
 * measured under M0 and M2 (the same band layout). The standards are the first four of grayCount
 * spectra (N8, N6.5, N5, N3.5; grayCount 0 takes neutral greys of the table's lightness; 1-3
 * CX_WRONG_NUM_SPECTRALS). For row r and column k the target is the device value (chromatic inks, the
 * others 0) whose predicted reading M2 + f_r (M0 - M2) has the Lab D50 of standard k, as near as the
 * printer allows. Returns the 76 targets column by column as the grey chart lays them out (index =
 * column x 19 + row; read back row by row they come in the order of CorvexObcGrayRows.h), *resultCount 76 and in
 * *measured a new array of 76 predicted readings: spectral colours of 72 values, the M2 spectrum then
 * the M0 spectrum, each 380-730 nm by 10 nm. Both arrays: KvColorArrayRelease. */
KvColorRef* KvOpticalBrightenerValuesCreate(const KvColorRef* m0, const KvColorRef* m2, int count,
                                            const KvColorRef* targets, int grayCount, const KvColorRef* grays,
                                            int* resultCount, KvColorRef** measured, int* status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
