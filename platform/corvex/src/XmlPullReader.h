// A pull reader of XML over libxml2's SAX2 parser: the text is parsed once into a flat list of
// events (element starts with their namespace and attributes, character data, element ends), which the
// reader then walks with the calls of a stream reader. Names and namespaces are UTF-8 (libxml2's
// names interned by the reader); character data stays UTF-8 until asked for.
//
// A text that is not well-formed keeps the events before the fault; the reader reports the error
// (hasError) once a walk reaches that point, so that a read of the document's start succeeds on a
// damaged end. External entities and the network are never loaded.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace corvex {

class XmlPullReader
{
public:
    // The shapes of markup the reader takes (more is an error before parsing).
    static constexpr int kMaxAttributes = 256;
    static constexpr int kMaxDepth = 256;
    static constexpr long kMaxElements = 2000000;

    explicit XmlPullReader(const QByteArray& text);
    ~XmlPullReader();
    XmlPullReader(const XmlPullReader&) = delete;
    XmlPullReader& operator=(const XmlPullReader&) = delete;

    // Moves to the next event; false (and atEnd) after the last one.
    bool readNext();
    bool atEnd() const { return m_index >= m_events.size() && m_started; }
    bool hasError() const { return m_error && m_index >= m_events.size(); }
    // Whether the whole text is well-formed, wherever the walk stands.
    bool wellFormed() const { return !m_error; }
    // Why the text is not well-formed or beyond the reader's limits, with the line where the parser
    // stopped ("line 12: the document ends inside an element; <Object> of line 9 is not closed"); ""
    // for a good text.
    const std::string& errorText() const { return m_errorText; }

    // Where the walk stands, for a reason: the element of the current event (an element start or end,
    // or the element whose character data it is) and the line of its start tag (1 for the first).
    // 0 and "" before the first element.
    int line() const;
    const char* elementName() const;

    bool isStartElement() const { return current() && current()->type == Start; }
    bool isEndElement() const { return current() && current()->type == End; }
    bool isCharacters() const { return current() && current()->type == Text; }

    // Of the current element start or end: the local name and the namespace ("" for none).
    const char* name() const;
    const char* namespaceUri() const;
    bool is(const char* uri, const char* local) const;

    // Of the current element start: an attribute's value ("" when it has none).
    QString attribute(const char* name) const;
    bool hasAttribute(const char* name) const;

    // Of the current element start: whether an element starts before its end (without moving).
    bool hasChildElement() const;
    // Within the current element: the next child element start (true), or its end (false).
    bool readNextStartElement();
    // From the current element start to its end: the character data of it and its children.
    std::string_view elementBytes();
    QString elementText() { const std::string_view b = elementBytes(); return QString::fromUtf8(b.data(), int(b.size())); }
    // From the current element start to its end, skipping everything inside.
    void skipCurrentElement();

private:
    enum Type : std::uint8_t { Start, End, Text };
    struct Event {
        Type type;
        const char* local;
        const char* uri;
        std::uint32_t first; // Start: first attribute; Text: offset in m_text
        std::uint32_t count; // Start: attributes; Text: bytes
    };
    struct Attribute {
        const char* local;
        std::uint32_t offset, size; // of the value in m_text
    };
    struct Sax;

    const char* intern(const unsigned char* name);
    // The index of the start of the element the current event belongs to; npos for none.
    std::size_t currentStart() const;
    // The line of the start tag of the index-th event (a start).
    int lineOfStart(std::size_t index) const;
    const Event* current() const { return m_started && m_index < m_events.size() ? &m_events[m_index] : nullptr; }

    // In blocks, not one array: a long document never asks for a block of twice what it holds.
    std::deque<Event> m_events;
    std::deque<Attribute> m_attributes;
    std::string m_text;
    QByteArray m_source;    // the text parsed, for the lines of its elements (looked up on failures only)
    std::string m_errorText;
    std::string m_scratch; // character data of an element with children
    std::deque<std::string> m_names;                                   // copies of the parser's names
    std::unordered_map<const unsigned char*, const char*> m_interned; // by the parser's interned name
    const unsigned char* m_lastName = nullptr;                        // the last one looked up
    const char* m_lastCopy = "";
    std::size_t m_index = 0;
    bool m_started = false;
    bool m_error = false;
};

} // namespace corvex
