/*
 * Gathers a column's numbers as the model displays them and averages those. The divisor is the
 * count of gathered numbers and not the row count, so cells with 1, no value and 3 give 4 / 2 = 2.
 */
#include "MeanDataMapper.h"

#include <QAbstractItemModel>

MeanDataMapper::MeanDataMapper()
    : DetailDataMapper(true, 1)
{
}

QVector<double> MeanDataMapper::columnValues(QAbstractItemModel* model, int column)
{
    QVector<double> values;
    if (!model)
        return values;
    const int rows = model->rowCount();
    for (int r = 0; r < rows; ++r) {
        const QVariant cell = model->data(model->index(r, column), Qt::DisplayRole);
        bool ok = false;
        const double x = cell.toDouble(&ok);
        // The marker is itself a valid double and has to be dropped by name: averaged with a 1 it
        // would give about -5000.
        if (cell.isValid() && ok && !isNoValue(x))
            values.append(x);
    }
    return values;
}

double MeanDataMapper::statistic(QAbstractItemModel* model, int column)
{
    const QVector<double> values = columnValues(model, column);
    if (values.isEmpty())
        return 0.0;
    double sum = 0.0;
    for (double x : values)
        sum += x;
    return sum / values.size();
}
