// The simulated SDK's state behind the FR_ functions (FerrantSdk.cpp): the devices of the virtual lab
// with their storage, measurements, fan decks and file transfers (Sdk, one for the process, every call
// under its lock) and the event thread that delivers device events to the registered callback.
#pragma once

#include "FerrantDevice.h"

#include "BoundedRead.h"
#include "Corvex.h"
#include "CorvexCxf3.h"
#include "FaultInjector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace ferrant {

// Devices point into the loaded lab and sessions point at devices, so the three must live and die
// in that order. The methods take no lock themselves; callers hold it, as watch() does through
// locked(). Nearly every operation on an open device passes through call(), which applies the
// injected faults and the plug check in one place.
class Sdk : public virtuallab::SdkState<Sdk>
{
public:
    // Returns the code it is given, so a caller can record the text and leave in one statement. A
    // later success does not clear the text, so it describes the last failure and not the last
    // call.
    FR_ResultType fail(FR_ResultType code, const QString& text)
    {
        m_lastError = text;
        return code;
    }

    QString lastError() const { return m_lastError; }

    FR_ResultType loadLab()
    {
        QString error;
        // The callback keeps the address of the lab's own instrument entry, so a Device must not
        // outlive m_lab. Instruments of other kinds are skipped, and a device's index is its
        // position among the capture devices alone.
        const bool loaded = virtuallab::loadLabOnce(m_lab, &error, [this](const LabInstrument& i) {
            if (i.kind == LabInstrument::Kind::CaptureDevice) {
                auto d = std::make_unique<Device>();
                d->lab = &i;
                d->faults = virtuallab::FaultInjector(i.faults);
                m_devices.push_back(std::move(d));
            }
        });
        return loaded ? FR_OK : fail(FR_ERR_LAB_UNAVAILABLE, error);
    }

    // Goes from the dependent objects to their owners: sessions hold Device pointers and devices
    // hold pointers into the lab. m_nextSession keeps counting, so a file record from before the
    // reset cannot match a session opened after it.
    void reset()
    {
        m_sessions.clear();
        m_devices.clear();
        m_lab.reset();
        m_lastError.clear();
    }

    // Loads the lab on demand. A lab that cannot be loaded also gives 0, with the reason left in
    // lastError().
    int32_t deviceCount()
    {
        return loadLab() == FR_OK ? int32_t(m_devices.size()) : 0;
    }

    // A handle is the address of its Device. It is compared with the known devices and not
    // dereferenced, so a stale or invented value just gives null, as does a device that is closed.
    Device* device(FR_Handle handle)
    {
        for (const auto& d : m_devices)
            if (reinterpret_cast<FR_Handle>(d.get()) == handle && d->open)
                return d.get();
        return nullptr;
    }

    // The pointers stay owned by m_devices and hold until reset().
    std::vector<Device*> openDevices()
    {
        std::vector<Device*> out;
        for (const auto& d : m_devices)
            if (d->open)
                out.push_back(d.get());
        return out;
    }

    // Runs one call on an open device: the lab's faults for it first, then the plug check.
    template <typename Work>
    FR_ResultType call(FR_Handle handle, const char* name, Work work)
    {
        Device* d = device(handle);
        if (!d)
            return fail(FR_ERR_INVALID_HANDLE, QStringLiteral("%1: no such open device").arg(QLatin1String(name)));
        // The first fault with a result code ends the call before the plug check and before any
        // work. Effects of faults handled earlier in the loop stay set on the device.
        for (const virtuallab::InjectedFault& f : d->faults.fire(name)) {
            if (f.result != 0)
                return fail(f.result, QStringLiteral("%1 failed (injected fault)").arg(QLatin1String(name)));
            // Zero counts as a limit here: 0 leaves the next measurement without matches, while a
            // negative value sets no limit. measure() uses the number once and then puts it back
            // to -1.
            if (f.samples >= 0)
                d->keepMatches = f.samples;
            // Marks the triggered measurement as waiting for the button; buttonPressed() clears
            // the mark and does the measuring.
            if (f.event != 0 && std::strcmp(name, "FR_TriggerMeasurement") == 0)
                d->held = true;
        }
        // The control file is read afresh on each call and not taken from d->seen, so unplugging
        // takes effect at once, even if the event thread has not looked yet.
        if (!virtuallab::InstrumentControl::read(d->lab->controlFile).attached)
            return fail(FR_ERR_NOT_CONNECTED, QStringLiteral("%1: the device does not answer").arg(QLatin1String(name)));
        return work(*d);
    }

