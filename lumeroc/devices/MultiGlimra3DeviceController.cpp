#include "MultiGlimra3DeviceController.h"

namespace TorvaneDevice {

MultiGlimra3DeviceController::MultiGlimra3DeviceController(std::unique_ptr<ICommandTimer> timer)
    : Glimra3DeviceController(std::move(timer))
{
}

} // namespace TorvaneDevice
