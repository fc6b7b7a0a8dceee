/*
 * Asks another mapper for the result of each row and keeps the largest, starting from 0 on each
 * call: rows with 2.1, no value and 3.4 give 3.4.
 */
#include "MaximumDataMapper.h"

#include <QAbstractItemModel>

MaximumDataMapper::MaximumDataMapper()
    : DetailDataMapper(true, 1)
{
}

double MaximumDataMapper::maxResult(DetailDataMapper* resultMapper, QAbstractItemModel* model)
{
    m_maximum = 0.0;
    if (!resultMapper || !model)
        return m_maximum;
    const int rows = model->rowCount();
    for (int r = 0; r < rows; ++r) {
        const double x = resultMapper->result(r, model);
        if (!isNoValue(x) && x > m_maximum)
            m_maximum = x;
    }
    return m_maximum;
}
