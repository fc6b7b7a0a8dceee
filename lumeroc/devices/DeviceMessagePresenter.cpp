#include "DeviceMessagePresenter.h"

#include "MessageBoxes.h"
#include "ReplaceableFunction.h"

#include <QApplication>
#include <QMetaObject>
#include <QMessageBox>

#include <mutex>
#include <utility>

namespace TorvaneDevice {

namespace {

std::mutex& presenterLock()
{
    static std::mutex lock;
    return lock;
}

void showBox(const QString& title, const QString& text, const QString& informativeText)
{
    if (informativeText.isEmpty()) {
        showInformationMessage(QApplication::activeWindow(), title, text, QMessageBox::Ok, QMessageBox::NoButton);
        return;
    }
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setInformativeText(informativeText);
    box.exec();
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
    QMetaObject::invokeMethod(
        app,
        [title, text, informativeText] {
            Presenter show;
            {
                std::lock_guard<std::mutex> guard(presenterLock());
                show = ReplaceablePresenter::current();
            }
            if (show)
                show(title, text, informativeText);
            else
                showBox(title, text, informativeText);
        },
        Qt::QueuedConnection);
}

} // namespace TorvaneDevice
