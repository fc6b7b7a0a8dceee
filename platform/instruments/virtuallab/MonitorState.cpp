/*
 * Holds the simulated monitor's adjustable state, reads and writes it as a JSON file, and decides
 * which calibration tables are in force. save() and load() mirror each other: the keys, table
 * sizes and byte order that one writes are what the other checks, so a change to one needs its
 * counterpart in the other. load() fills a separate state and hands it over once the checks have
 * passed. Many absent keys keep their constructed defaults, so the constructors also settle what a
 * file with fewer keys means.
 */
#include "MonitorState.h"

#include "BoundedRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace virtuallab {

namespace {

QString encodeLut(const std::vector<std::uint16_t>& lut)
{
    QByteArray bytes;
    bytes.reserve(int(lut.size() * 2));
    for (std::uint16_t v : lut) {
        // The high byte goes first whatever the machine's own order, and decodeLut() puts the pair
        // together the same way: 0x1234 is stored as 0x12, 0x34.
        bytes.append(char(v >> 8));
        bytes.append(char(v & 0xff));
    }
    return QString::fromLatin1(bytes.toBase64());
}

bool decodeLut(const QJsonValue& value, std::vector<std::uint16_t>& lut)
{
    if (!value.isString())
        return false;
    const QByteArray bytes = QByteArray::fromBase64(value.toString().toLatin1());
    // fromBase64() skips characters it does not know instead of failing, so the length is what
    // shows a damaged or cut text. The table is resized only after this test.
    if (bytes.size() != MonitorTables::kLutSize * 2)
        return false;
    lut.resize(MonitorTables::kLutSize);
    for (int i = 0; i < MonitorTables::kLutSize; ++i)
        lut[std::size_t(i)] = std::uint16_t((std::uint8_t(bytes[2 * i]) << 8) | std::uint8_t(bytes[2 * i + 1]));
    return true;
}

// A list of numbers as a JSON array (small integers stay integers).
template <typename Values>
QJsonArray numbers(const Values& values)
{
    QJsonArray a;
    for (const auto v : values)
        a.append(v);
    return a;
}

template <std::size_t N>
bool readNumbers(const QJsonValue& value, std::array<double, N>& out, double min, double max)
{
    const QJsonArray a = value.toArray();
    if (!value.isArray() || a.size() != int(N))
        return false;
    for (std::size_t i = 0; i < N; ++i) {
        // The test is for being inside the range, with both ends allowed. On failure the entries
        // before this one have already been written to out, so a caller has to discard the target.
        if (!a[int(i)].isDouble() || !(a[int(i)].toDouble() >= min && a[int(i)].toDouble() <= max))
            return false;
        out[i] = a[int(i)].toDouble();
    }
    return true;
}

QJsonObject writeTables(const MonitorTables& t)
{
    QJsonObject o;
    o.insert(QStringLiteral("loaded"), t.loaded);
    // Tables that are not loaded are stored as the flag alone. Whatever they contained is not
    // kept, and readTables() brings them back as identity tables.
    if (!t.loaded)
        return o;
    QJsonArray pre, post;
    for (int c = 0; c < 3; ++c) {
        pre.append(encodeLut(t.preLut[std::size_t(c)]));
        post.append(encodeLut(t.postLut[std::size_t(c)]));
    }
    o.insert(QStringLiteral("preLut"), pre);
    o.insert(QStringLiteral("postLut"), post);
    o.insert(QStringLiteral("matrix"), numbers(t.matrix));
    o.insert(QStringLiteral("preOffset"), numbers(t.preOffset));
    o.insert(QStringLiteral("postOffset"), numbers(t.postOffset));
    o.insert(QStringLiteral("uniformity"), numbers(t.uniformity));
    o.insert(QStringLiteral("uniformityOn"), t.uniformityOn);
    return o;
}

bool readTables(const QJsonValue& value, MonitorTables& t)
{
    if (!value.isObject())
        return false;
    const QJsonObject o = value.toObject();
    // Starting from fresh tables means nothing of the earlier contents shows through, and an entry
    // that is not loaded ends up neutral.
    t = MonitorTables();
    t.loaded = o.value(QStringLiteral("loaded")).toBool(false);
    if (!t.loaded)
        return true;
    const QJsonArray pre = o.value(QStringLiteral("preLut")).toArray();
    const QJsonArray post = o.value(QStringLiteral("postLut")).toArray();
    if (pre.size() != 3 || post.size() != 3)
        return false;
    for (int c = 0; c < 3; ++c) {
        if (!decodeLut(pre[c], t.preLut[std::size_t(c)]) || !decodeLut(post[c], t.postLut[std::size_t(c)]))
            return false;
    }
    if (!readNumbers(o.value(QStringLiteral("matrix")), t.matrix, -4.0, 4.0)
        || !readNumbers(o.value(QStringLiteral("preOffset")), t.preOffset, -4.0, 4.0)
        || !readNumbers(o.value(QStringLiteral("postOffset")), t.postOffset, -4.0, 4.0))
        return false;
    const QJsonArray u = o.value(QStringLiteral("uniformity")).toArray();
    if (u.size() != int(t.uniformity.size()))
        return false;
    for (int i = 0; i < u.size(); ++i) {
        // toInt(-1) gives -1 for a text or a fraction, so the range test also catches wrong types.
        const int v = u[i].toInt(-1);
        if (v < 0 || v > MonitorTables::kUniformityUnity)
            return false;
        t.uniformity[std::size_t(i)] = std::uint16_t(v);
    }
    // An absent flag means the correction is on, while a value of another type makes the tables
    // invalid.
    const QJsonValue on = o.value(QStringLiteral("uniformityOn"));
    if (!on.isUndefined() && !on.isBool())
        return false;
    t.uniformityOn = on.toBool(true);
    return true;
}

bool readInt(const QJsonObject& o, const char* key, int min, int max, int& out)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // An absent key is a success that leaves out at its default; callers that need the key have to
    // check for it themselves.
    if (v.isUndefined())
        return true;
    // toInt() gives 0 for a number with a fraction, so 2.5 fails the comparison with its own
    // integer form. The number 3.0 is accepted as 3.
    if (!v.isDouble() || v.toDouble() != double(v.toInt()) || v.toInt() < min || v.toInt() > max)
        return false;
    out = v.toInt();
    return true;
}

} // namespace

