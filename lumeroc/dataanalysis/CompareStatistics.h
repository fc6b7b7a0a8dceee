#pragma once

#include <QString>

class QAbstractItemModel;
class StandardCriteria;
class Tolerance;

// The statistics of the compared set (rows = patches, column 2 the colour difference, column 3 the
// hue difference) that the criteria of a quality standard judge.
class CompareStatistics
{
public:
    struct Result {
        bool computed = false;   // false: no tolerance, unknown code or an internal error
        double value = 0.0;
        int count = 0;
    };

    static double mean(const QAbstractItemModel* model, int column);
    static double maximum(const QAbstractItemModel* model, int column);
    // Square root of the mean squared difference from the mean; 0 without rows.
    static double standardDeviation(const QAbstractItemModel* model, int column);
    // The position p = trunc(n f + 0.5) in the ascending list of n values.
    static int percentilePosition(int n, double fraction);

    // Computes the statistic of the code over the criterion's patches of the compared set and stores it
    // as the tolerance's measured value.
    static Result compute(int code, Tolerance* tolerance, QAbstractItemModel* compared);
    // "%1 (%2)": two decimals padded to 13 - L characters, then the count; the decimal separator of
    // the system locale.
    static QString format(double value, int count);
};
