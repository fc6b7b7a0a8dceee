/*
 * Forwards each build step to an engine, a default one when null is given, and emits the follow-up
 * progress value only on success, so a failed build stays at 10 and a failed save at 60.
 */
#include "DisplayBuildProgress.h"

DisplayBuildProgress::DisplayBuildProgress(std::shared_ptr<IDisplayProfileBuilder> engine)
    : m_engine(engine ? std::move(engine) : std::make_shared<EngineDisplayProfileBuilder>())
{
}

bool DisplayBuildProgress::buildProfile(KvDisplayProfileObjectRef object)
{
    emit progress(10);
    const bool built = m_engine->buildProfile(object);
    if (built)
        emit progress(60);
    return built;
}

bool DisplayBuildProgress::saveProfile(KvDisplayProfileObjectRef object, const QString& displayData, const QString& path,
                                       QString* reason)
{
    const bool saved = m_engine->saveProfile(object, displayData, path, reason);
    if (saved)
        emit progress(100);
    return saved;
}
