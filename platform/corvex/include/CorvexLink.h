/* Corvex: device-link profiles.
 *
 * A device link carries the device values of one printer (or RGB) straight to the device values of
 * another printer, without a PCS in between. The engine builds it from both printers' measured patches:
 * it fits the printer engine's forward model (CorvexPrinter.h) to each side, and for every node of the
 * link's table takes the colour the input device value prints, maps it by the gamut mapping into the
 * output printer's gamut and inverts the output printer's model under the link type, the preserved inks
 * and the ink limit. The result is an ICC profile of class 'link' (version 2: lut16Type, version 4:
 * lutAtoBType) with a profile sequence ('pseq') of the two printers and the metadata it was given.
 *
 * The parameters name the two printers as the colour engine has always named them for a link: the
 * *target* is the printer whose device values come in (the link's input side), the *source* the
 * printer whose device values the link produces (its output side).
 *
 * Conventions as in Corvex.h: every call ends with int* status; handles are released once. Long calls
 * take a progress control (CorvexPrinter.h, may be null); a stopped build returns CX_ABORTED within a
 * second and leaves no file behind.
 */
#ifndef CORVEX_LINK_H
#define CORVEX_LINK_H

#include "Corvex.h"
#include "CorvexCxf3.h"
#include "CorvexPrinter.h"

