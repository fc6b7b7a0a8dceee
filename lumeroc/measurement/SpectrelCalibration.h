#pragma once

#include "DeviceBaseCalibration.h"

class QLabel;
class ReflectionContainerWidget;

// The hand-held spectrophotometer's calibration pane: the instrument on its white reference
// (mirrored underneath) and one line of instructions, on the measurement form's calibration page.
class SpectrelCalibration : public DeviceBaseCalibration
{
public:
    explicit SpectrelCalibration(QWidget* parent = nullptr);
    ~SpectrelCalibration() override;

    void updateImage() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    ReflectionContainerWidget* m_reflection = nullptr;
    QLabel* m_instructions = nullptr;
    QPixmap m_scaled;
};
