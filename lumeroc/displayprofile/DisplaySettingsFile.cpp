#include "DisplaySettingsFile.h"

#include "CxfWrapper.h"
#include "DisplayProfileOptionsInfo.h"

#include "Corvex.h"

#include <QSaveFile>
#include <QTextStream>

namespace DisplaySettingsFile {

Saved write(DisplayProfileOptionsInfo& options, int workflowType, const QString& path)
{
    const bool hardware = options.isHardwareCalibrated();
    options.setHardwareCalibrated(false);
    QString text;
    if (KvProfileParamsRef params = options.createDisplayParams(workflowType)) {
        text = CxfWrapper::instance()->profileParamsToCxf(params);
        KvProfileDisplayParamsRelease(params);
    }
    options.setHardwareCalibrated(hardware);
    if (text.isEmpty())
        return Saved::NoData;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return Saved::NotWritten;
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    stream << text;
    stream.flush();
    return stream.status() == QTextStream::Ok && file.commit() ? Saved::Yes : Saved::NotWritten;
}

QString save(DisplayProfileOptionsInfo& options, int workflowType, const QString& path)
{
    switch (write(options, workflowType, path)) {
    case Saved::Yes:
        return QString();
    case Saved::NoData:
        return QStringLiteral("Could not save file, workspace data is empty. filename: %1").arg(path);
    case Saved::NotWritten:
        break;
    }
    return QStringLiteral("Could not save file, error opening file. filename: %1").arg(path);
}

} // namespace DisplaySettingsFile
