/*
 * Splits name=value text and keeps both halves as written, spaces included; names are compared
 * without regard to case.
 */
#include "AttributePair.h"
#include "LogLocation.h"

#include "CGATSLog.h"

#include <QStringList>

AttributePair::AttributePair() = default;
AttributePair::~AttributePair() = default;

bool AttributePair::parse(const QString& text)
{
    const QStringList parts = text.split('=', Qt::KeepEmptyParts, Qt::CaseSensitive);
    // "A=" passes with an empty value; "A=b=c" gives three parts, is logged and leaves the earlier
    // pair in place.
    if (parts.size() != 2) {
        CGATSLog::error(LOG_HERE, QString("Error parsing attribute '%1'.").arg(text));
        return false;
    }
    m_name = parts.at(0);
    m_value = parts.at(1);
    return true;
}

bool AttributePair::nameEquals(const QString& text) const
{
    return m_name.compare(text, Qt::CaseInsensitive) == 0;
}
