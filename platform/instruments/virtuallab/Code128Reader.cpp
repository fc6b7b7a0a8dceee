#include "Code128Reader.h"

#include <cmath>
#include <limits>

namespace virtuallab {

namespace {

// Bar and space widths (modules) of the symbol values 0-105 of Code 128.
// The same table as the chart generator's (platform/corvex/src/chart/Code128.cpp), kept apart on
// purpose: the lab reads the printed charts as an outside reader would, so a fault in the
// generator's table shows up as a failed read rather than being shared by both.
const char* const kSymbols[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232"};
constexpr int kStartB = 104;
const char* const kStop = "2331112";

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
