/*
 * Keeps the main window in a QPointer, so a window already destroyed reads back as null.
 */
#include "MainWindowPointer.h"

#include <QPointer>
#include <QWidget>

namespace {
QPointer<QWidget>& stored()
{
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void setMainWindow(QWidget* window)
{
    stored() = window;
}

QWidget* mainWindow()
{
    return stored();
}
