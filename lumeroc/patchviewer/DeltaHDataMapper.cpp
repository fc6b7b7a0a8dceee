/*
 * Computes a row's hue difference from the Labs that an owned inner delta E 1976 column reads. The
 * inner column also holds the data source and watches the converters, and its generation counter
 * tells this column when to drop its own cached rows.
 */
#include "DeltaHDataMapper.h"

#include "CorvexSDKWrapper.h"
#include "DeltaEDataMapper.h"
#include "DetailLog.h"

#include <QAbstractItemModel>

#include <cmath>

namespace {
const QString kDeltaHModule = QStringLiteral("MeasurementDetailModel/DeltaHDataMapper");
} // namespace

DeltaHDataMapper::DeltaHDataMapper(bool visible, MeasurementDetailModel* model)
    : DetailDataMapper(visible, 1, model)
    , m_inner(new DeltaEDataMapper(DeltaEDataMapper::Formula::CIE76, true, QStringLiteral("DeltaE76"), model))
{
    setLabels({QObject::tr("DeltaH")});
    setResult(true);
}

DeltaHDataMapper::~DeltaHDataMapper()
{
    delete m_inner;
}

// The old source is known only to the inner column, so the comparison has to precede the
// forwarding.
void DeltaHDataMapper::setDataAnalysisModel(ILabConverterSource* source)
{
    if (source != m_inner->dataAnalysisModel())
        clearCache();
    m_inner->setDataAnalysisModel(source);
}

ILabConverterSource* DeltaHDataMapper::dataAnalysisModel() const
{
    return m_inner->dataAnalysisModel();
}

void DeltaHDataMapper::clearCache()
{
    m_rowCache.clear();
}

double DeltaHDataMapper::result(int row, QAbstractItemModel* model)
{
    const QString prefix = QString("DeltaHDataMapper::result(row=%1): ").arg(row);
    if (!m_rowCache.reaches(row, model))
        return NoValue;
    // The inner column clears its cache when a converter changes; follow it.
    const double innerValue = m_inner->result(row, model);
    // The inner result is requested even for a row cached here, because that call runs the
    // converter check. If it moves the generation from 1 to 2, the rows kept here are dropped
    // before the lookup.
    if (m_inner->generation() != m_innerGeneration) {
        clearCache();
        m_innerGeneration = m_inner->generation();
    }
    if (m_rowCache.known(row))
        return m_rowCache.value(row);
    // The Labs are read again since an inner value from its cache leaves labA() and labB() at
    // another row.
    if (isNoValue(innerValue) || !m_inner->getLabs(row, model)) {
        detailLogError(kDeltaHModule, prefix + "no Labs for the row.");
        return NoValue;
    }
    const QVector<double>& a = m_inner->labA();
    const QVector<double>& b = m_inner->labB();
    double dH = 0.0;
    if (!CorvexSDKWrapper::instance()->calculateDeltaHab(a, b, dH)) {
        detailLogError(kDeltaHModule, prefix + "deltaH failed.");
        return NoValue;
    }
    m_rowCache.set(row, dH);
    return dH;
}
