#pragma once

#include "DetailDataMapper.h"

#include <QVector>

// A per-row store beside the table's column groups; no column reads it.
class PatchDataMapper : public DetailDataMapper
{
public:
    PatchDataMapper(bool visible, int columnCount, const QStringList& labels);
    void setSize(int rows) { m_rows.resize(rows); }
    int size() const { return m_rows.size(); }

private:
    QVector<QPair<bool, double>> m_rows;
};
