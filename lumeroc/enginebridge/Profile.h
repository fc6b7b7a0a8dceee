#pragma once

#include "Corvex.h"
#include "CorvexCxf3.h"

#include <QMap>
#include <QString>

// An ICC profile file opened through the colour engine, with its metadata and its embedded CxF3
// document read on demand. Failures give false (or leave the metadata empty) and an error line in
// the main log; nothing throws.
class Profile
{
public:
    Profile();
    virtual ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    // Opens the file (closing what was open; metadata and CxF3 data read for another file are
    // forgotten).
    virtual bool open(const QString& path);
    // Whether the metadata has the key with the value (ignoring case).
    virtual bool metadataValueEquals(const QString& key, const QString& value);
    // Sets entries into the metadata held here; the profile file is not changed.
    virtual void mergeMetadata(const QMap<QString, QString>& entries);
    virtual QMap<QString, QString> metadata() const;
    virtual KvProfileParamsRef displayParams() const;
    virtual KvProfileRef profileRef() const;
    virtual bool colorSpace(int& code) const;
    virtual QString path() const;
    virtual bool usesCIECAM02();
    virtual bool ambientLux(double& lux);
    virtual void close();
    virtual void loadMetadata();
    // Reads and parses the embedded CxF3 document (by path: it needs no open).
    virtual bool loadCxf();

    // The parsed CxF3 document, null until loadCxf succeeded; owned by the profile.
    KvStreamHandle cxfStream() const { return m_cxf; }

protected:
    KvProfileRef m_profileRef = nullptr;
    KvProfileParamsRef m_displayParams = nullptr;
    QMap<QString, QString> m_metadata;
    KvStreamHandle m_cxf = nullptr;
    bool m_metadataLoaded = false;
    bool m_cxfLoaded = false;
    QString m_path;
};
