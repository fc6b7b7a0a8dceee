#pragma once

#include "DisplayUniformityPageView.h"

#include <QImage>

#include <memory>

class ConfirmationMessage;

// The colorimeter's uniformity grid page. With the diffuser over the lens (the instrument's
// ambient light mode) the page turns plain grey, asks for the diffuser at the rear, flashes the
// instrument's LED fast and keeps Next off; at the rear it pulses the LED slowly and shows the grid
// with the instrument's outline on the cell to measure, and Next waits for the resting-flat message
// (shared with the instruction page, so an answer kept there holds here too). Without a gen-3
// controller Next stays off. Before each reading the instrument's calibration key is made the one
// stored for the display being measured.
class Glimra3DisplayUniformityPageView : public DisplayUniformityPageView
{
    Q_OBJECT

public:
    using DisplayUniformityPageView::DisplayUniformityPageView;
    ~Glimra3DisplayUniformityPageView() override;

    void showPage(ePageAction pageAction) override;
    QImage* positioningImage() override;
    void updateTexts() override;
    bool takeMeasurement() override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    bool isDiffuserBlocking() const { return m_blocked; }

protected:
    // The resting-flat message, its texts in the uniformity page's words; the caller deletes it.
    virtual ConfirmationMessage* createPositionMessage(QWidget* parent);

private:
    // Next once the diffuser is clear of the lens and the instrument rests flat (asked once).
    void updatePositionGate();
    std::unique_ptr<QImage> m_positionImage;
    bool m_blocked = false;
};
