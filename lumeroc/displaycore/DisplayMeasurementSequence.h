#pragma once

#include <QObject>

// What the display measurement page asks of the full-screen page sequencer, which belongs to the
// display workflow layer above this folder: start the sequence (with or without hardware
// calibration and pre-calibration), carry on after a calibration result the user accepted, and
// report the end of a run. The sequencer provides an object of this class and emits the two
// sgMeasurementsDone signals from it; the page connects to them while it is shown.
//
// Results of the int variant: 1 success; 2 the display connection failed; 3 and 4 a hardware
// calibration failure the display controller may still accept; any other value a failed or
// cancelled run.
class DisplayMeasurementSequence : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DisplayMeasurementSequence() override = default;

    virtual void startSequence(int displayIndex) = 0;
    virtual void startSequenceWithCalibration(bool ddc, bool preCalibration) = 0;
    virtual void onCalibrationDone(int result, int statusCode) = 0;

signals:
    void sgMeasurementsDone(int result, int statusCode);
    void sgMeasurementsDone(bool success);
};
