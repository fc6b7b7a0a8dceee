#pragma once

#include "KvObject.h"

#include <vector>

namespace kv {

// A pool of deferred releases on one thread. Pools nest; KvAutorelease hands an object to the
// innermost pool of the calling thread, and ending the pool releases what it collected. A thread
// that never opened one uses a pool of its own that is drained when the thread ends.
class AutoreleasePool : public KvObject
{
public:
    static constexpr TypeId kType = TypeId::AutoreleasePool;
    AutoreleasePool();
    ~AutoreleasePool() override;
    void add(KvObject* o) { m_objects.push_back(o); }
    void drain();
    static void autorelease(KvObject* o);

private:
    std::vector<KvObject*> m_objects;
};

} // namespace kv
