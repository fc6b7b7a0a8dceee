// The simulated handheld colour-capture SDK: the FR_ functions of FerrantSdk.h over the virtual lab.
// The devices are the lab's "Kd400" instruments, in the lab file's order. Each keeps what it stores
// in its storage folder: "device.json" (calibration, clock, delta-E settings, preferred fan deck,
// the file list and the measurement history) and its files under "files/". Its control file holds
// what the person at the lab does with it: the patch of the paper tray's newest chart under its head
// ("patch", -1 the bare paper), the button ("button", a press count; on the white tile ("dial":
// "WhiteTile") a press calibrates) and whether it is plugged in. Fan decks are CxF3 documents read
// through the colour engine; a colour is named by the tag "ColorId" of its tag collection "Fandeck"
// (else "<object type>_<n>"); its reflectance spectrum, else its Lab, is compared.
#include "FerrantSdk.h"
#include "FerrantSdkState.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <cstring>

using namespace ferrant;

namespace {

// The modes of an open file (FR_FileOpen's `mode`).
constexpr int32_t kReading = 0;
constexpr int32_t kWriting = 1;

// One read or write of an open file: the caller's bytes and count are checked first, then the file
// must be open for what the call does; work moves the bytes.
template <typename Work>
FR_ResultType fileTransfer(FR_FileOpenRecord* record, const void* bytes, int32_t* count, const char* name,
                           int32_t mode, Work work)
{
    if (!bytes || !count || *count < 0)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.transfer(record, name, [&](Session& session) -> FR_ResultType {
            if (session.mode != mode) {
                const char* open = session.mode == kReading ? "reading" : "writing";
                return s.fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("%1: the file is open for %2")
                                                           .arg(QLatin1String(name), QLatin1String(open)));
            }
            return work(s, session);
        });
    });
}

} // namespace

extern "C" {

int32_t FR_GetDeviceCount(void)
{
    return locked([](Sdk& s) { return s.deviceCount(); });
}

FR_ResultType FR_OpenDevice(int32_t index, FR_Handle* handle)
{
    if (!handle)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) { return s.openDevice(index, handle); });
}

FR_ResultType FR_CloseDevice(FR_Handle handle)
{
    return locked([&](Sdk& s) { return s.closeDevice(handle); });
}

FR_ResultType FR_GetInfo(FR_Handle handle, const char* key, char* buffer, int32_t size)
{
    if (!key || !buffer || size < 1)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetInfo", [&](Device& d) -> FR_ResultType {
            const std::string k = key;
            QString value;
            if (k == "MosselDeviceIdentifier")
                value = d.lab->devicePath;
            else if (k == "SerialNumber")
                value = d.lab->serial;
            else if (k == "FirmwareVersion")
                value = d.lab->firmware;
            else if (k == "BootloaderVersion")
                value = QStringLiteral("1.0.2");
            else if (k == "ChipId")
                value = QStringLiteral("FR-") + d.lab->serial;
            else if (k == "GetNbrOfEntries")
                value = QString::number(d.state.history.size());
            else
                return s.fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("FR_GetInfo: no key \"%1\"").arg(QString::fromUtf8(key)));
            return copyOut(s, value, buffer, size, "FR_GetInfo");
        });
    });
}

FR_ResultType FR_GetDeviceMode(FR_Handle handle, int32_t* mode)
{
    if (!mode)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) { return s.call(handle, "FR_GetDeviceMode", [&](Device& d) { *mode = d.mode; return FR_OK; }); });
}

FR_ResultType FR_SetDeviceMode(FR_Handle handle, int32_t mode)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_SetDeviceMode", [&](Device& d) -> FR_ResultType {
            if (mode != FR_MODE_NORMAL && mode != FR_MODE_SYNC)
                return s.fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("FR_SetDeviceMode: mode %1").arg(mode));
            d.mode = mode;
            return FR_OK;
        });
    });
}

FR_ResultType FR_EnableDeviceInterrupt(FR_Handle handle, int32_t enable)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_EnableDeviceInterrupt", [&](Device& d) {
            d.interrupts = enable != 0;
            return FR_OK;
        });
    });
}

FR_ResultType FR_SetMessageCallback(FR_MessageCallback callback, void* context)
{
    return callback ? Events::instance().start(callback, context) : Events::instance().stop();
}

FR_ResultType FR_GetCalibrationStatus(FR_Handle handle, uint8_t* calibrated)
{
    if (!calibrated)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetCalibrationStatus", [&](Device& d) {
            *calibrated = d.state.calibrated ? 1 : 0;
            return FR_OK;
        });
    });
}

