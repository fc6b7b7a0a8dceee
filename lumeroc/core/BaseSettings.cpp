/*
 * Opens and owns two INI stores in the common data folder. The file name must be set before
 * open(), which appends it to the folder without adding a separator.
 */
#include "BaseSettings.h"

#include "FileUtilities.h"

#include <QFile>
#include <QSettings>

BaseSettings::BaseSettings() = default;

BaseSettings::~BaseSettings()
{
    delete m_settings;
    delete m_legacySettings;
}

void BaseSettings::open()
{
    const QString folder = FileUtilities::instance()->commonApplicationDataFolder();
    m_legacyFilePath = folder + QStringLiteral("Brindle.ini");

    // Opening again deletes both stores, so pointers from settings() or legacySettings() must not
    // be kept across it.
    delete m_settings;
    m_settings = nullptr;
    delete m_legacySettings;
    m_legacySettings = nullptr;

    m_settings = new QSettings(folder + m_fileName, QSettings::IniFormat);
    if (QFile::exists(m_legacyFilePath))
        m_legacySettings = new QSettings(m_legacyFilePath, QSettings::IniFormat);
}
