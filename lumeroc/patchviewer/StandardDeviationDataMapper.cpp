/*
 * Computes a column's spread about a mean the caller supplies through setMean before calling
 * statistic.
 */
#include "StandardDeviationDataMapper.h"

#include "MeanDataMapper.h"

#include <cmath>

StandardDeviationDataMapper::StandardDeviationDataMapper()
    : DetailDataMapper(true, 1)
{
}

double StandardDeviationDataMapper::statistic(QAbstractItemModel* model, int column)
{
    const QVector<double> values = MeanDataMapper::columnValues(model, column);
    if (values.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (double x : values)
        sum += (x - m_mean) * (x - m_mean);
    // Divides by the full count: 1 and 3 about mean 2 give sqrt(2 / 2) = 1.
    return std::sqrt(sum / values.size());
}
