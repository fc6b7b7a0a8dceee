#pragma once

#include "DisplayControllerThread.h"

// Opens the display in the controller on the worker thread.
class ConnectionThread : public DisplayControllerThread
{
    Q_OBJECT
public:
    ConnectionThread() = default;

protected:
    void run() override;
};
