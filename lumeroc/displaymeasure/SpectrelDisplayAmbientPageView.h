#pragma once

#include "DisplayAmbientPageView.h"

#include "DeviceConstants.h"
#include "SpectrelModeRequest.h"

#include <QPixmap>

// The spectrophotometer's ambient light page: the instrument is switched into its ambient light
// mode (one request per showing of the page) and Next waits until the instrument reports that
// mode. Without a spectrophotometer controller no request can be made and Next stays off.
class SpectrelDisplayAmbientPageView : public DisplayAmbientPageView
{
    Q_OBJECT

public:
    using DisplayAmbientPageView::DisplayAmbientPageView;
    ~SpectrelDisplayAmbientPageView() override;

    void showFullScreenPage() override;
    QString instructionText() const override;
    void updateForDeviceMode(TorvaneDevice::DeviceController* controller, const std::string& mode) override;
    virtual QPixmap positionCorrectPixmap() const;
    int modeRequests() const { return m_modeRequest.count(); }

private:
    SpectrelModeRequest m_modeRequest{DeviceConstants::kKvDeviceModeSpotAmbientLight};
};