    // Opens by index and gives out the handle that the other calls need. It cannot go through
    // call(), which accepts only devices that are already open. Opening an open device again
    // reloads its stored state and returns the same handle.
    FR_ResultType openDevice(int32_t index, FR_Handle* handle)
    {
        const FR_ResultType loaded = loadLab();
        if (loaded != FR_OK)
            return loaded;
        if (index < 0 || std::size_t(index) >= m_devices.size())
            return fail(FR_ERR_NOT_CONNECTED, QStringLiteral("no device %1").arg(index));
        Device& d = *m_devices[std::size_t(index)];
        for (const virtuallab::InjectedFault& f : d.faults.fire("FR_OpenDevice"))
            if (f.result != 0)
                return fail(f.result, QStringLiteral("FR_OpenDevice failed (injected fault)"));
        const virtuallab::InstrumentControl control = virtuallab::InstrumentControl::read(d.lab->controlFile);
        if (!control.attached)
            return fail(FR_ERR_NOT_CONNECTED, QStringLiteral("the device is unplugged"));
        if (!QDir().mkpath(d.filesFolder()))
            return fail(FR_ERR_IO, QStringLiteral("cannot make the storage folder %1").arg(d.filesFolder()));
        // Parsed into a local first, so a damaged device.json leaves d.state and d.open as they
        // were. With no file the device starts from the default StoredState.
        StoredState state;
        QFile file(d.folder() + QStringLiteral("/device.json"));
        if (file.exists()) {
            if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxStateFile)
                return fail(FR_ERR_IO, QStringLiteral("%1: cannot be read or too large").arg(file.fileName()));
            const QJsonDocument doc = QJsonDocument::fromJson(os::readAtMost(file, kMaxStateFile));
            // This text is reported when the document is no JSON object; otherwise fromJson is
            // handed the string for its own reason.
            QString error = QStringLiteral("not a JSON object");
            if (!doc.isObject() || !StoredState::fromJson(doc.object(), state, &error))
                return fail(FR_ERR_IO, QStringLiteral("%1: %2").arg(file.fileName(), error));
        }
        d.state = state;
        d.open = true;
        d.mode = FR_MODE_NORMAL;
        d.interrupts = false;
        d.measured = false;
        d.matches.clear();
        d.held = false;
        // Takes the present button count as the starting point. If the file already says 5
        // presses, those cause no events, and the first one reported is the sixth.
        d.seen = control;
        *handle = reinterpret_cast<FR_Handle>(&d);
        return FR_OK;
    }

    // Looks the device up directly and not through call(), so closing also works on an unplugged
    // device and fires no faults.
    FR_ResultType closeDevice(FR_Handle handle)
    {
        Device* d = device(handle);
        if (!d)
            return fail(FR_ERR_INVALID_HANDLE, QStringLiteral("FR_CloseDevice: no such open device"));
        // Drops the file transfers of this device, so their records stop resolving in session()
        // and unfinished uploads are lost. erase() returns the next iterator, which keeps the loop
        // valid while it removes entries.
        for (auto it = m_sessions.begin(); it != m_sessions.end();)
            it = it->second.device == d ? m_sessions.erase(it) : std::next(it);
        d->open = false;
        d->interrupts = false;
        return FR_OK;
    }

    // Writes the whole stored state, not a change to it. QSaveFile replaces device.json only at
    // commit(), so a failed write leaves the earlier file in place.
    FR_ResultType save(Device& d)
    {
        QSaveFile file(d.folder() + QStringLiteral("/device.json"));
        if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(d.state.toJson()).toJson()) < 0 || !file.commit())
            return fail(FR_ERR_IO, QStringLiteral("cannot write %1").arg(file.fileName()));
        return FR_OK;
    }

    // --- measuring ---

    double julianNow(const Device& d) const
    {
        // The offset is in seconds and shifts only this device's clock. With offset 0, 43200 s
        // after the Unix epoch is half a day, which gives 0.5 + 2440587.5 = 2440588.0.
        const double seconds = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 + d.state.clockOffset;
        return seconds / 86400.0 + 2440587.5;
    }

    // Measures what lies under the head, matches it against the enabled fan decks and records it in
    // the history. The caller queues the events.
    FR_ResultType measure(Device& d)
    {
        // The old result goes first, so a measurement that fails below leaves no matches from the
        // one before it.
        d.measured = false;
        d.matches.clear();
        if (d.mode == FR_MODE_SYNC)
            return fail(FR_ERR_WRONG_MODE, QStringLiteral("the device is in sync mode"));
        if (!d.state.calibrated)
            return fail(FR_ERR_NOT_CALIBRATED, QStringLiteral("the device is not calibrated"));
        QString error;
        const auto chart = m_lab->paperTray().load(QString(), &error);
        if (!chart)
            return fail(FR_ERR_NOT_FOUND, QStringLiteral("nothing under the head: %1").arg(error));
        // The patch under the head comes from the control file. A number outside the chart, such
        // as -1, means the bare paper is read.
        const int patch = virtuallab::InstrumentControl::read(d.lab->controlFile).patch;
        const Spectrum reflectance = patch >= 0 && patch < chart->patchCount()
                                         ? m_lab->readPatch(*chart, patch, virtuallab::MeasurementCondition::M0)
                                         : m_lab->readPaper(*chart, virtuallab::MeasurementCondition::M0);
        const virtuallab::Colorimetry& cie = m_lab->colorimetry();
        // Lab is relative to a perfect reflector (1.0 in every band) under the same light, so
        // white has L 100 under both illuminants.
        const auto labUnder = [&](const char* illuminant, float out[3]) {
            const Spectrum light = cie.illuminant(QLatin1String(illuminant));
            const auto ten = virtuallab::Colorimetry::Observer::TenDegree;
            const virtuallab::Lab lab = virtuallab::Colorimetry::lab(cie.reflectiveXyz(reflectance, light, ten),
                                                                     cie.reflectiveXyz(Spectrum(1.0), light, ten));
            out[0] = float(lab.L), out[1] = float(lab.a), out[2] = float(lab.b);
        };
        labUnder("A", d.labA);
        labUnder("D65", d.labD65);
        d.matches = match(d, d.labD65);
        // Applies the limit from an injected fault. With 5 matches and a limit of 2, the two best
        // remain, since match() returns them best first.
        if (d.keepMatches >= 0 && std::size_t(d.keepMatches) < d.matches.size())
            d.matches.resize(std::size_t(d.keepMatches));
        d.keepMatches = -1;
        d.measured = true;

        HistoryRecord record;
        record.julianDate = julianNow(d);
        srgb(reflectance, "A", 10, record.srgbA10);
        srgb(reflectance, "D65", 2, record.srgbD65_2);
        // Without a match the record keeps its default ids, and the colour is recorded all the
        // same.
        if (!d.matches.empty()) {
            record.deviceFileId = d.matches.front().deviceFileId;
            record.colorId = d.matches.front().colorId;
        }
        d.state.history.push_back(record);
        // One record is added per measurement, so dropping the single oldest one is enough to keep
        // the history within kMaxHistory.
        if (d.state.history.size() > std::size_t(kMaxHistory))
            d.state.history.erase(d.state.history.begin());
        appendRecorderLine(d, record);
        // The reading is already in d when this runs, so a failed save is reported to the caller
        // while d.measured stays true.
        return save(d);
    }

    // Converts 36 reflectance values, (730 - 380) / 10 + 1, to 8 bit sRGB. If the library returns
    // no colour, the zeros in v make the result black.
    static void srgb(const Spectrum& reflectance, const char* illuminant, int degrees, uint8_t out[3])
    {
        int status = 0;
        KvColorRef c = KvConvertSpectralToSrgb(reflectance.values().data(), illuminant, degrees, 380, 730, 10, &status);
        double v[3] = {};
        if (c) {
            KvColorGetCoordinates(c, v, &status);
            KvColorRelease(c);
        }
        for (int i = 0; i < 3; ++i)
            out[i] = uint8_t(std::lround(std::clamp(v[i], 0.0, 255.0)));
    }

    void appendRecorderLine(Device& d, const HistoryRecord& r)
    {
        QFile file(d.filePath(QStringLiteral(FR_RECORDER_FILE)));
        // A recorder file that is too large or cannot be opened is passed over silently, so
        // logging does not make a measurement fail. Append mode creates the file on the first
        // measurement.
        if (file.size() > kMaxFileSize || !file.open(QIODevice::Append))
            return;
        // Both ids go into one arg() call, which fills %5 and %6 together, so a percent sign
        // inside the file id is not taken for a place marker. Without a match the last two columns
        // are empty.
        file.write(QStringLiteral("%1;%2;%3;%4;%5;%6\n")
                       .arg(r.julianDate, 0, 'f', 6)
                       .arg(r.srgbD65_2[0])
                       .arg(r.srgbD65_2[1])
                       .arg(r.srgbD65_2[2])
                       .arg(r.deviceFileId, r.colorId)
                       .toUtf8());
    }

    // The colours of a fan deck file as Lab under D65 and the 10 degree observer, with their names.
    std::vector<std::pair<QString, std::array<double, 3>>> fandeckColours(const Device& d, const FileEntry& f)
    {
        std::vector<std::pair<QString, std::array<double, 3>>> out;
        QFile file(d.filePath(f.deviceFileId));
        // A deck that cannot be read gives an empty list, so match() goes on with the remaining
        // decks and reports no error.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
            return out;
        const QByteArray text = file.readAll();
        int status = 0;
        KvStreamHandle stream = KvCxf3OpenStream(&status);
        if (!stream)
            return out;
        // Only a document that was read successfully is asked for its groups; the stream is closed
        // in either case.
        if (KvCxf3ReadStream(stream, text.constData(), &status) == 1) {
            KvUniStringRef* groups = nullptr;
            int groupCount = 0;
            KvCxf3GetCorvexColorGroupNames(stream, &groups, &groupCount, &status);
            for (int g = 0; g < groupCount; ++g)
                groupColours(stream, groups[g], out);
            KvCxf3StringArrayRelease(groups, groupCount);
        }
        KvCxf3CloseStream(stream, &status);
        return out;
    }

    // Appends the group's colours to out. The group is fetched twice: firsts as stored, for the
    // names, and colours in the space needed for the calculation.
    void groupColours(KvStreamHandle stream, KvUniStringRef group, std::vector<std::pair<QString, std::array<double, 3>>>& out)
    {
        int status = 0;
        char* groupName = KvUniStringCopyCStringData(group, &status);
        const QString groupText = groupName ? QString::fromUtf8(groupName) : QString();
        KvUniCStringRelease(groupName);
        KvColorRef* firsts = nullptr;
        int firstCount = 0;
        KvCxf3GetColors(stream, group, &firsts, &firstCount, &status);
        KvColorRef* colours = nullptr;
        int count = 0;
        bool spectral = true;
        status = 0;
        KvCxf3GetColorsInSpace(stream, group, KV_CS_SPECTRAL, &colours, &count, &status);
        // Spectral data is preferred because Lab can then be computed here under D65 and 10
        // degrees. Otherwise the colours are requested as Lab and their coordinates are used as
        // delivered. Clearing status makes the test below judge the second request alone.
        if (status != 0 || !colours) {
            spectral = false;
            status = 0;
            KvCxf3GetColorsInSpace(stream, group, KV_CS_LAB, &colours, &count, &status);
        }
        // The equal counts matter because firsts[i] and colours[i] are taken as the same colour
        // below. If they differ, the group contributes nothing.
        if (status == 0 && colours && count == firstCount) {
            const virtuallab::Colorimetry& cie = m_lab->colorimetry();
            const Spectrum d65 = cie.illuminant(QStringLiteral("D65"));
            const auto ten = virtuallab::Colorimetry::Observer::TenDegree;
            const virtuallab::Xyz white = cie.reflectiveXyz(Spectrum(1.0), d65, ten);
            for (int i = 0; i < count; ++i) {
                std::array<double, 3> lab{};
                if (spectral) {
                    const Spectrum r = resampled(colours[i]);
                    const virtuallab::Lab l = virtuallab::Colorimetry::lab(cie.reflectiveXyz(r, d65, ten), white);
                    lab = {l.L, l.a, l.b};
                } else {
                    KvColorGetCoordinates(colours[i], lab.data(), &status);
                }
                // The name is looked for on the converted colour, then on the stored one, and last
                // made from the group and a position counted from 1: the third unnamed colour of
                // group Basics becomes Basics_3.
                QString name = colourName(colours[i]);
                if (name.isEmpty())
                    name = colourName(firsts[i]);
                if (name.isEmpty())
                    name = QStringLiteral("%1_%2").arg(groupText).arg(i + 1);
                out.emplace_back(name, lab);
            }
        }
        if (colours)
            KvColorArrayRelease(colours, count);
        if (firsts)
            KvColorArrayRelease(firsts, firstCount);
    }

    // Returns an empty string when the colour has no such map, key or text, which lets
    // groupColours() try its next source. The map, the value and both strings created here are
    // released before returning.
    static QString colourName(KvColorRef colour)
    {
        int status = 0;
        KvUniStringRef mapName = KvUniStringCreateWithUTF8("Fandeck", &status);
        KvUniStringRef key = KvUniStringCreateWithUTF8("ColorId", &status);
        QString name;
        if (KvNameValueMapRef map = KvColorGetUserMap(colour, mapName, &status)) {
            status = 0;
            if (KvUniStringRef value = KvNameValueMapGetValue(map, key, &status)) {
                char* text = KvUniStringCopyCStringData(value, &status);
                name = text ? QString::fromUtf8(text) : QString();
                KvUniCStringRelease(text);
                KvUniStringRelease(value);
            }
            KvNameValueMapRelease(map);
        }
        KvUniStringRelease(key);
        KvUniStringRelease(mapName);
        return name;
    }

    // A spectral colour at the lab's 36 bands (linear interpolation; the end values beyond its range).
    static Spectrum resampled(KvColorRef colour)
    {
        int status = 0, first = 380, last = 730, interval = 10;
        KvColorGetSpectralParams(colour, &first, &last, &interval, &status);
        const int n = KvColorGetNumberOfCoordinates(colour, &status);
        // Has at least one element, so v.size() - 1 below cannot wrap and v[i] exists. A colour
        // without coordinates becomes an all-zero spectrum.
        std::vector<double> v(std::size_t(std::max(n, 1)), 0.0);
        if (n > 0)
            KvColorGetCoordinates(colour, v.data(), &status);
        Spectrum s;
        for (std::size_t b = 0; b < Spectrum::kBands; ++b) {
            // x is the band's position in the source samples. For a source starting at 400 nm in
            // steps of 20, the band at 410 nm gives 0.5, the mean of the first two values; the
            // band at 380 nm gives -1, clamped to 0, so it takes the first value.
            const double x = interval > 0 ? double(Spectrum::wavelength(b) - first) / interval : 0.0;
            const double clamped = std::clamp(x, 0.0, double(v.size() - 1));
            const std::size_t i = std::size_t(clamped);
            const double t = clamped - double(i);
            s[b] = i + 1 < v.size() ? v[i] * (1.0 - t) + v[i + 1] * t : v[i];
        }
        return s;
    }

    // Ranks the colours of all enabled fan decks against the measured one, best first. The deck
    // files are read again on each measurement, so a replaced or disabled deck counts from the
    // next one on.
    std::vector<Match> match(const Device& d, const float labD65[3])
    {
        std::vector<Match> all;
        // Flat arrays with three numbers per colour, kept in step with all: colour i starts at 3 *
        // i. The measured Lab is repeated for each reference because the library compares pairs.
        std::vector<double> references, samples;
        for (const FileEntry& f : d.state.files) {
            if (f.type != FR_FILE_FANDECK || !f.enabled)
                continue;
            for (const auto& [name, lab] : fandeckColours(d, f)) {
                all.push_back({f.deviceFileId, name, 0.0});
                references.insert(references.end(), lab.begin(), lab.end());
                samples.insert(samples.end(), {double(labD65[0]), double(labD65[1]), double(labD65[2])});
            }
        }
        if (all.empty())
            return all;
        std::vector<double> deltaEs(all.size());
        const FR_DeltaESettings& s = d.state.deltaE;
        int status = 0;
        KvCalculateDeltaE2000ForLabPairs(references.data(), samples.data(), int(all.size()), s.weightL, s.weightC,
                                         s.weightH, deltaEs.data(), &status);
        // Colours of the preferred deck are moved ahead by the offset: 1.5 with an offset of 0.3
        // counts as 1.2 and beats a 1.3 from another deck. The shifted value is also the one
        // returned, so it can fall below zero.
        for (std::size_t i = 0; i < all.size(); ++i)
            all[i].deltaE = deltaEs[i] - (all[i].deviceFileId == d.state.preferred ? s.priorityFandeckOffset : 0.0);
        // The stable sort leaves equal distances in the order of the files and of the colours
        // within them, so the same input gives the same ranking.
        std::stable_sort(all.begin(), all.end(), [](const Match& a, const Match& b) { return a.deltaE < b.deltaE; });
        // The best colour is kept however far away it is; the tolerance is measured from it and
        // not from zero. With a best of 0.8 and a tolerance of 0.5, 1.2 stays and 1.4 goes.
        std::vector<Match> out{all.front()};
        for (std::size_t i = 1; i < all.size() && out.size() < std::size_t(kMaxMatches); ++i)
            if (all[i].deltaE - all.front().deltaE <= s.matchPerformanceTolerance)
                out.push_back(all[i]);
        return out;
    }

    // --- files ---

    FileEntry* file(Device& d, const QString& deviceFileId)
    {
        for (FileEntry& f : d.state.files)
            if (f.deviceFileId == deviceFileId)
                return &f;
        return nullptr;
    }

    // Sums the files on disk and not the listed entries, so the recorder file and sync images
    // count too.
    qint64 usedSpace(const Device& d) const
    {
        qint64 used = 0;
        const QFileInfoList entries = QDir(d.filesFolder()).entryInfoList(QDir::Files);
        for (const QFileInfo& i : entries)
            used += i.size();
        return used;
    }

    // Lists the stored entries with their present size on disk, which is 0 if the file is gone.
    // Fields not set stay zero through the m{} initialisation.
    std::vector<FR_FileMetaData> versionInfo(const Device& d) const
    {
        std::vector<FR_FileMetaData> out;
        for (const FileEntry& f : d.state.files) {
            FR_FileMetaData m{};
            m.type = f.type;
            copyText(m.fileId, sizeof m.fileId, f.fileId);
            copyText(m.deviceFileId, sizeof m.deviceFileId, f.deviceFileId);
            copyText(m.sku, sizeof m.sku, f.sku);
            copyText(m.description, sizeof m.description, f.description);
            copyText(m.versionString, sizeof m.versionString, f.versionString);
            copyText(m.fileUrl, sizeof m.fileUrl, f.fileUrl);
            m.byteLength = int32_t(QFileInfo(d.filePath(f.deviceFileId)).size());
            out.push_back(m);
        }
        // The recorder file has no entry in d.state.files, so it is added from the disk once a
        // measurement or an upload has created it.
        const QFileInfo recorder(d.filePath(QStringLiteral(FR_RECORDER_FILE)));
        if (recorder.exists()) {
            FR_FileMetaData m{};
            m.type = FR_FILE_CSV;
            copyText(m.deviceFileId, sizeof m.deviceFileId, recorder.fileName());
            m.byteLength = int32_t(recorder.size());
            out.push_back(m);
        }
        return out;
    }

    // Finds the transfer behind a client's record: bytes 0 to 3 hold the magic, bytes 4 to 7 the
    // id. memcpy is used because sdk is raw bytes without a guaranteed alignment. A null or
    // foreign record gives null.
    Session* session(FR_FileOpenRecord* record)
    {
        if (!record)
            return nullptr;
        uint32_t magic = 0;
        int32_t id = 0;
        std::memcpy(&magic, record->sdk, 4);
        std::memcpy(&id, record->sdk + 4, 4);
        const auto it = m_sessions.find(id);
        return magic == kSessionMagic && it != m_sessions.end() ? &it->second : nullptr;
    }

    // Mode 0 reads and mode 1 writes. For reading, size receives the length of the file; for
    // writing, kChunk. The caller must pass a valid size and record, since both are written
    // without a null check.
    FR_ResultType openFile(FR_Handle handle, const char* name, int32_t mode, int32_t* size, FR_FileOpenRecord* record)
    {
        return call(handle, "FR_FileOpen", [&](Device& d) -> FR_ResultType {
            const QString fileName = QString::fromUtf8(name);
            if (!isPlainName(fileName))
                return fail(FR_ERR_BAD_NAME, QStringLiteral("FR_FileOpen: \"%1\" is not a plain file name").arg(fileName));
            if (mode != 0 && mode != 1)
                return fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("FR_FileOpen: mode %1").arg(mode));
            Session s;
            s.device = &d;
            s.name = fileName;
            s.mode = mode;
            if (mode == 0) {
                QFile file(d.filePath(fileName));
                if (!file.exists())
                    return fail(FR_ERR_NOT_FOUND, QStringLiteral("FR_FileOpen: no file \"%1\"").arg(fileName));
                if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
                    return fail(FR_ERR_IO, QStringLiteral("FR_FileOpen: \"%1\" cannot be read").arg(fileName));
                // The whole file is taken into the session at opening, so replacing or deleting it
                // on the device does not change a read in progress.
                s.bytes = file.readAll();
                *size = int32_t(s.bytes.size());
            } else {
                // The limit applies only to new names, so a full device still accepts a new
                // version of a file it lists.
                if (!file(d, fileName) && d.state.files.size() >= std::size_t(kMaxFiles))
                    return fail(FR_ERR_NO_SPACE, QStringLiteral("FR_FileOpen: the device holds %1 files").arg(kMaxFiles));
                s.meta = record->meta;
                *size = kChunk;
            }
            // Ids start at 1, so a record whose sdk bytes are all zero, as closeFile() leaves it,
            // matches no session.
            const int32_t id = ++m_nextSession;
            std::memset(record->sdk, 0, sizeof record->sdk);
            std::memcpy(record->sdk, &kSessionMagic, 4);
            std::memcpy(record->sdk + 4, &id, 4);
            m_sessions[id] = s;
            return FR_OK;
        });
    }

    // Runs one step on an open file through call(), so faults set for that function name and the
    // plug check apply to each step. The session stays at its address because std::map does not
    // move its nodes.
    template <typename Work>
    FR_ResultType transfer(FR_FileOpenRecord* record, const char* name, Work work)
    {
        Session* s = session(record);
        if (!s)
            return fail(FR_ERR_INVALID_HANDLE, QStringLiteral("%1: no such open file").arg(QLatin1String(name)));
        return call(reinterpret_cast<FR_Handle>(s->device), name, [&](Device&) { return work(*s); });
    }

    // Ends a transfer and, for a write with store set, puts the collected bytes on the device. A
    // read or an abandoned write ends without touching the device, so it succeeds even when
    // unplugged.
    FR_ResultType closeFile(FR_FileOpenRecord* record, bool store)
    {
        Session* s = session(record);
        if (!s)
            return fail(FR_ERR_INVALID_HANDLE, QStringLiteral("FR_FileClose: no such open file"));
        int32_t id = 0;
        std::memcpy(&id, record->sdk + 4, 4);
        // A copy, because the erase below destroys the session s points to. The session is gone
        // before storing begins, so after a failed store the client has to open the file and send
        // it again.
        const Session done = *s;
        m_sessions.erase(id);
        std::memset(record->sdk, 0, sizeof record->sdk);
        if (!store || done.mode == 0)
            return FR_OK;
        return call(reinterpret_cast<FR_Handle>(done.device), "FR_FileClose", [&](Device& d) { return storeFile(d, done); });
    }

    FR_ResultType storeFile(Device& d, const Session& s)
    {
        const int type = s.meta.type;
        // Fan decks are parsed before anything is written, so a bad upload leaves the deck already
        // on the device untouched. One without colour groups is refused as well.
        if (type == FR_FILE_FANDECK) {
            int status = 0;
            KvStreamHandle stream = KvCxf3OpenStream(&status);
            // The reader gets no length, so the text has to end with a null byte.
            const QByteArray text = s.bytes + QByteArray(1, '\0');
            const bool read = stream && KvCxf3ReadStream(stream, text.constData(), &status) == 1;
            int groups = 0;
            if (read) {
                KvUniStringRef* names = nullptr;
                KvCxf3GetCorvexColorGroupNames(stream, &names, &groups, &status);
                KvCxf3StringArrayRelease(names, groups);
            }
            if (stream)
                KvCxf3CloseStream(stream, &status);
            if (!read || groups == 0)
                return fail(FR_ERR_BAD_FILE, QStringLiteral("%1: not a CxF3 document with colours (%2)")
                                                 .arg(s.name, QLatin1String(KvStatusName(status))));
        }
        // The file being replaced frees its space: with 900 in use, 200 of it the old version, a
        // new one of 250 comes to 950. A file not there yet has size 0.
        const qint64 old = QFileInfo(d.filePath(s.name)).size();
        if (usedSpace(d) - old + s.bytes.size() > kDiskSize)
            return fail(FR_ERR_NO_SPACE, QStringLiteral("%1: the device is full").arg(s.name));
        QSaveFile out(d.filePath(s.name));
        if (!out.open(QIODevice::WriteOnly) || out.write(s.bytes) != s.bytes.size() || !out.commit())
            return fail(FR_ERR_IO, QStringLiteral("cannot store %1").arg(s.name));
        // These two are stored on disk without an entry, so they do not count towards kMaxFiles.
        if (s.name == QLatin1String(FR_RECORDER_FILE) || type == FR_FILE_SYNC_IMAGE)
            return FR_OK;
        FileEntry entry{type,
                        fieldText(s.meta.fileId, sizeof s.meta.fileId),
                        s.name,
                        fieldText(s.meta.sku, sizeof s.meta.sku),
                        fieldText(s.meta.description, sizeof s.meta.description),
                        fieldText(s.meta.versionString, sizeof s.meta.versionString),
                        fieldText(s.meta.fileUrl, sizeof s.meta.fileUrl),
                        true};
        // An existing entry is overwritten as a whole, so a name appears once in the list and
        // nothing of the old metadata survives.
        if (FileEntry* existing = file(d, s.name))
            *existing = entry;
        else
            d.state.files.push_back(entry);
        return save(d);
    }

    // A file already missing from disk is no error, and its entry is still removed. If deleting
    // fails, the entry stays, so the list keeps matching the disk.
    FR_ResultType removeFile(Device& d, const QString& name)
    {
        QFile file(d.filePath(name));
        if (file.exists() && !file.remove())
            return fail(FR_ERR_IO, QStringLiteral("cannot delete %1").arg(name));
        d.state.files.erase(std::remove_if(d.state.files.begin(), d.state.files.end(),
                                           [&](const FileEntry& f) { return f.deviceFileId == name; }),
                            d.state.files.end());
        return save(d);
    }

