/*
 * Reads a table from hardware identifiers to display technology keys out of an XML file and offers
 * it to the colour engine's wrapper as a fallback selector. installMatrixSelector only registers a
 * callback; the first lookup through it creates the shared parser, which finds and parses the
 * file. Later lookups use the table in memory, so a changed file is not noticed while the program
 * runs.
 */
#include "MatrixXMLParser.h"

#include "CorvexSDKWrapper.h"
#include "DeviceMatrixSelector.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "FileUtilities.h"
#include "Folders.h"
#include "Logger.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

namespace {

Logger* matrixParserLog()
{
    return displayLog();
}

const char* kFileName = "displayTechTypes.xml";

// The installed file in the common application data folder; without one the copy shipped in the
// program's data folder (LUMEROC_DATA_DIR, share/lumeroc when installed, else the build's data folder).
QString installedPath()
{
    // No separator is added here, so the common folder's string has to end with one, unlike the
    // data folder below.
    const QString common = FileUtilities::instance()->commonApplicationDataFolder() + QLatin1String(kFileName);
    if (QFileInfo::exists(common))
        return common;
#ifdef LUMEROC_SHIPPED_DATA_DIR
    const QString data = os::Folders::dataFolder(QStringLiteral(LUMEROC_SHIPPED_DATA_DIR));
#else
    const QString data = os::Folders::dataFolder(QString());
#endif
    const QString shipped = data + QLatin1Char('/') + QLatin1String(kFileName);
    // With neither file present the common path is returned, so that is the path the parse failure
    // logs.
    return !data.isEmpty() && QFileInfo::exists(shipped) ? shipped : common;
}

} // namespace

MatrixXMLParser* MatrixXMLParser::instance()
{
    static MatrixXMLParser* table = new MatrixXMLParser(installedPath());
    return table;
}

MatrixXMLParser::MatrixXMLParser(const QString& filePath)
    : m_filePath(filePath)
{
    load();
}

void MatrixXMLParser::load()
{
    // The error text is dropped because parseFile has already logged the failure. The object stays
    // usable: with an empty table each lookup gives the default key.
    QString error;
    parseFile(m_filePath, error);
}

QString MatrixXMLParser::technologyType(const QString& hardwareId) const
{
    // Keys keep the spelling of the file, so a direct lookup would miss "abc1234" when the file
    // says "ABC1234"; the scan compares without regard to case.
    for (auto it = m_table.cbegin(); it != m_table.cend(); ++it)
        if (it.key().compare(hardwareId, Qt::CaseInsensitive) == 0)
            return it.value();
    return QString::fromLatin1(kDefaultKey);
}

bool MatrixXMLParser::parseFile(const QString& path, QString& error)
{
    QFile file(path);
    // A table of display models is small: anything larger is not this file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text) || file.size() > kMaximumFileSize) {
        matrixParserLog()->error(LOG_HERE,
                                 QStringLiteral("Failed to parse xml file %1").arg(path));
        error = tr("Failed to parse xml file %1").arg(path);
        return false;
    }
    QXmlStreamReader reader(&file);
    while (!reader.atEnd() && !reader.hasError()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (reader.name() == QLatin1String("Display"))
            parseDisplay(reader);
    }
    // Entries read before the error stay in the table, so a damaged file can still answer for the
    // displays listed ahead of the damage.
    if (reader.hasError()) {
        matrixParserLog()->error(LOG_HERE,
                                 QStringLiteral("Error parsing xml: %1").arg(reader.errorString()));
        error = tr("Error parsing xml: %1").arg(reader.errorString());
        return false;
    }
    return true;
}

void MatrixXMLParser::parseDisplay(QXmlStreamReader& reader)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    // An entry without both attributes is skipped, and parsing goes on with the next one.
    if (!attributes.hasAttribute(QLatin1String("Key")) || !attributes.hasAttribute(QLatin1String("Type")))
        return;
    const QString key = attributes.value(QLatin1String("Key")).toString();
    // An empty specific key names no key: the generic type stands.
    const QString internal = attributes.value(QLatin1String("InternalKey")).toString();
    // Type "3" without an InternalKey gives "Generic Type 3"; with a non-empty InternalKey that
    // value is used unchanged and the type is ignored.
    const QString technology = !internal.isEmpty()
                                   ? internal
                                   : QStringLiteral("Generic Type %1").arg(attributes.value(QLatin1String("Type")));
    matrixParserLog()->info(key + QLatin1Char(' ') + technology);
    // A repeated key of the same spelling replaces the earlier entry, so the last one in the file
    // counts.
    m_table.insert(key, technology);
}

bool MatrixXMLParser::installMatrixSelector()
{
    // The setter hands back the previous selector, so putting in null reveals whether one was
    // installed. One that is found goes straight back and the result is false; true means that
    // this call installed the selector.
    CorvexSDKWrapper::MatrixSelector previous = CorvexSDKWrapper::setMatrixSelector(nullptr);
    if (previous) {
        CorvexSDKWrapper::setMatrixSelector(std::move(previous));
        return false;
    }
    auto selector = std::make_shared<const DeviceMatrixSelector>(
        nullptr, [](const QString& hardwareId) { return MatrixXMLParser::instance()->technologyType(hardwareId); });
    DeviceMatrixSelector::installMatrixSelector(selector);
    return true;
}
