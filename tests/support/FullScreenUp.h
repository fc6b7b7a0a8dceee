// Whether a full-screen page of a display run is on show: any visible window but the main one and
// its message boxes. Header only.
#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace lumeroc::test {

inline bool fullScreenUp()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && !top->inherits("MainFrame") && !qobject_cast<QMessageBox*>(top))
            return true;
    return false;
}

} // namespace lumeroc::test
