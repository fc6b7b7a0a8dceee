// Status names, strings and name-value maps of the C interface.
#include "EngineObjects.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>

using namespace corvex;

namespace corvex {

// Joins a surrogate pair into one code point before widening it: D83D DE00 gives 0x10000 + (0x3D
// << 10) + 0x200 = 0x1F600. A surrogate without its partner is copied as it stands, whereas utf8
// turns it into U+FFFD.
std::wstring wide(const std::u16string& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[++i]) - 0xDC00);
        out += wchar_t(c);
    }
    return out;
}

std::string utf8(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // The bounds test comes before text[i + 1] is read, so a high surrogate at the very end is
        // not taken for a pair. It falls to the next branch, as a lone low surrogate does, and
        // becomes U+FFFD, because UTF-8 has no form for surrogates.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        // The size of the code point picks one to four bytes: the lead byte takes the top bits,
        // each later byte six more. U+20AC becomes E2 82 AC, and U+1F600 becomes F0 9F 98 80.
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

namespace {

void appendCodePoint(std::u16string& out, char32_t c)
{
    // Values UTF-16 cannot express, past U+10FFFF or inside the surrogate range, become U+FFFD, so
    // this function adds no half of a pair on its own.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c >= 0x10000) {
        // The 20 bits left after the subtraction are split in two: 0x1F600 leaves 0xF600, whose
        // upper ten bits 0x3D give D83D and whose lower ten bits 0x200 give DE00.
        c -= 0x10000;
        out += char16_t(0xD800 + (c >> 10));
        out += char16_t(0xDC00 + (c & 0x3FF));
    } else {
        out += char16_t(c);
    }
}

} // namespace

std::u16string utf16(const std::string& text)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < text.size()) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte tell how many bytes follow: 110 means one, 1110 two,
        // 11110 three. A continuation byte met here, or a byte from F8 up, gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // The last byte of the sequence must lie inside the text, or the loop below would read
        // past its end. A text that ends in E2 82 gives two U+FFFD, one for each byte. The test
        // for -1 has to come first, as extra is then added to an unsigned index.
        if (extra < 0 || i + extra >= text.size() + (extra == 0 ? 1 : 0)) {
            appendCodePoint(out, 0xFFFD);
            ++i;
            continue;
        }
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + k]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (n & 0x3F);
        }
        appendCodePoint(out, ok ? c : 0xFFFD);
        // After a broken sequence only the lead byte is skipped, so a good character right behind
        // it is not lost: E2 82 41 gives U+FFFD, U+FFFD and then "A".
        i += ok ? extra + 1 : 1;
    }
    return out;
}

std::string pathOf(KvUniStringRef path)
{
    // A NUL is refused because C file functions would end the path there and open another file
    // than the one named. The test runs on the UTF-16 text, before any conversion.
    const std::u16string& text = object(path).text;
    if (text.empty() || text.find(u'\0') != std::u16string::npos)
        failArgument(CX_FILE_NAME_ERROR, "the path is empty or holds a NUL character");
    return utf8(text);
}

namespace {
// One reason per thread, so a failure on one thread does not overwrite what another is about to
// read.
thread_local std::string lastReason;
} // namespace

