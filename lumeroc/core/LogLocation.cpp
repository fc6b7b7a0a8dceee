/*
 * Shortens a log call's context to text such as "a.cpp:12".
 */
#include "LogLocation.h"

#include <QFileInfo>

QString logLocation(const QMessageLogContext& where)
{
    QString path = where.file != nullptr ? QString::fromUtf8(where.file) : QString();
    // Outside Windows QFileInfo does not split at backslashes.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QFileInfo(path).fileName() + QLatin1Char(':') + QString::number(where.line);
}
