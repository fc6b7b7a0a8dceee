#pragma once

// A look at the markup of an XML text before a parser takes it, in one pass over its bytes: how many
// attributes an element start has, how deep elements nest, how many there are. Parsers check each
// attribute against every earlier one of its element (libxml2, QXmlStreamReader), keep a frame per
// open element or recurse over them (QDomDocument), so these shapes are judged first.

#include <cstddef>
#include <string>

namespace os {

struct XmlShapeLimits {
    int attributes = 256;  // in one element start
    int depth = 256;       // open elements
    long elements = 0;     // in all; 0 for no limit
};

// Why the text's markup is beyond the limits ("an element has more than 256 attributes", ...), or ""
// when it is within them. Not a check of well-formedness: the parser still judges that.
std::string xmlShapeProblem(const char* text, std::size_t size, const XmlShapeLimits& limits);

} // namespace os
