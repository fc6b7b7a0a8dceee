// The simulated capture devices' state (FerrantSdk.cpp): the limits of a device, what it keeps between
// sessions (device.json: calibration, clock, delta-E settings, fan decks, files, history), an open
// device and an open file transfer.
#pragma once

#include "FerrantSdk.h"
#include "InstrumentControl.h"
#include "SdkInstrument.h"
#include "VirtualLab.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace ferrant {

using virtuallab::LabInstrument;
using virtuallab::Spectrum;

constexpr qint64 kMaxStateFile = 4 * 1024 * 1024;
constexpr qint64 kDiskSize = 64 * 1024 * 1024;       // what the device's storage holds
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
constexpr int kMaxFiles = 256;
constexpr int kMaxHistory = 1000;
constexpr int kMaxMatches = 5;
constexpr int kChunk = FR_CHUNK;
constexpr auto kWatchInterval = std::chrono::milliseconds(40);
constexpr uint32_t kSessionMagic = 0x46524654u;       // marks an open record the SDK filled

inline void copyText(char* field, std::size_t size, const QString& text)
{
    const QByteArray bytes = text.toUtf8().left(int(size) - 1);
    std::memset(field, 0, size);
    std::memcpy(field, bytes.constData(), std::size_t(bytes.size()));
}

inline QString fieldText(const char* field, std::size_t size)
{
    return QString::fromUtf8(field, int(strnlen(field, size)));
}

// A device file name: letters, digits and a few marks, not starting with a dot, no separators.
inline bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9 _.()+-]{0,199}$"));
    return plain.match(name).hasMatch();
}

struct FileEntry
{
    int type = 0;
    QString fileId, deviceFileId, sku, description, versionString, fileUrl;
    bool enabled = true;
};

struct HistoryRecord
{
    double julianDate = 0.0;
    uint8_t srgbA10[3] = {};
    uint8_t srgbD65_2[3] = {};
    QString deviceFileId, colorId, textTag, audioFileName;
};

struct Match
{
    QString deviceFileId;
    QString colorId;
    double deltaE = 0.0;
};

// What the device keeps between sessions (device.json).
struct StoredState
{
    bool calibrated = false;
    double clockOffset = 0.0;       // seconds the device's clock is ahead of the computer's
    FR_DeltaESettings deltaE{2.0f, 0.0f, 1.0f, 1.0f, 1.0f};
    QString preferred;
    std::vector<FileEntry> files;
    std::vector<HistoryRecord> history;

    QJsonObject toJson() const
    {
        QJsonArray files_, history_;
        for (const FileEntry& f : files)
            files_.append(QJsonObject{{"type", f.type}, {"fileId", f.fileId}, {"deviceFileId", f.deviceFileId},
                                      {"sku", f.sku}, {"description", f.description},
                                      {"versionString", f.versionString}, {"fileUrl", f.fileUrl},
                                      {"enabled", f.enabled}});
        for (const HistoryRecord& h : history)
            history_.append(QJsonObject{
                {"date", h.julianDate},
                {"srgbA10", QJsonArray{h.srgbA10[0], h.srgbA10[1], h.srgbA10[2]}},
                {"srgbD65_2", QJsonArray{h.srgbD65_2[0], h.srgbD65_2[1], h.srgbD65_2[2]}},
                {"deviceFileId", h.deviceFileId}, {"colorId", h.colorId}, {"textTag", h.textTag},
                {"audioFileName", h.audioFileName}});
        return QJsonObject{
            {"format", "kd400-storage"}, {"calibrated", calibrated}, {"clockOffset", clockOffset},
            {"deltaE", QJsonArray{deltaE.matchPerformanceTolerance, deltaE.priorityFandeckOffset, deltaE.weightL,
                                  deltaE.weightC, deltaE.weightH}},
            {"preferred", preferred}, {"files", files_}, {"history", history_}};
    }

