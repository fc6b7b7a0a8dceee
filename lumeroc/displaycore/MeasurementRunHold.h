#pragma once

// Keeps the machine awake while a full-screen measurement runs: the screen saver off and system
// sleep held back from hold() until release() (or the end of the object). Holding twice, or
// releasing what is not held, changes nothing.
class MeasurementRunHold
{
public:
    MeasurementRunHold() = default;
    ~MeasurementRunHold();
    MeasurementRunHold(const MeasurementRunHold&) = delete;
    MeasurementRunHold& operator=(const MeasurementRunHold&) = delete;

    void hold();
    void release();
    bool isHeld() const { return m_held; }

private:
    bool m_held = false;
};