#ifdef __cplusplus
extern "C" {
#endif
/* The engine's interface: visible outside the library, whose own symbols are hidden. */
#pragma GCC visibility push(default)

typedef struct KvLinkProfileParams* KvLinkProfileParamsRef;
typedef struct KvLink* KvLinkRef;

/* Link types. */
enum {
    kKvLinkType_BlackGenParameters = 0,   /* colour match; black from the black generation (or the default) */
    kKvLinkType_PreserveBlackChannel = 1, /* the input's black goes to black (K-only input stays K-only;
                                             elsewhere black moves only as far as the colour needs) */
    kKvLinkType_SpectralMatch = 2         /* colour match of the spectra under D50 (falls back to Lab) */
};

/* Gamut mappings. */
enum {
    KV_LINK_GAMUT_ABSOLUTE = 0,     /* absolute colorimetric: the papers' colours kept */
    KV_LINK_GAMUT_RELATIVE = 1,     /* relative colorimetric: paper to paper, out-of-gamut colours clipped */
    KV_LINK_GAMUT_RELATIVE_BPC = 2, /* relative colorimetric with black-point compensation */
    KV_LINK_GAMUT_PERCEPTUAL = 3    /* black points matched and chroma compressed into the output gamut */
};

/* The components a link can preserve. */
enum {
    KV_LINK_COMPONENT_CYAN = 0,
    KV_LINK_COMPONENT_YELLOW = 1,
    KV_LINK_COMPONENT_MAGENTA = 2,
    KV_LINK_COMPONENT_BLACK = 3,
    KV_LINK_COMPONENT_RED = 4,   /* magenta and yellow */
    KV_LINK_COMPONENT_GREEN = 5, /* cyan and yellow */
    KV_LINK_COMPONENT_BLUE = 6   /* cyan and magenta */
};

/* Solid-ink mappings of a preserved component. */
enum {
    KV_LINK_SOLID_COLOR_MANAGED = 1, /* the solid becomes the amount that matches its colour */
    KV_LINK_SOLID_FORCE_100 = 2,     /* the solid stays 100 % */
    KV_LINK_SOLID_PRESERVE_TEXT = 3  /* black only: black keeps its amount everywhere it is alone */
};

/* New parameters of a link from a target (input) printer of targetColorSpace to a source (output)
 * printer of sourceColorSpace: KV_CS_RGB, KV_CS_CMYK or KV_CS_CMYK1-4 (the output also KV_CS_RGB).
 * Defaults: version 4, relative colorimetric with black-point compensation, no ink limit (every
 * channel 100 %), link type kKvLinkType_BlackGenParameters with the default black generation, 17 grid
 * points, smoothing 100, perceptual saturation and contrast 50. */
KvLinkProfileParamsRef KvLinkProfileParamsCreate(int sourceColorSpace, int targetColorSpace, int* status);
void KvLinkProfileParamsRelease(KvLinkProfileParamsRef params);

/* 2 or 4. */
void KvLinkProfileParamsSetProfileVersion(KvLinkProfileParamsRef params, int version, int* status);
/* KV_LINK_GAMUT_...; other codes CX_BAD_PARAMETER. */
void KvLinkProfileParamsSetGamutMapping(KvLinkProfileParamsRef params, int mapping, int* status);
/* 0-100 (50 neutral); they shape the perceptual mapping. */
void KvLinkProfileParamsSetSourcePerceptualSaturation(KvLinkProfileParamsRef params, double value, int* status);
void KvLinkProfileParamsSetSourcePerceptualContrast(KvLinkProfileParamsRef params, double value, int* status);
void KvLinkProfileParamsSetTargetPerceptualSaturation(KvLinkProfileParamsRef params, double value, int* status);
void KvLinkProfileParamsSetTargetPerceptualContrast(KvLinkProfileParamsRef params, double value, int* status);
/* Total ink of the output in percent (100 to 100 times the output's channels). */
void KvLinkProfileParamsSetInkLimit(KvLinkProfileParamsRef params, int percent, int* status);
/* Preserves a component (KV_LINK_COMPONENT_...) of the input: where the input holds only its inks, the
 * output holds only the same inks. toneRange (0-100): the band below the solid over which a forced solid
 * blends into the colour-managed amount; colorRange (0-100): how much of each other ink (percent) an
 * input may carry and still count as the pure component. mapping: KV_LINK_SOLID_... */
void KvLinkProfileParamsSetPreserveColorWithSpreadAndMappingSettings(KvLinkProfileParamsRef params, int component,
                                                                     int toneRange, int colorRange, int mapping,
                                                                     int* status);
/* Smoothing of each printer's forward model in percent of the printer engine's default (0-400). */
void KvLinkProfileParamsSetSourceSmoothing(KvLinkProfileParamsRef params, double smoothing, int* status);
void KvLinkProfileParamsSetTargetSmoothing(KvLinkProfileParamsRef params, double smoothing, int* status);
/* Grid points of the link's table per input channel (2-65; the table stays under 2 M nodes). */
void KvLinkProfileParamsSetTableDimensions(KvLinkProfileParamsRef params, int points, int* status);
/* kKvLinkType_...; other values CX_BAD_PARAMETER. */
void KvLinkProfileParamsSetLinkType(KvLinkProfileParamsRef params, int type, int* status);
/* The black generation of kKvLinkType_BlackGenParameters (copied). */
void KvLinkProfileParamsSetBlackGeneration(KvLinkProfileParamsRef params, KvBlackGenerationRef black, int* status);
/* The measured patches of the source (output) and target (input) printer: count (20-100000) device
 * values in the printer's colour space (engine units) and their Lab D50 or reflectance spectra (D50);
 * copied. */
void KvLinkProfileParamsSetSourceData(KvLinkProfileParamsRef params, const KvColorRef* targets,
                                      const KvColorRef* measurements, int count, int* status);
void KvLinkProfileParamsSetTargetData(KvLinkProfileParamsRef params, const KvColorRef* targets,
                                      const KvColorRef* measurements, int count, int* status);

/* Builds the link and writes it to path (write-then-rename; nothing is left on failure or stop);
 * metadata (may be null) becomes the profile's metadata. Returns the profile opened (KvProfileRelease).
 * CX_OBJECT_NOT_INITIALIZED when a side's data is missing. */
KvProfileRef KvLinkProfileCreateAdv(KvLinkProfileParamsRef params, KvUniStringRef path, KvNameValueMapRef metadata,
                                    KvProgressControlRef progress, int* status);

/* ---------------------------------------------------------------- reading a link */
/* Opens a device-link profile (class 'link' with an A2B0 table of one CLUT); CX_NOT_VALID_ICC for
 * another file. */
KvLinkRef KvLinkOpen(KvUniStringRef path, int* status);
void KvLinkClose(KvLinkRef link, int* status);
/* Engine colour-space codes of the link's input and output. */
int KvGetLinkInputColorSpace(KvLinkRef link, int* status);
int KvGetLinkOutputColorSpace(KvLinkRef link, int* status);
/* The input curves, 256 samples (0..1) per input channel, channel after channel: *count values in an
 * array that stays with the link until it is closed. */
void KvGetLinkInputCurve(KvLinkRef link, double** values, int* count, int* status);
/* The table as rendered: for every grid node (the last input channel fastest) the output channels
 * (0..1), *count values in an array that stays with the link until it is closed; *gridPoints per input
 * channel. */
void KvGetLinkRenderedData(KvLinkRef link, double** values, int* count, int* gridPoints, int* status);

#pragma GCC visibility pop
#ifdef __cplusplus
}
#endif

#endif