private:
    // Declared before the devices that point into it: members are destroyed in reverse order, so
    // it goes last.
    std::unique_ptr<virtuallab::VirtualLab> m_lab;
    // Held through unique_ptr so a Device keeps its address when the vector grows; handles and
    // sessions rely on that address.
    std::vector<std::unique_ptr<Device>> m_devices;
    std::map<int32_t, Session> m_sessions;
    int32_t m_nextSession = 0;
    QString m_lastError;
};

constexpr virtuallab::LockedCall<Sdk> locked;

// The event thread: runs while a callback is registered; delivers the events that calls queue and
// watches the control files of the open devices (button presses, plugging).
class Events : public virtuallab::SdkEventThread<Events, FR_MessageCallback>
{
public:
    // Stops the thread here because run() uses m_wake and m_queue, which are already destroyed by
    // the time a base class destructor runs.
    ~Events() { stop(); }

    // Called with the Sdk lock held from watch() and buttonPressed(), so the order is Sdk lock
    // first, then m_callbackLock.
    void queue(Device* device, int32_t event)
    {
        std::lock_guard<std::mutex> guard(m_callbackLock);
        m_queue.push_back({device, event});
        m_wake.notify_all();
    }

    FR_ResultType start(FR_MessageCallback handler, void* context)
    {
        // Comes before the lock is taken, because a running thread needs m_callbackLock to leave
        // its loop. The new thread then waits at its first lock until start() returns.
        stop();
        std::lock_guard<std::mutex> guard(m_callbackLock);
        begin(handler, context, [this] { run(); });
        return FR_OK;
    }

