#pragma once

#include "DetailDataMapper.h"

// Measured XYZ, else the XYZ of the measured spectrum (kept in the measurement for later calls).
class XyzDataMapper : public DetailDataMapper
{
public:
    using DetailDataMapper::DetailDataMapper;
    double value(int index, const KvCT::Patch& patch) override;
    // The XYZ of the measurement: its own, else made from its spectrum (stored when store is set).
    static bool xyzOf(KvCT::MeasuredColorValue* measured, int condition, QVector<double>& xyz, bool store);
};
