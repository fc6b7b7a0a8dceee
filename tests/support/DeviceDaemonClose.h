// The end of a suite whose pages talked to the instruments through "kvdd app": the controllers'
// notices go back to the program's own presenter, the shared controllers (which hold the daemon's
// connection) are destroyed, then the daemon is stopped and dropped. For test targets that link
// lumeroc_devices and lumeroc_test_daemon. Header only.
#pragma once

#include "DaemonProcess.h"
#include "DeviceController.h"
#include "DeviceMessagePresenter.h"

#include <memory>

namespace lumeroc::test {

inline void closeDeviceDaemon(std::unique_ptr<DaemonProcess>& daemon)
{
    TorvaneDevice::DeviceMessagePresenter::setPresenter(nullptr);
    TorvaneDevice::DeviceController::destroySharedControllers();
    if (daemon)
        daemon->stop();
    daemon.reset();
}

} // namespace lumeroc::test
