#pragma once

#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <string>

class BaseDisplayController;
class DisplayProfileOptionsInfo;

// The hardware-calibration controller of each attached display, keyed by the engine's display
// id: built on the first request for every display of the display list, rebuilt when the default
// display instrument changes (and, at the start of a hardware calibration, a display's route). Each display gets the library controller when the calibration
// library serves it, else the monitor-interface controller. The two controller classes are made
// through makers that the program installs at start (the table lives below the folders that
// assemble the program); a display without a maker gets no controller.
class DisplayControllerTable
{
public:
    using Maker = std::function<BaseDisplayController*(DisplayProfileOptionsInfo* options, const std::string& family)>;
    using RoutePredicate = std::function<bool(const QString& displayName)>;

    static DisplayControllerTable& instance();

    // The makers of the library and monitor-interface controllers, and the per-display switch
    // (null: labMonitorUsesLibrary). Drops the table built so far.
    void setMakers(Maker libraryController, Maker monitorInterfaceController, RoutePredicate usesCalibrationLibrary);
    bool usesCalibrationLibrary(const QString& displayName) const;
    // The default switch: the virtual lab's monitor stands in front of every output, so a display
    // goes to the calibration library when the lab's monitor has the route "library".
    static bool labMonitorUsesLibrary(const QString& displayName);
    // Whether an attached display is served by the calibration library: then the load-calibration
    // and advanced editor workflows exist (the window offers them).
    bool hasCalibrationLibraryDisplay();

    // The controller of the display the display profile options name; null when it has none.
    BaseDisplayController* displayController();
    // The controller of one display id; null when it has none.
    BaseDisplayController* controllerFor(int displayId);
    // Drops every controller (the default display instrument changed, or the program ends).
    void clear();
    // Drops the controllers when a display's route has changed since they were made (the lab's
    // monitor switched to another route), so that the next request makes the right one. Only
    // where no run holds a controller: the start of a hardware calibration.
    void followRoutes();

private:
    DisplayControllerTable() = default;
    void build();

    Maker m_libraryMaker;
    Maker m_monitorInterfaceMaker;
    RoutePredicate m_usesLibrary;
    std::string m_family;
    bool m_built = false;
    QMap<int, std::shared_ptr<BaseDisplayController>> m_controllers;
    QMap<int, bool> m_servedByLibrary;   // display id: the route its controller was made for
};
