#pragma once

#include "IMessageObserver.h"

#include <QPointer>

class BaseDisplayController;

// The message observer of a send of a stored calibration: each status code becomes the
// controller's progress and message (called on the GUI thread, where the library's logger lives).
class LoadCalibrationMessageObserver : public IMessageObserver
{
public:
    LoadCalibrationMessageObserver() = default;

    void update(const std::string& text) override;
    void statusUpdate(int status) override;
    void setDisplayController(BaseDisplayController* controller);

private:
    QPointer<BaseDisplayController> m_controller;
};
