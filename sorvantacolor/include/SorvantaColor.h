/* SorvantaColor: colour books (fan decks of swatches) kept in SQLite files, behind a flat C interface.
 *
 * Handles are opaque. Texts are zero-terminated UTF-8 byte strings. Everything a function receives
 * is copied; every text, data block or swatch it returns belongs to the object it came from and stays
 * valid until that item changes or the object is destroyed. Failures are reported by null handles,
 * the blank swatch, false, zero values or SQLite result codes; a failed save also by its reason
 * (SvFandeckGetSaveError).
 *
 * Colour-space codes: 0 Lab, 1 LCh, 2 RGB, 3 CMYK (4 channels), 4 to 7 five to eight channels. */
#ifndef SORVANTACOLOR_H
#define SORVANTACOLOR_H

#include <stdint.h>

#if defined(__GNUC__)
#define SV_API __attribute__((visibility("default")))
#else
#define SV_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct SvFandeck SvFandeck;
typedef struct SvSwatch SvSwatch;
typedef struct SvSearchResults SvSearchResults;

/* A truth value: one byte, 0 false, 1 true. */
typedef uint8_t SvBool;
/* A creation date: stored and returned unchanged, its meaning is the caller's. */
typedef int64_t SvDate;

/* Fan decks. */
SV_API SvFandeck* SvFandeckCreate(const char* path, SvBool loadContents);
SV_API SvFandeck* SvFandeckCreateEmpty(void);
SV_API void SvFandeckDestroy(SvFandeck* deck);
SV_API SvFandeck* SvFandeckClone(SvFandeck* deck);
SV_API int SvFandeckLoadDeckContentsFromDatabase(SvFandeck* deck, const char* path);
SV_API SvBool SvFandeckSaveToDatabase(SvFandeck* deck, const char* path);
/* Why the deck's last save failed: the file and the system's cause ("<path>: No space left on
   device"); "" before any save and after one that succeeded. */
SV_API const char* SvFandeckGetSaveError(SvFandeck* deck);
SV_API const char* SvFandeckGetDeckPath(SvFandeck* deck);
SV_API int SvFandeckGetVersionNumber(SvFandeck* deck);
SV_API const char* SvFandeckGetUniqueName(SvFandeck* deck);
SV_API const char* SvFandeckGetTitle(SvFandeck* deck);
SV_API void SvFandeckSetTitle(SvFandeck* deck, const char* title);
SV_API SvDate SvFandeckGetCreationDate(SvFandeck* deck);
SV_API void SvFandeckSetCreationDate(SvFandeck* deck, SvDate date);
SV_API int SvFandeckGetSpectralDataStart(SvFandeck* deck);
SV_API int SvFandeckGetSpectralDataEnd(SvFandeck* deck);
SV_API int SvFandeckGetSpectralDataStep(SvFandeck* deck);
SV_API void SvFandeckSetSpectralDataInfo(SvFandeck* deck, int start, int end, int step);
SV_API int SvFandeckGetMaxPatchPerPage(SvFandeck* deck);
SV_API void SvFandeckSetMaxPatchPerPage(SvFandeck* deck, int patchesPerPage);
SV_API int SvFandeckGetMaxPageValue(SvFandeck* deck);
SV_API int SvFandeckGetSwatchCount(SvFandeck* deck);
SV_API SvSwatch* SvFandeckGetSwatch(SvFandeck* deck, unsigned int index);
SV_API SvSwatch* SvFandeckGetSwatchByID(SvFandeck* deck, int uniqueId);
SV_API SvSwatch* SvFandeckGetSwatchByBookOrder(SvFandeck* deck, int bookOrder);
SV_API SvSwatch* SvFandeckGetSwatchByPosition(SvFandeck* deck, int page, int position);
SV_API void SvFandeckAppendSwatch(SvFandeck* deck, SvSwatch* swatch);
SV_API void SvFandeckSetInkBases(SvFandeck* deck, int count, const char* const* names);
SV_API const unsigned char* SvFandeckGetVerticalCoverData(SvFandeck* deck, int* size);
SV_API void SvFandeckSetVerticalCoverData(SvFandeck* deck, int size, const unsigned char* data);
SV_API const unsigned char* SvFandeckGetHorizontalCoverData(SvFandeck* deck, int* size);
SV_API void SvFandeckSetHorizontalCoverData(SvFandeck* deck, int size, const unsigned char* data);
SV_API const unsigned char* SvFandeckGetBridgeProfileData(SvFandeck* deck, int* size);
SV_API void SvFandeckSetBridgeProfileData(SvFandeck* deck, int size, const unsigned char* data);
SV_API const unsigned char* SvFandeckGetSourceImageData(SvFandeck* deck, int* size);
SV_API void SvFandeckSetSourceImageData(SvFandeck* deck, int size, const unsigned char* data);
SV_API void SvFandeckClearBridgeData(SvFandeck* deck);
SV_API SvBool SvFandeckIsDigitalBridge(SvFandeck* deck);
SV_API SvBool SvFandeckIsAnalogBridge(SvFandeck* deck);
SV_API SvSearchResults* SvFandeckPerformSearch(SvFandeck* deck, const char* text);

