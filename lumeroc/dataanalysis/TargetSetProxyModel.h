#pragma once

#include <QMap>
#include <QSortFilterProxyModel>
#include <QVector>

// Keeps the compared patches whose data-set A target in one colour space is one of a set of targets;
// a target is keyed by its coordinates times 100, truncated.
class TargetSetProxyModel : public QSortFilterProxyModel
{
public:
    explicit TargetSetProxyModel(int colorSpace);

    virtual bool addColorValue(double c1, double c2, double c3, double c4);
    virtual bool addCoordinates(const QVector<double>& coordinates);
    int colorSpace() const { return m_colorSpace; }

    static QString keyOf(const QVector<double>& coordinates);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    QMap<QString, bool> m_keys;
    int m_colorSpace;
    int m_coordinateCount;
};
