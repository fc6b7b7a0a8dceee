// The simulated third-generation colorimeter SDK: the glimra3 functions of Glimra3Sdk.h over the
// virtual lab. The instrument reads the lab's display (the X screen under its screen position)
// through its own spectral sensitivities and the current calibration's matrix, so that the
// calibration chosen for the display's technology changes the reading as on the real instrument.
#include "Glimra3Sdk.h"

#include "ColorimeterSensor.h"
#include "FaultInjector.h"
#include "InstrumentControl.h"
#include "SdkInstrument.h"
#include "VirtualLab.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

using virtuallab::LabInstrument;
using virtuallab::Matrix3;

namespace {

// The limit is inclusive: 65536 bytes pass and 65537 are refused. The buffer and file calls test
// it before they copy or read the data, and addCalibration tests it again.
constexpr qint64 kMaxCalibrationSize = 64 * 1024;
const char* const kGenericKey = "__Generic CMF__";

// Copies a text into a fixed field, cut so that it stays NUL-terminated.
template <std::size_t N>
void copyText(char (&field)[N], const QByteArray& text)
{
    // Clearing the whole field first leaves nothing of a longer earlier text behind the new one.
    // At most N - 1 bytes are copied, so the last byte stays zero.
    std::memset(field, 0, N);
    std::memcpy(field, text.constData(), std::min<std::size_t>(N - 1, std::size_t(text.size())));
}

// Builds an entry that the caller owns. The display name starts as the key, and addCalibration
// replaces it when the JSON gives one.
std::unique_ptr<glimra3CalibrationEntry> makeEntry(int source, const QByteArray& key, int technology,
                                                   const Matrix3& matrix)
{
    auto entry = std::make_unique<glimra3CalibrationEntry>();
    // Fields not set below, such as the file name, manufacturer and model, read as empty texts.
    std::memset(entry.get(), 0, sizeof(glimra3CalibrationEntry));
    entry->source = source;
    // The field has 32 signed bits; the mask keeps the low 31 bits of the seconds, so the value
    // never turns negative.
    entry->calibrationTime = int32_t(QDateTime::currentSecsSinceEpoch() & 0x7fffffff);
    copyText(entry->key, key);
    copyText(entry->displayName, key);
    entry->displayTechnology = int16_t(technology);
    std::copy(matrix.begin(), matrix.end(), entry->matrix);
    return entry;
}

// The state of one simulated instrument. The calls reach it through Runtime::onDevice, which holds
// the runtime's mutex meanwhile, so nothing here locks.
struct Device
{
    glimra3Handle handle = 0;
    // Points into the loaded lab, so a device must not outlive it.
    const LabInstrument* instrument = nullptr;
    virtuallab::FaultInjector faults;
    std::unique_ptr<virtuallab::ColorimeterSensor> sensor;
    bool open = false;
    // The settings from here to targetLcdTime are stored and read back; neither glimra3MeasureXYZ
    // nor glimra3MeasureAmbient takes them into account.
    int32_t mode = GLIMRA3_MODE_LCD;
    int32_t ledConfig = 3;
    double ledOff = 7.5;
    double ledOn = 1.4;
    uint8_t ledRepetition = 128;
    uint16_t backlightFrequency = 0;
    uint8_t backlightSync = 0;
    double integrationTime = 0.2;
    double targetLcdTime = 0.8;
    // Kept apart from the entries, so ambient readings stay the same whichever calibration is
    // current, even when a user calibration replaces the generic entry.
    Matrix3 generic = virtuallab::kIdentity3;
    // Held by pointer so that an entry keeps its address when the vector grows: list, current and
    // the pointers given to callers all refer to these objects. Entries are replaced in place but
    // not removed before the device goes.
    std::vector<std::unique_ptr<glimra3CalibrationEntry>> calibrations;
    std::vector<glimra3CalibrationEntry*> list;      // what glimra3GetCalibrationList hands out
    // Always one of the entries in calibrations. Runtime::initialise sets it before the device can
    // be reached and no call sets it to null, so measuring uses it without a check.
    glimra3CalibrationEntry* current = nullptr;
    // While this is empty, relative calibration paths resolve against the process's working
    // directory.
    QString supportPath;

