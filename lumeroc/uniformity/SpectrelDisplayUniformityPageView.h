#pragma once

#include "DisplayUniformityPageView.h"

#include <QImage>

#include <memory>

// The spectrophotometer's uniformity grid page: a target ring marks the cell to measure, and the
// instrument's own measuring button starts that cell as Next does (the page then takes its own
// reading on the painted grey; the button's reading, taken before the grey was painted, is not
// used).
class SpectrelDisplayUniformityPageView : public DisplayUniformityPageView
{
    Q_OBJECT

public:
    using DisplayUniformityPageView::DisplayUniformityPageView;
    ~SpectrelDisplayUniformityPageView() override;

    QImage* positioningImage() override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

private:
    std::unique_ptr<QImage> m_positionImage;
};
