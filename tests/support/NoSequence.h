// A measurement sequence that never starts: for tests of the display measurement page whose
// full-screen sequencer is not part of what they look at. Header only.
#pragma once

#include "DisplayMeasurementSequence.h"

namespace lumeroc::test {

class NoSequence : public DisplayMeasurementSequence
{
public:
    void startSequence(int) override {}
    void startSequenceWithCalibration(bool, bool) override {}
    void onCalibrationDone(int, int) override {}
};

} // namespace lumeroc::test
