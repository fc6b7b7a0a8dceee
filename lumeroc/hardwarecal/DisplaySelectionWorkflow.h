#pragma once

#include "DisplayInfo.h"
#include "WorkFlow.h"

#include <functional>
#include <memory>

class BaseDisplayController;

// What the load-calibration and monitor colour editor workflows share: the display their page
// chose (also written into the display profile options, where the controller table looks it up),
// the hardware-calibration controller of that display, and the first choice of a display, which
// waits for the user when several are attached. GUI thread only.
class DisplaySelectionWorkflow : public WorkFlow
{
    Q_OBJECT
public:
    using ControllerSource = std::function<BaseDisplayController*()>;

    bool selectedDisplay(DisplayInfo& display) const;
    // "name [ serial ]" of the chosen display; an Exception without one.
    QString selectedDisplayLabel() const;
    BaseDisplayController* controller() const;
    bool isCalibrationLoaded() const { return m_calibrationLoaded; }
    bool isFirstDisplaySelection() const { return m_firstDisplaySelection; }
    void setFirstDisplaySelection(bool first) { m_firstDisplaySelection = first; }
    // Ends the first selection; true when the user is to choose among several displays first.
    bool firstSelectionWaitsForChoice(int displayCount);

protected:
    // Without a source: the controller table's controller of the selected display.
    DisplaySelectionWorkflow(eWorkflowType type, ControllerSource source);
    ~DisplaySelectionWorkflow() override;

    // The display chosen: kept, written into the display profile options; nothing loaded yet.
    void rememberDisplay(const DisplayInfo& display);
    const DisplayInfo* chosenDisplay() const { return m_selectedDisplay.get(); }

    bool m_calibrationLoaded = false;

private:
    ControllerSource m_source;
    std::unique_ptr<DisplayInfo> m_selectedDisplay;
    bool m_firstDisplaySelection = true;
};
