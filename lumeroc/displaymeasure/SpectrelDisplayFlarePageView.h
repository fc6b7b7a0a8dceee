#pragma once

#include "DisplayFlarePageView.h"

#include "DeviceConstants.h"
#include "SpectrelModeRequest.h"

#include <QPixmap>

// The spectrophotometer's flare page: the instrument is switched into the emission mode (one
// request per showing of the page) and Next waits until the instrument reports it.
class SpectrelDisplayFlarePageView : public DisplayFlarePageView
{
    Q_OBJECT

public:
    using DisplayFlarePageView::DisplayFlarePageView;
    ~SpectrelDisplayFlarePageView() override;

    void showPage() override;
    using DisplayFlarePageView::showPage;
    QString instructionText() const override;
    void onDeviceMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    virtual QPixmap positionCorrectPixmap() const;
    int modeRequests() const { return m_modeRequest.count(); }

private:
    SpectrelModeRequest m_modeRequest{DeviceConstants::kKvDeviceModeSpotEmission};
};
