#pragma once

// The program going behind another application and coming back to the front, as Qt hears it from
// the window system: the active window goes (the focus widget with it, QApplication::focusChanged
// from the widget to none) and comes back (focusChanged from none to the window's focus widget).
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace lumeroc::test {

// Another application becomes active; true once the program has no focus widget left.
inline bool sendProgramToBack(int timeoutMs = 5000)
{
    QApplication::setActiveWindow(nullptr);
    return QTest::qWaitFor([] { return QApplication::focusWidget() == nullptr; }, timeoutMs);
}

// The user clicks the program's window; true once a widget of that window has the focus.
inline bool bringProgramToFront(QWidget& window, int timeoutMs = 5000)
{
    QApplication::setActiveWindow(window.window());
    return QTest::qWaitFor(
        [&window] {
            QWidget* focus = QApplication::focusWidget();
            return focus && focus->window() == window.window();
        },
        timeoutMs);
}

} // namespace lumeroc::test
