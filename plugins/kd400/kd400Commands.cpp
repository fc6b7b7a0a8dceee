// The device commands of the capture device: clock, reboot, fan decks, delta E, stored
// measurements, and its files and sync mode.
#include "kd400.h"
#include "kd400Values.h"

#include "KvCoder.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

using namespace TorvaneDevice;
using namespace kd400values;

namespace {

constexpr const char* kSyncImageFile = "SyncMode.bmp";
constexpr std::size_t kPreferredSize = 1024;

void setField(char* field, std::size_t size, const std::string& value)
{
    std::memset(field, 0, size);
    std::memcpy(field, value.data(), std::min(value.size(), size - 1));
}

void setData(KvDeviceCommandResponseRef response, const std::string& bytes)
{
    KvDeviceCommandResponseSetData(response, KvAdopt(KvDataCreateWithBytes(bytes.data(), bytes.size())).get());
}

bool setEncoded(KvDeviceCommandResponseRef response, KvTypeRef root)
{
    const auto data = KvAdopt(KvCoderCopyEncodedDataWithRootObject(root));
    if (!data)
        return false;
    KvDeviceCommandResponseSetData(response, data.get());
    return true;
}

std::string commandData(KvDeviceCommandRef command, bool& present)
{
    KvDataRef data = KvDeviceCommandGetData(command);
    present = data != nullptr;
    if (!data)
        return "";
    return std::string(static_cast<const char*>(KvDataGetBytes(data)), KvDataGetLength(data));
}

} // namespace

bool kd400::processCommand(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    const std::string name = text(KvDeviceCommandGetCommandName(command));
    KvLogInfo("FerrantDeviceService::processCommand() %s, device Handle: %lld\n", name.c_str(),
              static_cast<long long>(reinterpret_cast<intptr_t>(m_deviceHandle)));
    // The commands of the device by name; each answers the response's code. Any other name
    // ("SetAttribute" among them) is not the device's.
    using Handler = int (*)(kd400&, KvDeviceCommandRef, KvDeviceCommandResponseRef);
    using Command = KvDeviceCommandRef;
    using Response = KvDeviceCommandResponseRef;
    static const std::unordered_map<std::string, Handler> kCommands = {
        {"SetSyncImage", [](kd400& d, Command c, Response) { return d.setSyncImage(c); }},
        {"SetClock", [](kd400& d, Command c, Response) { return d.setClock(c); }},
        {"BeginSync", [](kd400& d, Command, Response) { return d.setSync(true); }},
        {"EndSync", [](kd400& d, Command, Response) { return d.setSync(false); }},
        {"Reboot",
         [](kd400& d, Command, Response) {
             KvLogInfo("Rebooting device...\n");
             return d.answer("FR_Reboot", FR_Reboot(d.m_deviceHandle));
         }},
        {"EnableFandeck", [](kd400& d, Command c, Response) { return d.enableFandeck(c, true); }},
        {"DisableFandeck", [](kd400& d, Command c, Response) { return d.enableFandeck(c, false); }},
        {"Download", [](kd400& d, Command c, Response r) { return d.download(c, r); }},
        {"Upload", [](kd400& d, Command c, Response) { return d.upload(c); }},
        {"GetMeasurementImageAtIndex", [](kd400& d, Command c, Response r) { return d.getMeasurementImageAtIndex(c, r); }},
        {"GetMeasurements", [](kd400& d, Command, Response r) { return d.getMeasurements(r); }},
        {"SetDeltaE", [](kd400& d, Command c, Response) { return d.setDeltaE(c); }},
        {"GetPreferredFandeck", [](kd400& d, Command, Response r) { return d.getPreferredFandeck(r); }},
        {"SetPreferredFandeck", [](kd400& d, Command c, Response) { return d.setPreferredFandeck(c); }},
        {"DeleteAllMeasurements",
         [](kd400& d, Command, Response) {
             return d.answer("FR_DeleteRecordData", FR_DeleteRecordData(d.m_deviceHandle, 0, 1, nullptr));
         }},
        {"DeleteMeasurementAtIndex", [](kd400& d, Command c, Response) { return d.deleteMeasurementAtIndex(c); }},
        {"DeleteFile", [](kd400& d, Command c, Response) { return d.deleteFile(c); }},
    };
    int code = -1;
    bool handled = true;
    if (name == "HiddenClean")
        handled = hiddenClean(code);
    else if (name == "GetFiles")
        handled = getFiles(response, code);
    else if (const auto found = kCommands.find(name); found != kCommands.end())
        code = found->second(*this, command, response);
    else
        handled = false;
    if (handled)
        KvDeviceCommandResponseSetCode(response, code);
    return handled;
}

