#include "MonitorControl.h"

#include "LabPaths.h"
#include "MonitorState.h"
#include "VirtualLab.h"

namespace monitorcontrol {

std::string labMonitorRoute()
{
    QString error;
    const auto lab = virtuallab::VirtualLab::load(virtuallab::LabPaths::labFile(), &error);
    if (!lab || !lab->monitor().present)
        return {};
    // The operator's choice (lumeroc-lab monitor route) lies in the monitor's state.
    virtuallab::MonitorState state;
    if (!virtuallab::MonitorState::load(lab->monitorStateFile(), state, &error))
        return lab->monitor().route.toStdString();
    return state.routeOr(lab->monitor().route).toStdString();
}

} // namespace monitorcontrol
