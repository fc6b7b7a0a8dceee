#pragma once

#include "CalibrationValues.h"

#include "Corvex.h"

#include <QVector>

namespace caldrake {

// Engine colours of a patch list, targets (RGB) and measurements (Yxy), released with the holder.
struct PatchColors
{
    explicit PatchColors(const CVAL::PatchList& patches)
    {
        const CVAL::PatchVec vec(&patches);
        ok = vec.kvTargets(targets) && vec.kvMeasurements(measured);
    }
    ~PatchColors()
    {
        for (KvColorRef c : targets)
            KvColorRelease(c);
        for (KvColorRef c : measured)
            KvColorRelease(c);
    }
    PatchColors(const PatchColors&) = delete;
    PatchColors& operator=(const PatchColors&) = delete;
    QVector<KvColorRef> targets, measured;
    bool ok = false;
};

} // namespace caldrake
