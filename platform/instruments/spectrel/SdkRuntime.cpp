/*
 * Holds the simulator's process-wide state and routes SDK calls to the devices of the lab file.
 * onDevice() is the path of a call: it finds an open, plugged-in device, lets injected faults
 * pre-empt the work, runs the work and records the outcome through finish(). Devices are created
 * by ensureLab(), reached through devices(), which also starts a thread that polls the hands files
 * and turns button counts into events. devices(), open() and close() take no lock themselves, so
 * their caller must hold mutex(); m_handsLock guards just the polling thread's stop flag.
 */
#include "SdkRuntime.h"

#include "InstrumentControl.h"
#include "LabPaths.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <map>

namespace spectrelsim {

using virtuallab::LabInstrument;

// Joining here, before the members are destroyed, keeps watchHands() from touching devices that
// are gone. The thread is not joinable when no lab was ever loaded.
SdkRuntime::~SdkRuntime()
{
    {
        std::lock_guard<std::mutex> guard(m_handsLock);
        m_handsStop = true;
    }
    m_handsWake.notify_all();
    if (m_hands.joinable())
        m_hands.join();
}

void SdkRuntime::watchHands()
{
    // The last button count seen per handle. reset() does not clear this map, but handle numbers
    // are not given out twice, so an old entry cannot be taken for a new device's.
    std::map<OXEL_DeviceHandle, int> presses;
    std::unique_lock<std::mutex> guard(m_handsLock);
    while (!m_handsStop) {
        guard.unlock();
        struct Watched
        {
            OXEL_DeviceHandle handle;
            QString file;
            bool pressable;
        };
        // The list is copied under m_mutex and the files are read after its release, so slow file
        // access does not hold up SDK calls. A device can vanish in between, which is why the
        // helpers below look it up again with peek().
        std::vector<Watched> files;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            // A table's arm carries the seated instrument: the instrument's hands file moves the
            // arm and presses its button too. A press reaches the device the instrument is used
            // through (open), not both the table and the instrument in it. A table not in use
            // still follows the count, so that a press right after it is opened (the page's
            // first corner prompt) is a press and not where counting begins.
            for (const auto& [handle, device] : m_devices)
                files.push_back({handle, device->instrument().controlFile, device->isOpen() || !device->isTable()});
        }
        for (const auto& [handle, file, pressable] : files) {
            const std::optional<virtuallab::InstrumentControl> seen = virtuallab::InstrumentControl::tryRead(file);
            const auto known = presses.find(handle);
            if (known == presses.end()) {
                presses[handle] = seen ? seen->buttonPresses : 0;   // presses before the lab loaded do not count
                continue;
            }
            if (!seen)
                continue;   // missing or unreadable for this look: the presses seen so far stand
            const virtuallab::InstrumentControl& hands = *seen;
            if (!pressable) {
                known->second = hands.buttonPresses;
                continue;
            }
            // The arm moves before the event goes out, so a handler that measures on the press
            // reads at the new place.
            if (known->second < hands.buttonPresses && hands.attached)
                moveArmTo(handle, hands);
            const bool seatedElsewhere = instrumentInOpenTable(handle);
            // A count going from 3 to 5 posts two events. A count that drops posts none and
            // becomes the new base. Presses made while detached, or while the instrument sits in
            // an open table, are swallowed, because the count is stored below either way.
            for (int press = known->second; press < hands.buttonPresses && hands.attached && !seatedElsewhere; ++press)
                m_events.post(handle, OXEL_EVENT_BUTTON_PRESSED);
            known->second = hands.buttonPresses;
        }
        guard.lock();
        // The predicate ends the pause at once on shutdown instead of after the full 50 ms.
        m_handsWake.wait_for(guard, std::chrono::milliseconds(50), [this] { return m_handsStop; });
    }
}

