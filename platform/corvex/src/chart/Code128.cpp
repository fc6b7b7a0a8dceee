/*
 * Builds a Code 128 symbol by appending digit-string patterns from a table to one list of widths
 * while summing the check value.
 */
#include "Code128.h"

#include "Code128Symbols.h"

namespace corvex {
namespace chart {

namespace {

using os::code128::kStartB;
using os::code128::kStop;
using os::code128::kSymbols;

void append(std::vector<int>& widths, const char* pattern)
{
    for (const char* p = pattern; *p; ++p)
        widths.push_back(*p - '0');
}

} // namespace

std::vector<int> code128Widths(const std::string& text)
{
    std::vector<int> widths;
    append(widths, kSymbols[kStartB]);
    int sum = kStartB;
    int position = 1;
    for (char c : text) {
        int value = (c >= 32 && c <= 126 ? c : '?') - 32;
        append(widths, kSymbols[value]);
        // Weights run 1, 2, 3 and so on, so swapping two different neighbouring characters changes
        // the check symbol.
        sum += value * position++;
    }
    append(widths, kSymbols[sum % 103]);
    append(widths, kStop);
    return widths;
}

} // namespace chart
} // namespace corvex
