#pragma once

class LegacyKvDHandler;

// Hears from the process watcher when processes have ended (see LegacyKvDHandler). Called on the
// watcher's own thread.
class ILegacyKvDHandler
{
public:
    virtual ~ILegacyKvDHandler() = default;
    virtual void legacyHandlerProcessDidDie(LegacyKvDHandler* handler) = 0;
};
