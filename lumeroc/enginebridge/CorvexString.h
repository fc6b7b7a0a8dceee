#pragma once

#include "Corvex.h"

#include <QString>

// Text that crosses to the colour engine: a QString (readable wherever one is) that hands out the
// engine's string handle and UTF-8 and wide-character copies of its text. Each is made from the text
// when asked for and replaces what the previous request gave, which is invalid from then on; the
// bridge releases the last of each. A copy takes the text only, never a handle or a copy.
class CorvexString : public QString
{
public:
    CorvexString() = default;
    CorvexString(const QString& text);
    CorvexString(const CorvexString& other);
    // The text of an engine string; the handle is neither kept nor released (null gives empty text).
    explicit CorvexString(KvUniStringRef handle);
    // The text of a NUL-terminated wide-character string (null gives empty text).
    explicit CorvexString(const wchar_t* text);
    ~CorvexString();

    // The new text, and at once a handle made of it.
    CorvexString& operator=(const QString& text);
    CorvexString& operator=(const CorvexString& other);
    // The text of an engine string; no handle is made.
    CorvexString& operator=(const KvUniStringRef& handle);

    const QString& text() const { return *this; }
    // A new engine string of the text that the caller releases; null when the engine fails.
    KvUniStringRef createUniString() const;
    // An engine string of the text, owned by the bridge: callers never release it. Each call releases
    // the one the previous call gave. Null when the engine fails.
    KvUniStringRef uniString();
    // NUL-terminated copies of the text, owned by the bridge; each call replaces the previous copy.
    const char* utf8();
    const wchar_t* wide();

    // Suffix test and equality, both ignoring case.
    bool endsWith(const QString& suffix) const;
    bool operator==(const QString& other) const;
    bool operator!=(const QString& other) const { return !(*this == other); }

private:
    void releaseAll();

    KvUniStringRef m_uniString = nullptr;
    char* m_utf8Cache = nullptr;
    wchar_t* m_wideCache = nullptr;
};

// Equality ignoring case with the bridge on either side.
inline bool operator==(const QString& text, const CorvexString& bridge)
{
    return bridge == text;
}
inline bool operator!=(const QString& text, const CorvexString& bridge)
{
    return !(bridge == text);
}

// A new NUL-terminated wide-character copy of the text (array new, length + 1); the caller frees it.
wchar_t* newWideStringFromQString(const QString& text);
// The text of an engine string; a null handle gives an empty text.
QString uniStringToQString(KvUniStringRef handle);
// The text of a NUL-terminated wide-character string; null gives an empty text.
QString wideToQString(const wchar_t* text);
// A new engine string of the text; null on failure. The caller releases it.
KvUniStringRef qStringToUniString(const QString& text);
KvUniStringRef createUniStringFromQString(const QString& text);
// A new NUL-terminated UTF-8 copy of the text (array new); the caller frees it.
char* newUtf8StringFromQString(const QString& text);