bool SdkRuntime::instrumentInOpenTable(OXEL_DeviceHandle handle)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    SimulatedDevice* d = peek(handle);
    if (!d || d->isTable())
        return false;
    // Instruments are compared by address: a table and the hand-held device of its seated
    // instrument refer to the same lab entry.
    for (const auto& [other, device] : m_devices)
        if (other != handle && device->isTable() && device->isOpen() && &device->instrument() == &d->instrument())
            return true;
    return false;
}

void SdkRuntime::moveArmTo(OXEL_DeviceHandle handle, const virtuallab::InstrumentControl& hands)
{
    if (!hands.row || !hands.column)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    SimulatedDevice* d = peek(handle);
    if (!d || !d->isTable())
        return;
    QString error;
    // An unloadable or empty chart leaves the arm where it is; patchCentre(0) below needs at least
    // one patch.
    const auto chart = d->currentChart(&error);
    if (!chart || chart->patchCount() == 0)
        return;
    // The centre of the cell the operator names, also where a short last row has no patch.
    const QPointF first = chart->patchCentre(0);
    const double pitchX = chart->pitchX();
    const double pitchY = chart->pitchY();
    // Row and column count from 0 at the first patch: with pitches of 10 and 8, row 2 and column 3
    // give an offset of (30, 16).
    d->setPosition(first + QPointF(*hands.column * pitchX, *hands.row * pitchY));
}

SdkRuntime& SdkRuntime::instance()
{
    static SdkRuntime runtime;
    return runtime;
}

OXEL_Result SdkRuntime::onDevice(OXEL_DeviceHandle handle, const char* call, Need need, const DeviceWork& work)
{
    SdkRuntime& sdk = instance();
    std::lock_guard<std::recursive_mutex> lock(sdk.m_mutex);
    SimulatedDevice* d = sdk.openDevice(handle);
    if (!d)
        return sdk.m_lastError;
    if (need == Need::Table && !d->isTable())
        return sdk.finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("the device is not a scanning table"));
    int forcedSamples = -1;
    // Just a fault with a failing result ends the call here. One that carries an event or a sample
    // count lets the work run, with the count passed on as forcedSamples.
    if (const auto fault = sdk.injected(*d, call, -1, &forcedSamples)) {
        // A failed calibration loses the old one; a failed measurement leaves no samples.
        if (qstrcmp(call, "OXEL_Calibrate") == 0)
            d->invalidateCalibration();
        if (qstrcmp(call, "OXEL_TriggerMeasurement") == 0 || qstrcmp(call, "OXEL_Scan") == 0)
            d->setSamples({});
        return sdk.finish(*fault, QStringLiteral("injected failure of %1").arg(QLatin1String(call)));
    }
    QString error;
    const OXEL_Result result = work(*d, error, forcedSamples);
    return sdk.finish(result, error);
}

OXEL_Result SdkRuntime::finish(OXEL_Result result, const QString& text)
{
    m_lastError = result;
    m_lastErrorText = result == OXEL_SUCCESS ? QString() : text;
    return result;
}

// Devices go before the lab they were built on. The chosen lab file, the handle counter and the
// event handler survive; handles given out earlier become unknown, and the lab is loaded again by
// the next devices() call.
void SdkRuntime::reset()
{
    m_devices.clear();
    m_list.clear();
    m_lab.reset();
    m_labError.clear();
    m_tablesRegistered = false;
    m_plugStamp.clear();
    m_pluggedSerials.clear();
}

