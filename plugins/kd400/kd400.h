#pragma once

#include "DevicePlugin.h"
#include "FerrantSdk.h"
#include "KvHolder.h"
#include "RemoteObjectPerformer.h"

#include <cstdint>
#include <mutex>
#include <string>

// The handheld colour-capture device: it measures one colour, matches it on the device against the
// fan decks stored there, keeps a history of its measurements and keeps files of its own. The SDK's
// events arrive on its own thread; every event but plugging (3, 4) is moved to the run loop (a
// RunLoopCall of messageCallback), where the commands run too. Only shouldHoldDeviceHandle is shared
// with the SDK's thread, guarded by m_lock.
class kd400 : public TorvaneDevice::DevicePlugin
{
public:
    static constexpr int kVendorID = 0x7e57;
    static constexpr int kProductID = 0x0631;

    kd400(KvStringRef devicePath, KvStringRef pluginPath, KvStringRef sid);
    ~kd400() override;

    static KvArrayRef copyInfo();   // the information entries, owned

    TorvaneDevice::Error sdkError2Error(int sdkError) override;
    const char* sdkErrorString() override;
    TorvaneDevice::DevicePluginConnectResult connect() override;
    bool disconnect() override;
    TorvaneDevice::Error calibrate() override;
    TorvaneDevice::Error measure(KvMeasurementSetRef set) override;
    TorvaneDevice::Error setMode(const std::string& mode) override;
    bool usesAdvancedMeasure() override { return true; }
    void advancedMeasure(KvDeviceCommandRef command) override;
    bool processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response) override;
    bool isPresentWithoutHardwareManager() override;

    // Run-loop work of a device event.
    void messageCallback(int32_t event);

    // --- helpers with no device behind them (tested on their own) ---
    static const char* eventName(int32_t event);
    static const char* fileTypeName(int type);
    static int fileTypeFromName(const std::string& name);   // -1 for any other text
    static std::string deviceFileName(const FR_FileMetaData& meta);   // "" when the type has none
    static std::string numericVersionToken(const std::string& text);
    // A name that may become a device file name: 1-200 letters, digits, blanks and . _ ( ) + -, not
    // starting with a dot or a blank.
    static bool isPlainName(const std::string& name);
    // A command argument that must be present and a whole number (leading and trailing blanks
    // allowed); false otherwise.
    static bool integerArgument(KvDeviceCommandRef command, const char* key, long& out);
    static bool numberArgument(KvDeviceCommandRef command, const char* key, double& out);

private:
    static void onDeviceMessage(int32_t event, int32_t unused, FR_Handle device, void* context);
    void deviceMessageFunction(int32_t event);
    void setShouldHoldDeviceHandle(bool flag);
    bool shouldHoldDeviceHandle();

    bool readCalibrated();
    void updateCalibrationInternallyAndPost();
    void setCalibration(int status);
    void postCalibrationNotice(const char* name, int code);
    void previewModeChanged(bool on);
    void measuringChanged(bool on);
    void processMeasurementCallback();
    void publish(const char* key, const std::string& value);
    void refreshDiskSpaceAttributes();
    void refreshDeltaEAttributes();
    // The response code for an SDK result, after logging it under the call's name.
    int answer(const char* call, int result);

    // Commands (processCommand).
    int setClock(KvDeviceCommandRef command);
    int enableFandeck(KvDeviceCommandRef command, bool enable);
    int getPreferredFandeck(KvDeviceCommandResponseRef response);
    int setPreferredFandeck(KvDeviceCommandRef command);
    int setDeltaE(KvDeviceCommandRef command);
    int storedMeasurementCount(int* result);
    int getMeasurementImageAtIndex(KvDeviceCommandRef command, KvDeviceCommandResponseRef response);
    int getMeasurements(KvDeviceCommandResponseRef response);
    int deleteMeasurementAtIndex(KvDeviceCommandRef command);
    int setSync(bool on);
    int setSyncImage(KvDeviceCommandRef command);
    int download(KvDeviceCommandRef command, KvDeviceCommandResponseRef response);
    int upload(KvDeviceCommandRef command);
    bool getFiles(KvDeviceCommandResponseRef response, int& code);
    int deleteFile(KvDeviceCommandRef command);
    bool hiddenClean(int& code);

    // Device files.
    int readFile(const std::string& name, std::string& data);
    int writeFile(const FR_FileMetaData& meta, const std::string& data);
    int writeSyncImageFromBuffer();
    // FR_FileOpen for writing, made up to `tries` times while it fails; its last answer.
    int openForWriting(const char* name, FR_FileOpenRecord& record, int32_t& chunk, int tries);
    // The data written into the opened file in chunks and the file closed: FR_FileClose's answer,
    // closed true. A failed transfer is discarded instead: its code, closed false.
    int writeAndClose(FR_FileOpenRecord& record, const std::string& data, int32_t chunk, bool& closed);

    std::string m_syncImage;        // the image of the last SetSyncImage (empty: none)
    bool m_hasSyncImage = false;
    bool m_ignoringCalibrationCallbacks = false;
    bool m_skipNextCalibrationCallback = false;
    FR_Handle m_deviceHandle = nullptr;
    bool m_inSyncMode = false;
    KvHolder<KvDeviceCommandRef> m_pendingMeasureCommand;
    std::mutex m_lock;
    bool m_shouldHoldDeviceHandle = false;   // m_lock
    std::string m_lastError;
};