MonitorTables::MonitorTables()
{
    // Fresh tables change nothing: full uniformity at each node and straight-line LUTs.
    uniformity.fill(std::uint16_t(kUniformityUnity));
    for (auto& l : preLut)
        l = identityLut();
    for (auto& l : postLut)
        l = identityLut();
}

std::vector<std::uint16_t> MonitorTables::identityLut()
{
    std::vector<std::uint16_t> lut(kLutSize);
    // Adding half the divisor rounds to the nearest value. With 1024 entries, entry 512 is
    // 33553920 / 1023, about 32799.53, and becomes 32800; the first entry is 0 and the last 65535,
    // so lookUp() keeps both ends exact. The largest product, 1023 * 65535, fits in an int.
    for (int i = 0; i < kLutSize; ++i)
        lut[std::size_t(i)] = std::uint16_t((i * 65535 + (kLutSize - 1) / 2) / (kLutSize - 1));
    return lut;
}

MonitorState::MonitorState()
{
    // Neutral on each axis of each preset, which is the case MonitorModel::hueSaturation() returns
    // early for.
    for (auto& axes : hueSaturation)
        axes.fill(kNeutralHueSaturation);
}

const MonitorTables* MonitorState::activeTables() const
{
    // A pipeline preset takes precedence over the selected one. While it is set but not applied
    // the result is null, even if the selected preset has loaded tables, so the monitor then shows
    // its picture without calibration.
    if (pipelinePreset != 0)
        return pipelineApplied ? &staging : nullptr;
    // Presets from kPresetCal1 on map to entries 0 to 2; other presets, and calibration presets
    // without loaded tables, give null. The pointer refers into this object, so it must not
    // outlive the state.
    const int index = preset - kPresetCal1;
    if (index >= 0 && index < 3 && presets[std::size_t(index)].loaded)
        return &presets[std::size_t(index)];
    return nullptr;
}

QString MonitorState::stateFile(const QString& serial)
{
    QString base = qEnvironmentVariable("XDG_STATE_HOME");
    if (base.isEmpty())
        base = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(base).filePath(QStringLiteral("lumeroc/virtuallab/monitor-%1.json").arg(serial));
}

QString MonitorState::commandLogFile(const QString& serial)
{
    QString path = stateFile(serial);
    // The count is the length of the suffix stateFile() adds, so the two have to change together.
    // The log thus lies beside the state file under the same base name.
    path.chop(5);   // ".json"
    return path + QStringLiteral(".log");
}

