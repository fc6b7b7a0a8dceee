#pragma once

#include "DisplayAmbientPageView.h"

#include <QPixmap>

// The colorimeter's ambient light page: Next only while the diffuser covers the lens (the
// instrument's ambient light mode), with the instrument's LED pulsing slowly; a diffuser elsewhere
// flashes the LED fast, shows how to turn it and keeps Next off until the instrument reports the
// ambient mode. Leaving backwards puts the LED back to its slow pulse.
class Glimra3DisplayAmbientPageView : public DisplayAmbientPageView
{
    Q_OBJECT

public:
    using DisplayAmbientPageView::DisplayAmbientPageView;
    ~Glimra3DisplayAmbientPageView() override;

    QString instructionText() const override;
    void updateForDeviceMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    virtual QPixmap positionCorrectPixmap() const;
    static QPixmap positionWrongPixmap();

public slots:
    void onPreviousPageClicked() override;
};