    // Must run after each change to the set of entries. It can move the array, so an array handed
    // out by glimra3GetCalibrationList holds only until a new key is added.
    void rebuildList()
    {
        list.clear();
        for (const auto& c : calibrations)
            list.push_back(c.get());
    }

    glimra3CalibrationEntry* find(const char* key)
    {
        for (const auto& c : calibrations) {
            // The comparison stops at the field's size, so a key without a terminating NUL is not
            // read past its end.
            if (std::strncmp(c->key, key, sizeof(c->key)) == 0)
                return c.get();
        }
        return nullptr;
    }

    // Adds (or replaces, by key) a user calibration given as JSON, and makes it current.
    glimra3Status addCalibration(const QByteArray& data, const QString& fileName)
    {
        if (data.size() > kMaxCalibrationSize)
            return GLIMRA3_ERR_CALIBRATION_DATA;
        // Text that is not JSON gives a null document, whose object is empty. The lookups below
        // then yield defaults, and one combined check further down refuses it.
        const QJsonDocument document = QJsonDocument::fromJson(data);
        const QJsonObject o = document.object();
        const QByteArray key = o.value(QStringLiteral("key")).toString().toUtf8();
        const QJsonArray m = o.value(QStringLiteral("matrix")).toArray();
        // A missing technology, or one that is not a number, counts as 1.
        const int technology = o.value(QStringLiteral("technology")).toInt(1);
        // The key's length is counted in UTF-8 bytes: 31 is the most that fits with the NUL, and
        // 16 two-byte letters are already too long. Refusing instead of cutting keeps two long
        // keys with the same beginning from becoming one entry. The technology must fit the
        // entry's 16-bit field.
        if (!document.isObject() || key.isEmpty() || key.size() >= 32 || m.size() != 9 || technology < -32768
            || technology > 32767)
            return GLIMRA3_ERR_CALIBRATION_DATA;
        Matrix3 matrix;
        // All nine numbers are checked before an entry is made, so refused data leaves the list
        // and the current calibration as they were.
        for (int i = 0; i < 9; ++i) {
            if (!m.at(i).isDouble() || !std::isfinite(m.at(i).toDouble()))
                return GLIMRA3_ERR_CALIBRATION_DATA;
            matrix[std::size_t(i)] = m.at(i).toDouble();
        }
        auto entry = makeEntry(GLIMRA3_CS_USER_SUPPLIED, key, technology, matrix);
        const QString name = o.value(QStringLiteral("displayName")).toString();
        if (!name.isEmpty())
            copyText(entry->displayName, name.toUtf8());
        copyText(entry->fileName, fileName.toUtf8());
        if (glimra3CalibrationEntry* existing = find(entry->key)) {
            *existing = *entry;
            current = existing;
        } else {
            calibrations.push_back(std::move(entry));
            // The entry has been moved from by now, so its address is taken from the vector.
            current = calibrations.back().get();
            rebuildList();
        }
        return GLIMRA3_SUCCESS;
    }
};

// The one instance behind the C functions: it owns the lab and its instruments. The mutex guards
// both. initialise, destroy, count and at expect the caller to hold it, while onDevice takes it
// itself.
class Runtime : public virtuallab::SdkState<Runtime>
{
public:
    glimra3Status initialise()
    {
        QString error;
        // The callback already uses m_lab, so the lab has to be in place when it is called for
        // each instrument. Instruments of other families are passed over.
        const bool loaded = virtuallab::loadLabOnce(m_lab, &error, [this](const LabInstrument& i) {
            if (i.family != QLatin1String("Glimra3"))
                return;
            auto d = std::make_unique<Device>();
            d->handle = m_nextHandle++;
            d->instrument = &i;
            d->faults = virtuallab::FaultInjector(i.faults);
            d->sensor = std::make_unique<virtuallab::ColorimeterSensor>(i.sensitivities, m_lab->colorimetry());
            // Without a generic matrix the identity is used, and the raw sensor values then stand
            // as XYZ.
            d->generic = d->sensor->genericMatrix().value_or(virtuallab::kIdentity3);
            // The generic entry goes in first, because front() below makes it the calibration a
            // device starts with.
            d->calibrations.push_back(makeEntry(GLIMRA3_CS_GENERIC_CMF, kGenericKey, 0, d->generic));
            for (const virtuallab::DisplayTechnology& t : m_lab->displayTechnologies()) {
                // A technology for which no matrix can be found simply gets no entry, so the list
                // can be shorter than the lab's technologies.
                if (const auto matrix = d->sensor->matrixFor(t.primaries))
                    d->calibrations.push_back(makeEntry(GLIMRA3_CS_GENERIC_DISPLAY, t.key.toUtf8(), t.code, *matrix));
            }
            d->current = d->calibrations.front().get();
            d->rebuildList();
            m_devices.push_back(std::move(d));
        });
        return loaded ? GLIMRA3_SUCCESS : GLIMRA3_ERR_NOT_READY;
    }

