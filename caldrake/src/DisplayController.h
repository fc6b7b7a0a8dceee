#pragma once

#include "CalibrateThread.h"
#include "CalibrationState.h"
#include "DisplayConnection.h"
#include "IMeasureObserver.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QDateTime>
#include <QTimer>

#include <memory>
#include <mutex>

class IMessageObserver;

namespace caldrake {

class LoopbackConnection;

// One connected monitor: its connection (hardware or loopback), its calibration thread, its
// calibration state and the keep-alive timer. The base knows the DDC/CI frame and the retried,
// verified transfers; a concrete controller supplies the monitor's commands.
class DisplayController : public QObject
{
    Q_OBJECT
public:
    DisplayController();
    ~DisplayController() override;

    // The controller for a maker's display at a bridge index (opened), or none. "LMR" is the
    // simulated calibration monitor; any other maker gets the generic MCCS controller, which
    // offers brightness, contrast and presets but no calibration pipeline.
    static std::unique_ptr<DisplayController> factory(const QString& maker, int index);
    static std::unique_ptr<DisplayController> factoryBySerial(const QString& maker, const QString& serial);

    // Connections.
    void setConnection(std::unique_ptr<DisplayConnection> connection);
    DisplayConnection* connection() const { return m_connection; }
    bool attachLoopback(IMessageObserver* observer);
    bool detachLoopback(IMessageObserver* observer);
    virtual bool open(int index);
    bool close();
    bool isOpen();
    // The bridge serves one open device at a time: a scan lets the hardware connection go and
    // takes it back afterwards, at the index it was opened with. release answers whether it was open.
    bool releaseHardware();
    bool retakeHardware();
    // The display's serial number as its EDID gives it.
    virtual bool getSerialNumber(QString& serial);
    QString displayIdentifier();
    // The three-letter maker code of the display's EDID; empty when it cannot be read.
    QString edidMaker();

    // Measure observer.
    bool attachMeasureObserver(IMeasureObserver* observer);
    bool detachMeasureObserver(IMeasureObserver* observer);
    IMeasureObserver* measureObserver() const { return m_measureObserver; }

    // Operations on the calibration thread.
    bool start();
    bool startLuminanceCalibration(double luminance);
    bool startSendCalibration();
    bool contrastCalibration();
    CalibrateThread& thread() { return m_thread; }

    // Transfers, retried and verified.
    bool faultTolerantWrite(const Bytes& packet, const QString& description, bool withDelay, bool logRetries);
    bool sendBrightnessAndVerify(double brightness);
    bool receiveBrightnessAndRetry(double& brightness);
    bool sendContrastAndVerify(double contrast);
    bool receiveContrastAndRetry(double& contrast);
    void setRetryCount(int count) { m_retryCount = count; }
    int retryCount() const { return m_retryCount; }
    void enableReadCommands(bool enable) { m_readCommands = enable; }

    // What the display did wrong since the last clearDisplayFaults (the start of every run): how
    // often it refused a value (acknowledged, then not kept), did not acknowledge a message or
    // sent a reply that failed its check or none where one was due, and the last of these in words.
    enum class DisplayFault { Refused, NotAcknowledged, NoAnswer, BadReply };
    void noteDisplayFault(DisplayFault fault, const QString& what);
    void clearDisplayFaults();
    int displayFaultCount() const;
    QString lastDisplayFault() const;

    // A DDC/CI command packet: 0x6E, 0x51, 0x80 + n, payload, checksum.
    static Bytes packet(const Bytes& payload);
    // Reads a reply of `payloadSize` bytes and checks length, source, checksum and opcode.
    bool readReply(std::uint8_t opcode, std::size_t payloadSize, Bytes& payload, const QString& description);

