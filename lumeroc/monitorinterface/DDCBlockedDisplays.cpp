/*
 * Scans the list line by line and stops at the first match; a file that cannot be opened blocks no
 * display.
 */
#include "DDCBlockedDisplays.h"

#include "FileUtilities.h"

#include <QFile>
#include <QTextStream>

QString DDCBlockedDisplays::filePath()
{
    return FileUtilities::instance()->commonApplicationDataFolder() + QStringLiteral("DDC-BlockedDisplays.txt");
}

bool DDCBlockedDisplays::isBlocked(const QString& displayName)
{
    QFile file(filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    for (int n = 0; n < kMaxLines && !in.atEnd(); ++n) {
        // A longer line comes back in pieces, each compared and counted as a line.
        if (in.readLine(kMaxLineLength) == displayName)
            return true;
    }
    return false;
}
