#pragma once

#include "Corvex.h"

#include <QByteArray>
#include <QString>

#include <string>

// Text that crosses to the colour engine: keeps the QString, the engine's string handle and UTF-8
// and wide-character copies together. The handle and the copies live as long as the bridge.
class CorvexString
{
public:
    explicit CorvexString(const QString& text);
    // Copies the text of an engine string; the handle is not kept (null gives an empty text).
    explicit CorvexString(KvUniStringRef handle);
    ~CorvexString();
    CorvexString(const CorvexString&) = delete;
    CorvexString& operator=(const CorvexString&) = delete;

    const QString& text() const { return m_text; }
    // The engine's string handle of the text (owned by the bridge).
    KvUniStringRef uniString();
    const char* utf8() const { return m_utf8.constData(); }
    const wchar_t* wide() const { return m_wide.c_str(); }

private:
    QString m_text;
    QByteArray m_utf8;
    std::wstring m_wide;
    KvUniStringRef m_handle = nullptr;
};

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
