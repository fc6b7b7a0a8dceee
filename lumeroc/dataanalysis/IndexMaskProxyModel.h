#pragma once

#include <QSet>
#include <QSortFilterProxyModel>

// Hides the rows whose source row number is in the mask.
class IndexMaskProxyModel : public QSortFilterProxyModel
{
public:
    explicit IndexMaskProxyModel(const QSet<int>& mask)
        : m_mask(mask)
    {
    }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex&) const override { return !m_mask.contains(sourceRow); }

private:
    QSet<int> m_mask;
};
