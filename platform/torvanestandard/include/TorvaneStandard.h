/* TorvaneStandard: conversion of spectra between instrument calibration standards.
 *
 * Spectrophotometers are calibrated to one of several white-tile standards. This library converts a
 * measured spectrum from the standard it was measured under to another one by a per-band correction
 * factor. No public definition of these corrections exists: where no correction is known for a pair
 * of standards (today: every pair of two different standards) there is no conversion, and spectra
 * keep the standard they were measured under; relabelling unchanged values would misstate them.
 */
#ifndef TORVANE_STANDARD_H
#define TORVANE_STANDARD_H

#ifdef __cplusplus
extern "C" {
#endif

/* Calibration-transform codes of the standards. */
enum KvCalibrationTransformCode { KV_CAL_KVDI = 0, KV_CAL_HKDI = 1, KV_CAL_KVGA = 2 };

/* 1 when spectra can be converted from standard `from` to standard `to`: the same standard, or a pair
 * whose correction is known (none today); 0 otherwise. */
int KvCalTransformIsAvailable(int from, int to);

/* Converts count spectral values (any band layout) from standard `from` to standard `to` into out
 * (out may be the same array as in). flags must be 0. Returns 1 on success and 0 for bad input: null
 * arrays, a count outside 1..4096, an unknown standard code, a value that is not finite, non-zero
 * flags, or a pair of standards without a known correction (KvCalTransformIsAvailable). */
int KvCalTransform(const double* in, int count, int from, int to, int flags, double* out);

#ifdef __cplusplus
}
#endif

#endif
