// The display calibration saver of the main window's display side (MainFrameDisplaySide.h).
#pragma once

#include "BaseDisplayController.h"
#include "IccProfileModel.h"

// The hardware controller of the profiled display as the profile page sees it, to keep the
// display's calibration next to a new profile.
class ControllerCalibrationSaver : public DisplayCalibrationSaver
{
public:
    explicit ControllerCalibrationSaver(BaseDisplayController* controller)
        : m_controller(controller)
    {
    }
    bool isSaveCalibrationSupported() const override { return m_controller->isSaveCalibrationSupported(); }
    bool stateSetCalibrationPath(const QString& folder) override { return m_controller->stateSetCalibrationPath(folder); }
    bool stateSave(const QString& profilePath) override { return m_controller->stateSave(profilePath); }

private:
    BaseDisplayController* m_controller;
};

