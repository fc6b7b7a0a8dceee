#pragma once

#include <QSortFilterProxyModel>

// Keeps the compared patches whose colour difference (column 2) lies at or above, or below, a threshold.
class ThresholdProxyModel : public QSortFilterProxyModel
{
public:
    ThresholdProxyModel() = default;

    void reset();
    void keepAtOrAbove(double threshold);
    void keepBelow(double threshold);
    double threshold() const { return m_threshold; }
    bool keepsAtOrAbove() const { return m_keepAtOrAbove; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    double m_threshold = 0.0;
    bool m_keepAtOrAbove = true;
};
