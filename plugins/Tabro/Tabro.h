#pragma once

#include "DevicePlugin.h"

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The chart reader: the user inserts a printed chart; Prescan finds its layout and barcode, and a
// Measure scans it two rows per pass on a scan thread, answering the one Measure with one response
// per read-out (M2 in the single scan; M2, M0 and M1 in the dual scan). All SDK calls (TABRO_...)
// are made under sdkLock, from the run loop and the scan thread alike.
class Tabro : public TorvaneDevice::DevicePlugin
{
public:
    static constexpr int kVendorID = 0x7e57;
    static constexpr int kProductID = 0x0611;

    Tabro(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);
    ~Tabro() override;

    static KvArrayRef copyInfo();   // the information entries, owned

    TorvaneDevice::Error sdkError2Error(int sdkError) override;
    const char* sdkErrorString() override;
    TorvaneDevice::DevicePluginConnectResult connect() override;
    bool disconnect() override;
    TorvaneDevice::Error calibrate() override;
    TorvaneDevice::Error setMode(const std::string& mode) override;
    bool usesAdvancedMeasure() override { return true; }
    void advancedMeasure(KvDeviceCommandRef command) override;
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;
    void didReceiveCommand(KvDeviceCommandRef command) override;
    void poll() override;

    // The keys SetAttribute and SetAttributes hand to the SDK: the chart layout and the scan
    // options. "IlluminationMode" (the scan kind) the class keeps itself.
    static bool isSettableKey(const std::string& key);
    // What a measurement condition reads: its "IlluminationMode" attribute value and the SDK light.
    struct Colorimetry
    {
        const char* illuminationModeValue;
        const char* sdkIlluminationMode;
    };
    static bool colorimetryForCondition(const std::string& condition, Colorimetry& out);

private:
    // One read-out: a spectrum (36 values) and a Lab triple per patch in reading order.
    struct ReadOut
    {
        std::vector<std::vector<double>> spectra;
        std::vector<std::vector<double>> lab;
    };

    void updateAttributes(bool queryChart);
    void clearAttributes();
    std::string option(const char* name);     // takes sdkLock
    std::vector<std::string> offeredConditions();

    void prescan(KvDeviceCommandResponseRef response);
    void cancelMeasure(KvDeviceCommandResponseRef response);
    void setAttributes(KvDeviceCommandRef command, KvDeviceCommandResponseRef response);
    void setAttribute(KvDeviceCommandRef command, KvDeviceCommandResponseRef response);
    int applySetting(const std::string& key, const std::string& value);

    static void scanThreadMain(Tabro* self, KvDeviceCommandRef command);
    void scanChart(KvDeviceCommandRef command);
    // Reads, posts and returns the result of one read-out.
    int readOut(KvDeviceCommandRef command, int startRow, int rowCount, int columns, const std::string& condition);
    int readRows(int startRow, int rowCount, int columns, ReadOut& out, const std::string& condition);
    int readSpectrum(int row, int column, std::vector<double>& spectrum);
    void buildMeasurementSet(const ReadOut& readings, KvDeviceCommandResponseRef response, int startRow, int columns,
                             const std::string& condition);
    void postResponseOnRunLoop(KvDeviceCommandResponseRef response);
    void postError(KvDeviceCommandRef command, int code, const std::string& message);
    void restoreAfterScan(const std::string& scanKind);
    // Joins a scan thread that has ended (or ends it first, serving the run loop meanwhile).
    void waitForScanThread();

    bool busy();   // a scan runs or is still handing over its last response

    std::recursive_mutex m_sdkLock;
    std::mutex m_chartLock;
    std::mutex m_cancelLock;
    std::mutex m_measuringLock;
    bool m_chartPrescanned = false;
    bool m_cancelRequested = false;
    bool m_measuring = false;
    bool m_scanActive = false;       // under m_measuringLock: the scan thread has not yet ended
    // Under m_measuringLock: cancels that came during a scan, answered once it has ended.
    std::vector<KvDeviceCommandRef> m_cancelsToAnswer;
    std::string m_illuminationMode = "0";
    std::string m_lastError;
    std::thread m_scanThread;
};