// --- clock, fan decks, delta E ---

int kd400::setClock(KvDeviceCommandRef command)
{
    const char* keys[] = {"Year", "Month", "Day", "Hour", "Minute", "Second"};
    const long low[] = {1970, 1, 1, 0, 0, 0};
    const long high[] = {2099, 12, 31, 23, 59, 59};
    long v[6] = {};
    for (int i = 0; i < 6; ++i) {
        if (!integerArgument(command, keys[i], v[i]) || v[i] < low[i] || v[i] > high[i]) {
            KvLogError("SetClock: %s is missing or out of range\n", keys[i]);
            return kErrorBadArgument;
        }
    }
    FR_ClockRecord clock{uint16_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4]), uint8_t(v[5]), 0};
    return answer("FR_SetClock", FR_SetClock(m_deviceHandle, clock));
}

int kd400::enableFandeck(KvDeviceCommandRef command, bool enable)
{
    const std::string id = argument(command, "DeviceFileID");
    KvLogInfo(enable ? "EnableFandeck, DeviceFileID=%s\n" : "DisableFandeck, DeviceFileID=%s\n", id.c_str());
    if (!isPlainName(id))
        return kErrorBadArgument;
    return answer("FR_EnableFandeck", FR_EnableFandeck(m_deviceHandle, id.c_str(), enable ? 1 : 0));
}

int kd400::getPreferredFandeck(KvDeviceCommandResponseRef response)
{
    char buffer[kPreferredSize] = {};
    const int result = FR_GetPreferredFandeck(m_deviceHandle, buffer, sizeof buffer);
    if (result == 0)
        setEncoded(response, copyString(field(buffer, sizeof buffer)).get());
    return answer("FR_GetPreferredFandeck", result);
}

int kd400::setPreferredFandeck(KvDeviceCommandRef command)
{
    const std::string id = argument(command, "DeviceFileID");
    KvLogInfo("SetPreferredFandeck, DeviceFileID=%s\n", id.c_str());
    if (!isPlainName(id))
        return kErrorBadArgument;
    return answer("FR_SetPreferredFandeck", FR_SetPreferredFandeck(m_deviceHandle, id.c_str()));
}

int kd400::setDeltaE(KvDeviceCommandRef command)
{
    double v[5] = {};
    for (int i = 0; i < 5; ++i) {
        // A missing or unreadable value would reach the device as 0: refuse, keep the current ones.
        if (!numberArgument(command, kDeltaEKeys[i], v[i])) {
            KvLogError("SetDeltaE: %s is missing or not a number\n", kDeltaEKeys[i]);
            return kErrorBadArgument;
        }
    }
    FR_DeltaESettings settings{};
    logIfError("FR_GetDeltaE", FR_GetDeltaE(m_deviceHandle, &settings));
    settings = {float(v[0]), float(v[1]), float(v[2]), float(v[3]), float(v[4])};
    const int result = FR_SetDeltaE(m_deviceHandle, settings);
    logIfError("FR_SetDeltaE", result);
    refreshDeltaEAttributes();
    announceStatus();
    return sdkError2Error(result);
}

// --- stored measurements ---

int kd400::storedMeasurementCount(int* result)
{
    char buffer[32] = {};
    *result = FR_GetInfo(m_deviceHandle, "GetNbrOfEntries", buffer, sizeof buffer);
    logIfError("FR_GetInfo", *result);
    const int count = *result == 0 ? std::atoi(buffer) : 0;
    KvLogInfo("FRE_GetInfo:FR_GET_NBR_OF_ENTRIES count: %d, error: %d\n", count, *result);
    return count;
}