OXEL_Result SdkRuntime::ensureLab()
{
    // A failed load leaves m_lab null, so the next call tries again.
    if (m_lab)
        return OXEL_SUCCESS;
    const QString path = m_labFile.isEmpty() ? virtuallab::LabPaths::labFile() : m_labFile;
    m_lab = virtuallab::VirtualLab::load(path, &m_labError);
    if (!m_lab)
        return finish(OXEL_ERR_LAB_UNAVAILABLE, m_labError);
    // Tables first so that a seated instrument knows its table; handles are never reused.
    for (const LabInstrument& i : m_lab->instruments()) {
        if (i.kind != LabInstrument::Kind::Handheld && i.kind != LabInstrument::Kind::Table)
            continue;   // colorimeters and the chart reader have SDKs of their own
        // A table device gets two lab entries, its own and that of the seated instrument which
        // measures for it. For a hand-held device both are the same entry.
        const LabInstrument* measuring = &i;
        if (i.kind == LabInstrument::Kind::Table)
            measuring = m_lab->instrument(i.mountedSerial);
        const OXEL_DeviceHandle handle = m_nextHandle++;
        m_devices[handle] = std::make_unique<SimulatedDevice>(
            handle, *m_lab, i, *measuring, [this](OXEL_DeviceHandle h, int32_t e) { m_events.post(h, e); });
    }
    // The thread outlives reset(); after a reload it is still joinable and picks up the new
    // devices by itself.
    if (!m_hands.joinable())
        m_hands = std::thread([this] { watchHands(); });
    return OXEL_SUCCESS;
}

OXEL_Result SdkRuntime::devices(const OXEL_DeviceHandle** list, int32_t* count)
{
    if (!list || !count)
        return finish(OXEL_ERR_INVALID_ARGUMENT, QStringLiteral("null argument"));
    *list = nullptr;
    *count = 0;
    const OXEL_Result loaded = ensureLab();
    if (loaded != OXEL_SUCCESS)
        return loaded;
    // The caller receives a pointer into m_list, which stays valid until the next devices() call
    // or reset().
    m_list.clear();
    for (const auto& [handle, device] : m_devices) {
        if (!device->isTable() || m_tablesRegistered)
            m_list.push_back(handle);
    }
    *list = m_list.data();
    *count = int32_t(m_list.size());
    return finish(OXEL_SUCCESS);
}

SimulatedDevice* SdkRuntime::device(OXEL_DeviceHandle handle)
{
    const auto it = m_devices.find(handle);
    if (it == m_devices.end()) {
        finish(OXEL_ERR_NOT_CONNECTED, QStringLiteral("no device with this handle"));
        return nullptr;
    }
    return it->second.get();
}

SimulatedDevice* SdkRuntime::peek(OXEL_DeviceHandle handle) const
{
    const auto it = m_devices.find(handle);
    return it == m_devices.end() ? nullptr : it->second.get();
}

SimulatedDevice* SdkRuntime::openDevice(OXEL_DeviceHandle handle)
{
    SimulatedDevice* d = device(handle);
    if (d && !d->isOpen()) {
        finish(OXEL_ERR_NOT_CONNECTED, QStringLiteral("the device is not open"));
        return nullptr;
    }
    if (d && !pluggedIn(*d)) {
        finish(OXEL_ERR_NOT_CONNECTED, QStringLiteral("the device was unplugged"));
        return nullptr;
    }
    return d;
}

bool SdkRuntime::pluggedIn(const SimulatedDevice& d)
{
    const QString path = m_labFile.isEmpty() ? virtuallab::LabPaths::labFile() : m_labFile;
    const QFileInfo info(path);
    if (!info.exists())
        return true;   // nothing to read: what was loaded stays
    // The change time is part of the stamp so that a file replaced by one of equal size and
    // modification time is still noticed.
    const QString stamp = QString::number(info.lastModified().toMSecsSinceEpoch()) + QLatin1Char('/')
                          + QString::number(info.size()) + QLatin1Char('/')
                          + QString::number(info.metadataChangeTime().toMSecsSinceEpoch());
    if (stamp != m_plugStamp) {
        QFile file(path);
        // A lab file is small; a huge or broken one (being rewritten) is read at the next call.
        if (info.size() > 16 * 1024 * 1024 || !file.open(QIODevice::ReadOnly))
            return m_plugStamp.isEmpty() || m_pluggedSerials.contains(d.device().serial);
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        if (!document.isObject())
            return m_plugStamp.isEmpty() || m_pluggedSerials.contains(d.device().serial);
        m_pluggedSerials.clear();
        for (const QJsonValue& entry : document.object().value(QStringLiteral("instruments")).toArray())
            m_pluggedSerials.insert(entry.toObject().value(QStringLiteral("serial")).toString());
        // The stamp is stored after a successful parse, so a half-written file is tried again at
        // the next call.
        m_plugStamp = stamp;
    }
    return m_pluggedSerials.contains(d.device().serial);
}

