#pragma once

#include <QString>

// The edition profile: what differs between editions of the program. This build carries the base
// edition's values; an edition overrides the switches it changes.
class Customization
{
public:
    static Customization* instance();
    virtual ~Customization() = default;

    const QString& applicationName() const { return m_applicationName; }
    const QString& organizationName() const { return m_organizationName; }
    void setApplicationName(const QString& name) { m_applicationName = name; }
    void setOrganizationName(const QString& name) { m_organizationName = name; }
    QString loggerFileName() const { return m_applicationName + "Logger.txt"; }
    QString displayLoggerFileName() const { return m_applicationName + "DisplayLogger.txt"; }

    // Instrument families the edition supports.
    virtual bool isPembrelSupported() const { return false; }
    virtual bool isGlimra3Supported() const { return true; }
    virtual bool isSpectrelSupported() const { return true; }
    virtual bool isKeltSupported() const { return true; }
    virtual bool isTabroSupported() const { return true; }
    // Whether the per-display records carry the reminder and ambient-light choices.
    virtual bool offersProfileReminder() const { return true; }

protected:
    Customization();

private:
    QString m_applicationName;
    QString m_organizationName;
};