    // What a concrete controller supplies.
    virtual bool test_sendBackLight(std::uint16_t value) = 0;
    virtual bool test_receiveBackLight(std::uint16_t& value) = 0;
    virtual bool test_sendContrast(std::uint16_t value) = 0;
    virtual bool test_receiveContrast(std::uint16_t& value) = 0;
    virtual int brightnessMax() const { return 100; }
    virtual bool sendCurrentPreset() = 0;
    virtual bool sendDisableOsdControls() = 0;
    virtual bool sendEnableOsdControls() = 0;
    virtual bool initColorSpace() = 0;
    virtual bool applyColorSpace() = 0;
    virtual bool closeColorSpace() = 0;
    virtual bool sendLut(int stage, int channel, const Lut& lut) = 0;
    virtual bool testSendColorMatrix(const std::vector<double>& matrix, const double pre[3], const double post[3]) = 0;
    virtual bool completeCalibration(IMeasureObserver* observer, int* result);
    virtual bool setFactoryDefaultLuminance() = 0;
    virtual bool setMaxLuminance() = 0;
    virtual bool factoryReset() { return false; }
    // Picture controls and records a maker may offer; the base answers that they do not apply.
    // Hue and saturation: six axes (red, green, blue, cyan, magenta, yellow) of the current preset;
    // getHueSaturation gives the six hue values, then the six saturation values.
    virtual bool setHue(int axis, std::uint8_t value);
    virtual bool setSaturation(int axis, std::uint8_t value);
    virtual bool getHueSaturation(std::vector<std::uint8_t>& values);
    virtual bool firmwareVersion(std::uint8_t& major, std::uint8_t& minor);
    virtual bool isFirmwareVersionSupported() { return false; }
    virtual bool setCalTimeForCurrentPreset();
    virtual bool getCalibrationTime(QDateTime& time, int preset);
    virtual bool readyToReceive() { return doesNotApply(); }
    virtual bool testGetColorMatrix(std::vector<double>& matrix);
    // Bounds of the colour matrix a calibration computes, off the diagonal and on it; the engine
    // keeps to them only where the display scales its coefficients (useCoefficientScaling).
    virtual bool useCoefficientScaling() const { return false; }
    virtual void setMinMatrixCoefficient(double value) { m_minCoefficient = value; }
    virtual void setMaxMatrixCoefficient(double value) { m_maxCoefficient = value; }
    void setMinMatrixDiagonal(double value) { m_minDiagonal = value; }
    void setMaxMatrixDiagonal(double value) { m_maxDiagonal = value; }
    double minMatrixCoefficient() const { return m_minCoefficient; }
    double maxMatrixCoefficient() const { return m_maxCoefficient; }
    double minMatrixDiagonal() const { return m_minDiagonal; }
    double maxMatrixDiagonal() const { return m_maxDiagonal; }
    virtual int lutSize() const { return CalibrationState::kLutSize; }
    // The optimum-contrast search's limit: a probe whose Y differs from the reference's by less
    // than this many thousandths of a cd/m2 counts as clipping.
    virtual int contrastSearchLimit() const { return 1500; }
    bool lutProgress(float& progress) const;

    // Uniformity correction: the centre's patches, then every cell of a rows x columns grid of
    // cells (cell (r, c) centred at ((2c + 1) / 2columns, (2r + 1) / 2rows)); the scaling is
    // computed for the monitor's grid of points (deviceGrid) and sent to the monitor.
    bool uniformitySetGridSize(int rows, int columns);
    bool uniformitySetPrimaryMeasurements(const CVAL::PatchList& patches);
    bool uniformitySetGridMeasurements(int row, int column, const CVAL::PatchList& patches);
    bool uniformityComputeScaling(std::vector<std::uint16_t>& scaling);
    virtual bool uniformitySetScaling(const std::vector<std::uint16_t>& scaling);
    // The monitor's correction grid in points; 0 x 0: none imposed (then 2 rows + 1 x 2 columns + 1).
    virtual void deviceGrid(int& rows, int& columns) const { rows = columns = 0; }
    virtual int uniformityMaxCode() const { return 8191; }
    // The grid of points the scaling is computed for; false while neither the monitor imposes one
    // nor a grid size was set.
    bool uniformityDeviceGridSize(int& rows, int& columns) const;
    // The monitor's side: its correction switched on or off and read, cleared, readiness for
    // scaling values, keeping them. The base answers that they do not apply.
    // The monitor's own correction during a run: switched to the wanted state when the run
    // prepares the display, put back as it was when it ends. True where there is nothing to do.
    void setUniformityInCalibration(bool enable) { m_uniformityInCalibration = enable; }
    bool sendUniformity();
    bool restoreUniformity();
    virtual bool hasUniformityStage() const { return false; }
    virtual bool setUniformity(bool) { return doesNotApply(); }
    virtual bool getUniformity(bool&) { return doesNotApply(); }
    virtual bool resetUniformity() { return doesNotApply(); }
    virtual bool uniformityStart() { return doesNotApply(); }
    virtual bool uniformitySave() { return doesNotApply(); }

