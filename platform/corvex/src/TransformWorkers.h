// The pixel loops of the engine's Little CMS transforms. Little CMS hands a new transform's pipeline
// to the context's transform factory; for plain interleaved 8-bit, 16-bit and double buffers the
// engine takes it, optimises it as Little CMS would and runs its own loop over the pixels: samples
// are read and written in place instead of through a formatter call each, integer buffers skip the
// cache of the last colour, and a double pipeline of curves, matrices and the Lab and XYZ steps is
// evaluated without walking its stages. Each step is Little CMS's own arithmetic, so the results
// are the ones Little CMS gives on the same buffers. Other formats and flags stay with Little CMS.
#pragma once

#include <lcms2.h>

namespace corvex {

// Registers the workers with a context, before any transform is made in it; false when Little CMS
// refuses the plug-in (the context then works as before).
bool installTransformWorkers(cmsContext context);

} // namespace corvex
