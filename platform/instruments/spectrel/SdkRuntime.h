#pragma once

#include "InstrumentControl.h"

#include "EventDispatcher.h"
#include "SimulatedDevice.h"
#include "SpectrelSdk.h"

#include "VirtualLab.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <optional>
#include <QSet>
#include <QString>

#include <vector>

namespace spectrelsim {

// The state of the simulated SDK in this process: the virtual lab (loaded on first use from
// LabPaths::labFile(), or from the global option "Sim.LabFile"), its devices, the global options
// and the event thread. Every SDK function runs under mutex().
class SdkRuntime
{
public:
    enum class Need { AnyDevice, Table };
    // The work of one SDK call on a device: the open device, the text for "LastErrorText" and a
    // sample count forced by an injected fault (-1: none).
    using DeviceWork = std::function<OXEL_Result(SimulatedDevice& device, QString& error, int forcedSamples)>;

    static SdkRuntime& instance();

    // Runs one SDK call on an open device (a table, when the call needs one) under the lock: the
    // lab's faults for the call fire first, and the outcome is recorded for "LastErrorText".
    static OXEL_Result onDevice(OXEL_DeviceHandle handle, const char* call, Need need, const DeviceWork& work);

    std::recursive_mutex& mutex() { return m_mutex; }
    EventDispatcher& events() { return m_events; }

    OXEL_Result devices(const OXEL_DeviceHandle** list, int32_t* count);
    void registerTables() { m_tablesRegistered = true; }

    // The device of a handle, open or not; null with the error set when the handle is unknown.
    SimulatedDevice* device(OXEL_DeviceHandle handle);
    // The device of a handle without touching the last error; null when unknown.
    SimulatedDevice* peek(OXEL_DeviceHandle handle) const;
    // The device of a handle that has been opened; null with the error set otherwise.
    SimulatedDevice* openDevice(OXEL_DeviceHandle handle);
    OXEL_Result open(OXEL_DeviceHandle handle);
    OXEL_Result close(OXEL_DeviceHandle handle);

    // Fires the lab's fault for a call, if any: sends its event, and returns its result when it
    // has one (result 13 also drops the calibration). samples receives a forced sample count.
    std::optional<OXEL_Result> injected(SimulatedDevice& device, const char* call, int row = -1, int* samples = nullptr);

    OXEL_Result setGlobalOption(const QString& key, const QString& value);
    std::optional<QString> globalOption(const QString& key) const;

    // Records the outcome of a call for "LastErrorText" / "LastErrorNumber" and returns it.
    OXEL_Result finish(OXEL_Result result, const QString& text = QString());
    OXEL_Result lastError() const { return m_lastError; }

private:
    SdkRuntime() = default;
    ~SdkRuntime();
    OXEL_Result ensureLab();
    void reset();
    // The operator's hands: every increase of "button" in a hand-held instrument's hands file
    // (its control file) is one press of its button, reported as a button event.
    void watchHands();
    // A table's arm moved by the operator over the hands file's (row, column) of the table's chart.
    // Whether the hand-held instrument of this handle sits in a table that is open (its presses
    // belong to the table then).
    bool instrumentInOpenTable(OXEL_DeviceHandle handle);
    void moveArmTo(OXEL_DeviceHandle handle, const virtuallab::InstrumentControl& hands);
    // Whether the lab file still lists the device (a table by its own serial): one taken out of
    // the lab, as a person pulls its cable, answers no call until it is put back. The file is
    // read again only when it changed; one that cannot be read keeps what was known.
    bool pluggedIn(const SimulatedDevice& device);

    std::recursive_mutex m_mutex;
    EventDispatcher m_events;
    QString m_labFile;                                  // empty: LabPaths::labFile()
    std::unique_ptr<virtuallab::VirtualLab> m_lab;
    QString m_labError;
    std::map<OXEL_DeviceHandle, std::unique_ptr<SimulatedDevice>> m_devices;
    std::vector<OXEL_DeviceHandle> m_list;
    OXEL_DeviceHandle m_nextHandle = 1;
    bool m_tablesRegistered = false;
    OXEL_Result m_lastError = OXEL_SUCCESS;
    QString m_lastErrorText;
    QSet<QString> m_pluggedSerials;
    QString m_plugStamp;                                // the lab file's time and size when read
    std::mutex m_handsLock;
    std::condition_variable m_handsWake;
    bool m_handsStop = false;
    std::thread m_hands;   // last: it ends before the devices and the event thread go
};

} // namespace spectrelsim