std::string numberText(double value)
{
    char text[32];
    // %g keeps six significant digits, so 1234567 reads 1.23457e+06; the longest results stay well
    // below the 32 characters of the buffer.
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string spaceText(int space)
{
    switch (space) {
    case KV_CS_XYZ: return "XYZ";
    case KV_CS_LAB: return "Lab";
    case KV_CS_LUV: return "Luv";
    case KV_CS_YCB: return "YCbCr";
    case KV_CS_YXY: return "Yxy";
    case KV_CS_RGB: return "RGB";
    case KV_CS_GRAY: return "gray";
    case KV_CS_HSV: return "HSV";
    case KV_CS_HLS: return "HLS";
    case KV_CS_CMYK: return "CMYK";
    case KV_CS_CMY: return "CMY";
    case KV_CS_SPECTRAL: return "spectral";
    case KV_CS_CMYK1: return "CMYK+1";
    case KV_CS_CMYK2: return "CMYK+2";
    case KV_CS_CMYK3: return "CMYK+3";
    case KV_CS_CMYK4: return "CMYK+4";
    case KV_CS_LCH: return "LCh";
    case KV_CS_XY: return "xy";
    case KV_CS_UVPRIME: return "u'v'";
    case KV_CS_DENSITY_VISUAL: return "visual density";
    case KV_CS_DENSITY_TYPE1: return "type 1 density";
    case KV_CS_DENSITY_TYPE2: return "type 2 density";
    case KV_CS_DENSITY_STATUS_A: return "status A density";
    case KV_CS_DENSITY_STATUS_M: return "status M density";
    case KV_CS_DENSITY_STATUS_T: return "status T density";
    case KV_CS_DENSITY_STATUS_E: return "status E density";
    case KV_CS_DENSITY_STATUS_I: return "status I density";
    // A code without a name here still shows its number, which keeps the message useful.
    default: return "colour space " + std::to_string(space);
    }
}

const char* kindName(HandleKind kind)
{
    // The switch has no default, so that compilers which check enum switches can point out a kind
    // added without a name. The return behind it serves values outside the enum.
    switch (kind) {
    case HandleKind::String: return "string";
    case HandleKind::NameValueMap: return "name-value map";
    case HandleKind::Color: return "colour";
    case HandleKind::Definition: return "colour space definition";
    case HandleKind::Illuminant: return "illuminant";
    case HandleKind::ViewingEnvironment: return "viewing environment";
    case HandleKind::Profile: return "profile";
    case HandleKind::EditableProfile: return "editable profile";
    case HandleKind::Transform: return "transform";
    case HandleKind::GamutBoundary: return "gamut boundary";
    case HandleKind::Cxf3Stream: return "CxF3 stream";
    case HandleKind::ProfileParams: return "profile parameters";
    case HandleKind::InkLimit: return "ink limit";
    case HandleKind::BlackGeneration: return "black generation";
    case HandleKind::InkGeneration: return "ink generation";
    case HandleKind::DisplayProfileObject: return "display profile";
    case HandleKind::DisplayInfo: return "display";
    case HandleKind::DisplayProfileMatch: return "display profile match";
    case HandleKind::DisplayMatchingParams: return "display matching parameters";
    case HandleKind::DisplayMatchingObject: return "display matching";
    case HandleKind::DisplayUniformObject: return "display uniformity";
    case HandleKind::ProgressControl: return "progress control";
    case HandleKind::CorvexImage: return "image";
    case HandleKind::PrintPreviewTransform: return "print preview transform";
    case HandleKind::Cxf3ProcessFileParams: return "CxF3 process parameters";
    case HandleKind::ChartGenerator: return "chart generator";
    case HandleKind::ChartImage: return "chart image";
    case HandleKind::LinkProfileParams: return "link parameters";
    case HandleKind::Link: return "link";
    }
    return "engine object";
}

void failHandle(const void* handle, HandleKind kind)
{
    // The handle is only compared with null and not followed, so a pointer to an object long gone
    // can be passed here.
    const std::string what = std::string("the ") + kindName(kind) + " handle";
    failArgument(CX_INVALID_HANDLE, handle ? what + " is not live (released, or never one of that kind)"
                                           : what + " is null");
}

std::string reasonOf(const EngineError& error, const char* entry)
{
    // Only a failure caused by the arguments gets the name of the entry point in front. An empty
    // reason stays empty instead of becoming a bare "entry: ", and setLastErrorReason puts the
    // status name in place of an empty one.
    if (error.ofArguments && !error.reason.empty())
        return std::string(entry) + ": " + error.reason;
    return error.reason;
}

std::string unexpectedReason(const char* entry)
{
    try {
        // Rethrows the exception being handled to learn its type, so this may only be called from
        // within a catch block; with no exception in flight, throw ends the program.
        throw;
    } catch (const std::exception& e) {
        return std::string(entry) + ": unexpected exception: " + e.what();
    } catch (...) {
        return std::string(entry) + ": unexpected exception";
    }
}

std::string argumentName(const char* names, std::size_t index)
{
    // Top-level commas only: an argument such as f(a, b) is one name.
    std::string name;
    std::size_t at = 0;
    int depth = 0;
    // Walks the argument list as text and collects one name at a time. For "a, f(b, c), d" and
    // index 1, the first comma drops "a", the comma inside the brackets is kept because depth is
    // 1, and the next top-level comma stops the loop with "f(b, c)".
    for (const char* c = names; *c; ++c) {
        if (*c == '(' || *c == '[')
            ++depth;
        else if (*c == ')' || *c == ']')
            --depth;
        if (*c == ',' && depth == 0) {
            // at counts the names finished so far. When it reaches index the loop stops with the
            // name still held; otherwise the name is cleared for the next one. The last name has
            // no comma behind it and is left over when the text ends.
            if (at++ == index)
                break;
            name.clear();
            continue;
        }
        if (!(name.empty() && *c == ' '))
            name += *c;
    }
    return name.empty() ? std::string("a pointer argument") : name;
}

void setLastErrorReason(int status, const std::string& reason)
{
    // A failure without a sentence of its own still says which status it was.
    lastReason = reason.empty() ? std::string(KvStatusName(status)) : reason;
}

} // namespace corvex

