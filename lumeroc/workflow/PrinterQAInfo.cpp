/*
 * Keeps the control-wedge choice and the reference name, and converts them to and from a
 * document's text attributes. Type names are looked up in one table shared by all records, which
 * has to be filled before a type can be written or read by name.
 */
#include "PrinterQAInfo.h"

const QString PrinterQAInfo::kControlWedgeTypeKey = QStringLiteral("ControlWedgeType");
const QString PrinterQAInfo::kControlWedgeTypeCodeKey = QStringLiteral("ControlWedgeTypeCode");
const QString PrinterQAInfo::kReferenceFileNameKey = QStringLiteral("ReferenceFileName");

void PrinterQAInfo::reset()
{
    m_controlWedgeType = -1;
    m_referenceFileName.clear();
    m_wedge.clear();
    m_reference.clear();
}

QMap<QString, QString> PrinterQAInfo::customAttributes() const
{
    QMap<QString, QString> map;
    map.insert(kReferenceFileNameKey, m_referenceFileName);
    map.insert(kControlWedgeTypeKey, controlWedgeTypeName(m_controlWedgeType));
    map.insert(kControlWedgeTypeCodeKey, QString::number(m_controlWedgeType));
    return map;
}

bool PrinterQAInfo::setCustomAttributes(QMap<QString, QString> attributes)
{
    if (attributes.contains(kReferenceFileNameKey))
        setReferenceFileName(attributes.value(kReferenceFileNameKey));
    bool byCode = false;
    if (attributes.contains(kControlWedgeTypeCodeKey)) {
        bool ok = false;
        const int code = attributes.value(kControlWedgeTypeCodeKey).trimmed().toInt(&ok);
        // The number wins over the name: " 7 " is trimmed and taken as 7, while "15" or "abc" is
        // refused and the name decides.
        if (ok && code >= -1 && code <= 14) {
            m_controlWedgeType = code;
            byCode = true;
        }
    }
    // A name missing from the table gives 0, not -1; with neither a usable number nor a name the
    // type stays as it was.
    if (!byCode && attributes.contains(kControlWedgeTypeKey))
        m_controlWedgeType = controlWedgeTypeFromName(attributes.value(kControlWedgeTypeKey), 0);
    return true;
}

QMap<int, QString>& PrinterQAInfo::controlWedgeTypeNames()
{
    static QMap<int, QString> names;
    return names;
}

QString PrinterQAInfo::controlWedgeTypeName(int type)
{
    return controlWedgeTypeNames().value(type);
}

int PrinterQAInfo::controlWedgeTypeFromName(const QString& name, int fallback)
{
    const QMap<int, QString>& names = controlWedgeTypeNames();
    // The map runs in key order, so of two equal names the one with the lowest number is found.
    for (auto it = names.cbegin(); it != names.cend(); ++it) {
        if (it.value() == name)
            return it.key();
    }
    return fallback;
}

QString PrinterQAInfo::safeFileName(const QString& name)
{
    QString last = name;
    last.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Both separators count by now: "refs\a.txt" gives "a.txt", and "refs/" gives an empty name.
    last = last.section(QLatin1Char('/'), -1);
    if (last == QLatin1String(".") || last == QLatin1String(".."))
        return QString();
    return last;
}
