#pragma once

#include <QString>

#include <functional>

namespace TorvaneDevice {

// Hands the controllers' information messages to the page's box: the presenter installed when the
// application starts (PageBoxes::showDeviceNote). Controllers run on the device-services thread; every message
// is queued to the GUI thread and presented there. Tests replace the presenter to see what would be
// shown and on which thread.
class DeviceMessagePresenter
{
public:
    using Presenter = std::function<void(const QString& title, const QString& text, const QString& informativeText)>;

    // Queues the box to the GUI thread; dropped when no application object exists.
    static void showInformation(const QString& title, const QString& text, const QString& informativeText = QString());
    // Without a presenter a message only goes to the log. Answers the presenter it replaced.
    static Presenter setPresenter(Presenter presenter);
};

} // namespace TorvaneDevice
