#pragma once

#include "DisplayController.h"

namespace caldrake {

// A monitor that speaks the standard VCP codes only (any maker, over i2c-dev): backlight 0x10,
// contrast 0x12 and colour preset 0x14. It has no calibration pipeline: a full calibration or
// sending a calibration is refused with a clear message.
class MccsDisplayController : public DisplayController
{
public:
    MccsDisplayController();

    bool open(int index) override;
    bool test_sendBackLight(std::uint16_t value) override { return setVcp(0x10, value); }
    bool test_receiveBackLight(std::uint16_t& value) override { return getVcp(0x10, value); }
    bool test_sendContrast(std::uint16_t value) override { return setVcp(0x12, value); }
    bool test_receiveContrast(std::uint16_t& value) override { return getVcp(0x12, value); }
    int brightnessMax() const override { return m_brightnessMax; }
    bool sendCurrentPreset() override;
    bool sendDisableOsdControls() override { return true; }
    bool sendEnableOsdControls() override { return true; }
    bool initColorSpace() override;
    bool applyColorSpace() override { return refuse(); }
    bool closeColorSpace() override { return true; }
    bool sendLut(int, int, const Lut&) override { return refuse(); }
    bool testSendColorMatrix(const std::vector<double>&, const double*, const double*) override { return refuse(); }
    bool setFactoryDefaultLuminance() override { return true; }
    bool setMaxLuminance() override { return sendBrightnessAndVerify(m_brightnessMax); }
    bool encode(double, std::uint16_t&) override { return doesNotApply(); }

    bool setVcp(std::uint8_t code, std::uint16_t value);
    bool getVcp(std::uint8_t code, std::uint16_t& value, std::uint16_t* maximum = nullptr);

    // VCP 0x14 values of the presets 0..3 (native, user 1..3).
    static std::uint16_t presetCode(int preset);

protected:
    bool refuse();
    int m_brightnessMax = 100;
};

} // namespace caldrake