namespace {

// The monitor interface's internal tables: three base64 strings of 256 16-bit entries, or none.
bool readInternalLut(const QJsonValue& value, std::array<std::vector<std::uint16_t>, 3>& lut)
{
    const QJsonArray a = value.toArray();
    // toArray() also gives an empty array for a value that is no array. The tables are cleared
    // either way, but the return below accepts an empty list or an absent key and refuses, say, a
    // text.
    if (a.isEmpty()) {
        for (auto& c : lut)
            c.clear();
        return value.isArray() || value.isUndefined();
    }
    if (a.size() != 3)
        return false;
    for (int c = 0; c < 3; ++c) {
        const QByteArray bytes = QByteArray::fromBase64(a[c].toString().toLatin1());
        // As with the calibration LUTs, the decoded length decides: two bytes for each of the
        // kInternalLutSize entries.
        if (!a[c].isString() || bytes.size() != MonitorState::kInternalLutSize * 2)
            return false;
        auto& out = lut[std::size_t(c)];
        out.resize(MonitorState::kInternalLutSize);
        for (int i = 0; i < MonitorState::kInternalLutSize; ++i)
            out[std::size_t(i)] = std::uint16_t((std::uint8_t(bytes[2 * i]) << 8) | std::uint8_t(bytes[2 * i + 1]));
    }
    return true;
}

QJsonArray writeInternalLut(const std::array<std::vector<std::uint16_t>, 3>& lut)
{
    QJsonArray a;
    // The first channel's size stands for all three. Without loaded tables the result is an empty
    // list, which readInternalLut() reads back as none.
    if (lut[0].size() != std::size_t(MonitorState::kInternalLutSize))
        return a;
    for (const auto& c : lut) {
        QByteArray bytes;
        for (std::uint16_t v : c) {
            bytes.append(char(v >> 8));
            bytes.append(char(v & 0xff));
        }
        a.append(QString::fromLatin1(bytes.toBase64()));
    }
    return a;
}

} // namespace