FR_ResultType FR_CalibrateDevice(FR_Handle handle)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_CalibrateDevice", [&](Device& d) -> FR_ResultType {
            if (d.mode == FR_MODE_SYNC)
                return s.fail(FR_ERR_WRONG_MODE, QStringLiteral("the device is in sync mode"));
            Events::instance().queue(&d, FR_EVENT_CALIBRATION_STARTED);
            d.state.calibrated = true;
            const FR_ResultType saved = s.save(d);
            Events::instance().queue(&d, saved == FR_OK ? FR_EVENT_CALIBRATION_FINISHED : FR_EVENT_CALIBRATION_FAILED);
            return saved;
        });
    });
}

FR_ResultType FR_GetMultiColorData(FR_Handle handle, int32_t* count, FR_MultiColorItem* items)
{
    if (!count || (items && *count < 0))
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetMultiColorData", [&](Device& d) {
            const int32_t available = d.measured ? int32_t(d.matches.size()) : 0;
            if (!items) {
                *count = available;
                return FR_OK;
            }
            const int32_t n = std::min(*count, available);
            for (int32_t i = 0; i < n; ++i) {
                std::memset(&items[i], 0, sizeof items[i]);
                copyText(items[i].deviceFileId, sizeof items[i].deviceFileId, d.matches[std::size_t(i)].deviceFileId);
                copyText(items[i].colorId, sizeof items[i].colorId, d.matches[std::size_t(i)].colorId);
            }
            *count = n;
            return FR_OK;
        });
    });
}

FR_ResultType FR_GetLab(FR_Handle handle, float labA[3], float labD65[3], int32_t* aperture)
{
    if (!labA || !labD65 || !aperture)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetLab", [&](Device& d) -> FR_ResultType {
            if (!d.measured)
                return s.fail(FR_ERR_NOT_FOUND, QStringLiteral("FR_GetLab: nothing measured yet"));
            std::copy(d.labA, d.labA + 3, labA);
            std::copy(d.labD65, d.labD65 + 3, labD65);
            *aperture = 1;
            return FR_OK;
        });
    });
}

FR_ResultType FR_GetTriggerParameter(FR_Handle handle, int32_t* value)
{
    if (!value)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) { return s.call(handle, "FR_GetTriggerParameter", [&](Device&) { *value = 1; return FR_OK; }); });
}

FR_ResultType FR_TriggerMeasurement(FR_Handle handle, int32_t)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_TriggerMeasurement", [&](Device& d) -> FR_ResultType {
            Events& events = Events::instance();
            events.queue(&d, FR_EVENT_MEASUREMENT_STARTED);
            // A held measurement (an injected fault) completes with the next button press.
            if (d.held)
                return FR_OK;
            const FR_ResultType measured = s.measure(d);
            if (measured == FR_OK)
                events.queue(&d, FR_EVENT_MEASUREMENT_COMPLETE);
            return measured;
        });
    });
}

FR_ResultType FR_GetGlobalInfo(const char* key, char* buffer, int32_t size)
{
    if (!key || !buffer || size < 1)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) -> FR_ResultType {
        if (std::strcmp(key, "LastErrorText") != 0)
            return FR_ERR_INVALID_ARGUMENT;
        const QByteArray text = s.lastError().toUtf8().left(size - 1);
        std::memcpy(buffer, text.constData(), std::size_t(text.size()));
        buffer[text.size()] = '\0';
        return FR_OK;
    });
}

FR_ResultType FR_SetGlobalOption(const char* key, const char* value)
{
    if (!key || !value)
        return FR_ERR_INVALID_ARGUMENT;
    if (std::strcmp(key, "Reset") != 0 || std::strcmp(value, "All") != 0)
        return FR_ERR_INVALID_ARGUMENT;
    Events::instance().stop();
    return locked([](Sdk& s) {
        s.reset();
        return FR_OK;
    });
}

FR_ResultType FR_GetDiskSpace(FR_Handle handle, FR_DiskSpace* space)
{
    if (!space)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetDiskSpace", [&](Device& d) {
            const qint64 used = s.usedSpace(d);
            *space = {int32_t(kDiskSize), int32_t(used), int32_t(std::max<qint64>(0, kDiskSize - used))};
            return FR_OK;
        });
    });
}

