#pragma once

#include <QAbstractItemModel>
#include <QPair>
#include <QVector>

// A result column's numbers per row of the table, each row known with its number or not yet. The
// cache sizes itself from the table when asked for a row beyond its size.
class DetailRowCache
{
public:
    void resize(int rows) { m_rows.resize(qMax(0, rows)); }
    // Every row unknown again (the size stays).
    void clear()
    {
        for (auto& entry : m_rows)
            entry = {false, 0.0};
    }
    int size() const { return m_rows.size(); }
    // Whether the table's row has a place here, the cache grown to the table's rows first where it
    // has none; never without a table or for a negative row.
    bool reaches(int row, const QAbstractItemModel* model)
    {
        if (!model || row < 0)
            return false;
        if (row >= size())
            resize(model->rowCount());
        return row < size();
    }
    bool known(int row) const { return m_rows.at(row).first; }
    double value(int row) const { return m_rows.at(row).second; }
    void set(int row, double value) { m_rows[row] = {true, value}; }

private:
    QVector<QPair<bool, double>> m_rows;
};
