#pragma once

#include <QObject>
#include <QString>

class QSettings;

// Base of the settings kept in INI files of the common data folder. Beside its own file it opens the
// older product's "Brindle.ini" when one is there, so that a subclass can take values over from it.
class BaseSettings : public QObject
{
public:
    BaseSettings();
    ~BaseSettings() override;

    // Builds the main store on the file name and, when the legacy file exists, the legacy store.
    void open();

    QSettings* settings() const { return m_settings; }
    QSettings* legacySettings() const { return m_legacySettings; }
    QString legacyFilePath() const { return m_legacyFilePath; }

protected:
    void setFileName(const QString& fileName) { m_fileName = fileName; }

    QSettings* m_settings = nullptr;
    QSettings* m_legacySettings = nullptr;
    QString m_fileName;
    QString m_legacyFilePath;
};
