#pragma once

#include "DeviceController.h"
#include "TabroChartInfo.h"

namespace TorvaneDevice {

// The automatic chart reader: 1 -> 301 (insert the chart) -> 302 (chart information) -> 300 (prescan)
// -> 303 (scan mode) -> 4 (reading) -> 305 -> 1. Every failure first sets the reader back to barcode
// chart information with the error code; the listeners hear the code when the reader answers that.
class TabroDeviceController : public DeviceController
{
public:
    // The code reported for a measure answer that carries neither measurements nor an error
    // ("Device: No data available").
    static constexpr int kNoDataError = 10;

    explicit TabroDeviceController(std::unique_ptr<ICommandTimer> timer = nullptr);

    void measure() override;
    void setChartInfo(const TabroChartInfo& info);
    TabroChartInfo chartInfo() const;
    void prescan();
    void cancel();
    void setIdle();
    std::string barCodeText();
    bool isChartInDevice();
    bool isXl();
    bool supportsM1();
    void reportError(int code);

    // The float text a standard stream writes (six significant digits, no trailing zeros).
    static std::string floatText(float value);

protected:
    void didCalibrate(const Command& command, int errorCode) override;
    void didMeasure(const Command& command, const std::vector<Measurement>& measurements, int errorCode) override;
    void didSetMode(const Command& command, int errorCode) override;
    void didCompleteCommand(const Command& command, int errorCode) override;
    void didCancelMeasure(const Command& command) override;
    void didPrescan(const Command& command, int errorCode) override;
    void didConnect() override;
    void attributesDidChange(const std::map<std::string, std::string>& changes) override;
    void refreshForState() override;
    int nextStep() override;

private:
    int m_lastRow = -1;
    int m_passes = 0;
    TabroChartInfo m_chartInfo;
};

} // namespace TorvaneDevice
