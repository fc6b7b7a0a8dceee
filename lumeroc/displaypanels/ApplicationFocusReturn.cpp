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
