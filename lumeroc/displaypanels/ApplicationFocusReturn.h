#pragma once

#include <functional>

class QWidget;

// Tells, from the arguments of QApplication::focusChanged, when the program goes behind another
// application and when it comes back in front. Only a return after going behind counts: a first
// focus (a window of the program coming up) is none. The focus leaves for another application
// only when the program is left without an active window; a focus widget that is hidden or
// deleted leaves the program in front.
class ApplicationFocusReturn
{
public:
    enum Change { NoChange, WentBehind, CameBack };

    Change change(QWidget* oldWidget, QWidget* newWidget);
    // The change, acted on: `cameBack` on a return, `wentBehind` on going behind.
    void follow(QWidget* oldWidget, QWidget* newWidget, const std::function<void()>& cameBack,
                const std::function<void()>& wentBehind);
    // Forgets a going behind (the watcher stops following the focus).
    void reset() { m_behind = false; }

private:
    bool m_behind = false;
};