    // Drops events not yet delivered and wakes the thread, which could otherwise sleep through the
    // rest of kWatchInterval.
    FR_ResultType stop()
    {
        end([this] {
            m_queue.clear();
            m_wake.notify_all();
        });
        return FR_OK;
    }

private:
    struct Pending
    {
        // Not owned; its address is the handle passed to the callback.
        Device* device;
        int32_t event;
    };

    // What the person at the lab did since the last look; queues the events it causes.
    static void watch()
    {
        locked([](Sdk& sdk) {
            for (Device* d : sdk.openDevices()) {
                const std::optional<virtuallab::InstrumentControl> seen =
                    virtuallab::InstrumentControl::tryRead(d->lab->controlFile);
                if (!seen)
                    continue;   // missing or unreadable for this look: the state seen last stands
                const virtuallab::InstrumentControl& now = *seen;
                const virtuallab::InstrumentControl last = d->seen;
                // Stored before the changes are handled, so each one is reported once. Presses
                // made while unplugged or with interrupts off are thereby used up and not reported
                // later.
                d->seen = now;
                // Plugging is reported whether or not the client enabled interrupts; only the
                // button depends on them.
                if (now.attached != last.attached)
                    Events::instance().queue(d, now.attached ? FR_EVENT_ATTACHED : FR_EVENT_DISCONNECTED);
                if (!now.attached || !d->interrupts)
                    continue;
                // Handles each press since the last look: going from 3 to 5 gives two. A count
                // that went down gives none.
                for (int press = last.buttonPresses; press < now.buttonPresses; ++press)
                    buttonPressed(sdk, *d, now);
            }
            return 0;
        });
    }

