/*
 * Checks a serialised document, encodes it as UTF-8 and hands it to the shared save routine,
 * turning the outcome into log lines, a result and an optional reason.
 */
#include "CxfSaving.h"
#include "LogLocation.h"

#include "MainLog.h"
#include "SaveFile.h"

#include <QByteArray>
#include <QFile>

namespace CxfSaving {

bool writeText(const QMessageLogContext& location, const QString& path, const QString& text, const QString& kind, QString* reason)
{
    // Tested before the save, so a failed serialisation leaves an existing file at path as it was.
    if (text.isEmpty()) {
        mainLog()->error(location, QStringLiteral("Could not save file, error serializing to cxf. filename: %1").arg(path));
        return false;
    }
    if (!kind.isEmpty())
        mainLog()->info(QStringLiteral("Start writing the %1 file to disk: ").arg(kind) + path);
    const QByteArray bytes = text.toUtf8();
    std::string why;
    // Set by the save routine; it decides whether a failure is logged as one of opening or of
    // writing.
    bool started = false;
    if (!os::saveFile(QFile::encodeName(path).toStdString(), bytes.constData(), std::size_t(bytes.size()), &why,
                      &started)) {
        // The line names the file already: it gains the system's cause.
        const QString cause = QString::fromLocal8Bit(os::causeOf(why).c_str());
        mainLog()->error(location, (started ? QStringLiteral("Could not save file, error writing file. filename: %1: %2")
                                            : QStringLiteral("Could not save file, error opening file. filename: %1: %2"))
                                       .arg(path, cause));
        // The caller gets the whole message, the log line only its cause.
        if (reason)
            *reason = QString::fromLocal8Bit(why.c_str());
        return false;
    }
    if (!kind.isEmpty())
        mainLog()->info(QStringLiteral("Done writing the %1 file to disk: ").arg(kind) + path);
    return true;
}

} // namespace CxfSaving