    // Options and state.
    bool isColorSpaceOpen() const { return m_colorSpaceOpen; }
    void setColorSpaceOpen(bool open) { m_colorSpaceOpen = open; }
    void setCurrentPreset(int preset) { m_currentPreset = preset; }
    int currentPreset() const { return m_currentPreset; }
    bool isConstantBrightness() const { return m_constantBrightness; }
    void setConstantBrightness(bool constant) { m_constantBrightness = constant; }
    bool luminanceCalibrationEnabled() const { return m_luminanceCalibration; }
    bool enableLuminanceCalibration(bool enable);
    void setContrastRatio(double ratio) { m_contrastRatio = ratio; }
    double contrastRatio() const { return m_contrastRatio; }
    bool isContrastRatioNative() const { return m_contrastRatio == -1.0; }
    bool isUsingContrastAdjustment() const { return m_usingContrastAdjustment; }
    void setUsingContrastAdjustment(bool use) { m_usingContrastAdjustment = use; }
    bool modelOption() const { return m_modelOption; }
    void setModelOption(bool option) { m_modelOption = option; }
    CalibrationState* state() const { return m_state.get(); }
    bool readCommandsEnabled() const { return m_readCommands; }
    // Demonstration patches: a full calibration takes them instead of measuring.
    void setDemoPatches(const CVAL::PatchList& patches);
    bool demoPatches(CVAL::PatchList& patches) const;
    // Diagnostics: while set, factory(maker, index) does not open the connection. Returns the
    // previous value.
    static bool setFakeOpen(bool fake);
    virtual bool testSetClockSpeed(int) { return doesNotApply(); }
    virtual bool testGetClockSpeed(int&) { return doesNotApply(); }
    virtual bool testSetByteDelay(int) { return doesNotApply(); }
    virtual bool testGetByteDelay(int&) { return doesNotApply(); }
    // Writes a packet once, exactly as given; false with "No connection." without a connection.
    bool sendLiteral(const Bytes& packet);
    virtual bool setCalibrationFlag(bool) { return true; }
    virtual bool sendFactoryScreen() { return notYetImplemented(); }
    // Sends a command whose length byte does not match its payload; true when the monitor
    // drops it as it should.
    virtual bool testBadLengthCommand() { return notYetImplemented(); }
    // Where computed scalars go (Velmire::eScalarSelect).
    virtual bool setDestination(int) { return doesNotApply(); }
    // The monitor's 16-bit code for a number; false, code untouched, when it has no such format
    // or the number is outside its range.
    virtual bool encode(double value, std::uint16_t& code) = 0;
    // Compression of 16-bit values into two byte sequences; outputs untouched when it does not apply.
    virtual bool testCompression(const std::vector<std::uint16_t>&, Bytes&, Bytes&) { return doesNotApply(); }
    virtual bool isMultipleConnectionSupported() const { return true; }
    // The number formats of the display's matrix coefficients and its input and output tables.
    virtual bool testMatrixEncode(double, std::uint16_t&) { return doesNotApply(); }
    virtual bool testPreEncode(double, std::uint16_t&) { return notYetImplemented(); }
    virtual bool testPostEncode(double, std::uint16_t&) { return notYetImplemented(); }
    // Signed numbers: 1 sign and magnitude, 2 two's complement.
    virtual bool setEncoding(int) { return doesNotApply(); }
    virtual bool testReset() { return doesNotApply(); }
    // Leaves the display as the end of a run does.
    virtual bool shutDown();
    // Whether the display runs its own tables and ours at once; none here has such a mode.
    virtual bool checkHybridModeOn() { return false; }
    // Applied pipeline made permanent in the current preset (after applyColorSpace).
    virtual bool finalizeCalibration() { return true; }
    // The calibration preset as the run found it: kept before a full calibration, put back when
    // it fails or is cancelled, or later when the host drops the calibration (undoCalibration). A
    // display without calibration presets has nothing to keep (true).
    virtual bool keepPresetForUndo() { return true; }
    virtual bool undoPreset() { return true; }
    virtual bool isSaveCalibrationSupported() const { return false; }
    // Switches to another preset and back, so that the display takes the current one anew; the
    // answer is the second switch's.
    bool refreshCurrentPreset();
    // Whether the display's colour changes with its luminance: a full calibration then sets the
    // target luminance before it measures, instead of the maximum.
    bool luminanceAffectsCalibration() const { return m_luminanceAffectsCalibration; }
    void setLuminanceAffectsCalibration(bool affects) { m_luminanceAffectsCalibration = affects; }
    // Whether table uploads belong to a run (counted in lutProgress and reported block by block);
    // single-column diagnostics clear it for their send. Returns the previous value.
    bool setLutSendOption(bool send) { return m_lutSendOption.exchange(send); }
    bool lutSendOption() const { return m_lutSendOption; }
    // Preparation of the uniformity steps of a run; nothing to prepare unless a display needs it.
    virtual bool initUniformity() { return true; }
    virtual bool uniformityQuickScaling(std::vector<std::uint16_t>&) { return false; }
    // The calibration state: made with the controller (a fresh one replaces the one held, targets
    // and results included) and deleted with it; without one the state operations fail.
    bool createCalibrationState();
    bool deleteCalibrationState();
    bool stateIsCalibrationLoaded() const { return m_state != nullptr; }
    // The colour space of the targets; logs and null when none is set.
    DisplayColorSpace* colorSpaceChecked(const QString& location) const;

signals:
    void sgEndCalibration();

public slots:
    void onEnableMonitor(bool enable);
    void onMonitorTimeout();
    void onRefreshMonitor();

protected:
    static bool doesNotApply();
    static bool notYetImplemented();
    bool readEdid(Bytes& edid);
    std::atomic<int> m_lutBlocksTotal{0};
    std::atomic<int> m_lutBlocksSent{0};

private:
    // The backlight and the contrast are written, read back and retried alike.
    struct LevelControl;
    static const LevelControl kBrightness;
    static const LevelControl kContrast;
    bool sendLevelAndVerify(const LevelControl& control, double level);
    bool receiveLevelAndRetry(const LevelControl& control, double& level);

