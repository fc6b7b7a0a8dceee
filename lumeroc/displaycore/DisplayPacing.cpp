/*
 * Keeps one process-wide set of pauses, built with the defaults on first use; exchange swaps the
 * whole set and returns the old one, so that the caller can restore it.
 */
#include "DisplayPacing.h"

#include "Utilities.h"

#include <utility>

namespace {

DisplayPacing& pacing()
{
    static DisplayPacing value;
    return value;
}

} // namespace

const DisplayPacing& DisplayPacing::current()
{
    return pacing();
}

void DisplayPacing::settleAfterPaint(const QColor& color)
{
    const DisplayPacing& pacing = current();
    if (pacing.paintSettle)
        pacing.paintSettle(color);
    else if (pacing.paintSettleMs > 0)
        Utilities::sleep(pacing.paintSettleMs);
}

DisplayPacing DisplayPacing::exchange(DisplayPacing next)
{
    return std::exchange(pacing(), std::move(next));
}
