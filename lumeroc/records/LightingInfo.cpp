#include "LightingInfo.h"

#include "Corvex.h"
#include "Customization.h"
#include "IlluminantLists.h"
#include "Logger.h"

#include <QStringList>

namespace {

const QString kLocation = QStringLiteral("LightingInfo");

void logError(const QString& text)
{
    Logger::instance(Customization::instance()->loggerFileName())->error(kLocation, text);
}

// The code of a name in one of the lists (translated, as written, or the untranslated English), or of a
// number; -1 when none.
int lightingCodeOf(const QString& text, const QMap<int, QString>& names, const QMap<int, QString>& english)
{
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        if (it.value() == text)
            return it.key();
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        if (it.value() == text)
            return it.key();
    bool ok = false;
    const int code = text.toInt(&ok);
    return ok && names.contains(code) ? code : -1;
}

const QMap<int, QString>& englishTypeNames()
{
    static const QMap<int, QString> names{{0, QStringLiteral("Standard Illuminants")},
                                          {1, QStringLiteral("Daylight Temperature...")},
                                          {2, QStringLiteral("Saved Measurements...")},
                                          {3, QStringLiteral("Measure...")},
                                          {4, QStringLiteral("From Measurement")}};
    return names;
}

const QMap<int, QString>& englishStandardNames()
{
    static const QMap<int, QString> names = [] {
        QMap<int, QString> out;
        for (int code : standardIlluminantNames().keys())
            out.insert(code, ViewingIlluminant::standardName(code));
        return out;
    }();
    return names;
}

} // namespace

LightingInfo::LightingInfo()
    : ViewingIlluminant(int(KV_ILLUMINANT_D50))
{
}

QString LightingInfo::toString() const
{
    QString value;
    switch (kind()) {
    case 0:
        value = standardIlluminantNames().value(standardIlluminant());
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
        logError(QStringLiteral("Unexpected illuminant type"));
        break;
    }
    return QStringList{name(), illuminantTypeNames().value(kind()), value}.join(QStringLiteral(" | "));
}

bool LightingInfo::fromString(const QString& text, ViewingIlluminant* illuminant)
{
    const QStringList parts = text.split(QLatin1Char('|'), Qt::KeepEmptyParts, Qt::CaseSensitive);
    if (parts.size() != 3 || !illuminant) {
        logError(QStringLiteral("Failed to parse: Invalid view illuminant string - %1").arg(text));
        return false;
    }
    const QString name = parts[0].trimmed();
    const QString typeText = parts[1].trimmed();
    const QString valueText = parts[2].trimmed();
    int kind = lightingCodeOf(typeText, illuminantTypeNames(), englishTypeNames());
    if (kind < 0)
        kind = 0;
    ViewingIlluminant read;
    switch (kind) {
    case 0: {
        const int code = lightingCodeOf(valueText, standardIlluminantNames(), englishStandardNames());
        if (code < 0) {
            logError(QStringLiteral("Failed to parse standard illum type from - %1").arg(valueText));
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
        for (const QString& part : valueText.split(QLatin1Char(','), Qt::KeepEmptyParts))
            values.append(part.trimmed().toDouble());
        read = ViewingIlluminant(KvCT::SpectralColorValue(values, 1));
        break;
    }
    default:
        logError(QStringLiteral("Unexpected illuminant type"));
        return false;
    }
    read.setName(name);
    *illuminant = read;
    return true;
}
