#pragma once

#include "CalibrationValues.h"
#include "CaldrakeExport.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class FileObserver;
class QDateTime;
class QVariant;
class IMeasureObserver;
class IMessageObserver;

namespace caldrake {
class DisplayController;
}

// The one entry point of the display calibration library: a process-wide facade over the current
// display's controller. Called from the host's GUI thread only. Operations that need a display log
// "Current display is not set." and fail without one.
class CALDRAKE_EXPORT Velmire
{
public:
    enum eDisplayColorSpace { DCS_UNKNOWN = -1, DCS_CUSTOM, DCS_ADOBE_RGB, DCS_SRGB, DCS_REC601, DCS_REC709,
                              DCS_DCI_P3, DCS_SMPTE_C, DCS_NATIVE, DCS_NTSC, DCS_PAL_SECAM };
    enum eDisplayPreset { DP_NONE = -1, DP_STANDARD = 0, DP_CAL1, DP_CAL2, DP_CAL3 };
    enum eCIEIlluminant { CIE_NONE = -1, CIE_D50 = 0, CIE_D55, CIE_D65, CIE_D75 };
    enum eDelayTime { DT_READ_BACK = 0, DT_SHORT, DT_WRITE, DT_LONG };
    enum eAxisColor { AC_RED = 0, AC_GREEN, AC_BLUE, AC_CYAN, AC_MAGENTA, AC_YELLOW };
    // Where computed scalars go: into the monitor or kept by the host.
    enum eScalarSelect { SS_DISPLAY = 0, SS_HOST };
    // Formats of uniformity data; the library takes scaling values only.
    enum eUniformityDataFormat { UDF_SCALING = 0 };

    static Velmire* getInstance();
    // Ends the library: closes and deletes the current display.
    static void shutDownInstance();
    // Leaves the current display as the end of a run leaves it (pipeline closed, on-screen controls
    // unlocked); false without a display, without a log line.
    bool shutDown();

    bool attach(FileObserver* observer);
    bool detach(FileObserver* observer);
    bool attach(IMessageObserver* observer);
    bool detach(IMessageObserver* observer);
    bool attach(IMeasureObserver* observer);
    bool detach(IMeasureObserver* observer);
    bool attachLoopback(IMessageObserver* observer);
    bool detachLoopback(IMessageObserver* observer);

    // Bridge indexes of the displays present.
    bool scan(const QString& maker, std::vector<std::uint16_t>& indexes);
    // Selects a display by EDID maker code and bridge index, or by maker and serial number (exact).
    // A display is not replaced while a calibration runs on it.
    bool setCurrentDisplayDirect(const QString& maker, int index);
    bool setCurrentDisplay(const QString& maker, const QString& serialNumber);
    void closeCurrentDisplay();
    bool getSerialNumber(QString& serial);
    bool setCommandDelay(eDelayTime which, int milliseconds);
    bool commandDelay(eDelayTime which, int& milliseconds);
    // Whether the maker's displays can be driven over several connections at once; `indexes`
    // receives the bridge indexes found. Needs no current display and leaves it as it is.
    bool isMultipleConnectionSupported(const QString& maker, std::vector<std::uint16_t>& indexes);
    // Writes the bytes to the monitor once, as one command packet (diagnostics).
    bool sendLiteral(const std::vector<std::uint8_t>& bytes);
    bool setCalibrationFlag(bool calibrating);
    bool sendFactoryScreen();
    // True without a display (after the guard's error).
    bool setDestination(eScalarSelect destination);
    // The monitor's 16-bit code for a number; `code` is untouched on failure.
    bool encode(double value, std::uint16_t& code);

    bool setCurrentPreset(eDisplayPreset preset);
    bool sendCurrentPreset();
    bool sendDisableOsdControls();
    bool sendEnableOsdControls();
    bool setBacklight(double value);
    bool getBacklight(double& value);
    bool setContrast(double value);
    bool contrast(double& value);
    bool factoryReset();
    eDisplayPreset currentPreset();
    // Hue and saturation of one axis of the current preset; getHueSaturation gives the six hue
    // values, then the six saturation values.
    bool setHue(eAxisColor axis, std::uint8_t value);
    bool setSaturation(eAxisColor axis, std::uint8_t value);
    bool getHueSaturation(std::vector<std::uint8_t>& values);
    bool firmwareVersion(std::uint8_t& major, std::uint8_t& minor);
    bool isFirmwareVersionSupported();
    // Whether the display runs in its hybrid mode (its own and our tables at once); false for a
    // display without one.
    bool checkHybridModeOn();
    // The monitor keeps the time each calibration preset was calibrated (UTC).
    bool setCalTimeForCurrentPreset();
    bool getCalibrationTime(QDateTime* time, eDisplayPreset preset);
    void enableReadCommands(bool enable);
    bool readCommandsEnabled(bool& enabled);