OXEL_Result SdkRuntime::open(OXEL_DeviceHandle handle)
{
    SimulatedDevice* d = device(handle);
    if (!d)
        return m_lastError;
    // A table has a handle even while devices() leaves it out, so a guessed handle must be refused
    // here.
    if (d->isTable() && !m_tablesRegistered)
        return finish(OXEL_ERR_NOT_CONNECTED, QStringLiteral("table extensions are not registered"));
    if (const auto fault = injected(*d, "OXEL_OpenDevice"))
        return finish(*fault, QStringLiteral("injected failure of OXEL_OpenDevice"));
    // The instrument seated in a table is driven through the table while the table is open, and
    // the other way round.
    for (const auto& [otherHandle, other] : m_devices) {
        // The handle's own entry is skipped, so opening a device that is already open succeeds.
        if (otherHandle != handle && other->isOpen() && &other->instrument() == &d->instrument())
            return finish(OXEL_ERR_DEVICE_BUSY, QStringLiteral("the instrument is in use through another device"));
    }
    d->setOpen(true);
    return finish(OXEL_SUCCESS);
}

OXEL_Result SdkRuntime::close(OXEL_DeviceHandle handle)
{
    SimulatedDevice* d = device(handle);
    if (!d)
        return m_lastError;
    // Closing works for a closed or unplugged device too, since device() checks neither.
    d->setOpen(false);
    return finish(OXEL_SUCCESS);
}

// Each firing fault has its side effects, but the first failing result is the one returned, while
// the last forced sample count wins.
std::optional<OXEL_Result> SdkRuntime::injected(SimulatedDevice& device, const char* call, int row, int* samples)
{
    std::optional<OXEL_Result> result;
    for (const virtuallab::InjectedFault& fault : device.faults().fire(call, row)) {
        if (fault.event)
            m_events.post(device.handle(), fault.event);
        if (samples && fault.samples >= 0)
            *samples = fault.samples;
        if (fault.result == OXEL_ERR_CALIBRATION_NEEDED)
            device.invalidateCalibration();
        if (fault.result != OXEL_SUCCESS && !result)
            result = fault.result;
    }
    return result;
}

OXEL_Result SdkRuntime::setGlobalOption(const QString& key, const QString& value)
{
    if (key == QLatin1String("Reset")) {
        if (value == QLatin1String("All")) {
            reset();
            return finish(OXEL_SUCCESS);
        }
        if (value == QLatin1String("MeasurementMode")) {
            for (auto& entry : m_devices) {
                if (entry.second->isOpen())
                    entry.second->resetMeasurementMode();
            }
            return finish(OXEL_SUCCESS);
        }
        return finish(OXEL_ERR_INVALID_OPTION, QStringLiteral("\"Reset\" takes \"All\" or \"MeasurementMode\""));
    }
    if (key == QLatin1String("Sim.LabFile")) {
        reset();
        m_labFile = value;
        return finish(OXEL_SUCCESS);
    }
    return finish(OXEL_ERR_INVALID_OPTION, QStringLiteral("unknown global option \"%1\"").arg(key));
}

// Reading does not go through finish(), so asking for the last error leaves it in place.
std::optional<QString> SdkRuntime::globalOption(const QString& key) const
{
    if (key == QLatin1String("LastErrorText"))
        return m_lastErrorText;
    if (key == QLatin1String("LastErrorNumber"))
        return QString::number(m_lastError);
    if (key == QLatin1String("Sim.LabFile"))
        return m_labFile.isEmpty() ? virtuallab::LabPaths::labFile() : m_labFile;
    if (key == QLatin1String("Sim.LabError"))
        return m_labError;
    return std::nullopt;
}

} // namespace spectrelsim
