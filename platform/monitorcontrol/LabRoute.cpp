#include "MonitorControl.h"

#include "LabPaths.h"
#include "VirtualLab.h"

namespace monitorcontrol {

std::string labMonitorRoute()
{
    QString error;
    const auto lab = virtuallab::VirtualLab::load(virtuallab::LabPaths::labFile(), &error);
    if (!lab || !lab->monitor().present)
        return {};
    return lab->monitor().route.toStdString();
}

} // namespace monitorcontrol
