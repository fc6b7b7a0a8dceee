/*
 * Stores link settings as custom attributes of a CxF document and reads them back. Saving fills
 * the document in memory after a placeholder target has been added, and loading parses the file
 * before the attributes are read.
 */
#include "Cxf3LinkProfileSettingsFile.h"
#include "LogLocation.h"

#include "ColorToolsLogger.h"

Cxf3LinkProfileSettingsFile::Cxf3LinkProfileSettingsFile(LogStream* log) : Cxf3PatchSetFile1_1(log), m_messages(log) {}

Cxf3LinkProfileSettingsFile::~Cxf3LinkProfileSettingsFile() = default;

// The result is never null, and the caller has to delete it.
Cxf3LinkProfileSettingsFile* Cxf3LinkProfileSettingsFile::create(const QString& path, int)
{
    auto* file = new Cxf3LinkProfileSettingsFile(KvCT::ColorToolsLogger::stream(0));
    file->setFilePath(path);
    return file;
}

bool Cxf3LinkProfileSettingsFile::saveProfileSettings(const QMap<QString, QString>& attributes)
{
    if (!addUndefinedTarget())
        return false;
    if (!addCustomAttributes(attributes)) {
        logError(LOG_HERE, QStringLiteral("Cxf3LinkProfileSettingsFile::saveProfileSettings(): Error saving custom attributes."));
        return false;
    }
    return true;
}

bool Cxf3LinkProfileSettingsFile::loadProfileSettings(QMap<QString, QString>& attributes)
{
    // Attributes come from the parsed document, so a failed parse returns before the caller's map
    // is touched.
    if (!parseFile(filePath())) {
        logError(LOG_HERE, QStringLiteral("Cxf3LinkProfileSettingsFile::loadProfileSettings(): Error in readFile()"));
        return false;
    }
    if (!readCustomAttributes(attributes)) {
        logError(LOG_HERE, QStringLiteral("Cxf3LinkProfileSettingsFile::loadProfileSettings(): Error loading custom attributes."));
        return false;
    }
    return true;
}