    CalibrateThread m_thread;
    DisplayConnection* m_connection = nullptr;
    std::unique_ptr<DisplayConnection> m_hardware;
    int m_openIndex = -1;
    std::unique_ptr<LoopbackConnection> m_loopback;
    QPointer<IMeasureObserver> m_measureObserver;
    std::unique_ptr<CalibrationState> m_state;
    QTimer m_monitorTimer;
    bool m_monitorEnabled = false;
    int m_retryCount = 7;
    mutable std::mutex m_faultLock;   // the run's thread notes, the host's thread reads
    int m_faultCount = 0;
    QString m_lastFault;
    bool m_readCommands = true;
    bool m_colorSpaceOpen = false;
    int m_currentPreset = -1;
    bool m_constantBrightness = false;
    bool m_luminanceCalibration = true;
    bool m_usingContrastAdjustment = true;
    bool m_modelOption = false;
    double m_contrastRatio = -1.0;
    double m_minCoefficient = 0.0, m_maxCoefficient = 0.0, m_minDiagonal = 0.0, m_maxDiagonal = 0.0;
    bool m_luminanceAffectsCalibration = false;
    std::atomic<bool> m_lutSendOption{true};
    KvDisplayUniformObjectRef m_uniformity = nullptr;
    CVAL::PatchList m_primaryPatches;   // the centre's, set again on a new grid
    bool m_uniformityInCalibration = false;
    int m_uniformityBefore = -1;   // the correction's state before the run switched it; -1: untouched
    int m_gridRows = 0, m_gridColumns = 0;
    bool m_primarySet = false;
    std::vector<bool> m_cellsSet;
    CVAL::PatchList m_demoPatches;
    mutable std::mutex m_demoLock;   // the list is set on the host's thread, read on the run's
};

} // namespace caldrake
