/* The camera engine: finds colour targets in scanned and photographed images, and gives the
 * program's scanner pages their image access (TIFF, 16 bits a sample kept).
 *
 * Error codes of the searches: KV_CAMERA_FOUND (0), KV_CAMERA_BAD_ARGUMENT (5),
 * KV_CAMERA_UNREADABLE (14: the image or the pattern cannot be read), KV_CAMERA_NOT_FOUND (79),
 * KV_CAMERA_AMBIGUOUS (80: two places match about equally well). */
#ifndef CORVEX_CAMERA_H
#define CORVEX_CAMERA_H

#include "Corvex.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KV_CAMERA_FOUND = 0,
    KV_CAMERA_BAD_ARGUMENT = 5,
    KV_CAMERA_UNREADABLE = 14,
    KV_CAMERA_NOT_FOUND = 79,
    KV_CAMERA_AMBIGUOUS = 80
};

/* ---------------------------------------------------------------- coordinates */

/* Four corners in image pixels (x to the right, y downwards). */
typedef struct KvCoordinates* KvCoordinatesRef;

typedef struct KvCoordinatePoint {
    double x;
    double y;
} KvCoordinatePoint;

/* A handle from four (x, y) pairs, given bottom-right, bottom-left, top-right, top-left; null
 * when a pointer is null or a value is not finite. */
KvCoordinatesRef KvCoordinatesCreate(const double* bottomRight, const double* bottomLeft,
                                     const double* topRight, const double* topLeft);
/* One corner; (0, 0) and KV_CAMERA_BAD_ARGUMENT for a null handle. error may be null. */
KvCoordinatePoint KvCoordinatesGetTopLeft(KvCoordinatesRef coordinates, int* error);
KvCoordinatePoint KvCoordinatesGetTopRight(KvCoordinatesRef coordinates, int* error);
KvCoordinatePoint KvCoordinatesGetBottomLeft(KvCoordinatesRef coordinates, int* error);
KvCoordinatePoint KvCoordinatesGetBottomRight(KvCoordinatesRef coordinates, int* error);
/* Frees a handle; a null handle is accepted. */
void KvCoordinatesRelease(KvCoordinatesRef coordinates);

/* ---------------------------------------------------------------- searches */

/* Locates the pattern picture (a PNG file, at most 512 pixels a side) in the image (a TIFF file):
 * normalised cross-correlation over an image pyramid, at scales 0.8 to 1.25 and rotations of -6 to
 * +6 degrees, refined to a fraction of a pixel (both pictures less their local means). The result
 * holds the four corners of the pattern as it lies in the image. A best match below 0.6 gives
 * KV_CAMERA_NOT_FOUND; a second place scoring within 0.05 of the best gives KV_CAMERA_AMBIGUOUS.
 * Null unless the error is KV_CAMERA_FOUND. */
KvCoordinatesRef KvPatternRecognitionAutoCropping(KvUniStringRef image, KvUniStringRef pattern, int* error);

/* The same search for several patterns in one image (a target's corner pictures): the image is read
 * once for them all. For each i below count (1 to 16), results[i] and errors[i] are what
 * KvPatternRecognitionAutoCropping gives for patterns[i]; every result not null is the caller's to
 * release. A null image, pattern list or pattern gives KV_CAMERA_BAD_ARGUMENT (and null); a count out
 * of range or null result arrays leave the arrays untouched. */
void KvPatternRecognitionAutoCroppingEach(KvUniStringRef image, const KvUniStringRef* patterns, int count,
                                          KvCoordinatesRef* results, int* errors);

/* Recognises a target of uniform patches on a dark ground inside the given quadrilateral of the
 * image (a TIFF file): the lattice of patches is found, a homography fitted to their centres, and
 * the outer corners of the patch field returned. Unless at least 90 % of the cell centres are
 * uniform the result is KV_CAMERA_NOT_FOUND. Null unless the error is KV_CAMERA_FOUND. */
KvCoordinatesRef KvTargetRecognitionAutoCropping(KvUniStringRef image, KvCoordinatesRef within, int* error);

/* ---------------------------------------------------------------- scan images */

/* A TIFF image held in memory as RGB with 16 bits a sample (8-bit files are widened, grey files
 * spread over the three channels). Images are at most 32767 pixels a side and 64 Mi pixels. */
typedef struct KvScanImage* KvScanImageRef;

/* Reads a TIFF file (8 or 16 bits a sample; grey, RGB or RGB with extra samples; strips or tiles;
 * any compression libtiff decodes). Null with KV_CAMERA_UNREADABLE when the file cannot be read,
 * is of another kind or too large. */
KvScanImageRef KvScanImageOpen(const char* utf8Path, int* error);
/* A black image of that size; bitsPerSample (8 or 16) is what KvScanImageWrite writes. */
KvScanImageRef KvScanImageCreate(int width, int height, int bitsPerSample, int* error);
void KvScanImageRelease(KvScanImageRef image);

int KvScanImageWidth(KvScanImageRef image);
int KvScanImageHeight(KvScanImageRef image);
int KvScanImageBitsPerSample(KvScanImageRef image);
/* The pixel at (x, y) as three 16-bit values; 0 (and the values untouched) outside the image. */
int KvScanImageGetPixel(KvScanImageRef image, int x, int y, unsigned short rgb[3]);
int KvScanImageSetPixel(KvScanImageRef image, int x, int y, const unsigned short rgb[3]);
/* 1 when the file's compression tag says anything but none (or the tag is missing). */
int KvScanImageIsCompressed(KvScanImageRef image);
/* The resolution in pixels per inch (a file in centimetres converted); 0 when the file gives none. */
int KvScanImageGetResolution(KvScanImageRef image, double* xPpi, double* yPpi);
void KvScanImageSetResolution(KvScanImageRef image, double xPpi, double yPpi);
/* A new image turned clockwise by the angle: exact for multiples of 90 degrees, bilinear otherwise
 * (the image grows to hold the turned one; uncovered corners are black). */
KvScanImageRef KvScanImageRotate(KvScanImageRef image, double degrees, int* error);
/* Writes an uncompressed TIFF (RGB, the image's bits a sample, its resolution in inches) through a
 * temporary file beside the path; 1 on success. */
int KvScanImageWrite(KvScanImageRef image, const char* utf8Path);

#ifdef __cplusplus
}
#endif

#endif
