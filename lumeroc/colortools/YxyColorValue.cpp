/*
 * Keeps a colour as Y, x, y and converts it to XYZ by arithmetic, or to Lab and display RGB
 * through labUnderIlluminant. Instrument readings are reordered on entry, so the rest of the code
 * can rely on Y being component 0.
 */
#include "YxyColorValue.h"
#include "LogLocation.h"

#include "ColorToolsLogger.h"
#include "LabColorValue.h"
#include "MeasurementRep.h"
#include "ProfilesDirectory.h"
#include "XYZColorValue.h"

namespace KvCT {

YxyColorValue::YxyColorValue()
    : ColorValue(KV_CS_YXY, QVector<double>{0, 0, 0})
{
}

YxyColorValue::YxyColorValue(const QVector<double>& coordinates)
    : ColorValue(KV_CS_YXY, coordinates)
{
    checkCoordinates(coordinates);
}

YxyColorValue::YxyColorValue(double Y, double x, double y)
    : YxyColorValue(QVector<double>{Y, x, y})
{
}

YxyColorValue::YxyColorValue(const double* values, unsigned count)
    : ColorValue(KV_CS_YXY, values, count)
{
    checkCoordinates(ColorValue::coordinates());
}

YxyColorValue& YxyColorValue::operator=(KvColorRef color)
{
    assign(color);
    return *this;
}

void YxyColorValue::setCoordinates(const TorvaneDevice::MeasurementRep& rep)
{
    const std::vector<double> values = rep.values();
    if (values.size() < 3)
        return;
    // The three numbers are stored as they come, then written one by one in this class's order. A
    // reading of 0.36, 0.35, 80 ends as Y 80, x 0.35, y 0.36.
    ColorValue::setCoordinates(QVector<double>{values[0], values[1], values[2]});
    if (ColorValue::coordinates().size() < 3)
        return;
    setComponent(0, values[2]);
    setComponent(1, values[1]);
    setComponent(2, values[0]);
}

bool YxyColorValue::setY(double value)
{
    // The component is set before the check, and a false result does not undo it.
    setComponent(0, value);
    return checkCoordinates(ColorValue::coordinates());
}

bool YxyColorValue::setx(double value)
{
    setComponent(1, value);
    return checkCoordinates(ColorValue::coordinates());
}

bool YxyColorValue::sety(double value)
{
    setComponent(2, value);
    return checkCoordinates(ColorValue::coordinates());
}

bool YxyColorValue::toXYZ(XYZColorValue& out) const
{
    const double luminance = Y(), cx = x(), cy = y();
    // Both X and Z divide by y, so values under 0.001 are refused and out stays as it was.
    if (cy < 0.001) {
        KVCT_LOG_ERROR(QString("%1 -> Cannot convert Yxy to XYZ when y == 0.").arg(logLocation(LOG_HERE)));
        return false;
    }
    if (out.coordinates().size() < 3)
        out.setCoordinates(QVector<double>{0, 0, 0});
    // For example Y 100, x 0.3457, y 0.3585 gives X 96.43, Y 100, Z 82.51.
    out.setCoordinates(QVector<double>{luminance * cx / cy, luminance, (1 - cx - cy) * luminance / cy});
    return true;
}

bool YxyColorValue::convertTo(LabColorValue& out, int illuminant, int observer)
{
    // The empty prefix keeps labUnderIlluminant from logging; failure shows only in the result.
    return labUnderIlluminant(kvUpdate(), illuminant, observer, out, QString());
}

bool YxyColorValue::setDisplayRGB(int display, QColor& out)
{
    LabColorValue lab;
    // Engine code 1 with observer 0 is D50 at 2 degrees. On failure out is left untouched, unlike
    // in XYZColorValue.
    if (!convertTo(lab, 1, 0))
        return false;
    out = lab.displayRGB(display);
    return true;
}

QString YxyColorValue::referenceProfilePath() const
{
    return ProfilesDirectory::instance()->xyzProfilePath();
}

bool YxyColorValue::applyTransform(KvTransformRef, ColorValue*)
{
    return false;
}

bool YxyColorValue::checkColorSpace(int colorSpace) const
{
    return acceptColorSpace(colorSpace, KV_CS_YXY, "YxyColorValue", "Yxy");
}

bool YxyColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    return acceptThreeNonNegative(coordinates, "YxyColorValue");
}

} // namespace KvCT
