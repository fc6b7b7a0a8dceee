/*
 * Reduces focus changes to a two-state switch: change() decides and flips m_behind, and follow()
 * runs at most one callback for the outcome.
 */
#include "ApplicationFocusReturn.h"

#include <QApplication>

ApplicationFocusReturn::Change ApplicationFocusReturn::change(QWidget* oldWidget, QWidget* newWidget)
{
    if (!oldWidget && newWidget && m_behind) {
        m_behind = false;
        return CameBack;
    }
    if (oldWidget && !newWidget && !QApplication::activeWindow()) {
        m_behind = true;
        return WentBehind;
    }
    return NoChange;
}

void ApplicationFocusReturn::follow(QWidget* oldWidget, QWidget* newWidget, const std::function<void()>& cameBack,
                                    const std::function<void()>& wentBehind)
{
    // The state is already flipped when a callback runs, so one that moves the focus meets the new
    // state.
    switch (change(oldWidget, newWidget)) {
    case CameBack:
        cameBack();
        break;
    case WentBehind:
        wentBehind();
        break;
    case NoChange:
        break;
    }
}
