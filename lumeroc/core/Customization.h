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

    // The resource folder (ending in "/") of the edition's images; callers append a file name.
    virtual QString imageFolder() const { return QStringLiteral(":/oxelg2style/"); }
    // An edition switch the glossy button asks on every repaint: true leaves its body undrawn.
    static bool editionSwitchA() { return false; }

protected:
    Customization();

private:
    QString m_applicationName;
    QString m_organizationName;
};
