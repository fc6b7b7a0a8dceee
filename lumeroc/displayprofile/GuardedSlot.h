#pragma once

#include "LogLocation.h"
#include "BridgeLog.h"
#include "Customization.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QWidget>

#include <exception>

// Runs one slot body of a settings page: a failure inside it ends here, in the display log under
// `where` and in an error box over the active window (or the page), instead of in the event loop.
template <class F>
void guardedSlot(QWidget* page, const QMessageLogContext& where, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        BridgeLog::error(BridgeLog::display(), where, QString::fromUtf8(e.what()));
        showCriticalMessage(QApplication::activeWindow() ? QApplication::activeWindow() : page,
                            Customization::instance()->applicationName(), QString::fromUtf8(e.what()), QMessageBox::Ok);
    }
}
