/*
 * Renders the options' display parameters as CxF text, stores it at the given path and words a
 * failure for the log. save() rests on write(), which tells empty content from a failed write.
 */
#include "DisplaySettingsFile.h"

#include "CxfWrapper.h"
#include "DisplayProfileOptionsInfo.h"
#include "FileUtilities.h"

#include "Corvex.h"

#include <QByteArray>

namespace DisplaySettingsFile {

Saved write(DisplayProfileOptionsInfo& options, int workflowType, const QString& path, QString* reason)
{
    // The flag is down only while the parameters are created. It is put back before either return,
    // so the caller's options come out unchanged.
    const bool hardware = options.isHardwareCalibrated();
    options.setHardwareCalibrated(false);
    QString text;
    if (KvProfileParamsRef params = options.createDisplayParams(workflowType)) {
        text = CxfWrapper::instance()->profileParamsToCxf(params);
        KvProfileDisplayParamsRelease(params);
    }
    options.setHardwareCalibrated(hardware);
    // Null parameters also end here, since the text then stays empty.
    if (text.isEmpty())
        return Saved::NoData;
    return FileUtilities::instance()->saveFile(path, text.toUtf8(), reason) ? Saved::Yes : Saved::NotWritten;
}

QString save(DisplayProfileOptionsInfo& options, int workflowType, const QString& path)
{
    QString reason;
    switch (write(options, workflowType, path, &reason)) {
    case Saved::Yes:
        return QString();
    case Saved::NoData:
        return QStringLiteral("Could not save file, workspace data is empty. filename: %1").arg(path);
    case Saved::NotWritten:
        break;
    }
    // The reason names the file and the system's cause: "<path>: No space left on device".
    return QStringLiteral("Could not save file, error opening file. filename: %1").arg(reason);
}

} // namespace DisplaySettingsFile
