#pragma once

#include "DisplayFlarePageView.h"

#include <QPixmap>

// The colorimeter's flare page: Next only while the diffuser is at the rear (emission mode), with
// the instrument's LED pulsing slowly; a diffuser over the lens flashes it fast and shows how to turn it.
class Glimra3DisplayFlarePageView : public DisplayFlarePageView
{
    Q_OBJECT

public:
    using DisplayFlarePageView::DisplayFlarePageView;
    ~Glimra3DisplayFlarePageView() override;

    QString instructionText() const override;
    void onDeviceMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    virtual QPixmap positionCorrectPixmap() const;

public slots:
    void onPreviousPageClicked() override;
};
