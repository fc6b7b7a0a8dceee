#pragma once

#include <QString>

#include <functional>

namespace TorvaneDevice {

// Shows the controllers' information boxes. Controllers run on the device-services thread; every box
// is queued to the GUI thread and shown there (parent: the active window). Tests replace the
// presenter to see what would be shown and on which thread.
class DeviceMessagePresenter
{
public:
    using Presenter = std::function<void(const QString& title, const QString& text, const QString& informativeText)>;

    // Queues the box to the GUI thread; dropped when no application object exists.
    static void showInformation(const QString& title, const QString& text, const QString& informativeText = QString());
    // An empty presenter restores the message box. Answers the presenter it replaced.
    static Presenter setPresenter(Presenter presenter);
};

} // namespace TorvaneDevice
