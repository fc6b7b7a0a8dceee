/*
 * Reads and writes name-value pairs in an ICC profile through Little CMS, in either of two tag
 * layouts. Reading fetches raw bytes with profileRawTag and parses them here, trying the
 * dictionary first and the text form only when the dictionary gives no bytes; malformed bytes
 * throw instead of falling through. Writing chooses one layout by the profile's version: Little
 * CMS builds the dictionary from wide strings, while the text tag is assembled here byte by byte.
 * escaped and unescaped are inverses for well-formed text, so the line parser can rely on raw
 * newlines and the first '=' as separators.
 */
#include "ProfileMetadata.h"

#include "IccFile.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace corvex {

namespace {

std::uint32_t bigEndianU32(const std::uint8_t* p)
{
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
}

// Text of a dictionary record: UTF-16BE at an offset from the tag start.
std::u16string dictionaryText(const std::vector<std::uint8_t>& raw, std::uint32_t offset, std::uint32_t size)
{
    // The order of the tests matters: offset is known to be within raw before it is subtracted, so
    // the unsigned difference cannot wrap. An empty string still needs an offset inside the tag or
    // at its end.
    if (size % 2 != 0 || offset > raw.size() || size > raw.size() - offset)
        fail(CX_ICC_ERROR, "a record of the metadata dictionary ('dict') lies outside the tag or has an odd length");
    std::u16string text;
    for (std::uint32_t i = 0; i < size; i += 2)
        text += char16_t((raw[offset + i] << 8) | raw[offset + i + 1]);
    // Only trailing NULs go, so a terminated string equals an unterminated one; a NUL inside the
    // text stays.
    while (!text.empty() && text.back() == u'\0')
        text.pop_back();
    return text;
}

// Entries of a 'dict' tag (ICC.1:2010 10.7), read with every offset checked. The strings lie after the
// record table; records may share a string (the same offset and size) but no two strings may overlap
// otherwise, and the count and the decoded text are bounded, so that a small tag whose records all
// point at its largest string cannot decode into gigabytes.
NameValueList dictionaryEntries(const std::vector<std::uint8_t>& raw)
{
    constexpr std::uint32_t kMaxEntries = 16384;
    constexpr std::size_t kMaxTextBytes = std::size_t(8) << 20; // of all names and values, UTF-16
    if (raw.size() < 16 || std::memcmp(raw.data(), "dict", 4) != 0)
        fail(CX_ICC_ERROR, "the metadata tag ('dict') is not of the dictionary type");
    const std::uint32_t count = bigEndianU32(raw.data() + 8);
    const std::uint32_t length = bigEndianU32(raw.data() + 12);
    // length is checked before it divides, and dividing avoids a product that could overflow. A
    // tag of 64 bytes with 16-byte records holds at most (64 - 16) / 16 = 3 of them.
    if ((length != 16 && length != 24 && length != 32) || count > (raw.size() - 16) / length || count > kMaxEntries)
        fail(CX_ICC_ERROR, "the metadata dictionary ('dict') has a record length of " + std::to_string(length) +
                           " or " + std::to_string(count) + " records, more than the tag or the engine holds");
    const std::size_t tableEnd = 16 + std::size_t(count) * length;
    struct Range {
        std::uint32_t offset, size;
    };
    std::vector<Range> ranges;
    ranges.reserve(std::size_t(count) * 2);
    std::size_t total = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = raw.data() + 16 + std::size_t(i) * length;
        // Only the first two offset and size pairs, name and value, are read; what a 24 or 32 byte
        // record holds beyond them is ignored.
        for (int k = 0; k < 2; ++k) {
            const Range r{bigEndianU32(record + 8 * k), bigEndianU32(record + 8 * k + 4)};
            if (r.size == 0)
                continue;
            if (r.offset < tableEnd || r.offset > raw.size() || r.size > raw.size() - r.offset)
                fail(CX_ICC_ERROR, "a record of the metadata dictionary ('dict') lies outside the tag");
            // A shared string counts once for every record that uses it, because each use is
            // decoded into its own copy.
            total += r.size;
            if (total > kMaxTextBytes)
                fail(CX_ICC_ERROR, "the metadata dictionary ('dict') holds more than 8 MB of text");
            ranges.push_back(r);
        }
    }
    // Once sorted, comparing neighbours is enough: a range that reaches into any later, different
    // range also reaches into the first different one after it. Ranges (64, 8), (64, 8), (72, 4)
    // pass, while (64, 8), (70, 4) fail because 72 > 70.
    std::sort(ranges.begin(), ranges.end(),
              [](const Range& a, const Range& b) { return a.offset != b.offset ? a.offset < b.offset : a.size < b.size; });
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        const Range& a = ranges[i - 1];
        const Range& b = ranges[i];
        const bool shared = a.offset == b.offset && a.size == b.size;
        if (!shared && std::size_t(a.offset) + a.size > b.offset)
            fail(CX_ICC_ERROR, "records of the metadata dictionary ('dict') overlap");
    }
    NameValueList entries;
    entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = raw.data() + 16 + std::size_t(i) * length;
        std::u16string name = dictionaryText(raw, bigEndianU32(record), bigEndianU32(record + 4));
        std::u16string value = dictionaryText(raw, bigEndianU32(record + 8), bigEndianU32(record + 12));
        entries.emplace_back(std::move(name), std::move(value));
    }
    return entries;
}