extern "C" {

const char* KvLastErrorReason(void)
{
    // The text belongs to the calling thread's lastReason: the caller must not free it, and should
    // copy it before another call on this thread replaces it.
    return corvex::lastReason.c_str();
}

const char* KvStatusName(int status)
{
    // Each entry of CORVEX_STATUS_LIST expands to one case that returns its name as a string
    // literal, so the result needs no release. Two entries with the same number would not compile.
    switch (status) {
#define CORVEX_STATUS_NAME(number, name) \
    case number: \
        return #name;
        CORVEX_STATUS_LIST(CORVEX_STATUS_NAME)
#undef CORVEX_STATUS_NAME
    default:
        return "Unknown Error";
    }
}

KvUniStringRef KvUniStringCreate(const KvUniChar* utf16Text, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        requirePointer(utf16Text, "utf16Text");
        auto s = std::make_unique<KvUniString>();
        // Stops at the first zero unit. Surrogates are copied unchecked, so an unpaired one stays
        // in the string until a conversion such as utf8 meets it.
        for (const KvUniChar* p = utf16Text; *p; ++p)
            s->text += char16_t(*p);
        return newHandle(std::move(s));
    });
}

KvUniStringRef KvUniStringCreateFromWide(const wchar_t* text, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        requirePointer(text, "text");
        auto s = std::make_unique<KvUniString>();
        // With two bytes wchar_t holds UTF-16 units, which are copied one by one. Otherwise it
        // holds whole code points, and appendCodePoint splits those above U+FFFF into pairs.
        if (sizeof(wchar_t) == 2) {
            for (const wchar_t* p = text; *p; ++p)
                s->text += char16_t(*p);
        } else {
            for (const wchar_t* p = text; *p; ++p)
                appendCodePoint(s->text, char32_t(*p));
        }
        return newHandle(std::move(s));
    });
}

KvUniStringRef KvUniStringCreateWithUTF8(const char* text, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        // The null check must come first: the call of utf16 below builds a std::string from text,
        // which is undefined for a null pointer.
        requirePointer(text, "text");
        auto s = std::make_unique<KvUniString>();
        s->text = utf16(text);
        return newHandle(std::move(s));
    });
}

void KvUniStringRelease(KvUniStringRef string)
{
    releaseHandle(string);
}

const KvUniChar* KvUniStringToWide(KvUniStringRef string)
{
    // There is no status to report through, so a handle that is not live gives null. Otherwise the
    // pointer leads into the string's own storage: it must not be freed, and it must not be used
    // after the string is released.
    if (!isLive(string))
        return nullptr;
    static_assert(sizeof(KvUniChar) == sizeof(char16_t), "UTF-16 code units");
    return reinterpret_cast<const KvUniChar*>(string->text.c_str());
}