FR_ResultType FR_GetDeltaE(FR_Handle handle, FR_DeltaESettings* settings)
{
    if (!settings)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) { return s.call(handle, "FR_GetDeltaE", [&](Device& d) { *settings = d.state.deltaE; return FR_OK; }); });
}

FR_ResultType FR_SetDeltaE(FR_Handle handle, FR_DeltaESettings settings)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_SetDeltaE", [&](Device& d) -> FR_ResultType {
            const float v[] = {settings.matchPerformanceTolerance, settings.priorityFandeckOffset, settings.weightL,
                               settings.weightC, settings.weightH};
            for (float x : v)
                if (!std::isfinite(x))
                    return s.fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("FR_SetDeltaE: a value is not a number"));
            if (v[0] < 0 || v[1] < 0 || v[2] <= 0 || v[3] <= 0 || v[4] <= 0)
                return s.fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("FR_SetDeltaE: a value is out of range"));
            d.state.deltaE = settings;
            return s.save(d);
        });
    });
}

FR_ResultType FR_SetClock(FR_Handle handle, FR_ClockRecord clock)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_SetClock", [&](Device& d) -> FR_ResultType {
            if (!validClock(clock))
                return s.fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("FR_SetClock: not a calendar time"));
            const QDateTime when(QDate(clock.year, clock.month, clock.day), QTime(clock.hour, clock.minute, clock.second), Qt::UTC);
            d.state.clockOffset = double(when.toMSecsSinceEpoch() - QDateTime::currentMSecsSinceEpoch()) / 1000.0;
            return s.save(d);
        });
    });
}

FR_ResultType FR_Reboot(FR_Handle handle)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_Reboot", [&](Device& d) {
            d.mode = FR_MODE_NORMAL;
            d.measured = false;
            d.matches.clear();
            d.held = false;
            return FR_OK;
        });
    });
}

FR_ResultType FR_EnableFandeck(FR_Handle handle, const char* deviceFileId, int32_t enable)
{
    if (!deviceFileId)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_EnableFandeck", [&](Device& d) -> FR_ResultType {
            FileEntry* f = s.file(d, QString::fromUtf8(deviceFileId));
            if (!f || f->type != FR_FILE_FANDECK)
                return s.fail(FR_ERR_NOT_FOUND, QStringLiteral("no fan deck \"%1\"").arg(QString::fromUtf8(deviceFileId)));
            f->enabled = enable != 0;
            return s.save(d);
        });
    });
}

FR_ResultType FR_DeleteFandeck(FR_Handle handle, const char* deviceFileId, const char* fileId)
{
    if (!deviceFileId || !fileId)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_DeleteFandeck", [&](Device& d) -> FR_ResultType {
            const QString id = QString::fromUtf8(deviceFileId);
            FileEntry* f = s.file(d, id);
            if (!f || f->type != FR_FILE_FANDECK || (*fileId && f->fileId != QString::fromUtf8(fileId)))
                return s.fail(FR_ERR_NOT_FOUND, QStringLiteral("no fan deck \"%1\"").arg(id));
            if (d.state.preferred == id)
                d.state.preferred.clear();
            return s.removeFile(d, id);
        });
    });
}

FR_ResultType FR_GetPreferredFandeck(FR_Handle handle, char* buffer, int32_t size)
{
    if (!buffer || size < 1)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetPreferredFandeck",
                      [&](Device& d) { return copyOut(s, d.state.preferred, buffer, size, "FR_GetPreferredFandeck"); });
    });
}

FR_ResultType FR_SetPreferredFandeck(FR_Handle handle, const char* deviceFileId)
{
    if (!deviceFileId)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_SetPreferredFandeck", [&](Device& d) -> FR_ResultType {
            const QString id = QString::fromUtf8(deviceFileId);
            const FileEntry* f = s.file(d, id);
            if (!f || f->type != FR_FILE_FANDECK)
                return s.fail(FR_ERR_NOT_FOUND, QStringLiteral("no fan deck \"%1\"").arg(id));
            d.state.preferred = id;
            return s.save(d);
        });
    });
}

