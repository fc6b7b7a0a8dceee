/*
 * Chains the owned filters so that each reads the model below it, the first one reading the
 * source. The result is the last filter or, without filters, the source itself, and the measured
 * statistic is then compared with the limit.
 */
#include "Tolerance.h"

#include <QSortFilterProxyModel>

#include <cmath>

Tolerance::Tolerance(const QString& name)
    : m_name(name)
{
}

Tolerance::Tolerance(const QString& name, double value)
    : m_name(name)
    , m_value(value)
    , m_hasValue(true)
{
}

Tolerance::~Tolerance()
{
    qDeleteAll(m_filters);
}

void Tolerance::appendFilter(QSortFilterProxyModel* filter)
{
    m_filters.append(filter);
    // With a source already set, the chain is linked again so the new filter reads the one before
    // it.
    if (m_source)
        setSourceModel(m_source);
}

QSortFilterProxyModel* Tolerance::removeLastFilter()
{
    if (m_filters.isEmpty())
        return nullptr;
    QSortFilterProxyModel* last = m_filters.takeLast();
    // The caller now owns the filter, so it is cut loose from the chain's models.
    last->setSourceModel(nullptr);
    return last;
}

void Tolerance::setSourceModel(QAbstractItemModel* model)
{
    m_source = model;
    QAbstractItemModel* below = model;
    for (QSortFilterProxyModel* filter : m_filters) {
        // Setting a source resets a proxy model, so a filter already on the right model is left
        // alone.
        if (filter->sourceModel() != below)
            filter->setSourceModel(below);
        below = filter;
    }
}

QAbstractItemModel* Tolerance::resultModel() const
{
    return m_filters.isEmpty() ? m_source : m_filters.last();
}

bool Tolerance::passes() const
{
    // The limit is inclusive: a measured 3.0 passes a limit of 3.0.
    return !std::isnan(m_measured) && m_value >= m_measured;
}
