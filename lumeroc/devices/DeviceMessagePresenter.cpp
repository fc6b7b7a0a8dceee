/*
 * Passes a message from any thread to the GUI thread and calls the installed presenter there. One
 * lock guards the presenter, which is looked up when the queued call runs, so a replacement also
 * applies to messages already waiting.
 */
#include "DeviceMessagePresenter.h"

#include "ReplaceableFunction.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>
#include <utility>

namespace TorvaneDevice {

namespace {

std::mutex& presenterLock()
{
    static std::mutex lock;
    return lock;
}

using ReplaceablePresenter =
    ReplaceableFunction<DeviceMessagePresenter::Presenter, &DeviceMessagePresenter::setPresenter>;

} // namespace

DeviceMessagePresenter::Presenter DeviceMessagePresenter::setPresenter(Presenter replacement)
{
    std::lock_guard<std::mutex> guard(presenterLock());
    return ReplaceablePresenter::replace(std::move(replacement));
}

void DeviceMessagePresenter::showInformation(const QString& title, const QString& text, const QString& informativeText)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    // The texts are captured by value because the caller's strings may be gone when the queued
    // call runs.
    QMetaObject::invokeMethod(
        app,
        [title, text, informativeText] {
            Presenter show;
            {
                // The presenter is copied under the lock and called after its release; otherwise
                // one that calls setPresenter would deadlock.
                std::lock_guard<std::mutex> guard(presenterLock());
                show = ReplaceablePresenter::current();
            }
            if (show)
                show(title, text, informativeText);
            else
                qWarning("No page shows the instrument's message: %s %s", qUtf8Printable(text),
                         qUtf8Printable(informativeText));
        },
        Qt::QueuedConnection);
}

} // namespace TorvaneDevice
