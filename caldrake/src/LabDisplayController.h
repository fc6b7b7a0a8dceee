#pragma once

#include "MccsDisplayController.h"

namespace caldrake {

// A monitor with a calibration pipeline (maker "LMR", the virtual lab's monitor): presets CAL1-3
// with their own tables, OSD lock, a pipeline that is opened, filled (LUT blocks, matrix, offsets,
// uniformity), applied and closed, all under the maker opcode 0xF0. Every table written is read
// back and compared with what was sent.
class LabDisplayController : public MccsDisplayController
{
public:
    static constexpr const char* kMaker = "LMR";

    bool open(int index) override;
    bool sendCurrentPreset() override;
    bool sendDisableOsdControls() override { return maker({0x02, 1}); }
    bool sendEnableOsdControls() override { return maker({0x02, 0}); }
    bool initColorSpace() override;
    bool applyColorSpace() override;
    bool closeColorSpace() override;
    bool sendLut(int stage, int channel, const Lut& lut) override;
    bool testSendColorMatrix(const std::vector<double>& matrix, const double pre[3], const double post[3]) override;
    bool setFactoryDefaultLuminance() override;
    bool factoryReset() override { return maker({0x0D}); }
    void deviceGrid(int& rows, int& columns) const override { rows = columns = 3; }
    bool uniformitySetScaling(const std::vector<std::uint16_t>& scaling) override;
    // The correction grid of the calibration preset: switched on and off (0x16), read (0x17),
    // cleared to unity; scaling values are taken while no pipeline is open and kept in the preset
    // when it closes, which uniformitySave confirms.
    bool hasUniformityStage() const override { return true; }
    bool setUniformity(bool enable) override;
    bool getUniformity(bool& enabled) override;
    bool resetUniformity() override;
    bool uniformityStart() override;
    bool uniformitySave() override;
    // The matrix bounds start at what the display takes (read when it opens); a caller may
    // narrow them, never widen them.
    bool useCoefficientScaling() const override { return true; }
    void setMinMatrixCoefficient(double value) override;
    void setMaxMatrixCoefficient(double value) override;
    // Matrix coefficients are the display's fixed point; table entries are 16-bit codes of 0 to 1.
    bool testMatrixEncode(double value, std::uint16_t& code) override { return encode(value, code); }
    bool testPreEncode(double value, std::uint16_t& code) override { return tableCode(value, code); }
    bool testPostEncode(double value, std::uint16_t& code) override { return tableCode(value, code); }
    bool setEncoding(int encoding) override;
    bool finalizeCalibration() override;
    bool keepPresetForUndo() override;
    bool undoPreset() override;
    bool isSaveCalibrationSupported() const override { return true; }

    bool setHue(int axis, std::uint8_t value) override { return setAxis(0x10, axis, value); }
    bool setSaturation(int axis, std::uint8_t value) override { return setAxis(0x11, axis, value); }
    bool getHueSaturation(std::vector<std::uint8_t>& values) override;
    bool firmwareVersion(std::uint8_t& major, std::uint8_t& minor) override;
    bool isFirmwareVersionSupported() override;
    bool setCalTimeForCurrentPreset() override;
    bool getCalibrationTime(QDateTime& time, int preset) override;
    bool readyToReceive() override;
    bool testGetColorMatrix(std::vector<double>& matrix) override;
    // Signed fixed point with 13 fraction bits in two's complement: -4 to 4 - 1/8192, to the nearest code.
    bool encode(double value, std::uint16_t& code) override;
    bool testBadLengthCommand() override;

    bool maker(const Bytes& payload);
    bool query(const Bytes& payload, std::size_t replySize, Bytes& reply);

    static constexpr int kBlockEntries = 8;
    // "the red input", ... for tables 0 to 5 (pre-LUTs red, green, blue, post-LUTs).
    static QString lutName(int table);
    // What a maker command is, as the log and the display's faults name it.
    static QString commandName(std::uint8_t command);
    static std::uint16_t fixed(double value);

private:
    // Sets one axis of the current preset and reads it back.
    bool setAxis(std::uint8_t command, int axis, std::uint8_t value);
    int calibrationPreset() const { return currentPreset() >= 1 && currentPreset() <= 3 ? currentPreset() : 1; }
    bool m_applied = false;
    int m_undoPreset = 0;              // the CAL preset kept for undo, 0: none
    std::uint8_t m_selectedBefore = 0;  // the preset code the display showed then
    // The last pipeline closed kept its applied tables in the calibration preset, and nothing has
    // finalized them since.
    bool m_keptInPreset = false;
    bool m_scalingStarted = false;
    bool m_scalingKept = false;
    static bool tableCode(double value, std::uint16_t& code);
    double withinDisplayRange(const char* which, double value) const;
    double m_deviceMinCoefficient = -2.0;
    double m_deviceMaxCoefficient = 2.0;
};

} // namespace caldrake
