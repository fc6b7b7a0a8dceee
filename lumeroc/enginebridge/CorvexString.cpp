#include "CorvexString.h"

#include <cstring>

CorvexString::CorvexString(const QString& text)
    : m_text(text)
    , m_utf8(text.toUtf8())
    , m_wide(text.toStdWString())
{
}

CorvexString::CorvexString(KvUniStringRef handle)
    : CorvexString(uniStringToQString(handle))
{
}

CorvexString::~CorvexString()
{
    KvUniStringRelease(m_handle);
}

KvUniStringRef CorvexString::uniString()
{
    if (!m_handle)
        m_handle = KvUniStringCreate(reinterpret_cast<const KvUniChar*>(m_text.utf16()), nullptr);
    return m_handle;
}

wchar_t* newWideStringFromQString(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    wchar_t* copy = new wchar_t[wide.size() + 1];
    std::memcpy(copy, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    return copy;
}

QString uniStringToQString(KvUniStringRef handle)
{
    if (!handle)
        return QString();
    const KvUniChar* utf16 = KvUniStringToWide(handle);
    return utf16 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16)) : QString();
}

QString wideToQString(const wchar_t* text)
{
    return text ? QString::fromWCharArray(text) : QString();
}

KvUniStringRef qStringToUniString(const QString& text)
{
    return KvUniStringCreate(reinterpret_cast<const KvUniChar*>(text.utf16()), nullptr);
}

KvUniStringRef createUniStringFromQString(const QString& text)
{
    return qStringToUniString(text);
}

char* newUtf8StringFromQString(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    char* copy = new char[std::size_t(utf8.size()) + 1]();
    std::memcpy(copy, utf8.constData(), std::size_t(utf8.size()));
    return copy;
}
