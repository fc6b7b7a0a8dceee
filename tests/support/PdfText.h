// A PDF's text as poppler's pdftotext lays it out (-layout), for the tests that read a saved report.
// Header only.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace lumeroc::test {

// The text of every page of the PDF at `path`; empty when pdftotext fails or takes over a minute.
inline QString pdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace lumeroc::test
