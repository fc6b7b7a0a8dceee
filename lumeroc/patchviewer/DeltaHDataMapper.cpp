#include "DeltaHDataMapper.h"

#include "CorvexSDKWrapper.h"
#include "DeltaE76DataMapper.h"
#include "DetailLog.h"

#include <QAbstractItemModel>

#include <cmath>

namespace {
const QString kDeltaHModule = QStringLiteral("MeasurementDetailModel/DeltaHDataMapper");

double chroma(const QVector<double>& lab)
{
    return std::hypot(lab.at(1), lab.at(2));
}
} // namespace

DeltaHDataMapper::DeltaHDataMapper(bool visible, MeasurementDetailModel* model)
    : DetailDataMapper(visible, 1, model)
    , m_inner(new DeltaE76DataMapper(true, QStringLiteral("DeltaE76"), model))
{
    setLabels({QObject::tr("DeltaH")});
    setResult(true);
}

DeltaHDataMapper::~DeltaHDataMapper()
{
    delete m_inner;
}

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
    for (auto& entry : m_rowCache)
        entry = {false, 0.0};
}

double DeltaHDataMapper::result(int row, QAbstractItemModel* model)
{
    const QString prefix = QString("DeltaHDataMapper::result(row=%1): ").arg(row);
    if (!model || row < 0)
        return NoValue;
    if (row >= m_rowCache.size())
        setSize(model->rowCount());
    if (row >= m_rowCache.size())
        return NoValue;
    // The inner column clears its cache when a converter changes; follow it.
    const double innerValue = m_inner->result(row, model);
    if (m_inner->generation() != m_innerGeneration) {
        clearCache();
        m_innerGeneration = m_inner->generation();
    }
    if (m_rowCache.at(row).first)
        return m_rowCache.at(row).second;
    if (isNoValue(innerValue) || !m_inner->getLabs(row, model)) {
        detailLogError(kDeltaHModule, prefix + "no Labs for the row.");
        return NoValue;
    }
    const QVector<double>& a = m_inner->labA();
    const QVector<double>& b = m_inner->labB();
    double dE = 0.0;
    if (!CorvexSDKWrapper::instance()->calculateDeltaE76(a, b, dE)) {
        detailLogError(kDeltaHModule, prefix + "deltaE failed.");
        return NoValue;
    }
    const double dL = b.at(0) - a.at(0);
    const double dC = chroma(b) - chroma(a);
    const double total = dE * dE - dL * dL - dC * dC;
    double dH = 0.0;
    if (total >= 0) {
        dH = std::sqrt(total);
    } else if (total < -1e-9) {
        detailLogError(kDeltaHModule, QString("DeltaH calculation not valid: row = %1, DeltaE(76)=%2, DeltaL=%3, DeltaC=%4, "
                                        "total=%5.")
                                    .arg(row)
                                    .arg(dE)
                                    .arg(dL)
                                    .arg(dC)
                                    .arg(total));
    }
    m_rowCache[row] = {true, dH};
    return dH;
}