int kd400::getMeasurementImageAtIndex(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    const int index = std::atoi(argument(command, "index").c_str());
    int result = 0;
    const int count = storedMeasurementCount(&result);
    if (index < 0 || index >= count)
        return kErrorNoData;
    auto record = std::make_unique<FR_StoredMeasurementRecord>();
    result = FR_GetRecordData(m_deviceHandle, index, record.get());
    if (result == 0)
        setData(response, std::string(reinterpret_cast<const char*>(record->image), sizeof record->image));
    return answer("FR_GetRecordData", result);
}

int kd400::getMeasurements(KvDeviceCommandResponseRef response)
{
    const auto set = KvAdopt(KvMeasurementSetCreate());
    int result = 0;
    const int count = storedMeasurementCount(&result);
    if (result != 0)
        return sdkError2Error(result);
    auto record = std::make_unique<FR_StoredMeasurementRecord>();
    for (int index = 0; index < count; ++index) {
        const int read = FR_GetRecordData(m_deviceHandle, index, record.get());
        logIfError("FR_GetRecordData", read);
        if (read != 0)
            continue;
        const auto measurement = KvAdopt(KvMeasurementCreate(str("Reflective")));
        const auto info = colour("ColorInfo");
        setAttribute(info.get(), "DeviceFileID", field(record->deviceFileId, sizeof record->deviceFileId));
        setAttribute(info.get(), "ColorId", field(record->colorId, sizeof record->colorId));
        setAttribute(info.get(), "Date", formatted("%f", record->julianDate));
        setAttribute(info.get(), "DateSince1970", formatted("%f", (record->julianDate - 2440587.5) * 86400.0));
        const std::string tag = field(record->textTag, sizeof record->textTag);
        if (!tag.empty())
            setAttribute(info.get(), "TextTag", tag);
        const std::string audio = field(record->audioFileName, sizeof record->audioFileName);
        if (!audio.empty())
            setAttribute(info.get(), "AudioFileName", audio);
        KvMeasurementAddColor(measurement.get(), info.get());
        const struct
        {
            const uint8_t* rgb;
            const char* illuminant;
            const char* observer;
        } triplets[] = {{record->srgbA10, "A", "10"}, {record->srgbD65_2, "D65", "2"}};
        for (const auto& t : triplets) {
            const double v[3] = {double(t.rgb[0]), double(t.rgb[1]), double(t.rgb[2])};
            const auto c = colour("sRGB");
            KvMeasurementColorSetDoubleValues(c.get(), v, 3);
            setAttribute(c.get(), "Ill", t.illuminant);
            setAttribute(c.get(), "Obs", t.observer);
            KvMeasurementAddColor(measurement.get(), c.get());
        }
        KvMeasurementSetAddMeasurement(set.get(), measurement.get());
    }
    KvDeviceCommandResponseSetMeasurementSet(response, set.get());
    return kErrorNone;
}

int kd400::deleteMeasurementAtIndex(KvDeviceCommandRef command)
{
    // Without a readable index the command would delete the first record.
    long index = 0;
    if (!integerArgument(command, "index", index) || index < 0 || index > INT32_MAX)
        return kErrorBadArgument;
    return answer("FR_DeleteRecordData", FR_DeleteRecordData(m_deviceHandle, int32_t(index), 0, nullptr));
}

// --- sync mode ---

int kd400::setSync(bool on)
{
    const int result = FR_SetDeviceMode(m_deviceHandle, on ? FR_MODE_SYNC : FR_MODE_NORMAL);
    const int code = answer("FR_SetDeviceMode", result);
    if (result == 0) {
        m_inSyncMode = on;
    } else {
        // The device's own word on the mode it stayed in, when it gives one.
        int32_t mode = 0;
        if (FR_GetDeviceMode(m_deviceHandle, &mode) == 0)
            m_inSyncMode = mode == FR_MODE_SYNC;
    }
    setCalibration(readCalibrated() ? 1 : 0);
    publish("IsInSync", m_inSyncMode ? "true" : "false");
    announceStatus();
    return code;
}

