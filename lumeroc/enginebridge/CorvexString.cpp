/*
 * Converts text between QString, engine string handles, UTF-8 and wide characters. The free
 * functions hand a new handle or buffer to the caller, while the class keeps what it hands out in
 * three pointer members and frees it itself. Each member is either null or owned by exactly one
 * object, and assigning new text or destroying the object frees all three together.
 */
#include "CorvexString.h"

#include <cstring>
#include <string>

CorvexString::CorvexString(const QString& text)
    : QString(text)
{
}

// Only the text is passed on; the pointer members start at their null defaults. Copying them too
// would make both destructors free the same memory.
CorvexString::CorvexString(const CorvexString& other)
    : QString(other)
{
}

CorvexString::CorvexString(KvUniStringRef handle)
    : QString(uniStringToQString(handle))
{
}

CorvexString::CorvexString(const wchar_t* text)
    : QString(wideToQString(text))
{
}

CorvexString::~CorvexString()
{
    releaseAll();
}

void CorvexString::releaseAll()
{
    KvUniStringRelease(m_uniString);
    m_uniString = nullptr;
    delete[] m_utf8Cache;
    m_utf8Cache = nullptr;
    delete[] m_wideCache;
    m_wideCache = nullptr;
}

CorvexString& CorvexString::operator=(const QString& text)
{
    // The address test catches assignment of the object to itself: the UTF-8 and wide copies then
    // stay valid, and only the handle is renewed below.
    if (static_cast<const QString*>(this) != &text) {
        releaseAll();
        QString::operator=(text);
    }
    uniString();
    return *this;
}

CorvexString& CorvexString::operator=(const CorvexString& other)
{
    // The cast selects the QString overload; without it this operator would call itself without
    // end.
    return *this = static_cast<const QString&>(other);
}

CorvexString& CorvexString::operator=(const KvUniStringRef& handle)
{
    // The text is read before the handle held is released: the two may be the same.
    const QString text = uniStringToQString(handle);
    releaseAll();
    QString::operator=(text);
    return *this;
}

KvUniStringRef CorvexString::createUniString() const
{
    const std::wstring wide = toStdWString();
    return KvUniStringCreateFromWide(wide.c_str(), nullptr);
}

KvUniStringRef CorvexString::uniString()
{
    // Made before the previous one goes, so that the two are never the same handle.
    KvUniStringRef made = createUniString();
    KvUniStringRelease(m_uniString);
    m_uniString = made;
    return m_uniString;
}

const char* CorvexString::utf8()
{
    // The old buffer goes even when the text is unchanged, so two calls within one argument list
    // leave one of the pointers dangling.
    delete[] m_utf8Cache;
    m_utf8Cache = newUtf8StringFromQString(*this);
    return m_utf8Cache;
}

const wchar_t* CorvexString::wide()
{
    delete[] m_wideCache;
    m_wideCache = newWideStringFromQString(*this);
    return m_wideCache;
}

bool CorvexString::endsWith(const QString& suffix) const
{
    return QString::endsWith(suffix, Qt::CaseInsensitive);
}

bool CorvexString::operator==(const QString& other) const
{
    return compare(other, Qt::CaseInsensitive) == 0;
}

wchar_t* newWideStringFromQString(const QString& text)
{
    const std::wstring wide = text.toStdWString();
    // The extra element holds the terminator, which the copy below includes: "Lab" takes four
    // wchar_t.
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
    // The trailing parentheses zero the buffer, and that supplies the terminator, since only the
    // text's bytes are copied. Sizes count bytes, not characters: "é" needs two plus one.
    char* copy = new char[std::size_t(utf8.size()) + 1]();
    std::memcpy(copy, utf8.constData(), std::size_t(utf8.size()));
    return copy;
}
