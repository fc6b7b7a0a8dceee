/*
 * Turns a patch into Lab numbers and counts the setting changes that make earlier numbers stale.
 * value() and prepare() both go through labOf, which scans the stored colours once: a Lab that
 * matches the illuminant and observer ends the scan, while the first other Lab and the first
 * spectrum are remembered as fallbacks. The setters raise the revision only when a value really
 * differs, so setting the same one again signals nothing.
 */
#include "LabDataMapper.h"

#include "DetailLog.h"
#include "LabColorValue.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "SpectralColorValue.h"

namespace {
const QString kLabModule = QStringLiteral("MeasurementDetailModel/LabDataMapper");
} // namespace

void LabDataMapper::setMeasurementCondition(int condition)
{
    // Compared before the base class stores the new condition; afterwards the two would be equal
    // and the change would go uncounted.
    if (condition != m_condition)
        ++m_revision;
    DetailDataMapper::setMeasurementCondition(condition);
}

bool LabDataMapper::setIlluminant(int illuminant)
{
    return takeSetting(m_illuminant, illuminant, illuminant == 1 || illuminant == 3,
                       QStringLiteral("Illuminant type %1 is not supported."));
}

bool LabDataMapper::setObserver(int observer)
{
    return takeSetting(m_observer, observer, observer == 0 || observer == 1,
                       QStringLiteral("Observer angle %1 is not supported."));
}

bool LabDataMapper::takeSetting(int& setting, int value, bool supported, const QString& refusal)
{
    if (!supported) {
        detailLogError(kLabModule, refusal.arg(value));
        return false;
    }
    if (value != setting)
        ++m_revision;
    setting = value;
    return true;
}

bool LabDataMapper::labOf(const KvCT::Patch& patch, QVector<double>& lab) const
{
    KvCT::MeasuredColorValue* measured = nullptr;
    if (!measurement(patch, measured))
        return false;
    KvCT::LabColorValue* anyLab = nullptr;
    KvCT::SpectralColorValue* spectral = nullptr;
    for (int i = 0; i < measured->colorValueCount(); ++i) {
        KvCT::ColorValue* value = nullptr;
        if (!measured->colorValueByIndex(i, value) || !value)
            continue;
        KvCT::LabColorValue* storedLab = nullptr;
        if (value->colorSpace() == KV_CS_LAB && value->asLab(storedLab) && storedLab
            && storedLab->coordinates().size() >= 3) {
            // With illuminant 1 and observer 0 set, a stored Lab made under 3 and 0 is passed over
            // here, even if it comes first, and a later one made under 1 and 0 is returned.
            if (storedLab->illuminant() == m_illuminant && storedLab->observer() == m_observer) {
                lab = storedLab->coordinates().mid(0, 3);
                return true;
            }
            if (!anyLab)
                anyLab = storedLab;
        } else if (value->colorSpace() == KV_CS_SPECTRAL && !spectral) {
            value->asSpectral(spectral);
        }
    }
    if (spectral) {
        auto* made = new KvCT::LabColorValue;
        // A spectrum that does not convert ends the search, even when anyLab is set: a Lab of
        // other settings is not put in its place.
        if (!spectral->convertTo(*made, m_illuminant, m_observer) || made->coordinates().size() < 3) {
            delete made;
            return false;
        }
        // Copied out first, because the new object may be deleted just below.
        lab = made->coordinates().mid(0, 3);
        // The first Lab a spectral measurement gets stays; a later one under other settings is
        // recomputed each time rather than replacing what another column relies on.
        if (anyLab || !measured->addColorValue(made))
            delete made;
        return true;
    }
    if (anyLab) {
        lab = anyLab->coordinates().mid(0, 3);
        return true;
    }
    return false;
}

double LabDataMapper::value(int index, const KvCT::Patch& patch)
{
    if (isIndexOutOfRange(index))
        return NoValue;
    QVector<double> lab;
    return labOf(patch, lab) ? lab.at(index) : NoValue;
}

bool LabDataMapper::prepare(KvCT::Patch& patch)
{
    QVector<double> lab;
    // The numbers are dropped; the call matters because labOf may store a Lab made from the
    // spectrum in the measurement. The answer is true even when no Lab can be had.
    labOf(patch, lab);
    return true;
}