// Works on UTF-8 bytes, unsigned so that the shift gives a valid digit index. "a=b" becomes
// "a%3Db", and a newline becomes %0A, which keeps an entry on one line; a space stays as it is.
std::string escaped(const std::u16string& text)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char b : utf8(text)) {
        if (b >= 0x20 && b < 0x7F && b != '%' && b != '=') {
            out += char(b);
        } else {
            out += '%';
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return out;
}

std::u16string unescaped(const std::string& text)
{
    // Bytes are gathered first and converted at the end, since one character may span several
    // escapes, as %C3%A9 does.
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            bytes += text[i];
            continue;
        }
        // Both digits must exist: "%4" fails with 0 + 2 >= 2, while "%41" passes and gives 4 * 16
        // + 1 = 65, 'A'.
        if (i + 2 >= text.size())
            fail(CX_ICC_ERROR, "a metadata entry ends inside a %-escape");
        int value = 0;
        for (int k = 1; k <= 2; ++k) {
            const char d = text[i + std::size_t(k)];
            const int v = d >= '0' && d <= '9' ? d - '0' : d >= 'A' && d <= 'F' ? d - 'A' + 10 : -1;
            if (v < 0)
                fail(CX_ICC_ERROR, "a metadata entry has a %-escape that is not two upper-case hexadecimal digits");
            value = value * 16 + v;
        }
        bytes += char(value);
        i += 2;
    }
    // Invalid UTF-8 reads as U+FFFD, as everywhere the engine takes UTF-8.
    return utf16(bytes);
}

// The entries of the version 2 form: "text", four reserved bytes, then the lines, NUL-terminated.
NameValueList textEntries(const std::vector<std::uint8_t>& raw)
{
    constexpr std::size_t kMaxEntries = 16384;
    if (raw.size() < 9 || std::memcmp(raw.data(), "text", 4) != 0)
        fail(CX_ICC_ERROR, "the metadata tag is neither of the dictionary nor of the text type");
    std::string text(reinterpret_cast<const char*>(raw.data()) + 8, raw.size() - 8);
    // Anything after the first NUL is ignored, and a tag without one is read to its end.
    const std::size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    NameValueList entries;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t line = text.find('\n', at);
        if (line == std::string::npos)
            line = text.size();
        const std::string entry = text.substr(at, line - at);
        at = line + 1;
        if (entry.empty())
            continue;
        // The first '=' splits the line, so a further unescaped one belongs to the value.
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos || entries.size() >= kMaxEntries)
            fail(CX_ICC_ERROR, "a line of the text metadata tag has no '=', or the tag holds more than 16384 entries");
        entries.emplace_back(unescaped(entry.substr(0, equals)), unescaped(entry.substr(equals + 1)));
    }
    return entries;
}

} // namespace

std::vector<std::uint8_t> profileRawTag(cmsHPROFILE profile, cmsTagSignature signature)
{
    if (!cmsIsTag(profile, signature))
        return {};
    // The call without a buffer returns the tag's size, which is checked before anything is
    // allocated.
    cmsUInt32Number size = cmsReadRawTag(profile, signature, nullptr, 0);
    if (size == 0 || size > IccFile::kMaxSize)
        return {};
    std::vector<std::uint8_t> data(size);
    // A read of another length counts as no tag, so callers never see partly filled data.
    if (cmsReadRawTag(profile, signature, data.data(), size) != size)
        return {};
    return data;
}

std::wstring wideText(const std::u16string& text)
{
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Joins a surrogate pair: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD; // a lone surrogate
        }
        out += wchar_t(c);
    }
    return out;
}

NameValueList readProfileMetadata(cmsHPROFILE profile)
{
    const std::vector<std::uint8_t> dictionary = profileRawTag(profile, cmsSigMetaTag);
    if (!dictionary.empty())
        return dictionaryEntries(dictionary);
    const std::vector<std::uint8_t> text = profileRawTag(profile, kVersion2MetadataTag);
    if (!text.empty())
        return textEntries(text);
    return {};
}

bool writeProfileMetadata(cmsHPROFILE profile, const NameValueList& entries)
{
    // This return comes before the removal below, so an empty list leaves existing metadata of
    // both forms in place.
    if (entries.empty())
        return true;
    // The encoded version has the major number in its top byte, so 4.3 is 0x04300000. Writing a
    // null pointer deletes a tag; that result is ignored, as the other form is often absent.
    const bool version4 = cmsGetEncodedICCversion(profile) >= 0x04000000;
    // Only one form stays: the one the version allows.
    cmsWriteTag(profile, version4 ? kVersion2MetadataTag : cmsSigMetaTag, nullptr);
    if (version4) {
        // The smart pointer frees the dictionary on every return, including a refused entry.
        std::unique_ptr<void, void (*)(cmsHANDLE)> dict(cmsDictAlloc(cmsGetProfileContextID(profile)), cmsDictFree);
        if (!dict)
            return false;
        for (const auto& entry : entries)
            if (!cmsDictAddEntry(dict.get(), wideText(entry.first).c_str(), wideText(entry.second).c_str(), nullptr,
                                 nullptr))
                return false;
        return cmsWriteTag(profile, cmsSigMetaTag, dict.get()) != 0;
    }
    std::string lines;
    for (const auto& entry : entries)
        lines += escaped(entry.first) + '=' + escaped(entry.second) + '\n';
    // The zero fill supplies the four reserved bytes and the closing NUL. The single line "a=b\n"
    // makes a tag of 8 + 4 + 1 = 13 bytes.
    std::vector<std::uint8_t> tag(8 + lines.size() + 1, 0);
    std::memcpy(tag.data(), "text", 4);
    std::memcpy(tag.data() + 8, lines.data(), lines.size());
    return cmsWriteRawTag(profile, kVersion2MetadataTag, tag.data(), cmsUInt32Number(tag.size())) != 0;
}

} // namespace corvex
