#include "AutoreleasePool.h"

#include <algorithm>

namespace kv {

namespace {

struct ThreadPools
{
    std::vector<AutoreleasePool*> stack;
    AutoreleasePool* fallback = nullptr;
    ~ThreadPools()
    {
        if (fallback)
            fallback->release();
    }
};

ThreadPools& threadPools()
{
    thread_local ThreadPools pools;
    return pools;
}

} // namespace

AutoreleasePool::AutoreleasePool() : KvObject(kType)
{
    threadPools().stack.push_back(this);
}

AutoreleasePool::~AutoreleasePool()
{
    drain();
    auto& stack = threadPools().stack;
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void AutoreleasePool::drain()
{
    // Releasing may autorelease more objects into this pool: loop until it is empty.
    while (!m_objects.empty()) {
        std::vector<KvObject*> objects;
        objects.swap(m_objects);
        for (KvObject* o : objects)
            o->release();
    }
}

void AutoreleasePool::autorelease(KvObject* o)
{
    ThreadPools& pools = threadPools();
    if (!pools.stack.empty()) {
        pools.stack.back()->add(o);
        return;
    }
    if (!pools.fallback) {
        pools.fallback = new AutoreleasePool();
        pools.stack.clear();   // the fallback pool is not a pool the thread opened
    }
    pools.fallback->add(o);
}

} // namespace kv
