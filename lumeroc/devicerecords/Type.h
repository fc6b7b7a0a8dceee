#pragma once

#include <string>

namespace TorvaneDevice {

// Holds one reference of a device-services object. Every wrapper retains the reference it holds and
// releases it at its end; a wrapper built as owner also releases the reference that the library's
// create or copy call handed over.
class Type
{
public:
    Type(void* ref, bool owned);
    Type(const Type& other);
    Type& operator=(const Type& other);
    ~Type();

    void deallocate();
    bool isEqualTo(const Type& other) const;
    void* ref() const { return m_ref; }
    bool owned() const { return m_owned; }

protected:
    // Throws "NULL KvTypeRef" when the wrapper holds no reference.
    void* checkedRef(const char* file, const char* function, int line) const;
    // Throws "NULL value" for a null library result.
    static void* required(void* ref, const char* file, const char* function, int line);
    // The library text of a key or name (a constant string, never released).
    static void* constString(const std::string& text);
    static std::string text(const void* string);

private:
    void* m_ref = nullptr;
    bool m_owned = false;
};

} // namespace TorvaneDevice

#define TORVANE_REF() checkedRef(__FILE__, __PRETTY_FUNCTION__, __LINE__)
// The held reference as the library type it stands for.
#define TORVANE_REF_AS(RefType) static_cast<RefType>(TORVANE_REF())
#define TORVANE_REQUIRED(expr) required((void*)(expr), __FILE__, __PRETTY_FUNCTION__, __LINE__)
