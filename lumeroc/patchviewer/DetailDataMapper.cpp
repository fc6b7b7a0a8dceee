/*
 * Gives the column mappers their shared base behaviour: reading one coordinate of a patch,
 * answering for a row or a column, and holding the settings that steer both. value() checks the
 * index, finds the patch's measurement under the mapper's condition and reads a coordinate in the
 * space that colorType() names; a step that fails ends in NoValue. The bodies of result, statistic
 * and prepare are neutral answers for subclasses that do not override them. getPatchInfo starts
 * from a table position instead and needs the constructor that takes a model.
 */
#include "DetailDataMapper.h"

#include "ColorValue.h"
#include "DetailLog.h"
#include "MeasuredColorValue.h"
#include "MeasurementDetailModel.h"
#include "PatchVariant.h"

#include <QAbstractItemModel>

namespace {
const QString kDetailModule = QStringLiteral("MeasurementDetailModel/DetailDataMapper");
} // namespace

DetailDataMapper::DetailDataMapper(bool visible, int columnCount)
    : m_visible(visible)
    , m_columnCount(columnCount)
{
}

DetailDataMapper::DetailDataMapper(bool visible, int columnCount, const QStringList& labels)
    : m_visible(visible)
    , m_columnCount(columnCount)
    , m_labels(labels)
{
}

DetailDataMapper::DetailDataMapper(bool visible, int columnCount, MeasurementDetailModel* model)
    : m_visible(visible)
    , m_columnCount(columnCount)
    , m_detailModel(model)
{
}

bool DetailDataMapper::measurement(const KvCT::Patch& patch, KvCT::MeasuredColorValue*& out) const
{
    // Cleared first, so that the test below judges what the lookup delivered and not what the
    // caller left in the pointer.
    out = nullptr;
    return patch.measuredColor(m_condition, out) && out;
}

double DetailDataMapper::coordinateOf(const KvCT::MeasuredColorValue* measured, int colorSpace, int index)
{
    KvCT::ColorValue* value = nullptr;
    if (!measured || !measured->colorValue(colorSpace, value) || !value)
        return NoValue;
    const QVector<double>& c = value->coordinates();
    // The column count checked in value() does not bound this: a stored colour may hold fewer
    // coordinates than the group has columns.
    return index >= 0 && index < c.size() ? c.at(index) : NoValue;
}

double DetailDataMapper::storedCoordinate(const KvCT::Patch& patch, int colorSpace, int index,
                                          KvCT::MeasuredColorValue*& measured) const
{
    // A null pointer tells the caller that there is no measurement at all, as opposed to one that
    // lacks this colour space. LchDataMapper depends on the difference.
    if (!measurement(patch, measured)) {
        measured = nullptr;
        return NoValue;
    }
    return coordinateOf(measured, colorSpace, index);
}

double DetailDataMapper::value(int index, const KvCT::Patch& patch)
{
    if (isIndexOutOfRange(index))
        return NoValue;
    KvCT::MeasuredColorValue* measured = nullptr;
    return storedCoordinate(patch, colorType(), index, measured);
}

double DetailDataMapper::result(int, QAbstractItemModel*)
{
    return NoValue;
}

double DetailDataMapper::statistic(QAbstractItemModel*, int)
{
    return 0.0;
}

bool DetailDataMapper::prepare(KvCT::Patch&)
{
    return false;
}

bool DetailDataMapper::setIlluminant(int illuminant)
{
    m_illuminant = illuminant;
    return true;
}

bool DetailDataMapper::setObserver(int observer)
{
    m_observer = observer;
    return true;
}

void DetailDataMapper::setLabels(const QStringList& labels)
{
    // A list of the wrong length is refused whole and the earlier labels stay: two labels for
    // three columns change nothing.
    if (labels.size() != m_columnCount) {
        detailLogError(kDetailModule, QString("Must provide %1 labels to this data mapper.").arg(m_columnCount));
        return;
    }
    m_labels = labels;
}

bool DetailDataMapper::getPatchInfo(int row, int column, KvCT::Patch& out) const
{
    const QString prefix = QString("DetailDataMapper::getPatchInfo(row=%1, col=%2): ").arg(row).arg(column);
    if (!m_detailModel) {
        detailLogError(kDetailModule, prefix + "no model.");
        return false;
    }
    const QModelIndex index = m_detailModel->index(row, column);
    if (!index.isValid()) {
        detailLogError(kDetailModule, prefix + "index is invalid.");
        return false;
    }
    const QVariant cell = m_detailModel->data(index, Qt::UserRole);
    // The caller's patch is written only on success, so it keeps its old content on each false
    // return.
    if (!cell.canConvert<KvCT::Patch>())
        return false;
    out = cell.value<KvCT::Patch>();
    return true;
}
