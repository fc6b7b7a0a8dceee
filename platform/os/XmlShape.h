#pragma once

// XML read by libxml2's SAX2 push parser with limits counted in the parser's own callbacks: how many
// attributes an element start has, how deep elements nest, how many elements there are. A limit
// stops the parser where it is exceeded, so that the work a text costs ends there. The parser
// itself compares each attribute of an element start with every earlier one before it calls back:
// the parser is fed in pieces, and while it holds a long element start whose end has not come, the
// '=' in it (one an attribute, at least) are counted against the limit of attributes. A comment,
// instruction or declaration longer than kMaxMarkupBytes stops it too.
//
// External entities and the network are never loaded, internal entities never expanded (a reference
// to one is an error, which a document type declaration's entities cannot lift).

#include <cstddef>
#include <string>

namespace os {

struct XmlShapeLimits {
    int attributes = 256;  // in one element start
    int depth = 256;       // open elements, an empty one too
    long elements = 0;     // in all; 0 for no limit
};

// The bytes of one piece of markup other than an element start the parser may hold.
constexpr std::size_t kMaxMarkupBytes = 1024 * 1024;

// The callbacks of a parse, libxml2's SAX2 signatures (xmlChar is unsigned char): an element start
// with its attributes (five pointers each: local name, prefix, namespace, value, end of value), an
// element end, character data (CDATA sections too). Any may be null.
struct XmlCallbacks {
    void* context = nullptr;
    void (*start)(void* context, const unsigned char* local, const unsigned char* prefix, const unsigned char* uri,
                  int namespaces, const unsigned char** namespaceList, int attributes, int defaulted,
                  const unsigned char** attributeList) = nullptr;
    void (*end)(void* context, const unsigned char* local, const unsigned char* prefix,
                const unsigned char* uri) = nullptr;
    void (*characters)(void* context, const unsigned char* text, int size) = nullptr;
};

struct XmlParseResult {
    std::string problem; // the limit the text is beyond ("an element has more than 256 attributes"), or ""
    std::string error;   // why the text is not well-formed (with its line), or ""
    bool ok() const { return problem.empty() && error.empty(); }
};

// Parses size bytes of text, calling back until the end, the first limit exceeded (problem) or the
// first error of well-formedness (error); the callbacks had every event before that point.
XmlParseResult parseXml(const char* text, std::size_t size, const XmlShapeLimits& limits, const XmlCallbacks& callbacks);

// Why the text is beyond the limits or not well-formed XML, or "" when it is neither. For a reader
// that then parses the text with another parser (Qt's), which does not bound these shapes. A text
// of nothing but white space is neither (no document yet).
std::string xmlShapeProblem(const char* text, std::size_t size, const XmlShapeLimits& limits);

} // namespace os
