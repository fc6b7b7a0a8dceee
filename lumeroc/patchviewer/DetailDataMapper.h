#pragma once

#include <QObject>
#include <QStringList>

#include <cmath>

class ILabConverterSource;
class MeasurementDetailModel;
class QAbstractItemModel;

namespace KvCT {
class MeasuredColorValue;
class Patch;
} // namespace KvCT

// The numbers of one column group of the measurement-detail table. "Value" mappers read one patch
// (device values, colorimetry, spectrum); "result" mappers combine the two patches of a row (the
// colour differences). A number that cannot be had is the no-value marker, never a made-up 0.
class DetailDataMapper : public QObject
{
public:
    static constexpr double NoValue = -9999.999;
    static bool isNoValue(double value) { return std::fabs(value - NoValue) < 1e-6; }

    DetailDataMapper(bool visible, int columnCount);
    DetailDataMapper(bool visible, int columnCount, const QStringList& labels);
    DetailDataMapper(bool visible, int columnCount, MeasurementDetailModel* model);

    virtual int colorType() const { return m_colorType; }
    virtual bool isResult() const { return m_result; }
    // Coordinate index of the patch's value under the mapper's condition.
    virtual double value(int index, const KvCT::Patch& patch);
    virtual double result(int row, QAbstractItemModel* model);
    virtual double statistic(QAbstractItemModel* model, int column);
    virtual bool prepare(KvCT::Patch& patch);
    virtual void setMeasurementCondition(int condition) { m_condition = condition; }
    virtual int measurementCondition() const { return m_condition; }
    virtual bool setIlluminant(int illuminant);
    virtual int illuminant() const { return m_illuminant; }
    virtual bool setObserver(int observer);
    virtual int observer() const { return m_observer; }
    virtual void setDataAnalysisModel(ILabConverterSource* source) { m_source = source; }
    virtual ILabConverterSource* dataAnalysisModel() const { return m_source; }
    virtual void setResult(bool result) { m_result = result; }

    void setLabels(const QStringList& labels);
    QString label(int i) const { return m_labels.value(i); }
    int columnCount() const { return m_columnCount; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isIndexOutOfRange(int i) const { return i < 0 || i >= m_columnCount; }
    MeasurementDetailModel* detailModel() const { return m_detailModel; }
    // The patch at (row, column) of the detail model; false without model or item.
    bool getPatchInfo(int row, int column, KvCT::Patch& out) const;

protected:
    // The patch's measurement under the mapper's condition.
    bool measurement(const KvCT::Patch& patch, KvCT::MeasuredColorValue*& out) const;
    // Coordinate index of the value of colour space in the measurement, or NoValue.
    static double coordinateOf(const KvCT::MeasuredColorValue* measured, int colorSpace, int index);
    // The coordinate index of colour space stored in the patch's measurement under the mapper's
    // condition, or NoValue; `measured` is that measurement, null when the patch has none.
    double storedCoordinate(const KvCT::Patch& patch, int colorSpace, int index,
                            KvCT::MeasuredColorValue*& measured) const;

    int m_colorType = 29;
    int m_condition = 2;
    int m_illuminant = 1;
    int m_observer = 0;

private:
    bool m_result = false;
    bool m_visible;
    int m_columnCount;
    QStringList m_labels;
    MeasurementDetailModel* m_detailModel = nullptr;
    ILabConverterSource* m_source = nullptr;
};
