/*
 * Reads and writes an instrument's hand-set state as JSON, with a process-wide cache in front of
 * the parser. tryRead() first looks for a settled entry with the same stamp, then opens the file
 * and compares its bytes with the kept ones, and parses only when both fail. read() is the same
 * look with defaults in place of no result. write() does not touch the cache; a later read notices
 * the new file by its stamp or its bytes.
 */
#include "InstrumentControl.h"

#include "BoundedRead.h"
#include "FileStamp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <map>
#include <mutex>

namespace virtuallab {

namespace {
constexpr qint64 kMaxControlFileSize = 4096;

// The simulated SDKs look at an instrument's control file on nearly every call (several times a
// patch): what a file's bytes read as is kept, so that a look at an unchanged file parses nothing,
// and a look at a file unchanged for a while (FileStamp::settled) does not even read it.
class ControlCache
{
public:
    // The outcome of one parse, failures included: a malformed file is kept with an empty control
    // and its error, so it is not parsed again on each look either.
    struct Entry
    {
        FileStamp stamp;
        bool settled = false;   // the file had not changed for a while when it was read
        QByteArray contents;
        std::optional<InstrumentControl> control;
        QString error;
    };

    static ControlCache& instance()
    {
        static ControlCache cache;
        return cache;
    }

    // The entry of a file whose stamp says it is unchanged since it was read.
    bool findSettled(const QString& path, const FileStamp& stamp, Entry* out)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_entries.find(path);
        // An unsettled entry is refused even when the stamps match, since a rewrite within one
        // clock step can leave the stamp unchanged; the caller then compares the bytes.
        if (it == m_entries.end() || !it->second.settled || it->second.stamp != stamp)
            return false;
        *out = it->second;
        return true;
    }

    // The entry of a file that now holds the bytes it held when read; its stamp is now the one seen.
    bool findContents(const QString& path, const QByteArray& contents, const FileStamp& stamp, bool settled, Entry* out)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        const auto it = m_entries.find(path);
        if (it == m_entries.end() || it->second.contents != contents)
            return false;
        // Refreshing both lets an entry first read just after a change become settled later, after
        // which findSettled() can serve it without opening the file.
        it->second.stamp = stamp;
        it->second.settled = settled;
        *out = it->second;
        return true;
    }

    void keep(const QString& path, Entry entry)
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A new path arriving at a full cache empties it, which costs the other files one more
        // parse each. Replacing the entry of a known path does not.
        if (m_entries.size() >= kKept && !m_entries.count(path))
            m_entries.clear();
        m_entries[path] = std::move(entry);
    }

private:
    static constexpr std::size_t kKept = 64;   // a few instruments' files in a few labs
    std::mutex m_lock;
    std::map<QString, Entry> m_entries;
};

std::optional<InstrumentControl> answer(const ControlCache::Entry& entry, QString* error)
{
    // The error can accompany a usable control, as with a malformed "screen". The caller's string
    // is not cleared when there is nothing to report.
    if (error && !entry.error.isEmpty())
        *error = entry.error;
    return entry.control;
}

} // namespace

InstrumentControl InstrumentControl::read(const QString& path, QString* error)
{
    return tryRead(path, error).value_or(InstrumentControl());
}

std::optional<InstrumentControl> InstrumentControl::tryRead(const QString& path, QString* error)
{
    // An empty path means no control file and is not reported as an error.
    if (path.isEmpty())
        return std::nullopt;
    ControlCache& cache = ControlCache::instance();
    ControlCache::Entry kept;
    FileStamp stamp;
    if (FileStamp::of(path, &stamp) && cache.findSettled(path, stamp, &kept))
        return answer(kept, error);
    QFile file(path);
    bool missing = false;
    // A missing file is a normal state, so it yields no result without an error; other failures to
    // open are reported.
    if (!os::openReplaceable(file, &missing)) {
        if (error && !missing)
            *error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return std::nullopt;
    }
    if (file.size() > kMaxControlFileSize) {
        if (error)
            *error = QStringLiteral("%1: cannot be read or larger than %2 bytes").arg(path).arg(kMaxControlFileSize);
        return std::nullopt;
    }
    // The stamp of the file opened, taken before its bytes are read: a change after it has a
    // later one.
    const bool stamped = FileStamp::of(file.handle(), &stamp);
    const bool settled = stamped && stamp.settled();
    // The limit is repeated because the file may have grown since its size was checked.
    const QByteArray contents = file.read(kMaxControlFileSize);
    if (stamped && cache.findContents(path, contents, stamp, settled, &kept))
        return answer(kept, error);
    ControlCache::Entry entry;
    entry.stamp = stamp;
    entry.settled = settled;
    entry.contents = contents;
    // Parsing runs outside the cache's lock, so two threads may parse the same file at once; the
    // later keep() simply replaces the entry.
    entry.control = parse(path, contents, &entry.error);
    // Without a stamp the entry could not be matched to the file later, so the result is used once
    // and not kept.
    if (stamped)
        cache.keep(path, entry);
    return answer(entry, error);
}

