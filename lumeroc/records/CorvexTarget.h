#pragma once

#include "Corvex.h"
#include "PatchList.h"

// The source of the colours a display profiling run shows next: asks the engine's display-profile
// object (not owned) for its next list of targets: the initial patch set first, then the iterative
// grid; after that the run has no more lists. Also the primary targets of a uniformity run.
class CorvexTarget
{
public:
    CorvexTarget() = default;
    virtual ~CorvexTarget();

    // Another object starts its run at the first list.
    void setProfileObject(KvDisplayProfileObjectRef object);
    // A new run starts at the first list, on the same object or on a new one that the allocator
    // happened to place where a released one was (the address alone cannot tell them apart).
    void restart();
    // Appends the next targets to patches; false (patches unchanged) without an object or on an
    // engine failure.
    virtual bool nextList(PatchList_t& patches);
    // Replaces patches by the primary targets of a screen-uniformity run (RGB), measured at the
    // centre before the grid; false (patches empty) when the engine gives none.
    virtual bool getUniformityPatches(PatchList_t& patches);

private:
    KvDisplayProfileObjectRef m_profileObject = nullptr;
    int m_round = 0;   // lists handed out for the object
};
