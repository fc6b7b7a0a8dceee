#pragma once

#include "Spectrum.h"

namespace virtuallab {

// The lab's four physical grey standards, N8, N6.5, N5 and N3.5 (index 0 to 3), on high-gloss
// stock: measured reflectance without brightener, slightly cool and falling off below 420 nm as
// real grey cards do. The viewer holds them beside a print in the booth (PrinterModel::viewedLab of
// the spectrum gives what the viewer sees).
Spectrum greyStandard(int index);

} // namespace virtuallab
