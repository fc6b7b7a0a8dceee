/*
 * Gives two-coordinate chromaticity values their checks: assigning an engine colour goes through
 * checkColorSpace, setting coordinates through checkCoordinates, and a refusal is logged.
 */
#include "ChromaticityColorValue.h"

#include "ColorToolsLogger.h"

namespace KvCT {

// The name pointer is kept, not copied, so it must outlive the value, as a string literal does.
ChromaticityColorValue::ChromaticityColorValue(int colorSpace, const QVector<double>& coordinates, double firstMax,
                                               double secondMax, const char* spaceName)
    : ColorValue(colorSpace, coordinates)
    , m_firstMax(firstMax)
    , m_secondMax(secondMax)
    , m_spaceName(spaceName)
{
}

QString ChromaticityColorValue::referenceProfilePath() const
{
    return QString();
}

bool ChromaticityColorValue::applyTransform(KvTransformRef, ColorValue*)
{
    // ColorValue::setDisplayRGB fails on this false, so displayRGB gives opaque black.
    return false;
}

bool ChromaticityColorValue::checkColorSpace(int code) const
{
    if (code == colorSpace())
        return true;
    KVCT_LOG_ERROR(QString("KvColorRef must be %1 (found colorspace=%2).").arg(m_spaceName).arg(code));
    return false;
}

bool ChromaticityColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    if (coordinates.size() != 2) {
        KVCT_LOG_ERROR(QString("Expected 2 coordinates, got %1.").arg(coordinates.size()));
        return false;
    }
    // Both bounds are inclusive: 0 and the maximum itself pass.
    if (coordinates[0] < 0 || coordinates[0] > m_firstMax || coordinates[1] < 0 || coordinates[1] > m_secondMax) {
        KVCT_LOG_ERROR(QString("Bad coordinate value(s) = (%1, %2).").arg(numberText(coordinates[0]), numberText(coordinates[1])));
        return false;
    }
    return true;
}

} // namespace KvCT
