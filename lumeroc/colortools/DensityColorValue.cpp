/*
 * Builds, assigns and checks density triples whose colour-space code belongs to the instance and
 * not to the class. The constructors hand code and coordinates to the base, and the colour-space
 * check reads the code back through colorSpace().
 */
#include "DensityColorValue.h"

#include "ColorToolsLogger.h"
#include "ProfilesDirectory.h"

namespace KvCT {

DensityColorValue::DensityColorValue(int colorSpace)
    : ColorValue(colorSpace, QVector<double>{0, 0, 0})
{
}

DensityColorValue::DensityColorValue(const QVector<double>& coordinates, int colorSpace)
    : ColorValue(colorSpace, coordinates)
{
    checkCoordinates(coordinates);
}

DensityColorValue::DensityColorValue(double blue, double green, double red, int colorSpace)
    : DensityColorValue(QVector<double>{blue, green, red}, colorSpace)
{
}

DensityColorValue::DensityColorValue(const double* values, unsigned count, int colorSpace)
    : ColorValue(colorSpace, values, count)
{
    checkCoordinates(coordinates());
}

DensityColorValue& DensityColorValue::operator=(KvColorRef color)
{
    assign(color);
    return *this;
}

QString DensityColorValue::toString() const
{
    return QString("blue: %1\t green: %2\t red: %3\n").arg(numberText(blue()), numberText(green()), numberText(red()));
}

QString DensityColorValue::referenceProfilePath() const
{
    return ProfilesDirectory::instance()->cmykProfilePath();
}

bool DensityColorValue::checkColorSpace(int code) const
{
    // The range test comes on top of the equality test, so a value built with a code outside the
    // densities accepts no code at all. A value built with 21 refuses 22, although both are
    // densities.
    if (code >= KV_CS_DENSITY_VISUAL && code <= KV_CS_DENSITY_STATUS_I && code == colorSpace())
        return true;
    KVCT_LOG_ERROR(QString("DensityColorValue::checkColorSpace(): KvColorRef must be current density type (found "
                           "colorspace=%1).")
                       .arg(code));
    return false;
}

bool DensityColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    return acceptThreeNonNegative(coordinates, "DensityColorValue");
}

} // namespace KvCT
