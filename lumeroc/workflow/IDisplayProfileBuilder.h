#pragma once

#include "Corvex.h"

#include <QString>

// Builds and saves a display profile from the engine's display profile object. The thread holds
// one of these, so that the program's display-profile wrapper can take the engine calls over.
class IDisplayProfileBuilder
{
public:
    virtual ~IDisplayProfileBuilder() = default;
    virtual bool buildProfile(KvDisplayProfileObjectRef object) = 0;
    // displayData: the display measurement as CxF3 text, for the profile to carry. A save that
    // fails says why in reason when it can (the engine's account: the file and the system's cause).
    virtual bool saveProfile(KvDisplayProfileObjectRef object, const QString& displayData, const QString& path,
                             QString* reason) = 0;
};

// The engine calls themselves: build, then save (the display profile wrapper's save) with the file's
// base name as the description and the measurement text (when there is one) in the profile's CxF
// tag; a text that cannot be embedded fails the save.
class EngineDisplayProfileBuilder : public IDisplayProfileBuilder
{
public:
    bool buildProfile(KvDisplayProfileObjectRef object) override;
    bool saveProfile(KvDisplayProfileObjectRef object, const QString& displayData, const QString& path,
                     QString* reason) override;
};
