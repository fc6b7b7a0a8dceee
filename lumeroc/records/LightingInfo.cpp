/*
 * Converts a viewing illuminant to and from one line of text with three fields. toString writes
 * codes rather than names, so the text does not depend on the language; fromString also accepts
 * names, which lightingCodeOf looks up in the translated and English lists. isOwnStandardName
 * serves both directions: it lets a standard illuminant's usual name be left out on writing and be
 * renewed on reading.
 */
#include "LightingInfo.h"

#include "Corvex.h"
#include "Customization.h"
#include "IlluminantLists.h"
#include "Logger.h"

#include <QStringList>

namespace {

// The caller passes LOG_HERE as the location, so the log shows where the error arose and not this
// helper.
void logLightingError(const QMessageLogContext& where, const QString& text)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(where, text);
}

// The code a field names: its number, when the list has it, or a name of the list in the language in use
// or in English; -1 when none.
int lightingCodeOf(const QString& text, const QMap<int, QString>& names, const QMap<int, QString>& english)
{
    // A number is settled here and is not tried as a name: "3" is a code, and a number missing
    // from the list gives -1.
    bool ok = false;
    const int code = text.toInt(&ok);
    if (ok)
        return names.contains(code) ? code : -1;
    for (const QMap<int, QString>* list : {&names, &english})
        for (auto it = list->cbegin(); it != list->cend(); ++it)
            if (it.value() == text)
                return it.key();
    return -1;
}

// A standard illuminant's own name: the one it is made with in the language in use, or the name of its
// list entry there or in English.
bool isOwnStandardName(int code, const QString& name)
{
    return name == ViewingIlluminant::standardName(code) || name == standardIlluminantNames().value(code) ||
           name == englishStandardIlluminantNames().value(code);
}

} // namespace

// The int picks the constructor for a standard illuminant's code; a double would be taken as a
// daylight temperature.
LightingInfo::LightingInfo()
    : ViewingIlluminant(int(KV_ILLUMINANT_D50))
{
}

// Standard code 3 under its own name gives " | 0 | 3"; a daylight of 5000 named "Booth" gives
// "Booth | 1 | 5000.0000". The name must not contain "|", since fromString accepts exactly three
// fields.
QString LightingInfo::toString() const
{
    QString value;
    QString ownName = name();
    switch (kind()) {
    case 0:
        value = QString::number(standardIlluminant());
        if (isOwnStandardName(standardIlluminant(), ownName))
            ownName.clear();
        break;
    case 1:
        value = QString::number(temperature(), 'f', 4);
        break;
    case 2: {
        QStringList parts;
        for (double v : spectrum().coordinates())
            parts << QString::number(v, 'f', 4);
        value = parts.join(QLatin1Char(','));
        break;
    }
    default:
        logLightingError(LOG_HERE, QStringLiteral("Unexpected illuminant type"));
        break;
    }
    const QString type = illuminantTypeNames().contains(kind()) ? QString::number(kind()) : QString();
    return QStringList{ownName, type, value}.join(QStringLiteral(" | "));
}

bool LightingInfo::fromString(const QString& text, ViewingIlluminant* illuminant)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 3 || !illuminant) {
        logLightingError(LOG_HERE, QStringLiteral("Failed to parse: Invalid view illuminant string - %1").arg(text));
        return false;
    }
    const QString name = parts[0].trimmed();
    const QString typeText = parts[1].trimmed();
    const QString valueText = parts[2].trimmed();
    int kind = lightingCodeOf(typeText, illuminantTypeNames(), englishIlluminantTypeNames());
    // An unknown kind is tried as a standard illuminant, and the value field then decides. The
    // text of a record without illuminant has an empty value, so it fails below.
    if (kind < 0)
        kind = 0;
    // Built apart from the caller's object, which is assigned only after everything has been read.
    ViewingIlluminant read;
    switch (kind) {
    case 0: {
        const int code = lightingCodeOf(valueText, standardIlluminantNames(), englishStandardIlluminantNames());
        if (code < 0) {
            logLightingError(LOG_HERE, QStringLiteral("Failed to parse standard illum type from - %1").arg(valueText));
            return false;
        }
        read = ViewingIlluminant(code);
        break;
    }
    case 1:
        read = ViewingIlluminant(valueText.toDouble());
        break;
    case 2: {
        QVector<double> values;
        // Empty parts are kept so that later values stay in their bands: "0.1,,0.3" gives 0.1, 0
        // and 0.3.
        for (const QString& part : valueText.split(QLatin1Char(','), Qt::KeepEmptyParts))
            values.append(part.trimmed().toDouble());
        read = ViewingIlluminant(KvCT::SpectralColorValue(values, 1));
        break;
    }
    // Kinds 3 and 4 are in the type list but have no text form, so they end here.
    default:
        logLightingError(LOG_HERE, QStringLiteral("Unexpected illuminant type"));
        return false;
    }
    // A standard illuminant under its own name is named in the language in use.
    if (kind != 0 || !(name.isEmpty() || isOwnStandardName(read.standardIlluminant(), name)))
        read.setName(name);
    *illuminant = read;
    return true;
}
