#include "Code128Reader.h"

#include "Code128Symbols.h"

#include <cmath>
#include <limits>

namespace virtuallab {

namespace {

using os::code128::kStartB;
using os::code128::kStop;
using os::code128::kSymbols;

// How far the stretches from `at` are from a pattern of `count` widths adding up to `modules`:
// mostly by the sums of neighbouring bar and space (which ink spread and a coarse raster leave
// alone: a bar grows by what its space loses), a little by the single widths (which tell apart the
// few patterns alike in their sums). In modules, per element.
double misfit(const std::vector<double>& w, std::size_t at, const char* pattern, int count, int modules)
{
    double total = 0.0;
    for (int i = 0; i < count; ++i)
        total += w[at + std::size_t(i)];
    const double scale = modules / total;
    double pairs = 0.0, singles = 0.0;
    for (int i = 0; i + 1 < count; ++i)
        pairs += std::abs((w[at + std::size_t(i)] + w[at + std::size_t(i) + 1]) * scale - ((pattern[i] - '0') + (pattern[i + 1] - '0')));
    for (int i = 0; i < count; ++i)
        singles += std::abs(w[at + std::size_t(i)] * scale - (pattern[i] - '0'));
    return (pairs + 0.25 * singles) / count;
}

// The symbol value whose pattern fits the six stretches from `at` best, the stop pattern (seven
// stretches) as 106, or -1 when none fits.
int symbolAt(const std::vector<double>& w, std::size_t at)
{
    if (at + 6 > w.size())
        return -1;
    if (at + 7 <= w.size() && misfit(w, at, kStop, 7, 13) < 0.5)
        return 106;
    int best = -1;
    double bestError = std::numeric_limits<double>::max();
    for (int value = 0; value < 106; ++value) {
        const double error = misfit(w, at, kSymbols[value], 6, 11);
        if (error < bestError) {
            bestError = error;
            best = value;
        }
    }
    return bestError < 0.5 ? best : -1;
}

} // namespace

QString Code128Reader::read(const std::vector<double>& w)
{
    // Start symbols begin on dark stretches: the even indexes.
    for (std::size_t start = 0; start + 6 <= w.size(); start += 2) {
        if (symbolAt(w, start) != kStartB)
            continue;
        std::vector<int> values;
        bool stopped = false;
        for (std::size_t at = start + 6; at + 6 <= w.size(); at += 6) {
            const int value = symbolAt(w, at);
            if (value == 106) {
                stopped = true;
                break;
            }
            if (value < 0 || value > 102)
                break;
            values.push_back(value);
        }
        if (!stopped || values.empty())
            continue;
        const int check = values.back();
        values.pop_back();
        int sum = kStartB;
        for (std::size_t i = 0; i < values.size(); ++i)
            sum += values[i] * int(i + 1);
        if (sum % 103 != check)
            continue;
        QString text;
        for (int v : values)
            text.append(QChar(32 + v));
        return text;
    }
    return {};
}

} // namespace virtuallab
