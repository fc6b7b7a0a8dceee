/*
 * Returns a stored LCh coordinate or derives one through Lab, leaving the search for that Lab to a
 * temporary LabDataMapper.
 */
#include "LchDataMapper.h"

#include "DetailLog.h"
#include "LabColorValue.h"
#include "LabDataMapper.h"
#include "LchColorValue.h"
#include "MeasuredColorValue.h"

LchDataMapper::LchDataMapper(bool visible)
    : DetailDataMapper(visible, 3)
{
}

double LchDataMapper::value(int index, const KvCT::Patch& patch)
{
    if (isIndexOutOfRange(index)) {
        detailLogError(QStringLiteral("MeasurementDetailModel/LchDataMapper"),
                       QString("LchDataMapper: invalid coordinate index %1.").arg(index));
        return NoValue;
    }
    KvCT::MeasuredColorValue* measured = nullptr;
    const double stored = storedCoordinate(patch, KV_CS_LCH, index, measured);
    // Without a measurement the stored number is already NoValue, and a number that was found
    // needs no conversion. Only a measurement that lacks the LCh coordinate goes on.
    if (!measured || !isNoValue(stored))
        return stored;
    LabDataMapper labs(true, 3);
    // Only the condition is taken from this mapper; its own illuminant and observer do not affect
    // the result.
    labs.setMeasurementCondition(m_condition);
    labs.setIlluminant(1);
    labs.setObserver(0);
    QVector<double> lab;
    if (!labs.labOf(patch, lab))
        return NoValue;
    KvCT::LabColorValue labValue(lab.at(0), lab.at(1), lab.at(2));
    KvCT::LchColorValue lch;
    if (!labValue.convertTo(lch) || lch.coordinates().size() < 3)
        return NoValue;
    return lch.coordinates().at(index);
}
