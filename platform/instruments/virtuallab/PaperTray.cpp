#include "PaperTray.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace virtuallab {

PaperTray::PaperTray(QString folder) : m_folder(std::move(folder)) {}

bool PaperTray::isValidName(const QString& name)
{
    return name.endsWith(QLatin1String(kSuffix)) && name.size() > int(qstrlen(kSuffix))
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1String(".."))
        && !name.startsWith(QLatin1Char('.'));
}

QStringList PaperTray::charts() const
{
    return QDir(m_folder).entryList({QStringLiteral("*") + QLatin1String(kSuffix)}, QDir::Files, QDir::Name);
}

bool PaperTray::place(const QString& name, const QByteArray& contents, QString* error) const
{
    if (!isValidName(name)) {
        *error = QStringLiteral("\"%1\" is not a chart file name (a plain name ending in %2)").arg(name, QLatin1String(kSuffix));
        return false;
    }
    if (!PrintedChart::parse(contents, error))
        return false;
    if (!QDir().mkpath(m_folder)) {
        *error = QStringLiteral("cannot create the paper tray %1").arg(m_folder);
        return false;
    }
    QSaveFile file(QDir(m_folder).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file.fileName(), file.errorString());
        return false;
    }
    return true;
}

std::unique_ptr<PrintedChart> PaperTray::load(const QString& name, QString* error) const
{
    QString chosen = name;
    if (chosen.isEmpty()) {
        QDateTime newest;
        for (const QString& candidate : charts()) {
            const QDateTime modified = QFileInfo(QDir(m_folder).filePath(candidate)).lastModified();
            if (chosen.isEmpty() || modified >= newest) {
                chosen = candidate;
                newest = modified;
            }
        }
        if (chosen.isEmpty()) {
            *error = QStringLiteral("the paper tray %1 is empty").arg(m_folder);
            return nullptr;
        }
    } else if (!isValidName(chosen)) {
        *error = QStringLiteral("\"%1\" is not a chart file name").arg(chosen);
        return nullptr;
    }
    return PrintedChart::load(QDir(m_folder).filePath(chosen), error);
}

} // namespace virtuallab
