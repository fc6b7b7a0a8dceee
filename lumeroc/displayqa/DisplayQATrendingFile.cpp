#include "DisplayQATrendingFile.h"

#include "BoundedRead.h"
#include "SaveFile.h"
#include "WorkspaceUtilities.h"
#include "XmlShape.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QTextStream>
#include <QXmlStreamReader>

#include <cmath>

namespace {

const char* const kRoot = "Trending";
const char* const kEntry = "Measurement";
const char* const kTime = "MeasurementTime";
const char* const kDeltaE = "AverageDeltaE";
const char* const kEncoding = "ISO-8859-1";
// Longest file stem; longer keys keep a prefix and a hash of the whole key.
constexpr int kMaximumStem = 120;

// Why a change cannot go ahead, for the user; empty when it can.
QString damagedMessage(const QString& path)
{
    return DisplayQATrendingFile::tr("The trend file %1 cannot be read (it is damaged or not a trend file), so it was not "
              "changed. Move the file away to start a new trend for this display.")
        .arg(QDir::toNativeSeparators(path));
}

// The shapes a trend file may have: one root of flat entries, each with its two attributes. The
// document model recurses over nesting and the parsers compare attributes pairwise, so a file beyond
// these is damaged before any parser sees it.
os::XmlShapeLimits trendShape()
{
    os::XmlShapeLimits limits;
    limits.attributes = 16;
    limits.depth = 8;
    limits.elements = 200000;
    return limits;
}

enum class TrendBytes { Missing, Read, Refused };

// The bytes of an existing trend file, read when it is a regular file within the size and shapes of
// a trend file; Refused with a message for the user otherwise.
TrendBytes readTrendBytes(const QString& path, QByteArray& content, QString& message)
{
    QFile file(path);
    if (!QFileInfo::exists(path))
        return TrendBytes::Missing;
    QString reason;
    if (!os::openRegular(file, &reason)) {
        message = DisplayQATrendingFile::tr("The trend file %1 cannot be opened: %2").arg(QDir::toNativeSeparators(path), reason);
        return TrendBytes::Refused;
    }
    if (file.size() > DisplayQATrendingFile::kMaximumFileSize) {
        message = damagedMessage(path);
        return TrendBytes::Refused;
    }
    content = os::readAtMost(file, DisplayQATrendingFile::kMaximumFileSize + 1);
    if (content.size() > DisplayQATrendingFile::kMaximumFileSize
        || !os::xmlShapeProblem(content.constData(), std::size_t(content.size()), trendShape()).empty()) {
        message = damagedMessage(path);
        return TrendBytes::Refused;
    }
    return TrendBytes::Read;
}

// A change is written only into the trend folder: a trend file that is a symbolic link to a place
// outside it is refused, so the change cannot reach a file of someone else's choosing.
bool linkLeavesFolder(const QString& path, QString& message)
{
    const QFileInfo info(path);
    if (!info.isSymLink())
        return false;
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/');
    const QString target = info.canonicalFilePath();
    if (!target.isEmpty() && target.startsWith(folder) && !target.mid(folder.size()).contains(QLatin1Char('/')))
        return false;
    message = DisplayQATrendingFile::tr("The trend file %1 is a link to a file outside the trend folder, so it was not changed.")
                  .arg(QDir::toNativeSeparators(path));
    return true;
}

// Reads and parses the file for a change. A missing file gives a new document when `create` is
// set; a file that exists but cannot be read or parsed gives false with a message and is left alone.
bool openTrendFile(const QString& path, bool create, QDomDocument& document, QDomElement& root, QString& message)
{
    if (linkLeavesFolder(path, message))
        return false;
    QByteArray content;
    switch (readTrendBytes(path, content, message)) {
    case TrendBytes::Refused: return false;
    case TrendBytes::Missing:
        if (!create) {
            message = DisplayQATrendingFile::tr("There is no trend file for this display.");
            return false;
        }
        break;
    case TrendBytes::Read: break;
    }
    if (!content.trimmed().isEmpty()) {
        if (!document.setContent(content)) {
            message = damagedMessage(path);
            return false;
        }
        root = document.documentElement();
        if (root.tagName() != QLatin1String(kRoot)) {
            message = damagedMessage(path);
            return false;
        }
        return true;
    }
    document = QDomDocument();
    document.appendChild(document.createProcessingInstruction(
        QStringLiteral("xml"), QStringLiteral("version=\"1.0\" encoding=\"%1\"").arg(kEncoding)));
    root = document.createElement(QLatin1String(kRoot));
    document.appendChild(root);
    return true;
}

// Writes the document to a temporary file beside the trend file and renames it over the file, so
// a failed write leaves the old file as it was (os::saveFile: the text is made whole in memory first,
// and only a file written and flushed whole replaces the old one).
bool writeDocument(const QString& path, const QDomDocument& document, QString& message)
{
    QByteArray bytes;
    {
        QTextStream stream(&bytes, QIODevice::WriteOnly);
        stream.setCodec(kEncoding);
        document.save(stream, 4, QDomNode::EncodingFromDocument);
        stream.flush();
    }
    std::string reason;
    if (!os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &reason)) {
        const QString why = QString::fromLocal8Bit(os::causeOf(reason).c_str()); // the message names the file
        message = DisplayQATrendingFile::tr("The trend file %1 cannot be written: %2").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

void setMessage(QString* out, const QString& message)
{
    if (out)
        *out = message;
}

} // namespace

QString DisplayQATrendingFile::fileStem(const QString& displayKey)
{
    // Letters, digits, '-' and '_' stay; '.' stays except in front; every other byte of the UTF-8
    // text becomes %XX ('%' included), so two keys never share a stem and none is "." or "..".
    const QByteArray utf8 = displayKey.toUtf8();
    QString stem;
    for (int i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-'
                           || c == '_' || (c == '.' && i > 0);
        if (plain)
            stem += QLatin1Char(c);
        else
            stem += QStringLiteral("%%1").arg(static_cast<uchar>(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    if (stem.size() > kMaximumStem) {
        const QByteArray hash = QCryptographicHash::hash(utf8, QCryptographicHash::Sha256).toHex().left(32);
        stem = stem.left(kMaximumStem - 33) + QLatin1Char('~') + QString::fromLatin1(hash);
    }
    return stem;
}

QString DisplayQATrendingFile::trendFilePath(const QString& displayKey)
{
    const QString stem = fileStem(displayKey);
    if (stem.isEmpty())
        return {};
    return WorkspaceUtilities::displayQATrendingFolder() + QStringLiteral("%1.xml").arg(stem);
}

QString DisplayQATrendingFile::timeStamp(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    const QLatin1Char zero('0');
    return QStringLiteral("%1 %2 %3 - %4:%5:%6")
        .arg(d.year())
        .arg(d.month(), 2, 10, zero)
        .arg(d.day(), 2, 10, zero)
        .arg(t.hour(), 2, 10, zero)
        .arg(t.minute(), 2, 10, zero)
        .arg(t.second(), 2, 10, zero);
}

QString DisplayQATrendingFile::deltaEText(double averageDeltaE)
{
    return QString::number(averageDeltaE, 'f', 2);
}

bool DisplayQATrendingFile::addMeasurement(const QString& displayKey, double averageDeltaE, QString* message)
{
    return addMeasurement(displayKey, averageDeltaE, QDateTime::currentDateTime(), message);
}

bool DisplayQATrendingFile::addMeasurement(const QString& displayKey, double averageDeltaE, const QDateTime& when,
                                           QString* message)
{
    const QString path = trendFilePath(displayKey);
    if (path.isEmpty()) {
        setMessage(message, DisplayQATrendingFile::tr("The display has no hardware identifier, so its QA trend cannot be kept."));
        return false;
    }
    if (!std::isfinite(averageDeltaE) || averageDeltaE < 0) {
        setMessage(message, DisplayQATrendingFile::tr("The average delta E is not a valid value."));
        return false;
    }
    QDomDocument document;
    QDomElement root;
    QString why;
    if (!openTrendFile(path, true, document, root, why)) {
        setMessage(message, why);
        return false;
    }
    QDomElement entry = document.createElement(QLatin1String(kEntry));
    entry.setAttribute(QLatin1String(kTime), timeStamp(when));
    entry.setAttribute(QLatin1String(kDeltaE), deltaEText(averageDeltaE));
    root.appendChild(entry);
    if (!writeDocument(path, document, why)) {
        setMessage(message, why);
        return false;
    }
    return true;
}

bool DisplayQATrendingFile::removeMeasurements(const QString& displayKey, const QString& prefix, QString* message)
{
    const QString path = trendFilePath(displayKey);
    QDomDocument document;
    QDomElement root;
    QString why = DisplayQATrendingFile::tr("The display has no hardware identifier, so it has no QA trend.");
    if (path.isEmpty() || !openTrendFile(path, false, document, root, why)) {
        setMessage(message, why);
        return false;
    }
    const QDomNodeList entries = root.elementsByTagName(QLatin1String(kEntry));
    QList<QDomElement> matching;
    for (int i = entries.size() - 1; i >= 0; --i) {
        const QDomElement entry = entries.at(i).toElement();
        if (entry.attribute(QLatin1String(kTime)).startsWith(prefix))
            matching << entry;
    }
    if (matching.isEmpty())
        return false;
    for (QDomElement& entry : matching)
        entry.parentNode().removeChild(entry);
    if (!writeDocument(path, document, why)) {
        setMessage(message, why);
        return false;
    }
    return true;
}

// Read-only, so a streaming parse (the trends page loads on every display choice); a document that
// does not parse or has another root gives an empty trend, as the DOM would.
QMap<QString, double> DisplayQATrendingFile::measurements(const QString& displayKey)
{
    QMap<QString, double> trend;
    const QString path = trendFilePath(displayKey);
    QByteArray content;
    QString message;
    if (path.isEmpty() || readTrendBytes(path, content, message) != TrendBytes::Read)
        return trend;
    QXmlStreamReader reader(content);
    bool inRoot = false;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (!inRoot) {
            if (reader.name() != QLatin1String(kRoot))
                return {};
            inRoot = true;
        } else if (reader.name() == QLatin1String(kEntry)) {
            // An entry whose value is no finite, non-negative number ("nan", "inf", "abc") is no
            // measurement: it is left out of the trend.
            const QXmlStreamAttributes attributes = reader.attributes();
            bool ok = false;
            const double value = attributes.value(QLatin1String(kDeltaE)).toDouble(&ok);
            if (ok && std::isfinite(value) && value >= 0)
                trend.insert(attributes.value(QLatin1String(kTime)).toString(), value);
        }
    }
    return reader.hasError() ? QMap<QString, double>() : trend;
}

bool DisplayQATrendingFile::deleteTrendFile(const QString& displayKey)
{
    const QString path = trendFilePath(displayKey);
    return !path.isEmpty() && QFile::exists(path) && QFile::remove(path);
}
