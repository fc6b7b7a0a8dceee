#pragma once

#include "TorvaneDevice.h"

namespace kvtest {

// Releases an owned library reference at the end of a scope.
struct Owned
{
    KvTypeRef ref;
    ~Owned() { KvRelease(ref); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;
};

inline KvStringRef str(const char* text)
{
    return KvConstStringCreateWithCString(text);
}

} // namespace kvtest
