#pragma once

#include "IMeasureObserver.h"

// The measure observer of a send of a stored calibration: a send shows and measures nothing; its
// end is forwarded as sgSendComplete with the library's completion code (1 success, 110 cancelled
// by the user, anything else an error).
class LoadCalibrationMeasureObserver : public IMeasureObserver
{
    Q_OBJECT
public:
    explicit LoadCalibrationMeasureObserver(QObject* parent = nullptr) : IMeasureObserver(parent) {}

signals:
    void sgSendComplete(int statusCode);

public slots:
    void display() override;
    void measure() override;
    void complete(int statusCode) override;
};
