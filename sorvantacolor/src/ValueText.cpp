/*
 * Converts numbers to and from text under a fixed C locale. The writers share format(), which
 * switches the calling thread to that locale while it formats; the readers pass the same locale to
 * the C library calls directly. List functions are built on the single-value ones, so both use the
 * same number form.
 */
#include "ValueText.h"

#include <cinttypes>
#include <climits>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>

namespace sorvanta {

namespace {

locale_t cLocale()
{
    // Created on the first call and kept for the life of the process, so callers must not free it.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

// Runs printf-style formatting with the C locale on this thread only.
template <typename... Args>
std::string format(const char* pattern, Args... args)
{
    // Every path out of here must reach the matching uselocale() below, or the thread would keep
    // the C locale.
    const locale_t previous = uselocale(cLocale());
    char small[64];
    const int length = std::snprintf(small, sizeof small, pattern, args...);
    std::string out;
    if (length >= 0 && size_t(length) < sizeof small) {
        out.assign(small, size_t(length));
    } else if (length > 0) {
        // Large reals need this second pass: "%f" of 1e100 has over 100 characters and overflows
        // the 64-byte buffer.
        out.resize(size_t(length));
        std::snprintf(&out[0], out.size() + 1, pattern, args...);
    }
    uselocale(previous);
    return out;
}

} // namespace

std::string intText(int value) { return format("%d", value); }
std::string int64Text(int64_t value) { return format("%lld", static_cast<long long>(value)); }
std::string realText(double value) { return format("%f", value); }

std::string realListText(const std::vector<double>& values)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            out += ',';
        out += realText(values[i]);
    }
    return out;
}

int parseInt(const char* text)
{
    if (!text)
        return 0;
    const long long value = strtoll_l(text, nullptr, 10, cLocale());
    // "99999999999" fits in 64 bits but not in int, so it becomes 2147483647 instead of being cut
    // to its low bits.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return int(value);
}

int64_t parseInt64(const char* text)
{
    return text ? int64_t(strtoll_l(text, nullptr, 10, cLocale())) : 0;
}

double parseReal(const char* text)
{
    return text ? strtod_l(text, nullptr, cLocale()) : 0.0;
}

std::vector<double> parseRealList(const char* text)
{
    std::vector<double> values;
    if (!text)
        return values;
    const char* piece = text;
    while (*piece) {
        const char* comma = std::strchr(piece, ',');
        const size_t length = comma ? size_t(comma - piece) : std::strlen(piece);
        // "0.5,,0.25," gives 0.5 and 0.25; a piece without a number is kept as 0.0.
        if (length > 0)
            values.push_back(parseReal(std::string(piece, length).c_str()));
        if (!comma)
            break;
        piece = comma + 1;
    }
    return values;
}

} // namespace sorvanta