int kd400::setSyncImage(KvDeviceCommandRef command)
{
    m_syncImage.clear();
    m_hasSyncImage = false;
    bool present = false;
    const std::string image = commandData(command, present);
    if (!present || image.empty())
        return kErrorNoSyncImage;
    m_syncImage = image;
    m_hasSyncImage = true;
    return answer("writeSyncImageFromBuffer", writeSyncImageFromBuffer());
}

// --- files ---

int kd400::download(KvDeviceCommandRef command, KvDeviceCommandResponseRef response)
{
    const std::string name = argument(command, "filename");
    KvLogInfo("Download { filename: %s }\n", name.c_str());
    if (!isPlainName(name))
        return kErrorBadArgument;
    std::string data;
    const int result = readFile(name, data);
    if (result == 0)
        setData(response, data);
    return answer("readFile", result);
}

int kd400::upload(KvDeviceCommandRef command)
{
    bool present = false;
    const std::string data = commandData(command, present);
    FR_FileMetaData meta{};
    KvDictionaryRef arguments = KvDeviceCommandGetArguments(command);
    const size_t count = arguments ? KvDictionaryGetCount(arguments) : 0;
    for (size_t i = 0; i < count; ++i) {
        KvStringRef keyRef = KvDictionaryGetKeyAtIndex(arguments, i);
        const std::string key = text(keyRef);
        KvTypeRef value = KvDictionaryGetObjectForKey(arguments, keyRef);
        const std::string v = value && KvGetTypeID(value) == KvStringGetTypeID() ? text(static_cast<KvStringRef>(const_cast<void*>(value))) : "";
        if (key == "Description")
            setField(meta.description, sizeof meta.description, v);
        else if (key == "VersionString")
            setField(meta.versionString, sizeof meta.versionString, v);
        else if (key == "FileID")
            setField(meta.fileId, sizeof meta.fileId, v);
        else if (key == "SKU")
            setField(meta.sku, sizeof meta.sku, v);
        else if (key == "FileType")
            meta.type = fileTypeFromName(v);
        else if (key == "ByteLength")
            meta.byteLength = std::atoi(v.c_str());
    }
    KvLogInfo("Upload: %s\n", fileTypeName(meta.type));
    KvLogInfo("Description: %s\n", field(meta.description, sizeof meta.description).c_str());
    KvLogInfo("VersionString: %s\n", field(meta.versionString, sizeof meta.versionString).c_str());
    KvLogInfo("FileID: %s\n", field(meta.fileId, sizeof meta.fileId).c_str());
    KvLogInfo("SKU: %s\n", field(meta.sku, sizeof meta.sku).c_str());
    KvLogInfo("ByteLength: %d\n", meta.byteLength);
    // The SKU names the fan deck's file on the device and the FileID finds it again: plain names
    // only, checked on the whole argument (a longer text would be cut to a different name).
    const std::string sku = argument(command, "SKU");
    const std::string fileId = argument(command, "FileID");
    if ((meta.type == 7 || !sku.empty()) && !isPlainName(sku))
        return kErrorBadArgument;
    if (!fileId.empty() && !isPlainName(fileId))
        return kErrorBadArgument;
    if (!present)
        return kErrorNoFileData;
    const int result = writeFile(meta, data);
    logIfError("writeFile", result);
    if (result == 0) {
        refreshDiskSpaceAttributes();
        announceStatus();
    }
    return sdkError2Error(result);
}

