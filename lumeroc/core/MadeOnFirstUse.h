#pragma once

#include <memory>
#include <utility>

// A cached getter's object: made from `args` the first time it is asked for, kept in `slot` after
// that. A unique_ptr slot owns it; a plain pointer slot leaves the delete to its owner. The
// arguments are worked out at every call, made use of only the first time: plain values, or
// getters that change nothing once the object exists.
template <class T, class... Args>
T* madeOnFirstUse(std::unique_ptr<T>& slot, Args&&... args)
{
    if (!slot)
        slot = std::make_unique<T>(std::forward<Args>(args)...);
    return slot.get();
}

template <class T, class... Args>
T* madeOnFirstUse(T*& slot, Args&&... args)
{
    if (!slot)
        slot = new T(std::forward<Args>(args)...);
    return slot;
}
