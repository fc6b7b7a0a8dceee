// The statistics of a quality report's criteria computed from the values alone, as the report tests
// judge what a report shows: the mean, the largest value and the population standard deviation; the
// values split at the rounded 90 % rank into the lowest 90 % and the highest 10 %, with the mean and
// standard deviation of each; the values at the rounded 90 % and 95 % ranks. Header only.
#pragma once

#include <QVector>

#include <algorithm>
#include <cmath>

namespace lumeroc::test {

struct CriteriaStats {
    double mean, max, sd, low90, high10, sdLow90, sdHigh10, max90, max95;
};

// For one value or more.
inline CriteriaStats statsOf(QVector<double> v)
{
    std::sort(v.begin(), v.end());
    const int n = v.size();
    auto mean = [](const QVector<double>& x) {
        double s = 0;
        for (double d : x)
            s += d;
        return x.isEmpty() ? 0.0 : s / x.size();
    };
    auto sd = [&](const QVector<double>& x) {
        const double m = mean(x);
        double s = 0;
        for (double d : x)
            s += (d - m) * (d - m);
        return x.isEmpty() ? 0.0 : std::sqrt(s / x.size());
    };
    const int p90 = int(n * 0.9 + 0.5), p95 = int(n * 0.95 + 0.5);
    QVector<double> low, high;
    for (double d : v)
        (p90 < n && d >= v[p90] ? high : low) << d;
    return {mean(v), v.last(), sd(v), mean(low), mean(high), sd(low), sd(high), v[p90 - 1], v[p95 - 1]};
}

} // namespace lumeroc::test