    void destroy()
    {
        // The devices go before the lab because they point into it. Every calibration pointer and
        // list handed out earlier ends here as well.
        m_devices.clear();
        m_lab.reset();
    }

    int32_t count() const { return int32_t(m_devices.size()); }
    const virtuallab::VirtualLab* lab() const { return m_lab.get(); }

    // An index outside 0 to count() - 1, negative ones included, gives null.
    Device* at(int32_t index) { return index >= 0 && index < count() ? m_devices[std::size_t(index)].get() : nullptr; }

    // Runs one call on a device: unknown handles give "not found", the lab's faults for the call
    // fire first, an unplugged instrument does not answer, and calls that need the instrument
    // open fail while it is closed.
    glimra3Status onDevice(glimra3Handle handle, const char* call, bool needsOpen,
                           const std::function<glimra3Status(Device&)>& work)
    {
        // Held until work returns, so calls on all devices run one at a time. The mutex is not
        // recursive: work must not call onDevice or an entry point that locks, and the caller must
        // not hold the mutex already.
        std::lock_guard<std::mutex> lock(m_mutex);
        Device* device = nullptr;
        for (const auto& d : m_devices) {
            if (d->handle == handle)
                device = d.get();
        }
        if (!device)
            return GLIMRA3_ERR_NOT_FOUND;
        // A fault with result 0 does not end the call. The faults fire before the attached and
        // open checks, so they also act on a closed or unplugged instrument.
        for (const virtuallab::InjectedFault& f : device->faults.fire(call)) {
            if (f.result != 0)
                return f.result;
        }
        // The control file is read afresh on each call, so plugging or unplugging takes effect at
        // the next one.
        if (!virtuallab::InstrumentControl::read(device->instrument->controlFile).attached)
            return GLIMRA3_ERR_COMMUNICATION;
        if (needsOpen && !device->open)
            return GLIMRA3_ERR_NOT_OPEN;
        return work(*device);
    }

private:
    friend class virtuallab::SdkState<Runtime>;
    Runtime() = default;

