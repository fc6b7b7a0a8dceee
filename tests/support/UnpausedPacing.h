// The pacing of the full-screen measurement pages without a fixed pause, for the run tests
// (DisplayRunTest.h) and the window tests (WindowSteps.h). Header only.
#pragma once

#include "DisplayPacing.h"

#include <QColor>

#include <functional>
#include <utility>

namespace lumeroc::test {

// The pacing of the full-screen pages without a fixed pause: `settle` returns once a painted patch
// has settled.
inline DisplayPacing unpausedPacing(std::function<void(const QColor&)> settle)
{
    DisplayPacing pacing;
    pacing.modelSettleMs = 0;
    pacing.firstPatchMs = 0;
    pacing.measureDelayMs = 0;
    pacing.paintSettleMs = 0;
    pacing.paintSettle = std::move(settle);
    return pacing;
}

} // namespace lumeroc::test
