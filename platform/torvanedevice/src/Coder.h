#pragma once

#include "KvObject.h"

#include <string>

namespace kv {

// The encoder and decoder of the format documented in KvCoder.h.
class Coder
{
public:
    static void encode(const KvObject* root, std::string& out);
    // Owned result or null.
    static KvObject* decode(const unsigned char* bytes, size_t length);
};

} // namespace kv