    static bool fromJson(const QJsonObject& o, StoredState& s, QString* error)
    {
        s.calibrated = o.value(QStringLiteral("calibrated")).toBool(false);
        s.clockOffset = o.value(QStringLiteral("clockOffset")).toDouble(0.0);
        const QJsonArray d = o.value(QStringLiteral("deltaE")).toArray();
        if (d.size() == 5) {
            float* v[] = {&s.deltaE.matchPerformanceTolerance, &s.deltaE.priorityFandeckOffset, &s.deltaE.weightL,
                          &s.deltaE.weightC, &s.deltaE.weightH};
            for (int i = 0; i < 5; ++i)
                *v[i] = float(d.at(i).toDouble());
        }
        s.preferred = o.value(QStringLiteral("preferred")).toString();
        for (const QJsonValue& v : o.value(QStringLiteral("files")).toArray()) {
            const QJsonObject f = v.toObject();
            FileEntry e{f.value(QStringLiteral("type")).toInt(), f.value(QStringLiteral("fileId")).toString(),
                        f.value(QStringLiteral("deviceFileId")).toString(), f.value(QStringLiteral("sku")).toString(),
                        f.value(QStringLiteral("description")).toString(),
                        f.value(QStringLiteral("versionString")).toString(), f.value(QStringLiteral("fileUrl")).toString(),
                        f.value(QStringLiteral("enabled")).toBool(true)};
            if (!isPlainName(e.deviceFileId)) {
                *error = QStringLiteral("files: \"%1\" is not a plain file name").arg(e.deviceFileId);
                return false;
            }
            s.files.push_back(e);
        }
        for (const QJsonValue& v : o.value(QStringLiteral("history")).toArray()) {
            const QJsonObject h = v.toObject();
            HistoryRecord r;
            r.julianDate = h.value(QStringLiteral("date")).toDouble();
            const QJsonArray a = h.value(QStringLiteral("srgbA10")).toArray(), b = h.value(QStringLiteral("srgbD65_2")).toArray();
            for (int i = 0; i < 3; ++i) {
                r.srgbA10[i] = uint8_t(std::clamp(a.at(i).toInt(), 0, 255));
                r.srgbD65_2[i] = uint8_t(std::clamp(b.at(i).toInt(), 0, 255));
            }
            r.deviceFileId = h.value(QStringLiteral("deviceFileId")).toString();
            r.colorId = h.value(QStringLiteral("colorId")).toString();
            r.textTag = h.value(QStringLiteral("textTag")).toString();
            r.audioFileName = h.value(QStringLiteral("audioFileName")).toString();
            s.history.push_back(r);
        }
        if (s.files.size() > std::size_t(kMaxFiles) || s.history.size() > std::size_t(kMaxHistory)) {
            *error = QStringLiteral("more files or stored measurements than the device holds");
            return false;
        }
        return true;
    }
};

struct Device
{
    const LabInstrument* lab = nullptr;
    virtuallab::FaultInjector faults;
    bool open = false;
    int mode = FR_MODE_NORMAL;
    bool interrupts = false;
    StoredState state;
    // The current measurement.
    bool measured = false;
    float labA[3] = {};
    float labD65[3] = {};
    std::vector<Match> matches;
    int keepMatches = -1;           // an injected fault: keep only this many matches
    bool held = false;              // a triggered measurement waits for the button
    virtuallab::InstrumentControl seen;   // the control file as the event thread saw it last

    QString folder() const { return lab->storageFolder; }
    QString filesFolder() const { return lab->storageFolder + QStringLiteral("/files"); }
    QString filePath(const QString& name) const { return filesFolder() + QLatin1Char('/') + name; }
};

// One open file transfer.
struct Session
{
    Device* device = nullptr;
    QString name;
    int mode = 0;
    QByteArray bytes;               // reading: the file; writing: what was written so far
    qint64 offset = 0;
    FR_FileMetaData meta{};
};

} // namespace ferrant
