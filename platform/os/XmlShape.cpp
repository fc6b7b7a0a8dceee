#include "XmlShape.h"

#include <cstring>

namespace os {

namespace {

// The position just past the first `what` at or after from, or end.
const char* past(const char* from, const char* end, const char* what)
{
    const std::size_t n = std::strlen(what);
    while (from < end) {
        const void* hit = std::memchr(from, what[0], std::size_t(end - from));
        if (!hit)
            return end;
        const char* at = static_cast<const char*>(hit);
        if (std::size_t(end - at) >= n && std::memcmp(at, what, n) == 0)
            return at + n;
        from = at + 1;
    }
    return end;
}

// Whether c belongs to a quoted string (its quotes too); quote is the quote being read, 0 outside one.
bool quoted(char c, char& quote)
{
    if (quote) {
        if (c == quote)
            quote = 0;
        return true;
    }
    if (c == '"' || c == '\'') {
        quote = c;
        return true;
    }
    return false;
}

// Past a declaration ("<!DOCTYPE ... [ ... ]>"): its brackets and quoted strings are skipped whole,
// and so are the comments and processing instructions of its internal subset, whose text may hold a
// lone quote that is no string's.
const char* pastDeclaration(const char* p, const char* end)
{
    int brackets = 0;
    char quote = 0;
    for (; p < end; ++p) {
        const char c = *p;
        if (quoted(c, quote)) {
            continue;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            return p + 1;
        } else if (c == '<' && brackets > 0 && end - p >= 4 && std::memcmp(p, "<!--", 4) == 0) {
            p = past(p + 4, end, "-->") - 1;
        } else if (c == '<' && brackets > 0 && end - p >= 2 && p[1] == '?') {
            p = past(p + 2, end, "?>") - 1;
        }
    }
    return end;
}

} // namespace

std::string xmlShapeProblem(const char* text, std::size_t size, const XmlShapeLimits& limits)
{
    const char* p = text;
    const char* const end = text + size;
    int depth = 0;
    long elements = 0;
    while (p < end) {
        const void* open = std::memchr(p, '<', std::size_t(end - p));
        if (!open)
            break;
        p = static_cast<const char*>(open) + 1;
        if (p == end)
            break;
        if (*p == '?') {
            p = past(p + 1, end, "?>");
        } else if (*p == '!') {
            if (end - p >= 3 && std::memcmp(p, "!--", 3) == 0)
                p = past(p + 3, end, "-->");
            else if (end - p >= 8 && std::memcmp(p, "![CDATA[", 8) == 0)
                p = past(p + 8, end, "]]>");
            else
                p = pastDeclaration(p + 1, end);
        } else if (*p == '/') {
            --depth;
            const void* close = std::memchr(p, '>', std::size_t(end - p));
            p = close ? static_cast<const char*>(close) + 1 : end;
        } else {
            // An element start: every '=' outside a quoted value begins an attribute's value.
            int attributes = 0;
            char quote = 0;
            char last = 0;
            for (; p < end; ++p) {
                const char c = *p;
                if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>')
                    last = c; // '/' just before the '>' of an empty element
                if (quoted(c, quote))
                    continue;
                if (c == '>')
                    break;
                if (c == '=' && ++attributes > limits.attributes)
                    return "an element has more than " + std::to_string(limits.attributes) + " attributes";
            }
            if (p < end)
                ++p;
            if (limits.elements > 0 && ++elements > limits.elements)
                return "the document has more than " + std::to_string(limits.elements) + " elements";
            if (last != '/' && ++depth > limits.depth)
                return "elements nest deeper than " + std::to_string(limits.depth) + " levels";
        }
    }
    return {};
}

} // namespace os
