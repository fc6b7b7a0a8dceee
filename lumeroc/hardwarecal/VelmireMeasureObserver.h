#pragma once

#include "IMeasureObserver.h"

namespace KvCT {
class RgbColorValue;
}

// The host display controller's measure observer: the calibration library's requests to show a
// target, to measure it and its end of a run become signals. The library queues its calls to the
// observer's (GUI) thread, so every signal is emitted there.
class VelmireMeasureObserver : public IMeasureObserver
{
    Q_OBJECT
public:
    explicit VelmireMeasureObserver(QObject* parent = nullptr) : IMeasureObserver(parent) {}

public slots:
    void display() override;
    void measure() override;
    void complete(int statusCode) override;

signals:
    void sgDisplayColor(KvCT::RgbColorValue& targetRgb);
    void sgMeasure();
    void sgCalibrationComplete(int statusCode);
};
