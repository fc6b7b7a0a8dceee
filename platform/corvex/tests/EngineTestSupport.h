// Small helpers shared by the engine's tests: owned handles and engine colours from plain numbers.
#pragma once

#include "Corvex.h"
#include "OwnedHandle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace corvextest {

using Color = Owned<KvColor, KvColorRelease>;
using String = Owned<KvUniString, KvUniStringRelease>;

// A failed EXPECT is recorded but doesn't stop the test, so the caller still gets whatever handle
// came back; gtest's ASSERT macros can't be used in a function that returns a value.
inline Color color(int space, const std::vector<double>& values)
{
    int status = -1;
    Color c(KvColorCreate(values.data(), int(values.size()), space, nullptr, &status));
    EXPECT_EQ(CX_SUCCESS, status) << KvStatusName(status);
    return c;
}

inline std::vector<double> coordinates(KvColorRef c)
{
    int status = -1;
    int n = KvColorGetNumberOfCoordinates(c, &status);
    EXPECT_EQ(CX_SUCCESS, status);
    // The clamp matters for a negative count: -1 cast to size_t would be a huge length and the
    // vector would throw, whereas here it becomes empty.
    std::vector<double> v(std::size_t(n > 0 ? n : 0));
    KvColorGetCoordinates(c, v.data(), &status);
    EXPECT_EQ(CX_SUCCESS, status);
    return v;
}

// Only the C string pointer is passed on, without a length, so text after an embedded NUL is lost.
inline String string(const std::string& text)
{
    int status = -1;
    String s(KvUniStringCreateWithUTF8(text.c_str(), &status));
    EXPECT_EQ(CX_SUCCESS, status);
    return s;
}

inline std::string text(KvUniStringRef s)
{
    int status = -1;
    char* copy = KvUniStringCopyCStringData(s, &status);
    // Constructing a std::string from null is undefined, hence the fallback. The characters must
    // be copied into out before the buffer is released.
    std::string out = copy ? copy : "";
    KvUniCStringRelease(copy);
    return out;
}

} // namespace corvextest
