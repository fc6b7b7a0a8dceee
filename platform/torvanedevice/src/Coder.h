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
    // For a reader of responses that needs only which command was answered: a response decodes
    // into its command's name, device name, device path and receipt, its code and its message. The
    // command's arguments and data and the response's data and measurement set are checked as
    // decode() checks them but not built, so the result is null exactly where decode()'s would be.
    // A block that holds anything but a response decodes whole.
    static KvObject* decodeResponseHead(const unsigned char* bytes, size_t length);
};

} // namespace kv
