// The CxF3 core schema's verdict on a file, by xmllint (an outside judge of what the program
// writes). The test target defines LUMEROC_CXF_SCHEMA.
#pragma once

#include <QProcess>
#include <QString>

namespace displaytest {

// Empty when the file is valid, else xmllint's complaint.
inline QString schemaErrors(const QString& path)
{
    QProcess xmllint;
    xmllint.start(QStringLiteral("xmllint"),
                  {QStringLiteral("--noout"), QStringLiteral("--schema"), QStringLiteral(LUMEROC_CXF_SCHEMA), path});
    if (!xmllint.waitForFinished(60000))
        return QStringLiteral("xmllint did not run: ") + xmllint.errorString();
    if (xmllint.exitStatus() == QProcess::NormalExit && xmllint.exitCode() == 0)
        return QString();
    return QString::fromUtf8(xmllint.readAllStandardError());
}

} // namespace displaytest