bool MonitorState::load(const QString& path, MonitorState& state, QString* error)
{
    QFile file(path);
    bool missing = false;
    // A file reported as missing is a monitor in its initial state and counts as success. A file
    // that is there but cannot be opened, or is too large, is an error instead, so its contents
    // are not silently replaced by defaults.
    if (!os::openReplaceable(file, &missing) && missing) {
        state = MonitorState();
        return true;
    }
    if (!file.isOpen() || file.size() > kMaxFileSize) {
        *error = QStringLiteral("%1: cannot read the monitor state").arg(path);
        return false;
    }
    const QJsonDocument doc = QJsonDocument::fromJson(os::readAtMost(file, kMaxFileSize));
    const QJsonObject o = doc.object();
    // Values are collected here, and the caller's state is left as it was if a later check fails.
    MonitorState s;
    bool ok = doc.isObject() && o.value(QStringLiteral("format")).toString() == QLatin1String("lumeroc-monitor-state");
    // The chain stops at the first bad value. Keys that are absent pass and keep the value s was
    // constructed with.
    ok = ok && readInt(o, "backlight", 0, kBacklightMax, s.backlight) && readInt(o, "contrast", 0, kContrastMax, s.contrast)
        && readInt(o, "preset", 0, 0xff, s.preset) && readInt(o, "pipelinePreset", 0, 3, s.pipelinePreset)
        && readInt(o, "pendingNaks", 0, kMaxPendingFaults, s.pendingNaks)
        && readInt(o, "pendingBadChecksums", 0, kMaxPendingFaults, s.pendingBadChecksums)
        && readInt(o, "pendingRefusals", 0, kMaxPendingFaults, s.pendingRefusals);
    const QJsonArray gains = o.value(QStringLiteral("gains")).toArray();
    if (ok && o.contains(QStringLiteral("gains"))) {
        ok = gains.size() == 3;
        // ok is part of the loop condition, so a bad gain ends the loop. It has been stored in s
        // by then, which does no harm because s is dropped on failure.
        for (int c = 0; ok && c < 3; ++c) {
            const int g = gains[c].toInt(-1);
            ok = g >= 0 && g <= kGainMax;
            s.gains[std::size_t(c)] = g;
        }
    }
    // These two flags cannot make the file invalid: absent or of another type, they read as false.
    s.osdLocked = o.value(QStringLiteral("osdLocked")).toBool(false);
    s.pipelineApplied = o.value(QStringLiteral("pipelineApplied")).toBool(false);
    const QJsonArray presets = o.value(QStringLiteral("presets")).toArray();
    if (ok && o.contains(QStringLiteral("presets"))) {
        ok = presets.size() == 3;
        for (int p = 0; ok && p < 3; ++p)
            ok = readTables(presets[p], s.presets[std::size_t(p)]);
    }
    const QJsonArray hs = o.value(QStringLiteral("hueSaturation")).toArray();
    if (ok && o.contains(QStringLiteral("hueSaturation"))) {
        ok = hs.size() == int(s.hueSaturation.size());
        for (int p = 0; ok && p < hs.size(); ++p) {
            const QJsonArray axes = hs[p].toArray();
            // Each preset needs both sets of controls, hue and saturation, in one list of 2 *
            // kAxes values.
            ok = axes.size() == 2 * kAxes;
            for (int i = 0; ok && i < axes.size(); ++i) {
                const int v = axes[i].toInt(-1);
                ok = v >= 0 && v <= 255;
                s.hueSaturation[std::size_t(p)][std::size_t(i)] = v;
            }
        }
    }
    const QJsonArray times = o.value(QStringLiteral("calibrationTimes")).toArray();
    if (ok && o.contains(QStringLiteral("calibrationTimes"))) {
        ok = times.size() == 3;
        for (int p = 0; ok && p < 3; ++p) {
            // Times use the full unsigned 32-bit range, which an int could not hold; a double
            // represents each of those whole numbers exactly.
            const double t = times[p].toDouble(-1);
            ok = t >= 0 && t <= 4294967295.0 && t == std::floor(t);
            s.calibrationTimes[std::size_t(p)] = std::uint32_t(t);
        }
    }
    if (ok && o.contains(QStringLiteral("staging")))
        ok = readTables(o.value(QStringLiteral("staging")), s.staging);
    // save() leaves the key out when there is nothing to undo, so the undo record's preset of 0
    // means none. A record that is present must name a preset from 1 to 3.
    if (ok && o.contains(QStringLiteral("presetUndo"))) {
        const QJsonObject u = o.value(QStringLiteral("presetUndo")).toObject();
        s.presetUndo.preset = u.value(QStringLiteral("preset")).toInt(-1);
        s.presetUndo.selected = u.value(QStringLiteral("selected")).toInt(-1);
        const double t = u.value(QStringLiteral("calibrationTime")).toDouble(-1);
        ok = s.presetUndo.preset >= 1 && s.presetUndo.preset <= 3
            && (s.presetUndo.selected == kPresetStandard
                || (s.presetUndo.selected >= kPresetCal1 && s.presetUndo.selected < kPresetCal1 + 3))
            && t >= 0 && t <= 4294967295.0 && t == std::floor(t) && readTables(u.value(QStringLiteral("tables")), s.presetUndo.tables);
        s.presetUndo.calibrationTime = std::uint32_t(std::max(0.0, t));
    }
    // Monitor interface: internal tables and the two settings snapshots.
    ok = ok && readInternalLut(o.value(QStringLiteral("internalLut")), s.internalLut)
        && readInternalLut(o.value(QStringLiteral("pendingInternalLut")), s.pendingInternalLut);
    const QJsonArray snapshots = o.value(QStringLiteral("snapshots")).toArray();
    if (ok && o.contains(QStringLiteral("snapshots"))) {
        ok = snapshots.size() == 2;
        for (int i = 0; ok && i < 2; ++i) {
            const QJsonObject so = snapshots[i].toObject();
            Snapshot& snap = s.snapshots[std::size_t(i)];
            snap.valid = so.value(QStringLiteral("valid")).toBool(false);
            const QJsonArray g = so.value(QStringLiteral("gains")).toArray();
            // Unlike the gains of the state itself, a snapshot's gains are required, even for one
            // whose valid flag is false; save() writes them for both snapshots.
            ok = readInt(so, "backlight", 0, kBacklightMax, snap.backlight)
                && readInt(so, "contrast", 0, kContrastMax, snap.contrast) && readInt(so, "preset", 0, 0xff, snap.preset)
                && g.size() == 3 && readInternalLut(so.value(QStringLiteral("internalLut")), snap.internalLut);
            for (int c = 0; ok && c < 3; ++c) {
                snap.gains[std::size_t(c)] = g[c].toInt(-1);
                ok = snap.gains[std::size_t(c)] >= 0 && snap.gains[std::size_t(c)] <= kGainMax;
            }
        }
    }
    if (ok && o.contains(QStringLiteral("route"))) {
        s.route = o.value(QStringLiteral("route")).toString();
        // A route that is present has to be a known one. An unset route is left out by save(), so
        // it does not meet this test on the way back.
        ok = knownRoute(s.route);
    }
    if (!ok) {
        *error = QStringLiteral("%1: not a valid monitor state").arg(path);
        return false;
    }
    state = s;
    return true;
}

