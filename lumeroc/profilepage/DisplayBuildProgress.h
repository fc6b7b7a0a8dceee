#pragma once

#include "IDisplayProfileBuilder.h"

#include <QObject>

#include <memory>

// Wraps the display engine calls of a build and reports how far the build has come: 10 when the
// engine starts, 60 when the profile is computed, 100 when it is saved. The build runs on the
// profile-creation thread; the signal reaches the page queued on its own thread.
class DisplayBuildProgress : public QObject, public IDisplayProfileBuilder
{
    Q_OBJECT

public:
    explicit DisplayBuildProgress(std::shared_ptr<IDisplayProfileBuilder> engine = nullptr);

    bool buildProfile(KvDisplayProfileObjectRef object) override;
    bool saveProfile(KvDisplayProfileObjectRef object, const QString& displayData, const QString& path,
                     QString* reason) override;

signals:
    void progress(int value);

private:
    std::shared_ptr<IDisplayProfileBuilder> m_engine;
};