/* Search results. */
SV_API int SvSearchResultsGetCount(SvSearchResults* results);
SV_API SvSwatch* SvSearchResultsGetSwatch(SvSearchResults* results, unsigned int index);
SV_API void SvSearchResultsRelease(SvSearchResults* results);

/* Swatches. */
SV_API SvSwatch* SvSwatchCreate(void);
SV_API void SvSwatchDestroy(SvSwatch* swatch);
SV_API SvSwatch* SvSwatchGetBlankSwatch(void);
SV_API int SvSwatchGetUniqueID(SvSwatch* swatch);
SV_API void SvSwatchSetNumber(SvSwatch* swatch, const char* number);
SV_API const char* SvSwatchGetNumber(SvSwatch* swatch);
SV_API void SvSwatchSetCompanyName(SvSwatch* swatch, const char* company);
SV_API const char* SvSwatchGetCompanyName(SvSwatch* swatch);
SV_API void SvSwatchSetName(SvSwatch* swatch, const char* name);
SV_API const char* SvSwatchGetName(SvSwatch* swatch);
SV_API void SvSwatchSetPageDisplayNumber(SvSwatch* swatch, const char* pageLabel);
SV_API const char* SvSwatchGetPageDisplayNumber(SvSwatch* swatch);
SV_API int SvSwatchGetPageNumber(SvSwatch* swatch);
SV_API int SvSwatchGetPageOffsetNumber(SvSwatch* swatch);
SV_API int SvSwatchGetBookOrderNumber(SvSwatch* swatch);
SV_API void SvSwatchSetBookOrderNumber(SvSwatch* swatch, int bookOrder);
SV_API SvBool SvSwatchGetColor(SvSwatch* swatch, int space, int count, double* values);
SV_API void SvSwatchSetColor(SvSwatch* swatch, int space, int count, const double* values);
SV_API void SvSwatchSetHTML(SvSwatch* swatch, const char* html);
SV_API const char* SvSwatchGetHTML(SvSwatch* swatch);
SV_API int SvSwatchGetSpectralDataCount(SvSwatch* swatch);
SV_API double SvSwatchGetSpectralData(SvSwatch* swatch, unsigned int index);
SV_API void SvSwatchSetSpectralData(SvSwatch* swatch, int count, const double* values);
SV_API SvBool SvSwatchIsDigitalBridge(SvSwatch* swatch);
SV_API SvBool SvSwatchIsAnalogBridge(SvSwatch* swatch);
SV_API SvBool SvSwatchHasSourceData(SvSwatch* swatch);
SV_API SvBool SvSwatchGetBridgeColor(SvSwatch* swatch, int space, int count, double* values);
SV_API void SvSwatchSetBridgeColor(SvSwatch* swatch, int space, int count, const double* values);
SV_API void SvSwatchSetInkFormulation(SvSwatch* swatch, int count, const char* const* names, const double* percentages);
SV_API int SvSwatchGetInkFormulationCount(SvSwatch* swatch);
SV_API void SvSwatchGetInkFormulation(SvSwatch* swatch, int index, const char** name, double* percentage);
SV_API int SvSwatchGetSourceDataOrigin(SvSwatch* swatch);
SV_API void SvSwatchSetSourceDataOrigin(SvSwatch* swatch, int origin);
SV_API const char* SvSwatchGetSourceDataName(SvSwatch* swatch);
SV_API void SvSwatchSetSourceDataName(SvSwatch* swatch, const char* name);
SV_API void SvSwatchGetSourceDataSpectralRange(SvSwatch* swatch, int* start, int* end, int* step);
SV_API void SvSwatchSetSourceDataSpectralRange(SvSwatch* swatch, int start, int end, int step);
SV_API int SvSwatchGetSourceDataSpectralDataCount(SvSwatch* swatch);
SV_API double SvSwatchGetSourceDataSpectralData(SvSwatch* swatch, unsigned int index);
SV_API void SvSwatchSetSourceDataSpectralData(SvSwatch* swatch, int count, const double* values);

/* Replaces a deck's unique name with a copy of name (not null), for example so that a clone keeps
 * the unique name of the book it was cloned from. */
SV_API void SuperSneakyUniqueNameSetter(SvFandeck* deck, const char* name);

#ifdef __cplusplus
}
#endif

#endif
