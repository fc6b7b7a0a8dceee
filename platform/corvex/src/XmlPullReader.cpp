#include "XmlPullReader.h"

#include "XmlShape.h"


#include <algorithm>
#include <climits>
#include <cstring>

namespace corvex {

namespace {

// Without entity substitution the parser hands an ampersand of an attribute value on as the reference
// "&#38;" (and every ampersand so); it is the character again here. One pass over the value, so that a
// value of many entities costs no more than its length.
void appendAttributeValue(std::string& out, const char* value, std::size_t size)
{
    static constexpr char kReference[] = "&#38;";
    static constexpr std::size_t kLength = sizeof kReference - 1;
    const char* p = value;
    const char* const end = value + size;
    while (p < end) {
        const void* amp = std::memchr(p, '&', std::size_t(end - p));
        if (!amp) {
            out.append(p, std::size_t(end - p));
            return;
        }
        const char* at = static_cast<const char*>(amp);
        out.append(p, std::size_t(at - p));
        out.push_back('&');
        p = std::size_t(end - at) >= kLength && std::memcmp(at, kReference, kLength) == 0 ? at + kLength : at + 1;
    }
}

} // namespace

struct XmlPullReader::Sax {
    static XmlPullReader& reader(void* context) { return *static_cast<XmlPullReader*>(context); }

    static void start(void* context, const unsigned char* local, const unsigned char*, const unsigned char* uri, int, const unsigned char**,
                      int count, int, const unsigned char** attributes)
    {
        XmlPullReader& r = reader(context);
        Event e{Start, r.intern(local), r.intern(uri), std::uint32_t(r.m_attributes.size()), std::uint32_t(count)};
        for (int i = 0; i < count; ++i) {
            const unsigned char* const* a = attributes + 5 * i; // local, prefix, uri, value, end of value
            const char* value = reinterpret_cast<const char*>(a[3]);
            const std::size_t size = std::size_t(a[4] - a[3]);
            const std::size_t offset = r.m_text.size();
            appendAttributeValue(r.m_text, value, size);
            r.m_attributes.push_back({r.intern(a[0]), std::uint32_t(offset), std::uint32_t(r.m_text.size() - offset)});
        }
        r.m_events.push_back(e);
    }

    static void end(void* context, const unsigned char* local, const unsigned char*, const unsigned char* uri)
    {
        XmlPullReader& r = reader(context);
        r.m_events.push_back({End, r.intern(local), r.intern(uri), 0, 0});
    }