std::optional<InstrumentControl> InstrumentControl::parse(const QString& path, const QByteArray& contents, QString* error)
{
    InstrumentControl control;
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("%1: not a JSON object").arg(path);
        return std::nullopt;
    }
    const QJsonObject o = document.object();
    // A key that is absent or of the wrong type takes the default given here and raises no error.
    control.diffuser = o.value(QStringLiteral("diffuser")).toBool(false);
    control.attached = o.value(QStringLiteral("attached")).toBool(true);
    control.chart = o.value(QStringLiteral("chart")).toBool(false);
    control.dial = o.value(QStringLiteral("dial")).toString(control.dial).left(32);
    control.buttonPresses = o.value(QStringLiteral("button")).toInt(0);
    control.patch = o.value(QStringLiteral("patch")).toInt(-1);
    // toInt(-1) gives -1 for a number that is not whole, so 2.5 is ignored like -3 or 100001, and
    // the field stays unset. 0 and 100000 are accepted.
    const auto place = [&o](const char* key, std::optional<int>& field) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isDouble() && v.toInt(-1) >= 0 && v.toInt(-1) <= 100000)
            field = v.toInt();
    };
    place("row", control.row);
    place("column", control.column);
    place("page", control.page);
    const QJsonValue sheet = o.value(QStringLiteral("sheet"));
    // An empty name counts as no sheet, the same as leaving the key out.
    if (sheet.isString() && !sheet.toString().isEmpty())
        control.sheet = sheet.toString().left(256);
    control.fromRight = o.value(QStringLiteral("fromRight")).toBool(false);
    control.turned = o.value(QStringLiteral("turned")).toBool(false);
    if (o.contains(QStringLiteral("screen"))) {
        const QJsonArray at = o.value(QStringLiteral("screen")).toArray();
        if (at.size() == 2 && at[0].isDouble() && at[1].isDouble())
            control.screen = QPoint(at[0].toInt(), at[1].toInt());
        else
            *error = QStringLiteral("%1: \"screen\" expects [x, y] in pixels").arg(path);
    }
    return control;
}

bool InstrumentControl::write(const QString& path, QString* error) const
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QSaveFile writes to a temporary file and puts it in place on commit(), so a reader does not
    // meet half-written JSON and a failed write leaves the old file.
    QSaveFile file(path);
    QJsonObject o{{QStringLiteral("diffuser"), diffuser}, {QStringLiteral("attached"), attached},
                   {QStringLiteral("chart"), chart}, {QStringLiteral("dial"), dial},
                   {QStringLiteral("button"), buttonPresses}, {QStringLiteral("patch"), patch}};
    // Optional fields are written only when set. The file is replaced whole, so a key it held
    // before disappears when its field is unset here.
    if (screen)
        o.insert(QStringLiteral("screen"), QJsonArray{screen->x(), screen->y()});
    if (row)
        o.insert(QStringLiteral("row"), *row);
    if (column)
        o.insert(QStringLiteral("column"), *column);
    if (page)
        o.insert(QStringLiteral("page"), *page);
    if (sheet)
        o.insert(QStringLiteral("sheet"), *sheet);
    if (fromRight)
        o.insert(QStringLiteral("fromRight"), true);
    if (turned)
        o.insert(QStringLiteral("turned"), true);
    // The order matters: commit() runs only after opening and writing have succeeded. A folder
    // that could not be created shows up here as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(o).toJson()) < 0 || !file.commit()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace virtuallab
