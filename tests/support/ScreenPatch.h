#pragma once

#include <QColor>
#include <QWidget>

class QScreen;

namespace lumeroc::test {

// A full-screen window of one colour on the primary screen (or another), for tests that measure the
// screen under xvfb-run. show() returns once the X server shows the colour at the screen's centre.
class ScreenPatch
{
public:
    // True when the test runs on a real X display (else such tests skip).
    static bool available();

    bool show(const QColor& colour, QScreen* screen = nullptr);
    // Waits (at most 20 s) until the X server shows the colour at the centre of the screen (null:
    // the primary one).
    static bool waitForCentre(const QColor& colour, QScreen* screen = nullptr);

private:
    QWidget m_window;
};

} // namespace lumeroc::test
