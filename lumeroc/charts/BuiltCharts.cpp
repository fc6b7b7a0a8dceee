/*
 * Packs charts under their keys into one binary file and finds them again at run time. write and
 * read share the layout: magic, version and count as 32-bit numbers, then a key block and a chart
 * block for each entry, both led by their length. read checks every length against a limit and
 * hands over the entries once the whole file has passed. find loads the file of installedPath on
 * its first call and answers from memory after that.
 */
#include "BuiltCharts.h"
#include "LogLocation.h"

#include "FileUtilities.h"
#include "TestChartWrapperShared.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <mutex>

namespace BuiltCharts {

namespace {

// QDataStream writes big-endian by default, so a file starts with these four letters in this
// order.
constexpr quint32 kMagic = 0x4C434854; // "LCHT"
constexpr quint32 kVersion = 1;
constexpr quint32 kMaxEntries = 64;
constexpr quint32 kMaxKey = 4096;
constexpr quint32 kMaxChart = 8u << 20;
constexpr qint64 kMaxFile = 64ll << 20;

// The length is checked before the resize, so a damaged one cannot ask for gigabytes. A length of
// zero is refused too.
bool readBlock(QDataStream& in, quint32 limit, QByteArray* out)
{
    quint32 size = 0;
    in >> size;
    if (in.status() != QDataStream::Ok || size == 0 || size > limit)
        return false;
    out->resize(int(size));
    return in.readRawData(out->data(), int(size)) == int(size);
}

} // namespace

// One entry with a key of 5 bytes and a chart of 100 takes 12 + 4 + 5 + 4 + 100 = 125 bytes.
// Entries have to keep within the limits above and have no empty part, or read refuses the file.
QByteArray write(const Entries& entries)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << kMagic << kVersion << quint32(entries.size());
    for (const auto& [key, chart] : entries) {
        out << quint32(key.size());
        out.writeRawData(key.constData(), key.size());
        out << quint32(chart.size());
        out.writeRawData(chart.constData(), chart.size());
    }
    return bytes;
}

bool read(const QString& path, Entries* entries, QString* reason)
{
    auto refuse = [&](const QString& why) {
        if (reason)
            *reason = QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    };
    const QFileInfo info(path);
    if (!info.isFile())
        return refuse(QStringLiteral("not a regular file"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    if (file.size() > kMaxFile)
        return refuse(QStringLiteral("larger than %1 bytes").arg(kMaxFile));
    // One byte more than allowed is asked for, so a file that grew after the size check is still
    // noticed.
    const QByteArray bytes = file.read(kMaxFile + 1);
    if (bytes.size() > kMaxFile)
        return refuse(QStringLiteral("larger than %1 bytes").arg(kMaxFile));
    QDataStream in(bytes);
    quint32 magic = 0, version = 0, count = 0;
    in >> magic >> version >> count;
    if (in.status() != QDataStream::Ok || magic != kMagic)
        return refuse(QStringLiteral("not a file of built charts"));
    if (version != kVersion)
        return refuse(QStringLiteral("version %1 of the built charts, not %2").arg(version).arg(kVersion));
    if (count > kMaxEntries)
        return refuse(QStringLiteral("%1 charts, more than %2").arg(count).arg(kMaxEntries));
    // Gathered apart, so the caller's entries stay untouched when a later chart is refused.
    Entries read;
    for (quint32 i = 0; i < count; ++i) {
        QByteArray key, chart;
        if (!readBlock(in, kMaxKey, &key) || !readBlock(in, kMaxChart, &chart))
            return refuse(QStringLiteral("chart %1 of %2 is cut short or too large").arg(i + 1).arg(count));
        read.append({key, chart});
    }
    if (!in.atEnd())
        return refuse(QStringLiteral("more bytes after the last chart"));
    *entries = read;
    return true;
}

QString installedPath()
{
    QString built;
#ifdef LUMEROC_BUILT_CHARTS_DIR
    built = QStringLiteral(LUMEROC_BUILT_CHARTS_DIR);
#endif
    for (const QString& folder : FileUtilities::builtDataFolders(QStringLiteral("charts"), built)) {
        const QString path = QDir(folder).filePath(fileName());
        // The first file found is taken by its existence alone; if read then refuses it, find does
        // not try the next folder.
        if (QFileInfo(path).isFile())
            return QDir::cleanPath(QDir(folder).absoluteFilePath(fileName()));
    }
    return QString();
}

QByteArray find(const QByteArray& key)
{
    static std::once_flag loaded;
    static Entries entries;
    // Threads that arrive together wait for the one load, and entries does not change afterwards,
    // so the search below needs no lock. A failed load counts as done and is not tried again.
    std::call_once(loaded, [] {
        const QString path = installedPath();
        QString reason;
        if (!path.isEmpty() && !read(path, &entries, &reason)) {
            entries.clear();
            testchartwrapper::logError(LOG_HERE,
                                       QStringLiteral("The built charts are not used: %1").arg(reason));
        }
    });
    // The first of two equal keys wins. An empty result is unambiguous, because read lets no empty
    // chart in.
    for (const auto& [k, chart] : entries)
        if (k == key)
            return chart;
    return QByteArray();
}

} // namespace BuiltCharts
