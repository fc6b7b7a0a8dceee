#pragma once

#include "DetailDataMapper.h"

#include <QVector>

// L*, a*, b* of a patch under the mapper's illuminant and observer: a stored Lab made under them, else
// the Lab of the measured spectrum (kept in the measurement when it holds no Lab yet), else a Lab
// that was measured as such (it has no spectrum to recompute from). Each change of condition,
// illuminant or observer raises revision(), which tells the difference columns to recompute.
class LabDataMapper : public DetailDataMapper
{
public:
    using DetailDataMapper::DetailDataMapper;

    double value(int index, const KvCT::Patch& patch) override;
    bool prepare(KvCT::Patch& patch) override;
    void setMeasurementCondition(int condition) override;
    // 1 (D50) and 3 (D65); false for any other code, which leaves the setting as it was.
    bool setIlluminant(int illuminant) override;
    // 0 (2 degree) and 1 (10 degree).
    bool setObserver(int observer) override;

    // The patch's Lab under the mapper's settings; false without measurement or when the conversion
    // of its spectrum fails.
    bool labOf(const KvCT::Patch& patch, QVector<double>& lab) const;
    int revision() const { return m_revision; }

private:
    // An illuminant or observer taken where supported, the revision raised when it changes; false
    // (the refusal logged with the value) where not.
    bool takeSetting(int& setting, int value, bool supported, const QString& refusal);

    int m_revision = 0;
};
