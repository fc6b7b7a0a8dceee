#pragma once

#include <QList>

// A device-services measurement set seen as numbers, one measurement at a time.
class IKvMeasurementSetWrapper
{
public:
    virtual ~IKvMeasurementSetWrapper() = default;
    virtual int measurementCount() = 0;
    virtual QList<double> labValues(int index) = 0;
    virtual QList<double> xyzValues(int index) = 0;
    virtual QList<double> spectralValues(int index) = 0;
    virtual double luxValue(int index) = 0;
    virtual double upperCaseLuxValue(int index) = 0;
    virtual int rowIndex(int index) = 0;
    virtual int columnIndex(int index) = 0;
};
