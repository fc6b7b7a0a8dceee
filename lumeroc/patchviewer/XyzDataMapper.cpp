/*
 * Reads one XYZ coordinate of a patch's measurement, converting the spectrum when no usable XYZ is
 * stored. The static xyzOf does the lookup and conversion, and value calls it with storing on, so
 * later reads find the result.
 */
#include "XyzDataMapper.h"

#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "Utilities.h"
#include "XYZColorValue.h"

bool XyzDataMapper::xyzOf(KvCT::MeasuredColorValue* measured, int condition, QVector<double>& xyz, bool store)
{
    KvCT::ColorValue* value = nullptr;
    // A stored XYZ with fewer than three coordinates falls through to the spectrum.
    if (measured->colorValue(KV_CS_XYZ, value) && value && value->coordinates().size() >= 3) {
        xyz = value->coordinates();
        return true;
    }
    KvCT::SpectralColorValue* spectral = nullptr;
    if (!measured->colorValue(KV_CS_SPECTRAL, value) || !value || !value->asSpectral(spectral) || !spectral)
        return false;
    auto* made = new KvCT::XYZColorValue;
    if (!spectral->convertTo(*made, Utilities::spectralConversionMode(condition)) || made->coordinates().size() < 3) {
        delete made;
        return false;
    }
    // Copied out first, because made may be deleted just below.
    xyz = made->coordinates();
    // The measurement owns made once addColorValue succeeds; otherwise it is freed here.
    if (!store || !measured->addColorValue(made))
        delete made;
    return true;
}

double XyzDataMapper::value(int index, const KvCT::Patch& patch)
{
    if (isIndexOutOfRange(index))
        return NoValue;
    KvCT::MeasuredColorValue* measured = nullptr;
    QVector<double> xyz;
    if (!measurement(patch, measured) || !xyzOf(measured, m_condition, xyz, true))
        return NoValue;
    return xyz.at(index);
}