char* KvUniStringCopyCStringData(KvUniStringRef string, int* status)
{
    return guarded<char*>(status, nullptr, [&] {
        std::string text = utf8(object(string).text);
        // Allocated with malloc because KvUniCStringRelease hands it to free. The conversion is
        // done beforehand, so nothing can throw once the block is held. The extra byte is for the
        // closing zero.
        char* copy = static_cast<char*>(std::malloc(text.size() + 1));
        if (!copy)
            fail(CX_MEM_ALLOC_ERROR, "out of memory for a text of " + std::to_string(text.size()) + " bytes");
        std::memcpy(copy, text.c_str(), text.size() + 1);
        return copy;
    });
}

void KvUniCStringRelease(char* text)
{
    std::free(text);
}

} // extern "C"

namespace {

// The first entry of that name: through the map's index, which first takes in the entries added
// since it was last used (linear lookups made reading a whole dictionary quadratic).
NameValueList::value_type* findEntry(KvNameValueMap& m, const std::u16string& key)
{
    // Fewer entries than were indexed means some were removed, so the positions no longer hold and
    // the index is built anew. Only the count is compared: code that renames or reorders entries
    // in place must clear the index and set indexed to 0 itself.
    if (m.indexed > m.entries.size()) {
        m.index.clear();
        m.indexed = 0;
    }
    // emplace leaves a name already in the index alone, which is why the first of several equal
    // names is the one found.
    for (; m.indexed < m.entries.size(); ++m.indexed)
        m.index.emplace(m.entries[m.indexed].first, m.indexed);
    const auto it = m.index.find(key);
    return it == m.index.end() ? nullptr : &m.entries[it->second];
}

} // namespace

extern "C" {

KvNameValueMapRef KvNameValueMapCreate(int* status)
{
    return guarded<KvNameValueMapRef>(status, nullptr, [] { return makeHandle<KvNameValueMap>(); });
}

void KvNameValueMapRelease(KvNameValueMapRef map)
{
    releaseHandle(map);
}

void KvNameValueMapAddValue(KvNameValueMapRef map, KvUniStringRef name, KvUniStringRef value, int* status)
{
    guardedVoid(status, [&] {
        KvNameValueMap& m = object(map);
        const std::u16string& key = object(name).text;
        const std::u16string& text = object(value).text;
        // An existing name keeps its place in the list and only its value changes.
        if (NameValueList::value_type* entry = findEntry(m, key)) {
            entry->second = text;
            return;
        }
        // findEntry has just indexed all entries, so the new one goes in at size - 1. indexed
        // moves last: if adding to the index throws, the next lookup takes the entry in.
        m.entries.emplace_back(key, text);
        m.index.emplace(key, m.entries.size() - 1);
        m.indexed = m.entries.size();
    });
}

KvUniStringRef KvNameValueMapGetValue(KvNameValueMapRef map, KvUniStringRef name, int* status)
{
    return guarded<KvUniStringRef>(status, nullptr, [&] {
        const std::u16string& key = object(name).text;
        if (const NameValueList::value_type* entry = findEntry(object(map), key)) {
            // The caller gets a new string of its own, which later changes to the map do not touch
            // and which it has to release.
            auto s = std::make_unique<KvUniString>();
            s->text = entry->second;
            return newHandle(std::move(s));
        }
        failArgument(CX_ID_NOT_FOUND, "the map has no entry \"" + utf8(key) + "\"");
    });
}

KvUniStringRef* KvNameValueMapGetNames(KvNameValueMapRef map, int* count, int* status)
{
    return guarded<KvUniStringRef*>(status, nullptr, [&]() -> KvUniStringRef* {
        requirePointer(count, "count");
        KvNameValueMap& m = object(map);
        // The names are gathered in a local list first, so a failure on the way leaves the array
        // handed out earlier as it was.
        std::vector<KvUniStringRef> names;
        names.reserve(m.entries.size());
        for (const auto& entry : m.entries) {
            auto s = std::make_unique<KvUniString>();
            s->text = entry.first;
            names.push_back(newHandle(std::move(s)));
        }
        // The array itself belongs to the map, and the next call replaces it. An empty map gives
        // null with a count of 0, so null alone does not mean failure; the status tells.
        m.names = std::move(names);
        *count = int(m.names.size());
        return m.names.empty() ? nullptr : m.names.data();
    });
}

} // extern "C"
