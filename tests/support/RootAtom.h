// A root-window property of the X display as an outside program reads it (xprop), for tests that
// judge what the engine installed for a display. Header only.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace lumeroc::test {

// The bytes of the root window's `atom` (an 8-bit property such as "_ICC_PROFILE"), the first
// `length` of them when length > 0; empty when the root window has none or xprop fails.
inline QByteArray rootAtomBytes(const QString& atom, int length = 0)
{
    QStringList arguments{QStringLiteral("-root")};
    if (length > 0)
        arguments << QStringLiteral("-len") << QString::number(length);
    arguments << atom;
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), arguments);
    if (!xprop.waitForFinished(60000) || xprop.exitCode() != 0)
        return {};
    const QString out = QString::fromLocal8Bit(xprop.readAllStandardOutput());
    QByteArray bytes;
    const int eq = out.indexOf(QLatin1Char('='));
    if (eq < 0)
        return bytes;
    for (const QString& part : out.mid(eq + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        bytes.append(char(part.trimmed().toInt()));
    return bytes;
}

} // namespace lumeroc::test