bool kd400::getFiles(KvDeviceCommandResponseRef response, int& code)
{
    int32_t count = 0;
    int result = FR_GetVersionInfo(m_deviceHandle, &count, nullptr);
    if (result != 0) {
        code = answer("FR_GetVersionInfo", result);
        return true;
    }
    std::vector<FR_FileMetaData> files(std::size_t(std::max(count, 0)));
    result = FR_GetVersionInfo(m_deviceHandle, &count, files.data());
    if (result != 0) {
        code = answer("FR_GetVersionInfo", result);
        return true;
    }
    const auto list = KvAdopt(KvArrayCreate());
    for (int32_t i = 0; i < count && std::size_t(i) < files.size(); ++i) {
        const FR_FileMetaData& f = files[std::size_t(i)];
        if (f.type == 17 || (f.type >= 8 && f.type <= 11) || f.type == 18)
            continue;
        const auto entry = KvAdopt(KvDictionaryCreate());
        const auto put = [&](const char* key, const std::string& value) {
            if (!value.empty())
                KvDictionarySetObjectForCKey(entry.get(), key, copyString(value).get());
        };
        put("SKU", field(f.sku, sizeof f.sku));
        put("DeviceFileID", field(f.deviceFileId, sizeof f.deviceFileId));
        put("Description", field(f.description, sizeof f.description));
        put("VersionString", numericVersionToken(field(f.versionString, sizeof f.versionString)));
        put("FileID", field(f.fileId, sizeof f.fileId));
        put("FileURL", field(f.fileUrl, sizeof f.fileUrl));
        KvDictionarySetObjectForCKey(entry.get(), "FileType", str(fileTypeName(f.type)));
        KvDictionarySetObjectForCKey(entry.get(), "ByteLength", copyString(std::to_string(f.byteLength)).get());
        KvArrayAppendValue(list.get(), entry.get());
    }
    setEncoded(response, list.get());
    code = kErrorNone;
    return true;
}

int kd400::deleteFile(KvDeviceCommandRef command)
{
    const std::string fileId = argument(command, "FileID");
    const std::string deviceFileId = argument(command, "DeviceFileID");
    KvLogInfo("DeleteFile, FileID=%s DeviceFileID=%s\n", fileId.c_str(), deviceFileId.c_str());
    if (!isPlainName(deviceFileId) || (!fileId.empty() && !isPlainName(fileId)))
        return kErrorBadArgument;
    logIfError("FR_EnableFandeck", FR_EnableFandeck(m_deviceHandle, deviceFileId.c_str(), 0));
    return answer("FR_DeleteFandeck", FR_DeleteFandeck(m_deviceHandle, deviceFileId.c_str(), fileId.c_str()));
}

bool kd400::hiddenClean(int& code)
{
    if (m_inSyncMode)
        return false;
    KvLogInfo("Cleaning device...\n");
    // Every step is tried; the answer is the first failure, so a clean that left something behind
    // does not pass for a clean device.
    int first = 0;
    const auto note = [&](const char* call, int result) {
        logIfError(call, result);
        if (first == 0)
            first = result;
    };
    int32_t count = 0;
    int result = FR_GetVersionInfo(m_deviceHandle, &count, nullptr);
    note("FR_GetVersionInfo", result);
    if (result == 0 && count > 0) {
        std::vector<FR_FileMetaData> files(static_cast<std::size_t>(count));
        result = FR_GetVersionInfo(m_deviceHandle, &count, files.data());
        note("FR_GetVersionInfo", result);
        for (int32_t i = 0; result == 0 && i < count && std::size_t(i) < files.size(); ++i) {
            const FR_FileMetaData& f = files[std::size_t(i)];
            if (f.type != 7)
                continue;
            note("FR_EnableFandeck", FR_EnableFandeck(m_deviceHandle, f.deviceFileId, 0));
            note("FR_DeleteFandeck", FR_DeleteFandeck(m_deviceHandle, f.deviceFileId, f.fileId));
        }
    }
    note("FR_DeleteCSVFile", FR_DeleteCSVFile(m_deviceHandle, FR_RECORDER_FILE));
    note("FR_GetVersionInfo", FR_GetVersionInfo(m_deviceHandle, nullptr, nullptr));
    code = sdkError2Error(first);
    return true;
}

// --- transfers ---

