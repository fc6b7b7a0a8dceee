#pragma once

#include "DetailDataMapper.h"
#include "DetailRowCache.h"

#include <QVector>

class LabDataMapper;

// A colour-difference column: the difference between the Lab of a row's data-set A patch and that of
// its data-set B patch, each from its data set's converter. Results are cached per row; the cache
// sizes itself from the table and is cleared whenever a converter changes (another converter, or
// another condition, illuminant or observer). A row whose Labs or difference cannot be had gives the
// no-value marker and is asked again next time.
class AbstractDeltaEDataMapper : public DetailDataMapper
{
public:
    AbstractDeltaEDataMapper(bool visible, const QString& label, MeasurementDetailModel* model);

    double result(int row, QAbstractItemModel* model) override;
    // Reads both patches of the row and their Labs into labA and labB.
    virtual bool getLabs(int row, QAbstractItemModel* model);

    void setSize(int rows);
    void clearCache();
    int cacheSize() const { return m_rowCache.size(); }
    // Raised by every clearing of the cache.
    int generation() const { return m_generation; }
    // The patch's Lab by the converter; false (lab untouched) without converter or value.
    bool getLabData(const KvCT::Patch& patch, LabDataMapper* converter, QVector<double>& lab);
    const QVector<double>& labA() const { return m_labA; }
    const QVector<double>& labB() const { return m_labB; }

protected:
    virtual bool difference(const QVector<double>& a, const QVector<double>& b, double& out) const = 0;
    virtual QString className() const = 0;

private:
    void checkConverters();

    DetailRowCache m_rowCache;
    QVector<double> m_labA{0.0, 0.0, 0.0};
    QVector<double> m_labB{0.0, 0.0, 0.0};
    // The converters (and their revisions) the cache was computed with.
    const LabDataMapper* m_converterA = nullptr;
    const LabDataMapper* m_converterB = nullptr;
    int m_revisionA = -1;
    int m_revisionB = -1;
    int m_generation = 0;
};