    bool setColorSpace(eDisplayColorSpace space);
    eDisplayColorSpace colorSpace();
    static bool standardLuminance(eDisplayColorSpace space, double& luminance);
    bool setWhitePoint(double x, double y);
    // The daylight white of a correlated colour temperature in kelvin (CIE daylight locus).
    bool setWhitePoint(double temperature);
    bool setWhitePointIlluminant(eCIEIlluminant illuminant);
    bool setWhitePointNative();
    bool setGamma(double gamma);
    bool setGammaSrgb();
    bool setRedPrimary(double x, double y);
    bool setGreenPrimary(double x, double y);
    bool setBluePrimary(double x, double y);
    bool setLuminance(double luminance);
    bool setNativeLuminance();
    bool setContrastRatio(double ratio);
    bool setContrastRatioNative();
    bool setConstantBrightness(bool constant);
    bool setUsingContrastAdjustment(bool use);
    bool isUsingContrastAdjustment();
    // The monitor model's own option, kept for the current display (no calibration step reads it).
    bool setModelOption(bool option);
    bool modelOption();

    // The targets as set; false (outputs untouched) when there is none of that kind.
    bool colorSpaceName(QString& name);
    bool whitePoint(double& x, double& y);
    bool whitePointIlluminant(eCIEIlluminant& illuminant);
    // The kind of white point: -1 none set, 0 a chromaticity (also from a temperature), 2 a
    // standard illuminant, 3 the display's native white; -1 without a colour space.
    int whitePointType();
    // The standard illuminant's name ("D50", "D55", "D65", "D75"); false for any other white.
    bool whitePointName(QString& name);
    bool isWhitePointNative();
    bool gamma(double& value);
    bool isGammaSrgb();
    bool redPrimary(double& x, double& y);
    bool greenPrimary(double& x, double& y);
    bool bluePrimary(double& x, double& y);
    bool luminance(double& value);
    bool isNativeLuminance();
    bool enableLuminanceCalibration(bool enable);

    bool start();
    bool startLuminanceCalibration(double luminance);
    bool contrastCalibration();
    bool startSendCalibration();
    bool isCalibrationRunning();
    bool lutProgress(float& progress);
    // What the current display did wrong in the last run (or since it was selected): how often it
    // refused a value, did not acknowledge a message or answered with a damaged reply, and the
    // last of these in words, to follow "The display " ("refused table 3 block 5: ..."). False
    // without a display.
    bool displayFaults(int& count, QString& last);
    // Drops the calibration the last full calibration made: its preset as the run found it, the
    // preset selected then (a run that failed or was cancelled does this itself). True when there
    // was nothing to put back.
    bool undoCalibration();
    bool achievedLuminance(double& value);
    bool desiredLuminance(double& value);
    // Patches a full calibration takes instead of measuring (a demonstration without an
    // instrument); an empty list measures again. True when the list is not empty.
    bool setDemoData(const CVAL::PatchList& patches);
    // Applies what was sent into the display's open pipeline and keeps it in the current preset.
    bool finalizeCalibration();
    // Whether calibrations of the current display can be kept in calibration files.
    bool isSaveCalibrationSupported();
    // Bounds of the colour matrix's off-diagonal coefficients a calibration may use, where the
    // display scales them (useCoefficientScaling); narrowed to what the display takes. 0.0 and
    // false without a display.
    void setMinMatrixCoefficient(double value);
    void setMaxMatrixCoefficient(double value);
    double minMatrixCoefficient();
    double maxMatrixCoefficient();
    bool useCoefficientScaling();

    // Uniformity correction: grid of rows x columns cells, the centre's patches, each cell's patches
    // (every cell is needed), then the scaling of the monitor's grid, sent to the monitor.
    bool uniformitySetGridSize(int rows, int columns);
    bool uniformitySetPrimaryMeasurements(const CVAL::PatchList& patches);
    bool uniformitySetGridMeasurements(int row, int column, const CVAL::PatchList& patches);
    bool uniformityComputeScaling(std::vector<std::uint16_t>& scaling);
    bool uniformitySetScaling(const std::vector<std::uint16_t>& scaling);
    // The monitor's side of a correction (false where the display has no correction stage): the
    // correction of the current preset switched on or off and read, cleared to no correction,
    // readiness for scaling values and keeping the values sent. The host's order for one
    // correction: setUniformity(false), uniformityStart, uniformityComputeScaling,
    // uniformitySetScaling, uniformitySave, setUniformity(true).
    bool setUniformity(bool enable);
    // Whether the monitor's own uniformity correction is on while a calibration, or a send of a
    // stored calibration, runs (off unless set). The correction is switched so at the run's start
    // and put back as it was at its end.
    bool setUniformityInCalibration(bool enable);
    bool getUniformity(bool& enabled);
    bool resetUniformity();
    bool uniformityStart();
    bool uniformitySave();
    // The monitor's correction grid in points; false (outputs untouched) while none is known.
    bool uniformityDeviceGridSize(int& rows, int& columns);
    // Scaling values the display offers without a measurement; false where it offers none.
    bool uniformityQuickScaling(std::vector<std::uint16_t>& scaling);
    // The library takes uniformity data in one format only: always false.
    bool uniformitySetFormat(eUniformityDataFormat format);

