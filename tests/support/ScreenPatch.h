#pragma once

#include <QColor>
#include <QWidget>

namespace lumeroc::test {

// A full-screen window of one colour on the primary screen, for tests that measure the screen
// under xvfb-run. show() returns once the X server shows the colour at the screen's centre.
class ScreenPatch
{
public:
    // True when the test runs on a real X display (else such tests skip).
    static bool available();

    bool show(const QColor& colour);
    // Waits (at most 20 s) until the X server shows the colour at the primary screen's centre.
    static bool waitForCentre(const QColor& colour);

private:
    QWidget m_window;
};

} // namespace lumeroc::test
