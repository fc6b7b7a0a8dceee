// The pixel loops of the engine's Little CMS transforms. Little CMS hands a new transform's pipeline
// to the context's transform factory; for plain interleaved 8-bit, 16-bit and double buffers the
// engine takes it, optimises it as Little CMS would and runs its own loop over the pixels: samples
// are read and written in place instead of through a formatter call each, integer buffers skip the
// cache of the last colour, and a double pipeline of curves, matrices, tables and the Lab and XYZ
// steps is evaluated without walking its stages. Each step is Little CMS's own arithmetic, so the
// results are the ones Little CMS gives on the same buffers. Other formats and flags stay with
// Little CMS.
#pragma once

#include <lcms2.h>

namespace corvex {

// Registers the workers with a context, before any transform is made in it; false when Little CMS
// refuses the plug-in (the context then works as before).
bool installTransformWorkers(cmsContext context);

// One colour of a transform between double formats, in and out as its formats lay them out, without the
// call of a buffer (the same numbers as cmsDoTransform of one pixel); false, and nothing written, when
// the workers do not run the transform (then cmsDoTransform does).
bool transformOneDouble(cmsHTRANSFORM transform, const double* in, double* out);

// Little CMS's constructors of the same names, for the engine's transforms. Little CMS optimises a new
// pipeline with the rendering intent of its last profile, and the intent changes the result: a
// pipeline of integer samples that it resamples into one table has its white moved onto the output's
// white, except under absolute colorimetric, where the paper keeps its colour. A transform factory
// is not told the intent, so these make it known to the workers while Little CMS makes the
// transform; a transform made in the context any other way is left whole to Little CMS.
cmsHTRANSFORM createTransform(cmsContext context, cmsHPROFILE input, cmsUInt32Number inputFormat, cmsHPROFILE output,
                              cmsUInt32Number outputFormat, cmsUInt32Number intent, cmsUInt32Number flags);
cmsHTRANSFORM createProofingTransform(cmsContext context, cmsHPROFILE input, cmsUInt32Number inputFormat,
                                      cmsHPROFILE output, cmsUInt32Number outputFormat, cmsHPROFILE proofing,
                                      cmsUInt32Number intent, cmsUInt32Number proofingIntent, cmsUInt32Number flags);
cmsHTRANSFORM createExtendedTransform(cmsContext context, cmsUInt32Number profiles, cmsHPROFILE chain[],
                                      cmsBool blackPointCompensation[], cmsUInt32Number intents[],
                                      cmsFloat64Number adaptationStates[], cmsHPROFILE gamut,
                                      cmsUInt32Number gamutPosition, cmsUInt32Number inputFormat,
                                      cmsUInt32Number outputFormat, cmsUInt32Number flags);

} // namespace corvex
