#pragma once

#include "BaseSettings.h"

// The workflow settings: the INI file "KvOxelG2WorkflowSettings.ini" in the common data folder, one
// getter and setter per key, every missing key written with its default when the file is opened.
// This holds the keys the start-up and the instrument defaults read; the workflow pages add theirs.
class WorkflowSettings : public BaseSettings
{
public:
    // Created on the first call; main deletes it at shut-down.
    static WorkflowSettings* instance();
    ~WorkflowSettings() override;

    bool checkUpdatesAtStartup() const;
    void setCheckUpdatesAtStartup(bool check);

    QString defaultDisplayDeviceName(const QString& defaultName) const;
    void setDefaultDisplayDeviceName(const QString& name);
    bool hasDefaultDisplayDeviceName() const;

protected:
    WorkflowSettings();

private:
    void writeDefaults();
};

extern const char* const kCheckUpdatesAtStartupKey;
extern const char* const kDefaultDisplayDeviceNameKey;
