#pragma once

#include "HardwareDevice.h"

#include <string>
#include <vector>

namespace kv {

// Finds attached devices: real USB devices through udev, simulated ones in the virtual lab file.
class HardwareScan
{
public:
    // Every attached device, USB first, in a stable order.
    static std::vector<Ref<HardwareDevice>> attached();
    static std::vector<Ref<HardwareDevice>> usbDevices();
    // The simulated devices the lab file declares as attached; bad sections are logged and skipped.
    // A lab file named by LUMEROC_VIRTUAL_LAB that cannot be read lists none, and the reason is
    // logged (once until it changes) and given in `reason` (empty when the file was read).
    static std::vector<Ref<HardwareDevice>> labDevices(std::string* reason = nullptr);
    static std::vector<Ref<HardwareDevice>> parseLab(const std::string& text);
    static std::string labFilePath();
};

} // namespace kv