namespace {

// The settings a snapshot keeps, from one holder of them (the state or a snapshot) to the other.
template <typename To, typename From>
void copySnapshotSettings(To& to, const From& from)
{
    // Saving and restoring share this list, so both move the same settings. A setting added here
    // also needs a member in Snapshot and an entry in the snapshot parts of load() and save() to
    // survive in the file.
    to.backlight = from.backlight;
    to.contrast = from.contrast;
    to.preset = from.preset;
    to.gains = from.gains;
    to.internalLut = from.internalLut;
}

} // namespace

void MonitorState::saveSnapshot(std::size_t index)
{
    // The index is not checked, so it has to be below snapshots.size(). An earlier snapshot in
    // that place is overwritten.
    Snapshot& snap = snapshots[index];
    snap.valid = true;
    copySnapshotSettings(snap, *this);
}

void MonitorState::restoreSnapshot(std::size_t index)
{
    // The valid flag is not consulted: whatever the slot holds is copied, initial values included.
    // Calibration tables, hue and saturation are not part of a snapshot and stay as they are.
    copySnapshotSettings(*this, snapshots[index]);
}

bool MonitorState::knownRoute(const QString& route)
{
    return route == QLatin1String("library") || route == QLatin1String("ddc") || route == QLatin1String("makerInterface");
}

bool MonitorState::save(const QString& path, QString* error) const
{
    QJsonObject o;
    o.insert(QStringLiteral("format"), QStringLiteral("lumeroc-monitor-state"));
    o.insert(QStringLiteral("backlight"), backlight);
    o.insert(QStringLiteral("contrast"), contrast);
    o.insert(QStringLiteral("gains"), QJsonArray{gains[0], gains[1], gains[2]});
    o.insert(QStringLiteral("preset"), preset);
    o.insert(QStringLiteral("osdLocked"), osdLocked);
    o.insert(QStringLiteral("pipelinePreset"), pipelinePreset);
    o.insert(QStringLiteral("pipelineApplied"), pipelineApplied);
    QJsonArray p;
    for (const MonitorTables& t : presets)
        p.append(writeTables(t));
    o.insert(QStringLiteral("presets"), p);
    o.insert(QStringLiteral("staging"), writeTables(staging));
    if (presetUndo.preset != 0)
        o.insert(QStringLiteral("presetUndo"),
                 QJsonObject{{QStringLiteral("preset"), presetUndo.preset},
                             {QStringLiteral("selected"), presetUndo.selected},
                             {QStringLiteral("calibrationTime"), double(presetUndo.calibrationTime)},
                             {QStringLiteral("tables"), writeTables(presetUndo.tables)}});
    QJsonArray hs;
    for (const auto& axes : hueSaturation)
        hs.append(numbers(axes));
    o.insert(QStringLiteral("hueSaturation"), hs);
    QJsonArray times;
    // QJsonValue has no constructor for unsigned integers, so the time goes in as a double without
    // losing digits.
    for (std::uint32_t t : calibrationTimes)
        times.append(double(t));
    o.insert(QStringLiteral("calibrationTimes"), times);
    o.insert(QStringLiteral("pendingNaks"), pendingNaks);
    o.insert(QStringLiteral("pendingBadChecksums"), pendingBadChecksums);
    o.insert(QStringLiteral("pendingRefusals"), pendingRefusals);
    // An unset route is omitted, because load() would refuse an empty one.
    if (!route.isEmpty())
        o.insert(QStringLiteral("route"), route);
    o.insert(QStringLiteral("internalLut"), writeInternalLut(internalLut));
    o.insert(QStringLiteral("pendingInternalLut"), writeInternalLut(pendingInternalLut));
    QJsonArray snaps;
    for (const Snapshot& snap : snapshots)
        snaps.append(QJsonObject{{QStringLiteral("valid"), snap.valid},
                                 {QStringLiteral("backlight"), snap.backlight},
                                 {QStringLiteral("contrast"), snap.contrast},
                                 {QStringLiteral("preset"), snap.preset},
                                 {QStringLiteral("gains"), QJsonArray{snap.gains[0], snap.gains[1], snap.gains[2]}},
                                 {QStringLiteral("internalLut"), writeInternalLut(snap.internalLut)}});
    o.insert(QStringLiteral("snapshots"), snaps);

    // QSaveFile does not create folders, so the path has to exist before it opens; an existing
    // folder is no error.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        *error = QStringLiteral("%1: cannot create the folder").arg(path);
        return false;
    }
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a failure before
    // that leaves the earlier state file readable. Without a successful commit() the new contents
    // are discarded.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(o).toJson(QJsonDocument::Compact)) < 0
        || !file.commit()) {
        *error = QStringLiteral("%1: cannot write the monitor state").arg(path);
        return false;
    }
    return true;
}

} // namespace virtuallab