    bool stateSetCalibrationPath(const QString& folder);
    bool stateSave(const QString& profileName, const QString& displayIdentifier);
    bool stateLoad(const QString& profileName, const QString& displayIdentifier);
    bool stateView(const QString& fileName, QString& text);
    // Whether the current display holds a calibration state; false without a display, no error.
    bool stateIsCalibrationLoaded();
    // The header of a calibration file: its variant, schema and display identifier; the outputs
    // are untouched on failure.
    bool readCalibrationHeader(const QString& path, QString& variant, QString& schema, QString& identifier);
    // The identifier a display's calibration files carry (its EDID serial number).
    bool displayIdentifier(QString& identifier);
    bool stateCalibrationPath(QString& folder);
    bool stateProfileName(QString& name);
    // What the calibration state holds: the brightness and contrast set on the monitor and its
    // 3x3 matrix, row by row; false while none is stored.
    bool stateBrightness(double& value);
    bool stateContrast(double& value);
    bool stateColorMatrix(std::vector<double>& matrix);
    bool stateSetColorMatrix(const std::vector<double>& matrix);

    // Tests: replaces every wait of the library (null: real sleeps).
    static void testSetSleep(void (*sleep)(int milliseconds));

    // Diagnostics: single steps of the monitor protocol. The LUT and matrix steps need an open
    // colour pipeline (testInitColorSpace).
    bool testSendRedPreLUT(std::vector<std::uint16_t>& lut);
    bool testSendGreenPreLUT(std::vector<std::uint16_t>& lut);
    bool testSendBluePreLUT(std::vector<std::uint16_t>& lut);
    bool testSendRedPostLUT(std::vector<std::uint16_t>& lut);
    bool testSendGreenPostLUT(std::vector<std::uint16_t>& lut);
    bool testSendBluePostLUT(std::vector<std::uint16_t>& lut);
    // A gamma 2.2 input LUT for all three colours.
    bool testSetPreLUT();
    // A 0.45 power output LUT; bits 0, 1, 2 of halfScale put red, green, blue at half scale.
    bool testSetPostLUT(unsigned int halfScale);
    bool testSendColorMatrix(double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                             double m21, double m22, double pre0, double pre1, double pre2, double post0,
                             double post1, double post2);
    bool testGetColorMatrix();
    bool testInitColorSpace();
    bool testApplyColorSpace();
    bool testCloseColorSpace();
    bool testReadyToReceive();
    bool testReset();
    bool testFactoryReset();
    // The display's number formats: matrix coefficients, input-table and output-table entries.
    bool testMatrixEncode(double value, std::uint16_t& code);
    bool testPreEncode(double value, std::uint16_t& code);
    bool testPostEncode(double value, std::uint16_t& code);
    // The signed-number format of the display's codes.
    bool testSetEncodingSignMagnitude();
    bool testSetEncodingTwosComplement();
    // The uniformity steps of a run: prepare, then switch the correction as the run wants it.
    bool testInitUniformity();
    bool testSendUniformity();
    bool test_sendBackLight(double value);
    bool test_sendContrast(double value);
    // Bridge settings kept for the whole library.
    bool testSetClockSpeed(int speed);
    bool testGetClockSpeed(int& speed);
    bool testSetLatencyTimer(int timer);
    bool testGetLatencyTimer(int& timer);
    bool testSetByteDelay(int delay);
    bool testGetByteDelay(int& delay);
    // Sends a command with a wrong length field; true when the monitor drops it.
    bool testBadLengthCommand();
    // Outputs untouched unless the display compresses.
    bool testCompression(const std::vector<std::uint16_t>& values, std::vector<std::uint8_t>& first,
                         std::vector<std::uint8_t>& second);
    // While set, selecting a display by index does not open its connection; returns the previous value.
    bool testSetFakeOpen(bool fake);

private:
    Velmire() = default;
    caldrake::DisplayController* guard(const char* operation);
    // The current display when no calibration runs on it, else null; unlike guard it logs nothing.
    caldrake::DisplayController* idle() const;
    bool sendTestLut(const char* operation, int stage, int channel, const std::vector<std::uint16_t>& lut);
    // Makes the controller of another display the current one; not while a calibration runs.
    bool replaceCurrent(const char* operation,
                        std::unique_ptr<caldrake::DisplayController> (*make)(const QString&, const QVariant&),
                        const QString& maker, const QVariant& which);

    caldrake::DisplayController* m_current = nullptr;
};
