/*
 * Collects target keys and lets a source row through when its patch's target, read in the same
 * colour space, gives a key in that set. Both sides go through keyOf, so they are compared after
 * the same truncation. With no targets added, no row is accepted.
 */
#include "TargetSetProxyModel.h"

#include "ColorValue.h"
#include "DataAnalysisLog.h"
#include "Patch.h"
#include "PatchVariant.h"

using KvCT::ColorValue;

TargetSetProxyModel::TargetSetProxyModel(int colorSpace)
    : m_colorSpace(colorSpace)
    , m_coordinateCount(ColorValue::colorSpaceCoordinateCount(colorSpace))
{
}

QString TargetSetProxyModel::keyOf(const QVector<double>& coordinates)
{
    // 12.345 and 12.349 both become "1234 " and count as the same target. The space after each
    // number keeps "1 23 " and "12 3 " apart.
    QString key;
    for (double c : coordinates)
        key += QString::number(static_cast<long long>(c * 100.0)) + QLatin1Char(' ');
    return key;
}

bool TargetSetProxyModel::addColorValue(double c1, double c2, double c3, double c4)
{
    if (m_coordinateCount != 4) {
        DataAnalysisLog::error(LOG_HERE,
            QStringLiteral("TargetSetProxyModel::addColorValue(): Colorspace %1 does not use four coordinates.")
                .arg(m_colorSpace));
        return false;
    }
    return addCoordinates({c1, c2, c3, c4});
}

bool TargetSetProxyModel::addCoordinates(const QVector<double>& coordinates)
{
    // Only the presence of the key is read later, so adding the same target twice changes nothing.
    m_keys.insert(keyOf(coordinates), true);
    return true;
}

bool TargetSetProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const KvCT::Patch patch =
        sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::UserRole).value<KvCT::Patch>();
    ColorValue* target = nullptr;
    // Both the result and the pointer must be good; a row without a target is logged and hidden.
    if (!patch.targetColorValue(m_colorSpace, target) || !target) {
        DataAnalysisLog::error(LOG_HERE, QStringLiteral("TargetSetProxyModel::filterAcceptsRow(): Error getting target color "
                                              "(sourceRow=%1, colorspace=%2).")
                                   .arg(sourceRow)
                                   .arg(m_colorSpace));
        return false;
    }
    return m_keys.contains(keyOf(target->coordinates()));
}