    static void characters(void* context, const unsigned char* text, int size)
    {
        XmlPullReader& r = reader(context);
        if (!r.m_events.empty() && r.m_events.back().type == Text &&
            r.m_events.back().first + r.m_events.back().count == r.m_text.size()) {
            r.m_events.back().count += std::uint32_t(size);
        } else {
            r.m_events.push_back({Text, "", "", std::uint32_t(r.m_text.size()), std::uint32_t(size)});
        }
        r.m_text.append(reinterpret_cast<const char*>(text), std::size_t(size));
    }

};

XmlPullReader::XmlPullReader(const QByteArray& text) : m_source(text)
{
    if (text.size() >= INT_MAX / 2) {
        m_error = true;
        m_errorText = "the text is too long";
        return;
    }
    // The limits are counted in the parser's callbacks (os::parseXml), which stop it where one is
    // exceeded: then nothing of the text is taken.
    os::XmlShapeLimits limits;
    limits.attributes = kMaxAttributes;
    limits.depth = kMaxDepth;
    limits.elements = kMaxElements;
    // Decoded attribute values and character data are never longer than their markup.
    m_text.reserve(std::size_t(text.size()));
    os::XmlCallbacks callbacks;
    callbacks.context = this;
    callbacks.start = &Sax::start;
    callbacks.end = &Sax::end;
    callbacks.characters = &Sax::characters;
    // The parser's names are interned for the time of the parse; the reader keeps copies of them.
    const os::XmlParseResult parsed = os::parseXml(text.constData(), std::size_t(text.size()), limits, callbacks);
    m_error = !parsed.ok();
    m_errorText = !parsed.problem.empty() ? parsed.problem : parsed.error;
    if (parsed.problem.empty() && !parsed.error.empty()) {
        // The innermost element left open where the parser stopped: what a cut-off text is missing.
        std::vector<std::size_t> open;
        for (std::size_t i = 0; i < m_events.size(); ++i) {
            if (m_events[i].type == Start)
                open.push_back(i);
            else if (m_events[i].type == End && !open.empty())
                open.pop_back();
        }
        if (!open.empty())
            m_errorText += "; <" + std::string(m_events[open.back()].local) + "> of line " +
                           std::to_string(lineOfStart(open.back())) + " is not closed";
    }
    if (!parsed.problem.empty()) {
        m_events.clear();
        m_attributes.clear();
        m_text.clear();
        m_text.shrink_to_fit();
    }
}

const char* XmlPullReader::intern(const unsigned char* name)
{
    if (!name)
        return "";
    // Names come in runs (an element's start and end, a list of siblings).
    if (name == m_lastName)
        return m_lastCopy;
    m_lastName = name;
    auto known = m_interned.find(name);
    if (known != m_interned.end())
        return m_lastCopy = known->second;
    m_names.emplace_back(reinterpret_cast<const char*>(name));
    const char* copy = m_names.back().c_str();
    m_interned.emplace(name, copy);
    return m_lastCopy = copy;
}

XmlPullReader::~XmlPullReader() = default;

std::size_t XmlPullReader::currentStart() const
{
    if (!m_started || m_events.empty())
        return std::size_t(-1);
    std::size_t i = std::min(m_index, m_events.size() - 1);
    if (m_events[i].type == Start)
        return i;
    // An end belongs to its own start; character data to the element around it.
    int depth = m_events[i].type == End ? 0 : -1;
    while (i-- > 0) {
        if (m_events[i].type == End) {
            ++depth;
        } else if (m_events[i].type == Start) {
            if (depth <= 0)
                return i;
            --depth;
        }
    }
    return std::size_t(-1);
}

int XmlPullReader::lineOfStart(std::size_t index) const
{
    // The events' starts are the text's start tags in order: the (index + 1)-th "<name" outside
    // comments, CDATA sections, processing instructions and declarations (which start with "<!" or
    // "<?"; a '<' never stands in an attribute value or character data of well-formed text).
    std::size_t starts = 0;
    for (std::size_t i = 0; i < index; ++i)
        starts += m_events[i].type == Start;
    const char* p = m_source.constData();
    const char* const end = p + m_source.size();
    int line = 1;
    const auto skipPast = [&](const char* marker) {
        const std::size_t n = std::strlen(marker);
        while (p < end && !(std::size_t(end - p) >= n && std::memcmp(p, marker, n) == 0)) {
            line += *p == '\n';
            ++p;
        }
        p = std::min(end, p + n);
    };
    while (p < end) {
        if (*p == '\n') {
            ++line;
        } else if (*p == '<' && p + 1 < end) {
            const char next = p[1];
            if (std::size_t(end - p) >= 4 && std::memcmp(p, "<!--", 4) == 0) {
                skipPast("-->");
                continue;
            }
            if (std::size_t(end - p) >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) {
                skipPast("]]>");
                continue;
            }
            if (next == '?') {
                skipPast("?>");
                continue;
            }
            if (std::size_t(end - p) >= 9 && std::memcmp(p, "<!DOCTYPE", 9) == 0) {
                // The document type with its internal subset, whose entity values may hold markup.
                char quote = 0;
                int brackets = 0;
                for (p += 9; p < end; ++p) {
                    line += *p == '\n';
                    if (quote) {
                        quote = *p == quote ? 0 : quote;
                    } else if (*p == '"' || *p == '\'') {
                        quote = *p;
                    } else if (*p == '[') {
                        ++brackets;
                    } else if (*p == ']') {
                        --brackets;
                    } else if (*p == '>' && brackets <= 0) {
                        ++p;
                        break;
                    }
                }
                continue;
            }
            if (next != '/' && next != '!' && starts-- == 0)
                return line;
        }
        ++p;
    }
    return line;
}

int XmlPullReader::line() const
{
    const std::size_t start = currentStart();
    return start == std::size_t(-1) ? 0 : lineOfStart(start);
}

const char* XmlPullReader::elementName() const
{
    const std::size_t start = currentStart();
    return start == std::size_t(-1) ? "" : m_events[start].local;
}

bool XmlPullReader::readNext()
{
    if (!m_started)
        m_started = true;
    else if (m_index < m_events.size())
        ++m_index;
    return m_index < m_events.size();
}

const char* XmlPullReader::name() const
{
    const Event* e = current();
    return e ? e->local : "";
}

const char* XmlPullReader::namespaceUri() const
{
    const Event* e = current();
    return e ? e->uri : "";
}

bool XmlPullReader::is(const char* uri, const char* local) const
{
    const Event* e = current();
    return e && e->type != Text && std::strcmp(e->local, local) == 0 && std::strcmp(e->uri, uri) == 0;
}

QString XmlPullReader::attribute(const char* name) const
{
    const Event* e = current();
    if (!e || e->type != Start)
        return QString();
    for (std::uint32_t i = e->first; i < e->first + e->count; ++i)
        if (std::strcmp(m_attributes[i].local, name) == 0)
            return QString::fromUtf8(m_text.data() + m_attributes[i].offset, int(m_attributes[i].size));
    return QString();
}

bool XmlPullReader::hasAttribute(const char* name) const
{
    const Event* e = current();
    if (!e || e->type != Start)
        return false;
    for (std::uint32_t i = e->first; i < e->first + e->count; ++i)
        if (std::strcmp(m_attributes[i].local, name) == 0)
            return true;
    return false;
}

bool XmlPullReader::hasChildElement() const
{
    if (!isStartElement())
        return false;
    for (std::size_t i = m_index + 1; i < m_events.size(); ++i) {
        if (m_events[i].type == Start)
            return true;
        if (m_events[i].type == End)
            return false;
    }
    return false;
}

bool XmlPullReader::readNextStartElement()
{
    while (readNext()) {
        if (isEndElement())
            return false;
        if (isStartElement())
            return true;
    }
    return false;
}

std::string_view XmlPullReader::elementBytes()
{
    if (!isStartElement())
        return {};
    // The common case: text alone, or nothing, up to the end.
    const std::size_t i = m_index;
    if (i + 1 < m_events.size() && m_events[i + 1].type == End) {
        m_index = i + 1;
        return {};
    }
    if (i + 2 < m_events.size() && m_events[i + 1].type == Text && m_events[i + 2].type == End) {
        m_index = i + 2;
        return std::string_view(m_text.data() + m_events[i + 1].first, m_events[i + 1].count);
    }
    m_scratch.clear();
    int depth = 0;
    while (readNext()) {
        const Event& e = m_events[m_index];
        if (e.type == Text)
            m_scratch.append(m_text.data() + e.first, e.count);
        else if (e.type == Start)
            ++depth;
        else if (depth-- == 0)
            break;
    }
    return m_scratch;
}

void XmlPullReader::skipCurrentElement()
{
    int depth = 0;
    while (readNext()) {
        const Event& e = m_events[m_index];
        if (e.type == Start)
            ++depth;
        else if (e.type == End && depth-- == 0)
            return;
    }
}

} // namespace corvex
