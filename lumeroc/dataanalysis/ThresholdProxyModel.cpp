/*
 * Filters rows by the number in column 2 against one threshold. Each change stores the threshold
 * and the side to keep, then invalidates the filter so the rows are tested again.
 */
#include "ThresholdProxyModel.h"

void ThresholdProxyModel::reset()
{
    keepAtOrAbove(0.0);
}

void ThresholdProxyModel::keepAtOrAbove(double threshold)
{
    m_threshold = threshold;
    m_keepAtOrAbove = true;
    invalidateFilter();
}

void ThresholdProxyModel::keepBelow(double threshold)
{
    m_threshold = threshold;
    m_keepAtOrAbove = false;
    invalidateFilter();
}

bool ThresholdProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const double v = sourceModel()->index(sourceRow, 2, sourceParent).data().toDouble();
    // A row exactly on the threshold belongs to the upper side: with 2.0, a difference of 2.0 is
    // kept by keepAtOrAbove and dropped by keepBelow.
    return m_keepAtOrAbove ? v >= m_threshold : v < m_threshold;
}