FR_ResultType FR_GetRecordData(FR_Handle handle, int32_t index, FR_StoredMeasurementRecord* record)
{
    if (!record)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetRecordData", [&](Device& d) -> FR_ResultType {
            if (index < 0 || std::size_t(index) >= d.state.history.size())
                return s.fail(FR_ERR_NOT_FOUND, QStringLiteral("no stored measurement %1").arg(index));
            const HistoryRecord& h = d.state.history[std::size_t(index)];
            std::memset(record, 0, sizeof *record);
            record->julianDate = h.julianDate;
            std::copy(h.srgbA10, h.srgbA10 + 3, record->srgbA10);
            std::copy(h.srgbD65_2, h.srgbD65_2 + 3, record->srgbD65_2);
            copyText(record->deviceFileId, sizeof record->deviceFileId, h.deviceFileId);
            copyText(record->colorId, sizeof record->colorId, h.colorId);
            copyText(record->textTag, sizeof record->textTag, h.textTag);
            copyText(record->audioFileName, sizeof record->audioFileName, h.audioFileName);
            for (int p = 0; p < 100 * 66; ++p)
                std::copy(h.srgbD65_2, h.srgbD65_2 + 3, record->image + 3 * p);
            return FR_OK;
        });
    });
}

FR_ResultType FR_DeleteRecordData(FR_Handle handle, int32_t index, int32_t all, int32_t* remaining)
{
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_DeleteRecordData", [&](Device& d) -> FR_ResultType {
            auto& history = d.state.history;
            if (all) {
                history.clear();
            } else {
                if (index < 0 || std::size_t(index) >= history.size())
                    return s.fail(FR_ERR_NOT_FOUND, QStringLiteral("no stored measurement %1").arg(index));
                history.erase(history.begin() + index);
            }
            if (remaining)
                *remaining = int32_t(history.size());
            return s.save(d);
        });
    });
}

FR_ResultType FR_GetVersionInfo(FR_Handle handle, int32_t* count, FR_FileMetaData* files)
{
    if (files && (!count || *count < 0))
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_GetVersionInfo", [&](Device& d) {
            const std::vector<FR_FileMetaData> info = s.versionInfo(d);
            if (!files) {
                if (count)
                    *count = int32_t(info.size());
                return FR_OK;
            }
            const int32_t n = std::min(*count, int32_t(info.size()));
            std::copy(info.begin(), info.begin() + n, files);
            *count = n;
            return FR_OK;
        });
    });
}

FR_ResultType FR_DeleteCSVFile(FR_Handle handle, const char* name)
{
    if (!name)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) {
        return s.call(handle, "FR_DeleteCSVFile", [&](Device& d) -> FR_ResultType {
            if (std::strcmp(name, FR_RECORDER_FILE) != 0)
                return s.fail(FR_ERR_NOT_FOUND, QStringLiteral("no CSV file \"%1\"").arg(QString::fromUtf8(name)));
            QFile file(d.filePath(QStringLiteral(FR_RECORDER_FILE)));
            if (file.exists() && !file.remove())
                return s.fail(FR_ERR_IO, QStringLiteral("cannot delete %1").arg(file.fileName()));
            return FR_OK;
        });
    });
}

FR_ResultType FR_FileOpen(FR_Handle handle, const char* name, int32_t mode, int32_t* size, FR_FileOpenRecord* record)
{
    if (!name || !size || !record)
        return FR_ERR_INVALID_ARGUMENT;
    return locked([&](Sdk& s) { return s.openFile(handle, name, mode, size, record); });
}

FR_ResultType FR_FileRead(FR_FileOpenRecord* record, uint8_t* buffer, int32_t* count)
{
    return fileTransfer(record, buffer, count, "FR_FileRead", kReading, [&](Sdk&, Session& session) {
        const qint64 n = std::min<qint64>(*count, session.bytes.size() - session.offset);
        std::memcpy(buffer, session.bytes.constData() + session.offset, std::size_t(n));
        session.offset += n;
        *count = int32_t(n);
        return FR_ResultType(FR_OK);
    });
}

FR_ResultType FR_FileWrite(FR_FileOpenRecord* record, const uint8_t* bytes, int32_t* count)
{
    return fileTransfer(record, bytes, count, "FR_FileWrite", kWriting, [&](Sdk& s, Session& session) {
        const int32_t n = std::min(*count, kChunk);
        if (session.bytes.size() + n > kMaxFileSize)
            return s.fail(FR_ERR_NO_SPACE, QStringLiteral("FR_FileWrite: the file is too large"));
        session.bytes.append(reinterpret_cast<const char*>(bytes), n);
        *count = n;
        return FR_ResultType(FR_OK);
    });
}

FR_ResultType FR_FileClose(FR_FileOpenRecord* record)
{
    return locked([&](Sdk& s) { return s.closeFile(record, true); });
}

FR_ResultType FR_FileDiscard(FR_FileOpenRecord* record)
{
    return locked([&](Sdk& s) { return s.closeFile(record, false); });
}

} // extern "C"
