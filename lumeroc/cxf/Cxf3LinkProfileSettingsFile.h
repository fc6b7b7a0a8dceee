#pragma once

#include "Cxf3PatchSetFile1_1.h"

#include <QMap>
#include <QString>

// The device-link settings document (".lsxf", and ".lwxf" with the workflow attributes): the link
// settings as custom attributes beside the placeholder target.
class Cxf3LinkProfileSettingsFile : public Cxf3PatchSetFile1_1
{
public:
    explicit Cxf3LinkProfileSettingsFile(LogStream* log);
    ~Cxf3LinkProfileSettingsFile() override;

    // The attributes (the settings, and the workflow group when the caller adds it) into the stream;
    // the caller writes the file.
    bool saveProfileSettings(const QMap<QString, QString>& attributes);
    // Parses the file and hands out its custom attributes. No version check is made.
    bool loadProfileSettings(QMap<QString, QString>& attributes);

    // Always a settings document for path (code is not used).
    static Cxf3LinkProfileSettingsFile* create(const QString& path, int code);

private:
    LogStream* m_messages;
};
