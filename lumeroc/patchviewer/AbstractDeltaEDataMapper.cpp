/*
 * Computes a row's colour difference and keeps it until the converters change. A request passes
 * through result(), which first lets checkConverters() drop stale values, then answers from the
 * row cache or has getLabs() fill m_labA and m_labB for the subclass's difference(). The pair of
 * Lab members is scratch space shared by all rows, so it describes the row read last, not the row
 * answered from the cache.
 */
#include "AbstractDeltaEDataMapper.h"

#include "DetailLog.h"
#include "ILabConverterSource.h"
#include "LabDataMapper.h"
#include "PatchVariant.h"

#include <QAbstractItemModel>

namespace {
const QString kAbstractDeltaEModule = QStringLiteral("MeasurementDetailModel/AbstractDeltaEDataMapper");
} // namespace

AbstractDeltaEDataMapper::AbstractDeltaEDataMapper(bool visible, const QString& label, MeasurementDetailModel* model)
    : DetailDataMapper(visible, 1, model)
{
    setLabels({label});
    setResult(true);
}

void AbstractDeltaEDataMapper::setSize(int rows)
{
    m_rowCache.resize(rows);
}

// The raised generation lets a column that builds on this one notice that its own cached rows are
// stale too.
void AbstractDeltaEDataMapper::clearCache()
{
    ++m_generation;
    m_rowCache.clear();
}

// Compares the converter pointers and their revisions with those of the last check. The revision
// catches a change inside the same object: going from 3 to 4 clears the cache although the pointer
// is equal. A missing converter counts as revision -1.
void AbstractDeltaEDataMapper::checkConverters()
{
    const ILabConverterSource* source = dataAnalysisModel();
    const LabDataMapper* a = source ? source->getLabConverter(1) : nullptr;
    const LabDataMapper* b = source ? source->getLabConverter(2) : nullptr;
    const int revisionA = a ? a->revision() : -1;
    const int revisionB = b ? b->revision() : -1;
    if (a != m_converterA || b != m_converterB || revisionA != m_revisionA || revisionB != m_revisionB) {
        clearCache();
        m_converterA = a;
        m_converterB = b;
        m_revisionA = revisionA;
        m_revisionB = revisionB;
    }
}

double AbstractDeltaEDataMapper::result(int row, QAbstractItemModel* model)
{
    const QString prefix = QString("%1::result(row=%2): ").arg(className()).arg(row);
    if (!m_rowCache.reaches(row, model))
        return NoValue;
    // Must come before the lookup below, or a value made with the former converters would be
    // returned.
    checkConverters();
    if (m_rowCache.known(row))
        return m_rowCache.value(row);
    if (!getLabs(row, model)) {
        detailLogError(kAbstractDeltaEModule, prefix + "getLabs failed.");
        return NoValue;
    }
    double value = 0.0;
    if (!difference(m_labA, m_labB, value)) {
        detailLogError(kAbstractDeltaEModule, prefix + "deltaE failed.");
        return NoValue;
    }
    m_rowCache.set(row, value);
    return value;
}

// Column 0 holds the patch of data set A and column 1 that of B, both under Qt::UserRole. Use
// labA() and labB() only after true: when B fails, A has already been replaced.
bool AbstractDeltaEDataMapper::getLabs(int row, QAbstractItemModel* model)
{
    const QModelIndex indexA = model ? model->index(row, 0) : QModelIndex();
    const QModelIndex indexB = model ? model->index(row, 1) : QModelIndex();
    if (!indexA.isValid() || !indexB.isValid()) {
        detailLogError(kAbstractDeltaEModule, QString("AbstractDeltaEDataMapper::getLabs(row=%1): index is invalid.").arg(row));
        return false;
    }
    const QVariant cellA = model->data(indexA, Qt::UserRole);
    const QVariant cellB = model->data(indexB, Qt::UserRole);
    if (!cellA.canConvert<KvCT::Patch>() || !cellB.canConvert<KvCT::Patch>())
        return false;
    const ILabConverterSource* source = dataAnalysisModel();
    if (!source) {
        detailLogError(kAbstractDeltaEModule, "AbstractDeltaEDataMapper::getLabs(): DataAnalysisModel is not set; Labs not retrieved.");
        return false;
    }
    const KvCT::Patch patchA = cellA.value<KvCT::Patch>();
    const KvCT::Patch patchB = cellB.value<KvCT::Patch>();
    return getLabData(patchA, source->getLabConverter(1), m_labA)
           && getLabData(patchB, source->getLabConverter(2), m_labB);
}

bool AbstractDeltaEDataMapper::getLabData(const KvCT::Patch& patch, LabDataMapper* converter, QVector<double>& lab)
{
    if (!converter)
        return false;
    QVector<double> made;
    if (!converter->labOf(patch, made)) {
        detailLogError(kAbstractDeltaEModule, "AbstractDeltaEDataMapper::getLabData(): spectral-to-lab conversion failed.");
        return false;
    }
    lab = made;
    return true;
}
