/*
 * Builds a controller for each listed display on first request, choosing the maker by the
 * display's route, and keeps it until the instrument family or a route changes. controllerFor()
 * goes through build(), which returns at once while the table is current; clear() empties it, so
 * the next request builds again.
 */
#include "DisplayControllerTable.h"

#include "BaseDisplayController.h"
#include "CorvexSDKWrapper.h"
#include "DeviceSettings.h"
#include "DisplayInfo.h"
#include "DisplayProfileOptionsInfo.h"
#include "MonitorControl.h"

#include <QCoreApplication>

namespace {

// Controllers are widgets: they go while the application object still exists.
void dropControllersAtExit()
{
    DisplayControllerTable::instance().clear();
}

} // namespace

DisplayControllerTable& DisplayControllerTable::instance()
{
    static DisplayControllerTable table;
    // The static initialiser runs once, so the exit routine is registered a single time however
    // often instance() is called.
    static const bool cleanupAdded = [] {
        qAddPostRoutine(dropControllersAtExit);
        return true;
    }();
    Q_UNUSED(cleanupAdded)
    return table;
}

void DisplayControllerTable::setMakers(Maker libraryController, Maker monitorInterfaceController,
                                       RoutePredicate usesCalibrationLibrary)
{
    // Controllers from the old makers must not outlive the change; the next request builds with
    // the new ones.
    clear();
    m_libraryMaker = std::move(libraryController);
    m_monitorInterfaceMaker = std::move(monitorInterfaceController);
    m_usesLibrary = std::move(usesCalibrationLibrary);
}

bool DisplayControllerTable::usesCalibrationLibrary(const QString& displayName) const
{
    return m_usesLibrary ? m_usesLibrary(displayName) : labMonitorUsesLibrary(displayName);
}

bool DisplayControllerTable::labMonitorUsesLibrary(const QString&)
{
    return monitorcontrol::labMonitorRoute() == "library";
}

bool DisplayControllerTable::hasCalibrationLibraryDisplay()
{
    for (const DisplayInfo& display : CorvexSDKWrapper::instance()->getDisplayList()) {
        if (usesCalibrationLibrary(display.displayName))
            return true;
    }
    return false;
}

void DisplayControllerTable::clear()
{
    m_controllers.clear();
    m_servedByLibrary.clear();
    m_built = false;
}

void DisplayControllerTable::followRoutes()
{
    if (!m_built)
        return;
    for (const DisplayInfo& display : CorvexSDKWrapper::instance()->getDisplayList()) {
        // A display without a recorded controller has no old route to compare, so it is passed
        // over.
        const auto made = m_servedByLibrary.constFind(display.displayId);
        if (made != m_servedByLibrary.constEnd() && made.value() != usesCalibrationLibrary(display.displayName)) {
            clear();
            return;
        }
    }
}

void DisplayControllerTable::build()
{
    const std::string family = DeviceSettings::instance()->displayDeviceFamily().toStdString();
    if (m_built && family == m_family)
        return;
    m_controllers.clear();
    m_servedByLibrary.clear();
    m_family = family;
    // Set even if no controller gets made, so a display attached later is not picked up until
    // clear() or a new family.
    m_built = true;
    DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
    for (const DisplayInfo& display : CorvexSDKWrapper::instance()->getDisplayList()) {
        const bool library = usesCalibrationLibrary(display.displayName);
        const Maker& maker = library ? m_libraryMaker : m_monitorInterfaceMaker;
        if (!maker)
            continue;
        if (BaseDisplayController* controller = maker(options, family)) {
            m_controllers.insert(display.displayId, std::shared_ptr<BaseDisplayController>(controller));
            m_servedByLibrary.insert(display.displayId, library);
        }
    }
}

BaseDisplayController* DisplayControllerTable::controllerFor(int displayId)
{
    build();
    const auto found = m_controllers.constFind(displayId);
    // The table keeps ownership: the pointer is valid only until clear() or a rebuild, so callers
    // should not store it.
    return found == m_controllers.constEnd() ? nullptr : found.value().get();
}

BaseDisplayController* DisplayControllerTable::displayController()
{
    return controllerFor(DisplayProfileOptionsInfo::instance()->displayIndex);
}