    // Declared before m_devices so that it is destroyed after them: members are destroyed in
    // reverse order, and the devices point into the lab.
    std::unique_ptr<virtuallab::VirtualLab> m_lab;
    std::vector<std::unique_ptr<Device>> m_devices;
    glimra3Handle m_nextHandle = 1;   // never reused, so a handle from before destroy stays unknown
};

constexpr bool kNeedsOpen = true;

// The way in for calls that need an open instrument. Arguments are checked inside work, so a null
// pointer on a closed device gives "not open" and not "invalid parameter".
glimra3Status on(glimra3Handle handle, const char* call, const std::function<glimra3Status(Device&)>& work)
{
    return Runtime::instance().onDevice(handle, call, kNeedsOpen, work);
}

bool diffuserOver(const Device& d)
{
    return virtuallab::InstrumentControl::read(d.instrument->controlFile).diffuser;
}

// A call that reads one value of the device into *out (a null out is an invalid parameter).
template <typename T, typename Read>
glimra3Status readOut(glimra3Handle handle, const char* call, T* out, Read read)
{
    // The casts make both returns the same type, which the lambda's deduced return type requires.
    return on(handle, call, [&](Device& d) {
        if (!out)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        *out = read(d);
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

} // namespace

extern "C" {

// Only loading the lab creates devices; before that the count is 0 and every handle is unknown.
glimra3Status glimra3Initialize(void)
{
    Runtime& runtime = Runtime::instance();
    std::lock_guard<std::mutex> lock(runtime.mutex());
    return runtime.initialise();
}

glimra3Status glimra3Destroy(void)
{
    Runtime& runtime = Runtime::instance();
    std::lock_guard<std::mutex> lock(runtime.mutex());
    runtime.destroy();
    return GLIMRA3_SUCCESS;
}

int32_t glimra3GetNumberOfDevices(void)
{
    Runtime& runtime = Runtime::instance();
    std::lock_guard<std::mutex> lock(runtime.mutex());
    return runtime.count();
}

// Works from the index alone, without onDevice: no faults fire, and an unplugged instrument still
// gives its handle. A null pointer is reported before a bad index.
glimra3Status glimra3GetDeviceHandle(int32_t index, glimra3Handle* handle)
{
    Runtime& runtime = Runtime::instance();
    std::lock_guard<std::mutex> lock(runtime.mutex());
    const Device* d = runtime.at(index);
    if (!handle)
        return GLIMRA3_ERR_INVALID_PARAMETER;
    if (!d)
        return GLIMRA3_ERR_NOT_FOUND;
    *handle = d->handle;
    return GLIMRA3_SUCCESS;
}

glimra3Status glimra3FuncGetDevicePath(glimra3Handle handle, char* buffer, int32_t size)
{
    // Does not need the instrument open, so a caller can choose among instruments by path first.
    return Runtime::instance().onDevice(handle, "glimra3FuncGetDevicePath", false, [&](Device& d) {
        const bool copied = virtuallab::copyText(d.instrument->devicePath.toUtf8(), buffer, size);
        return glimra3Status(copied ? GLIMRA3_SUCCESS : GLIMRA3_ERR_INVALID_PARAMETER);
    });
}

glimra3Status glimra3DeviceQuickOpen(glimra3Handle handle)
{
    // Passes false because this is the call that opens: demanding an open instrument here would
    // make opening impossible. Opening twice succeeds.
    return Runtime::instance().onDevice(handle, "glimra3DeviceQuickOpen", false, [](Device& d) {
        d.open = true;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3DeviceOpen(glimra3Handle handle)
{
    // Changes nothing itself and succeeds only after glimra3DeviceQuickOpen, so the two must be
    // called in that order.
    return on(handle, "glimra3DeviceOpen", [](Device&) { return glimra3Status(GLIMRA3_SUCCESS); });
}

glimra3Status glimra3DeviceClose(glimra3Handle handle)
{
    // Closing a closed instrument succeeds. Settings and user calibrations stay for the next open.
    // On an unplugged instrument the call fails before this runs, and the device remains marked
    // open.
    return Runtime::instance().onDevice(handle, "glimra3DeviceClose", false, [](Device& d) {
        d.open = false;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3GetSerialNumber(glimra3Handle handle, char* buffer)
{
    return on(handle, "glimra3GetSerialNumber", [&](Device& d) {
        // The caller's buffer holds 255 bytes: a longer serial is cut.
        const bool copied = virtuallab::copyText(d.instrument->serial.toUtf8().left(254), buffer, 255);
        return glimra3Status(copied ? GLIMRA3_SUCCESS : GLIMRA3_ERR_INVALID_PARAMETER);
    });
}

glimra3Status glimra3GetDeviceInfo(glimra3Handle handle, glimra3DeviceInfo* info)
{
    return on(handle, "glimra3GetDeviceInfo", [&](Device& d) {
        if (!info)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        copyText(info->productName, d.instrument->name.toUtf8());
        info->productType = uint16_t(d.instrument->productType);
        copyText(info->firmwareVersion, d.instrument->firmware.toUtf8());
        copyText(info->firmwareDate, QByteArrayLiteral("2021-06-01"));
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3SetLEDControl(glimra3Handle handle, int32_t config, double offTime, double onTime,
                                   uint8_t repetition)
{
    return on(handle, "glimra3SetLEDControl", [&](Device& d) {
        // The negated comparisons also refuse NaN, which a plain test for values below zero would
        // let through. Of the configurations, 0, 1 and 3 are taken and 2 is not. Nothing is stored
        // unless all arguments pass.
        if ((config != 0 && config != 1 && config != 3) || !(offTime >= 0.0) || !(onTime >= 0.0))
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        d.ledConfig = config;
        d.ledOff = offTime;
        d.ledOn = onTime;
        d.ledRepetition = repetition;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3GetLEDControlSettings(glimra3Handle handle, int32_t* config, double* offTime, double* onTime,
                                           uint8_t* repetition)
{
    return on(handle, "glimra3GetLEDControlSettings", [&](Device& d) {
        // All four pointers are required; if one is null, none of the others is written.
        if (!config || !offTime || !onTime || !repetition)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        *config = d.ledConfig;
        *offTime = d.ledOff;
        *onTime = d.ledOn;
        *repetition = d.ledRepetition;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3GetMeasurementMode(glimra3Handle handle, int32_t* mode)
{
    return readOut(handle, "glimra3GetMeasurementMode", mode, [](const Device& d) { return d.mode; });
}

glimra3Status glimra3SetMeasurementMode(glimra3Handle handle, int32_t mode)
{
    return on(handle, "glimra3SetMeasurementMode", [&](Device& d) {
        // The all-in-one mode needs product type 1, the same condition that glimra3SupportsAIOMode
        // reports.
        if (mode < GLIMRA3_MODE_CRT || mode > GLIMRA3_MODE_AIO
            || (mode == GLIMRA3_MODE_AIO && d.instrument->productType != 1))
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        d.mode = mode;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3ReadDiffuserPosition(glimra3Handle handle, uint8_t* position)
{
    return readOut(handle, "glimra3ReadDiffuserPosition", position,
                   [](const Device& d) { return uint8_t(diffuserOver(d) ? 1 : 0); });
}

glimra3Status glimra3MeasureXYZ(glimra3Handle handle, double xyz[3])
{
    return on(handle, "glimra3MeasureXYZ", [&](Device& d) {
        if (!xyz)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        // The display is read with the diffuser out of the way and ambient light with it in place;
        // each of the two calls refuses the other position with the same error.
        if (diffuserOver(d))
            return glimra3Status(GLIMRA3_ERR_DIFFUSER);
        virtuallab::Spectrum radiance;
        QString error;
        // The position from the lab is the starting value, and one in the control file takes
        // precedence, so the instrument can be moved while the program runs.
        std::optional<QPoint> position = d.instrument->screenPosition;
        if (const auto held = virtuallab::InstrumentControl::read(d.instrument->controlFile).screen)
            position = held;   // where the person holds it now
        if (!Runtime::instance().lab()->readScreen(position, radiance, &error))
            return glimra3Status(GLIMRA3_ERR_COMMUNICATION);
        // The entry holds its matrix as a plain array, and apply takes a Matrix3. This is where
        // the calibration chosen by the caller affects the reading.
        Matrix3 matrix;
        std::copy(std::begin(d.current->matrix), std::end(d.current->matrix), matrix.begin());
        const virtuallab::Xyz v = virtuallab::apply(matrix, d.sensor->raw(radiance));
        // Written only after every check and the screen reading succeeded, so a failed call leaves
        // the caller's values alone.
        xyz[0] = v.X;
        xyz[1] = v.Y;
        xyz[2] = v.Z;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3MeasureAmbient(glimra3Handle handle, double values[4])
{
    return on(handle, "glimra3MeasureAmbient", [&](Device& d) {
        if (!values)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        if (!diffuserOver(d))
            return glimra3Status(GLIMRA3_ERR_DIFFUSER);
        // The diffuser reads the room light through the fit to the CIE functions.
        const virtuallab::Xyz v = virtuallab::apply(d.generic, d.sensor->raw(Runtime::instance().lab()->readAmbient()));
        const double sum = v.X + v.Y + v.Z;
        // The result is Y followed by the chromaticities x, y and z. With X = 95, Y = 100 and Z =
        // 105 the sum is 300, which gives 100, 0.317, 0.333 and 0.35. In complete darkness the sum
        // is 0 and the chromaticities are set to 0 instead of dividing by it.
        values[0] = v.Y;
        values[1] = sum > 0.0 ? v.X / sum : 0.0;
        values[2] = sum > 0.0 ? v.Y / sum : 0.0;
        values[3] = sum > 0.0 ? v.Z / sum : 0.0;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3MeasureBacklightFrequency(glimra3Handle handle, uint16_t* frequency)
{
    // Reports the frequency of the lab's display and does not store it: glimra3GetBacklightFreq
    // keeps returning what was last set, 0 at first.
    return readOut(handle, "glimra3MeasureBacklightFrequency", frequency, [](const Device&) {
        return uint16_t(Runtime::instance().lab()->display().settings().backlightFrequency);
    });
}

glimra3Status glimra3GetBacklightFreq(glimra3Handle handle, uint16_t* frequency)
{
    return readOut(handle, "glimra3GetBacklightFreq", frequency, [](const Device& d) { return d.backlightFrequency; });
}

glimra3Status glimra3SetBacklightFreq(glimra3Handle handle, uint16_t frequency)
{
    return on(handle, "glimra3SetBacklightFreq", [&](Device& d) {
        d.backlightFrequency = frequency;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3GetBacklightFreqSync(glimra3Handle handle, uint8_t* sync)
{
    return readOut(handle, "glimra3GetBacklightFreqSync", sync, [](const Device& d) { return d.backlightSync; });
}

glimra3Status glimra3SetBacklightFreqSync(glimra3Handle handle, uint8_t sync)
{
    return on(handle, "glimra3SetBacklightFreqSync", [&](Device& d) {
        if (sync > 1)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        d.backlightSync = sync;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

namespace {

// The shared setter for both times; the member pointer selects the field. Accepted are values
// above 0 up to and including 60 seconds, and the negated comparison refuses NaN too.
glimra3Status setTime(glimra3Handle handle, const char* call, double Device::*member, double seconds)
{
    return on(handle, call, [&](Device& d) {
        if (!(seconds > 0.0) || seconds > 60.0)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        d.*member = seconds;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

} // namespace

glimra3Status glimra3GetIntegrationTime(glimra3Handle handle, double* seconds)
{
    return readOut(handle, "glimra3GetIntegrationTime", seconds, [](const Device& d) { return d.integrationTime; });
}

glimra3Status glimra3SetIntegrationTime(glimra3Handle handle, double seconds)
{
    return setTime(handle, "glimra3SetIntegrationTime", &Device::integrationTime, seconds);
}

glimra3Status glimra3GetTargetLCDTime(glimra3Handle handle, double* seconds)
{
    return readOut(handle, "glimra3GetTargetLCDTime", seconds, [](const Device& d) { return d.targetLcdTime; });
}

glimra3Status glimra3SetTargetLCDTime(glimra3Handle handle, double seconds)
{
    return setTime(handle, "glimra3SetTargetLCDTime", &Device::targetLcdTime, seconds);
}

glimra3Status glimra3SupportsAIOMode(glimra3Handle handle)
{
    // The answer is the status itself: an instrument without the mode reports an unknown command,
    // as distinct from the errors for a closed or unplugged one.
    return on(handle, "glimra3SupportsAIOMode", [](Device& d) {
        return glimra3Status(d.instrument->productType == 1 ? GLIMRA3_SUCCESS : GLIMRA3_ERR_UNKNOWN_COMMAND);
    });
}

glimra3Status glimra3GetCalibrationList(glimra3Handle handle, int32_t* count, glimra3CalibrationEntry*** entries)
{
    // The array and the entries remain the device's own and must not be freed by the caller.
    // Adding a calibration with a new key can invalidate the array, though not the entries;
    // glimra3Destroy ends both.
    return on(handle, "glimra3GetCalibrationList", [&](Device& d) {
        if (!count || !entries)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        *count = int32_t(d.list.size());
        *entries = d.list.data();
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3GetCalibration(glimra3Handle handle, glimra3CalibrationEntry** entry)
{
    // Hands out the live entry and not a copy, so a later calibration with the same key changes
    // what the caller sees through it.
    return readOut(handle, "glimra3GetCalibration", entry, [](const Device& d) { return d.current; });
}

glimra3Status glimra3SetCalibration(glimra3Handle handle, const glimra3CalibrationEntry* entry)
{
    return on(handle, "glimra3SetCalibration", [&](Device& d) {
        // Only the key of the caller's entry is used. The device's own entry becomes current, so a
        // copy works as well, but a matrix changed in that copy has no effect.
        glimra3CalibrationEntry* found = entry ? d.find(entry->key) : nullptr;
        if (!found)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        d.current = found;
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

glimra3Status glimra3SetCalibrationFromBuffer(glimra3Handle handle, const uint8_t* data, size_t length)
{
    return on(handle, "glimra3SetCalibrationFromBuffer", [&](Device& d) {
        if (!data || length == 0)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        // Must come before the conversion of the length to int below, which a very large size_t
        // would not survive.
        if (length > size_t(kMaxCalibrationSize))
            return glimra3Status(GLIMRA3_ERR_CALIBRATION_DATA);
        return d.addCalibration(QByteArray(reinterpret_cast<const char*>(data), int(length)), QString());
    });
}

glimra3Status glimra3SetCalibrationFromFile(glimra3Handle handle, const char* path)
{
    return on(handle, "glimra3SetCalibrationFromFile", [&](Device& d) {
        if (!path || !*path)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        const QString given = QString::fromUtf8(path);
        // A relative path is taken from the support folder, while an absolute one is used as
        // given. The entry records the path as the caller wrote it, not the resolved one.
        QFile file(QDir(d.supportPath).filePath(given));
        if (!file.open(QIODevice::ReadOnly))
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        // Checked before reading, because the bounded read below would otherwise cut a larger file
        // short without notice.
        if (file.size() > kMaxCalibrationSize)
            return glimra3Status(GLIMRA3_ERR_CALIBRATION_DATA);
        return d.addCalibration(file.read(kMaxCalibrationSize), given);
    });
}

glimra3Status glimra3SetSupportFilePath(glimra3Handle handle, const char* path)
{
    return on(handle, "glimra3SetSupportFilePath", [&](Device& d) {
        if (!path)
            return glimra3Status(GLIMRA3_ERR_INVALID_PARAMETER);
        // The folder is not checked here; a wrong one shows only when
        // glimra3SetCalibrationFromFile cannot open its file.
        d.supportPath = QString::fromUtf8(path);
        return glimra3Status(GLIMRA3_SUCCESS);
    });
}

} // extern "C"

// Callers read these records directly in memory, so a moved field must stop the build. The offsets
// also bound the fields: the key has at most 752 - 720 = 32 bytes, which the length check in
// addCalibration relies on.
static_assert(sizeof(glimra3DeviceInfo) == 100, "the device-information record is 100 bytes");
static_assert(offsetof(glimra3CalibrationEntry, calibrationTime) == 8, "calibration entry layout");
static_assert(offsetof(glimra3CalibrationEntry, fileName) == 16, "calibration entry layout");
static_assert(offsetof(glimra3CalibrationEntry, displayName) == 528, "calibration entry layout");
static_assert(offsetof(glimra3CalibrationEntry, displayManufacturer) == 592, "calibration entry layout");
static_assert(offsetof(glimra3CalibrationEntry, displayModel) == 656, "calibration entry layout");
static_assert(offsetof(glimra3CalibrationEntry, key) == 720, "calibration entry layout");
static_assert(offsetof(glimra3CalibrationEntry, displayTechnology) == 752, "calibration entry layout");
