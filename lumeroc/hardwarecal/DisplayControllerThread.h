#pragma once

#include <QThread>

class BaseDisplayController;

// A worker that selects the current display in a hardware-calibration controller without blocking
// the window. The owner sets the controller before start(); each run ends with exactly one
// sgConnectFinished, after which errorCode() holds the controller's open status
// (BaseDisplayController::eOpenStatus).
class DisplayControllerThread : public QThread
{
    Q_OBJECT
public:
    DisplayControllerThread() = default;

    void setController(BaseDisplayController* controller) { m_controller = controller; }
    BaseDisplayController* controller() const { return m_controller; }
    int errorCode() const { return m_errorCode; }

signals:
    void sgConnectFinished(bool success);

protected:
    BaseDisplayController* m_controller = nullptr;
    // Written by the controller's openDisplay on the worker; read by the owner after the signal.
    int m_errorCode = 0;
};
