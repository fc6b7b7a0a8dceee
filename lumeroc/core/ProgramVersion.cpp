/*
 * Keeps the version as four process-wide integers that the setter or the parser overwrites and the
 * two string functions format; the version built in by LUMEROC_VERSION is separate and does not
 * fill them.
 */
#include "ProgramVersion.h"

#include <QStringList>

namespace {
int s_version[4] = {0, 0, 0, 0};
} // namespace

void setProgramVersion(int major, int minor, int build, int revision)
{
    s_version[0] = major;
    s_version[1] = minor;
    s_version[2] = build;
    s_version[3] = revision;
}

void parseProgramVersion(const QString& text)
{
    const QStringList sections = text.split(QLatin1Char('.'));
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        // The ok flag stays false for a missing section. "2.5.x" gives 2, 5, 0, 0, and in
        // "1.2.3.4.5" the fifth section is ignored.
        const int value = i < sections.size() ? sections[i].toInt(&ok, 10) : 0;
        s_version[i] = ok ? value : 0;
    }
}

QString builtProgramVersion()
{
    return QStringLiteral(LUMEROC_VERSION);
}

QString programVersionString()
{
    return QStringLiteral("%1.%2.%3").arg(s_version[0]).arg(s_version[1]).arg(s_version[2]);
}

QString programVersionStringFull()
{
    return QStringLiteral("%1.%2.%3.%4").arg(s_version[0]).arg(s_version[1]).arg(s_version[2]).arg(s_version[3]);
}
