#pragma once

#include <QColor>

#include <functional>

// The pauses of the full-screen measurement pages. The program uses the defaults; a test replaces
// them (DisplayPacing::exchange through ScopedOverride) so that no test waits for wall-clock time,
// and may replace the paint pause by a wait until the screen shows the colour.
struct DisplayPacing
{
    int modelSettleMs = 1000;      // the test-patch model's pause when a run starts (blocking)
    int firstPatchMs = 1000;       // from showing the test-patch page to its first patch
    int paintSettleMs = 200;       // after a patch is painted, before anything else happens (blocking)
    int measureDelayMs = 250;      // from a painted patch to the measure command
    int cursorHideMs = 2000;       // mouse rest before the cursor is hidden
    int readingTimeoutMs = 60000;  // the longest wait for a reply to one measure command
    // Replaces the paint pause when set: returns once the colour has settled on the screen.
    std::function<void(const QColor&)> paintSettle;

    static const DisplayPacing& current();
    // The pause after `color` was painted on a full-screen page: the replacing wait when one is
    // set, else paintSettleMs (blocking).
    static void settleAfterPaint(const QColor& color);
    // Installs new pacing and answers the old.
    static DisplayPacing exchange(DisplayPacing pacing);
};