    static void buttonPressed(Sdk& sdk, Device& d, const virtuallab::InstrumentControl& control)
    {
        Events& events = Events::instance();
        events.queue(&d, FR_EVENT_BUTTON_PRESSED);
        events.queue(&d, FR_EVENT_BUTTON_RELEASED);
        // With the dial on the white tile a press calibrates and does not measure. Whether the new
        // state could be saved decides between the finished and the failed event.
        if (control.dial == QLatin1String("WhiteTile")) {
            events.queue(&d, FR_EVENT_CALIBRATION_STARTED);
            d.state.calibrated = true;
            events.queue(&d, sdk.save(d) == FR_OK ? FR_EVENT_CALIBRATION_FINISHED : FR_EVENT_CALIBRATION_FAILED);
            return;
        }
        // A press that completes a measurement held back by call() queues no start event; an
        // ordinary press does.
        if (!d.held)
            events.queue(&d, FR_EVENT_MEASUREMENT_STARTED);
        d.held = false;
        sdk.measure(d);
        // Queued whatever measure() returned; d.measured tells whether there is a reading.
        events.queue(&d, FR_EVENT_MEASUREMENT_COMPLETE);
    }

    void run()
    {
        std::unique_lock<std::mutex> guard(m_callbackLock);
        while (!m_stop) {
            // Released because watch() takes the Sdk lock and queues events, and queue() locks
            // this same mutex. Holding it here would block the thread on itself.
            guard.unlock();
            watch();
            guard.lock();
            while (!m_stop && !m_queue.empty()) {
                const Pending p = m_queue.front();
                // Removed before delivery, with p as a copy, so the entry is not needed during the
                // callback. m_callbackLock is held meanwhile, so queue() on another thread waits
                // until the callback returns.
                m_queue.pop_front();
                if (m_callback)
                    m_callback(p.event, 0, reinterpret_cast<FR_Handle>(p.device), m_context);
            }
            // Ends early for a stop or a queued event; otherwise the timeout leads to the next
            // look at the control files.
            m_wake.wait_for(guard, kWatchInterval, [this] { return m_stop || !m_queue.empty(); });
        }
    }

    std::condition_variable m_wake;
    std::deque<Pending> m_queue;
};

// Hands a text to the client's buffer and turns a failed copy into an error that names the value
// through what.
inline FR_ResultType copyOut(Sdk& sdk, const QString& value, char* buffer, int32_t size, const char* what)
{
    if (!virtuallab::copyText(value.toUtf8(), buffer, size))
        return sdk.fail(FR_ERR_INVALID_ARGUMENT, QStringLiteral("%1: the buffer is too small").arg(QLatin1String(what)));
    return FR_OK;
}

inline bool validClock(const FR_ClockRecord& c)
{
    if (c.year < 1970 || c.year > 2099 || c.month < 1 || c.month > 12 || c.hour > 23 || c.minute > 59 || c.second > 59)
        return false;
    // Checked after year and month, since daysInMonth() needs a valid date: 29 February passes for
    // 2024 and fails for 2023.
    return c.day >= 1 && c.day <= QDate(c.year, c.month, 1).daysInMonth();
}

} // namespace ferrant
