#pragma once

#include "Glimra3DeviceController.h"

namespace TorvaneDevice {

// The gen-3 colorimeter controller the registry creates; behaves exactly as its base.
class MultiGlimra3DeviceController : public Glimra3DeviceController
{
public:
    explicit MultiGlimra3DeviceController(std::unique_ptr<ICommandTimer> timer = nullptr);
};

} // namespace TorvaneDevice