int kd400::readFile(const std::string& name, std::string& data)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "FR_ResultType kd400::readFile(std::string, Data&)");
    FR_FileOpenRecord record{};
    int32_t size = 0;
    int result = FR_FileOpen(m_deviceHandle, name.c_str(), 0, &size, &record);
    logIfError("FR_FileOpen", result);
    if (result != 0)
        return result;
    std::vector<uint8_t> buffer;
    try {
        buffer.resize(std::size_t(std::max(size, 1)));
    } catch (const std::bad_alloc&) {
        FR_FileClose(&record);
        return kErrorNoBuffer;
    }
    int readResult = 0;
    for (;;) {
        std::fill(buffer.begin(), buffer.end(), 0);
        int32_t count = int32_t(buffer.size());
        readResult = FR_FileRead(&record, buffer.data(), &count);
        KvLogInfo("FR_FileRead read %d bytes with error: %d\n", count, readResult);
        if (readResult != 0 || count <= 0)
            break;
        data.append(reinterpret_cast<const char*>(buffer.data()), std::size_t(count));
    }
    result = FR_FileClose(&record);
    logIfError("FR_FileClose", result);
    // Part of a file is no file: the read's failure, or a file that ended early, is the answer.
    if (readResult != 0)
        return readResult;
    if (result == 0 && data.size() != std::size_t(size))
        return kErrorIncompleteTransfer;
    return result;
}

int kd400::openForWriting(const char* name, FR_FileOpenRecord& record, int32_t& chunk, int tries)
{
    int result = 0;
    for (int attempt = 0; attempt < tries; ++attempt) {
        result = FR_FileOpen(m_deviceHandle, name, 1, &chunk, &record);
        logIfError("FR_FileOpen", result);
        if (result == 0)
            break;
    }
    return result;
}

int kd400::writeAndClose(FR_FileOpenRecord& record, const std::string& data, int32_t chunk, bool& closed)
{
    closed = false;
    std::size_t offset = 0;
    while (offset < data.size()) {
        int32_t count = int32_t(std::min<std::size_t>(data.size() - offset, std::size_t(std::max(chunk, 1))));
        const int result = FR_FileWrite(&record, reinterpret_cast<const uint8_t*>(data.data()) + offset, &count);
        KvLogInfo("FR_FileWrite wrote %d bytes with error: %d\n", count, result);
        logIfError("FR_FileWrite", result);
        const int failed = result != 0 ? result : count <= 0 ? kErrorIncompleteTransfer : 0;
        if (failed != 0) {
            // The device keeps no part of a file whose transfer failed.
            logIfError("FR_FileDiscard", FR_FileDiscard(&record));
            return failed;
        }
        offset += std::size_t(count);
    }
    closed = true;
    const int result = FR_FileClose(&record);
    logIfError("FR_FileClose", result);
    return result;
}

int kd400::writeFile(const FR_FileMetaData& meta, const std::string& data)
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "FR_ResultType kd400::writeFile(const sFileMetaData&, Data&)");
    const std::string name = deviceFileName(meta);
    if (name.empty())
        return kErrorNoDeviceFileName;
    FR_FileOpenRecord record{};
    record.meta = meta;
    int32_t chunk = 0;
    // A second try at the open, which the sync image's write (writeSyncImageFromBuffer) does not make.
    const int opened = openForWriting(name.c_str(), record, chunk, 2);
    bool closed = false;
    return opened != 0 ? opened : writeAndClose(record, data, chunk, closed);
}

int kd400::writeSyncImageFromBuffer()
{
    KvLogRuntime("<%p> - %s\n", static_cast<void*>(this), "FR_ResultType kd400::writeSyncImageFromBuffer()");
    if (!m_hasSyncImage)
        return kErrorNoDeviceFileName;
    FR_FileOpenRecord record{};
    record.meta.type = FR_FILE_SYNC_IMAGE;
    int32_t chunk = 0;
    // One try at the open, and sync mode is set again whatever the close answers (not after a failed
    // transfer).
    const int opened = openForWriting(kSyncImageFile, record, chunk, 1);
    if (opened != 0)
        return opened;
    bool closed = false;
    const int result = writeAndClose(record, m_syncImage, chunk, closed);
    if (closed && m_inSyncMode)
        FR_SetDeviceMode(m_deviceHandle, FR_MODE_SYNC);
    return result;
}
