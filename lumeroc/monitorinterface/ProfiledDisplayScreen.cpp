/*
 * Finds the screen rectangle of the profiled display by way of its device name, and falls back to
 * the primary screen.
 */
#include "ProfiledDisplayScreen.h"

#include "DisplayProfileOptionsInfo.h"
#include "DisplaySelector.h"
#include "MultipleDisplaySelectorWidget.h"

#include <QGuiApplication>
#include <QScreen>

QRect profiledDisplayGeometry(const DisplayProfileOptionsInfo* options)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (options) {
        // Names keep the order of the screens, so the matched index is valid for both lists.
        QStringList names;
        for (const QScreen* screen : screens)
            names << screen->name();
        for (const DisplayInfo& display : DisplaySelector::instance()->displays()) {
            if (display.displayId != options->displayIndex)
                continue;
            const int found = MultipleDisplaySelectorWidget::matchScreen(names, display.deviceName);
            if (found >= 0)
                return screens[found]->geometry();
        }
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    // Without any screen the rectangle is empty with its corner at (0, 0).
    return primary ? primary->geometry() : QRect();
}
