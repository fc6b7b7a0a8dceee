/*
 * Computes one statistic of the compared patches for a criterion code and files it in the
 * tolerance. compute() translates the code into a kind, puts the compared model behind the
 * tolerance's filters and reads the filtered result model, so the column scans see only the rows
 * that passed. The percentile kinds also sort the last filter and split it at a rank. If no
 * statistic can be had, the returned Result stays uncomputed and the tolerance's measured value is
 * not written.
 */
#include "CompareStatistics.h"

#include "DataAnalysisLog.h"
#include "QualityStandards.h"
#include "TargetSetProxyModel.h"
#include "ThresholdProxyModel.h"
#include "Tolerance.h"

#include <QAbstractItemModel>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double cell(const QAbstractItemModel* model, int row, int column)
{
    // A cell without a number reads as 0 and so still weighs in the mean instead of being skipped.
    return model->index(row, column).data().toDouble();
}

} // namespace

double CompareStatistics::mean(const QAbstractItemModel* model, int column)
{
    const int n = model ? model->rowCount() : 0;
    if (n == 0)
        return 0.0;
    double sum = 0.0;
    for (int r = 0; r < n; ++r)
        sum += cell(model, r, column);
    return sum / n;
}

double CompareStatistics::maximum(const QAbstractItemModel* model, int column)
{
    // Starting at 0 means that an empty column, or one of negative values only, gives 0.
    double m = 0.0;
    const int n = model ? model->rowCount() : 0;
    for (int r = 0; r < n; ++r)
        m = std::max(m, cell(model, r, column));
    return m;
}

double CompareStatistics::standardDeviation(const QAbstractItemModel* model, int column)
{
    const int n = model ? model->rowCount() : 0;
    if (n == 0)
        return 0.0;
    const double m = mean(model, column);
    double sum = 0.0;
    for (int r = 0; r < n; ++r) {
        const double d = cell(model, r, column) - m;
        sum += d * d;
    }
    // Divides by n, not n - 1: the values 1 and 3 have mean 2 and give sqrt(2 / 2) = 1.
    return std::sqrt(sum / n);
}

int CompareStatistics::percentilePosition(int n, double fraction)
{
    // Rounds to the nearest rank: 4 values at 0.9 give trunc(4.1) = 4, and 10 values give
    // trunc(9.5) = 9.
    return int(std::trunc(n * fraction + 0.5));
}

CompareStatistics::Result CompareStatistics::compute(int code, Tolerance* tolerance, QAbstractItemModel* compared)
{
    Result result;
    const int kind = QualityStandards::statisticKind(code);
    if (!tolerance || kind < 0 || !compared)
        return result;
    tolerance->setSourceModel(compared);
    QAbstractItemModel* model = tolerance->resultModel();
    switch (kind) {
    case 0: {
        const int column = code >= 14 ? 3 : 2;
        result.value = mean(model, column);
        result.count = model->rowCount();
        break;
    }
    case 2: {
        const int column = (code == 17 || code == 19) ? 3 : 2;
        result.value = maximum(model, column);
        result.count = model->rowCount();
        break;
    }
    case 5:
        result.value = standardDeviation(model, 2);
        result.count = model->rowCount();
        break;
    case 3: {
        const int column = code == 18 ? 3 : 2;
        const double solids[3][4] = {{100, 0, 0, 0}, {0, 100, 0, 0}, {0, 0, 100, 0}};
        double best = 0.0;
        // The highest of the three solids' means wins while their rows add up: means 1.2, 2.5 and
        // 0.8 over two rows each give 2.5 and a count of 6.
        for (const auto& s : solids) {
            auto* filter = new TargetSetProxyModel(9);
            filter->addColorValue(s[0], s[1], s[2], s[3]);
            tolerance->appendFilter(filter);
            tolerance->setSourceModel(compared);
            best = std::max(best, mean(tolerance->resultModel(), column));
            result.count += tolerance->resultModel()->rowCount();
            // Left in place, this filter would limit the next solid to the rows of this one.
            delete tolerance->removeLastFilter();
        }
        result.value = best;
        break;
    }
    case 1:
    case 4: {
        auto* threshold = tolerance->filters().isEmpty()
                              ? nullptr
                              : dynamic_cast<ThresholdProxyModel*>(tolerance->filters().last());
        if (!threshold) {
            DataAnalysisLog::error(LOG_HERE, QStringLiteral("%1: internal error.").arg(code));
            return result;
        }
        threshold->reset();
        // A rank needs sorted rows, and n must be read before the split below narrows them.
        threshold->sort(2, Qt::AscendingOrder);
        const int n = threshold->rowCount();
        const int p = percentilePosition(n, code == 12 ? 0.95 : 0.9);
        if (kind == 4) {
            // The largest of the lowest p values: the p-th value in ascending order (none below 1).
            result.value = p > 0 ? cell(threshold, p - 1, 2) : 0.0;
            result.count = p;
            break;
        }
        // The split: the values below the value at position p are the lowest part.
        const double point = p < n ? cell(threshold, p, 2) : std::numeric_limits<double>::infinity();
        // If p equals n, the infinite point leaves every finite value in the lower part and none
        // in the upper.
        if (code == 6 || code == 21)
            threshold->keepBelow(point);
        else
            threshold->keepAtOrAbove(point);
        result.value = code <= 7 ? mean(threshold, 2) : standardDeviation(threshold, 2);
        result.count = threshold->rowCount();
        break;
    }
    default: return result;
    }
    result.computed = true;
    tolerance->setMeasured(result.value);
    tolerance->setPatchCount(result.count);
    return result;
}

QString CompareStatistics::format(double value, int count)
{
    const QString general = QString::number(value, 'g', 6);
    const int dot = general.indexOf(QLatin1Char('.'));
    const int l = dot < 0 ? general.size() : dot;
    // The negative width pads on the right: 2.5 has L = 1, so "2.50" is filled up to 12
    // characters.
    QString text = QStringLiteral("%1 (%2)").arg(value, -(13 - l), 'f', 2).arg(count);
    text.replace(QLatin1Char('.'), QLocale::system().decimalPoint());
    return text;
}
