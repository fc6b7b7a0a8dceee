#include "XmlShape.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace os {

namespace {

// The pieces the parser is fed; what it holds between them is looked at.
constexpr std::size_t kPiece = 16 * 1024;
// An element start longer than this has its '=' counted while the parser waits for its end.
constexpr std::size_t kLongStartTag = 64 * 1024;

struct Parse {
    const XmlShapeLimits& limits;
    const XmlCallbacks& callbacks;
    xmlParserCtxtPtr parser = nullptr;
    int depth = 0;
    long elements = 0;
    XmlParseResult result;

    void stop(std::string why)
    {
        if (result.problem.empty())
            result.problem = std::move(why);
        xmlStopParser(parser);
    }
};

Parse& parseOf(void* context)
{
    return *static_cast<Parse*>(context);
}

void start(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri, int namespaces,
           const xmlChar** namespaceList, int attributes, int defaulted, const xmlChar** attributeList)
{
    Parse& p = parseOf(context);
    if (!p.result.problem.empty())
        return;
    if (attributes > p.limits.attributes)
        return p.stop("an element has more than " + std::to_string(p.limits.attributes) + " attributes");
    if (++p.depth > p.limits.depth)
        return p.stop("elements nest more than " + std::to_string(p.limits.depth) + " deep");
    if (p.limits.elements > 0 && ++p.elements > p.limits.elements)
        return p.stop("the text has more than " + std::to_string(p.limits.elements) + " elements");
    if (p.callbacks.start)
        p.callbacks.start(p.callbacks.context, local, prefix, uri, namespaces, namespaceList, attributes, defaulted,
                          attributeList);
}

void end(void* context, const xmlChar* local, const xmlChar* prefix, const xmlChar* uri)
{
    Parse& p = parseOf(context);
    if (!p.result.problem.empty())
        return;
    --p.depth;
    if (p.callbacks.end)
        p.callbacks.end(p.callbacks.context, local, prefix, uri);
}

void characters(void* context, const xmlChar* text, int size)
{
    Parse& p = parseOf(context);
    if (p.result.problem.empty() && p.callbacks.characters)
        p.callbacks.characters(p.callbacks.context, text, size);
}

void structuredError(void* context, xmlErrorPtr error)
{
    Parse& p = parseOf(context);
    if (!error || error->level < XML_ERR_FATAL || !p.result.error.empty() || !p.result.problem.empty())
        return;
    // Fed in pieces, the parser calls the end of a text inside an element extra content at its end.
    std::string message = error->code == XML_ERR_DOCUMENT_END && p.depth > 0 ? "the document ends inside an element"
                          : error->message                                  ? error->message
                                                                            : "the text is not well-formed XML";
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    p.result.error = "line " + std::to_string(error->line) + ": " + message;
}

} // namespace

XmlParseResult parseXml(const char* text, std::size_t size, const XmlShapeLimits& limits, const XmlCallbacks& callbacks)
{
    Parse p{limits, callbacks, nullptr, 0, 0, XmlParseResult()};
    if (size >= std::size_t(INT_MAX)) {
        p.result.problem = "the text is too long";
        return p.result;
    }
    xmlSAXHandler sax;
    std::memset(&sax, 0, sizeof sax);
    sax.initialized = XML_SAX2_MAGIC;
    sax.startElementNs = &start;
    sax.endElementNs = &end;
    sax.characters = &characters;
    sax.cdataBlock = &characters;
    sax.serror = &structuredError;
    // The first bytes go with the parser's making, for its guess of the encoding.
    const std::size_t first = std::min<std::size_t>(size, 4);
    p.parser = xmlCreatePushParserCtxt(&sax, &p, text, int(first), nullptr);
    if (!p.parser) {
        p.result.error = "the XML parser could not be made";
        return p.result;
    }
    // No network, no external entities, no entity expansion; a parse that stops at the first error.
    xmlCtxtUseOptions(p.parser, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    std::size_t at = first;
    int status = 0;
    long heldAt = -1;
    std::size_t counted = 0;
    long equals = 0;
    while (status == 0 && p.result.problem.empty()) {
        const std::size_t n = std::min(kPiece, size - at);
        const bool last = at + n == size;
        status = xmlParseChunk(p.parser, text + at, int(n), last ? 1 : 0);
        at += n;
        if (last)
            break;
        // What the parser holds and has not yet parsed: one piece of markup it waits to see the end of.
        const xmlParserInputPtr input = p.parser->input;
        if (!input || !input->cur || !input->end || !input->base)
            continue;
        const std::size_t held = std::size_t(input->end - input->cur);
        const long position = input->consumed + long(input->cur - input->base);
        if (position != heldAt) {
            heldAt = position;
            counted = 0;
            equals = 0;
        }
        if (p.parser->instate == XML_PARSER_START_TAG) {
            // Each attribute has its '=': their count in a long element start is a bound on its
            // attributes that the parser's pairwise comparison will not pass.
            if (held <= kLongStartTag)
                continue;
            equals += std::count(input->cur + counted, input->end, '=');
            counted = held;
            if (equals > p.limits.attributes)
                p.stop("an element has more than " + std::to_string(p.limits.attributes) + " attributes");
        } else if (held > kMaxMarkupBytes) {
            p.stop("a comment, instruction or declaration is longer than " + std::to_string(kMaxMarkupBytes) + " bytes");
        }
    }
    if (p.result.problem.empty() && p.result.error.empty() && (status != 0 || !p.parser->wellFormed))
        p.result.error = "the text is not well-formed XML";
    // A document type declaration has the parser make a document for it, which stays the caller's.
    if (p.parser->myDoc)
        xmlFreeDoc(p.parser->myDoc);
    xmlFreeParserCtxt(p.parser);
    return p.result;
}

std::string xmlShapeProblem(const char* text, std::size_t size, const XmlShapeLimits& limits)
{
    if (std::all_of(text, text + size, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }))
        return std::string();
    const XmlParseResult result = parseXml(text, size, limits, XmlCallbacks{});
    return result.problem.empty() ? result.error : result.problem;
}

} // namespace os
