/*
 * Keeps CMYK amounts in percent, and serves as the base for spaces with extra colorants through
 * the virtual classColorSpace, className and spaceName. The constructors store first and then
 * check, while later changes through setCoordinates are checked before they are stored.
 */
#include "CmykColorValue.h"

#include "ColorToolsLogger.h"
#include "ProfilesDirectory.h"

#include <QStringList>

namespace KvCT {

CmykColorValue::CmykColorValue()
    : DeviceDependentColorValue(KV_CS_CMYK)
{
}

CmykColorValue::CmykColorValue(int colorSpace, Empty)
    : DeviceDependentColorValue(colorSpace)
{
}

CmykColorValue::CmykColorValue(const QVector<double>& coordinates)
    : CmykColorValue(KV_CS_CMYK, coordinates)
{
}

CmykColorValue::CmykColorValue(const QColor& color)
    : DeviceDependentColorValue(KV_CS_CMYK)
{
    // Qt's amounts run from 0 to 1 and are stored as percent, so a cyan of 0.25 becomes 25.
    const QColor cmyk = color.toCmyk();
    const QVector<double> values{cmyk.cyanF() * 100, cmyk.magentaF() * 100, cmyk.yellowF() * 100, cmyk.blackF() * 100};
    storeCoordinates(values);
    checkDeviceCoordinates(KV_CS_CMYK, values);
}

CmykColorValue::CmykColorValue(const double* values, unsigned count)
    : CmykColorValue(KV_CS_CMYK, values, count)
{
}

CmykColorValue::CmykColorValue(KvColorRef color)
    : DeviceDependentColorValue(color)
{
}

CmykColorValue::CmykColorValue(int colorSpace, const QVector<double>& coordinates)
    : DeviceDependentColorValue(colorSpace, coordinates)
{
    // The code comes in as an argument because a virtual call to classColorSpace would not reach a
    // derived class from this constructor. A failed check is logged, and the coordinates stay as
    // given.
    checkDeviceCoordinates(colorSpace, coordinates);
}

CmykColorValue::CmykColorValue(int colorSpace, const double* values, unsigned count)
    : DeviceDependentColorValue(colorSpace, values, count)
{
    // A null pointer leaves the list empty, which is logged here as a wrong count.
    checkDeviceCoordinates(colorSpace, coordinates());
}

CmykColorValue::CmykColorValue(const CmykColorValue& other)
    : DeviceDependentColorValue(other)
{
}

CmykColorValue& CmykColorValue::operator=(const CmykColorValue& other)
{
    ColorValue::operator=(other);
    return *this;
}

CmykColorValue& CmykColorValue::operator=(KvColorRef color)
{
    assign(color);
    return *this;
}

QColor CmykColorValue::toQColor() const
{
    QColor color;
    // A missing coordinate reads as -10000 and so becomes -100 here; Qt refuses that with a
    // warning and the colour stays invalid.
    color.setCmykF(cyan() / 100, magenta() / 100, yellow() / 100, black() / 100, 1.0);
    return color;
}

bool CmykColorValue::checkDeviceCoordinates(int colorSpace, const QVector<double>& coordinates)
{
    // The count depends on the code, so the same check serves CMYK and the spaces with more
    // colorants.
    int expected = 0;
    if (!KvColorSpaceCoordinateCount(colorSpace, &expected)) {
        KVCT_LOG_ERROR(QString("Colorspace %1 not supported.").arg(colorSpace));
        return false;
    }
    if (coordinates.size() != expected) {
        KVCT_LOG_ERROR(QString("Expected %1 coordinates, got %2.").arg(expected).arg(coordinates.size()));
        return false;
    }
    for (int i = 0; i < coordinates.size(); ++i) {
        // The first bad coordinate ends the check; the message counts it from 1 and lists the
        // whole set with three significant digits.
        if (coordinates[i] < 0 || coordinates[i] > 100) {
            QStringList texts;
            for (double value : coordinates)
                texts << QString::number(value, 'g', 3);
            KVCT_LOG_ERROR(QString("Bad CMYK value in coordinate %1 of %2: (%3).")
                               .arg(i + 1)
                               .arg(coordinates.size())
                               .arg(texts.join(' ')));
            return false;
        }
    }
    return true;
}

QString CmykColorValue::toString() const
{
    return QString("CMYK = { %1 %2 %3 %4 }").arg(numberText(cyan()), numberText(magenta()), numberText(yellow()), numberText(black()));
}

bool CmykColorValue::isWhite() const
{
    return everyAmountAt(0);
}

QString CmykColorValue::referenceProfilePath() const
{
    // CMYK1 to CMYK4 give 1 to 4 extra colorants: code 13 gives 13 - 13 + 1 = 1. Plain CMYK, code
    // 9, gives -3 and takes the ordinary profile.
    const int extra = classColorSpace() - KV_CS_CMYK1 + 1;
    return extra >= 1 ? ProfilesDirectory::instance()->cmykPlusProfilePath(extra)
                      : ProfilesDirectory::instance()->cmykProfilePath();
}

bool CmykColorValue::checkColorSpace(int colorSpace) const
{
    return acceptColorSpace(colorSpace, classColorSpace(), className(), spaceName());
}

bool CmykColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    return checkDeviceCoordinates(classColorSpace(), coordinates);
}

} // namespace KvCT
