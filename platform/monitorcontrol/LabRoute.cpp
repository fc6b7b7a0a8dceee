#include "MonitorControl.h"

#include "I2cBridge.h"
#include "LabMonitorLibrary.h"

#include <QtGlobal>

#include <dlfcn.h>
#include <linux/limits.h>

namespace monitorcontrol {

namespace {

// The lab's monitor library beside the bridge library this process has loaded (its folder found
// from the loader, not from a function's address: in a program that is not position independent
// that would be the program's own call stub).
const LabMonitorLibrary& labMonitor()
{
    static const LabMonitorLibrary library = [] {
        std::string folder;
        if (void* bridge = ::dlopen("libi2cbridge.so", RTLD_LAZY | RTLD_NOLOAD)) {
            char origin[PATH_MAX] = {};
            if (::dlinfo(bridge, RTLD_DI_ORIGIN, origin) == 0)
                folder = origin;
            ::dlclose(bridge);
        }
        // Never from the current folder: without the bridge there is no lab monitor to ask.
        LabMonitorLibrary loaded;
        if (folder.empty())
            loaded.error = "the bridge library libi2cbridge.so is not loaded";
        else
            loaded = LabMonitorLibrary::load(folder);
        if (!loaded.bound())
            qWarning("The lab monitor's route is unknown: %s", loaded.error.c_str());
        return loaded;
    }();
    return library;
}

} // namespace

std::string labMonitorRoute()
{
    const LabMonitorLibrary& lab = labMonitor();
    char route[64];
    return lab.bound() && lab.route(route, sizeof route) ? std::string(route) : std::string();
}

} // namespace monitorcontrol
