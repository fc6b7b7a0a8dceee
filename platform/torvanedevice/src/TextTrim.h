#pragma once

#include <string>

namespace kv {

// The text without leading and trailing blanks (for the library's "key = value" files).
inline std::string trimmed(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

} // namespace kv
