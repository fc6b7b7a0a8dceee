/*
 * Lets a header name Progress by pointer or reference without its definition.
 */
#pragma once
namespace corvex {
namespace printer {
class Progress;
}
}
