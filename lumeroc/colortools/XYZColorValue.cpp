/*
 * Converts X, Y, Z values to Lab, Yxy, u'v' and display RGB, mostly by handing the value's engine
 * colour to the colour engine and taking the result back. The engine objects created here are
 * released by hand, so the functions gather their failures and leave through one release block
 * once such objects exist. Two free functions set up a Lab definition for a chosen illuminant and
 * observer, one to convert a colour and one to find the white itself. A process-wide table of
 * display whites, guarded by a mutex, feeds the RGB conversion; register a display's white before
 * converting for it, or a default is used.
 */
#include "XYZColorValue.h"

#include "ColorToolsLogger.h"
#include "IlluminantLabConversion.h"
#include "LabColorValue.h"
#include "ProfilesDirectory.h"
#include "UVPrimeColorValue.h"
#include "ViewingIlluminant.h"
#include "YxyColorValue.h"

#include <QMutex>
#include <QMutexLocker>

#include <cmath>

namespace KvCT {

namespace {

// X, Y, Z of the registered white of each display, under the lock.
struct DisplayWhites {
    // Must be held for every access to whites, reads included, since an insert can rearrange the
    // map under a reader.
    QMutex lock;
    QMap<int, QVector<double>> whites;
};

DisplayWhites& displayWhites()
{
    // Allocated once on first use and never deleted, so the lock and the map stay valid even for
    // code that runs while static objects are being destroyed.
    static auto* whites = new DisplayWhites;
    return *whites;
}

// Logs text when the prefix is not empty.
void logStep(const QString& prefix, const QString& text)
{
    if (!prefix.isEmpty())
        KVCT_LOG_ERROR(prefix + text);
}

} // namespace

// Starts from the engine's D50, 2 degree Lab definition and overwrites its illuminant and observer
// before converting. The caller keeps ownership of color, and out is written only when every step
// has succeeded.
bool labUnderIlluminant(KvColorRef color, int illuminant, int observer, LabColorValue& out, const QString& prefix)
{
    int error = 0;
    KvColorSpaceDefinitionRef lab = KvCreateD502degLabColorSpaceDefinition(&error);
    if (error || !lab) {
        KvColorSpaceDefinitionRelease(lab);
        logStep(prefix, "KvCreateD502degLabColorSpaceDefinition() failed.");
        return false;
    }
    KvIlluminantRef source = KvIlluminantCreateForStandard(illuminant, &error);
    KvColorRef result = nullptr;
    bool ok = false;
    // The conditions use the comma operator: the call runs first and error, or the result, is
    // tested after it. The first failure ends the chain, and every outcome still reaches the
    // releases below.
    if (error || !source) {
        logStep(prefix, "KvIlluminantCreateForStandard() failed.");
    } else if (KvSetColorSpaceDefinitionIlluminant(lab, source, &error), error) {
        logStep(prefix, "KvSetColorSpaceDefinitionIlluminant() failed.");
    } else if (KvSetColorSpaceDefinitionObserverCurve(lab, observer, &error), error) {
        logStep(prefix, "KvSetColorSpaceDefinitionObserverCurve() failed.");
    } else if (result = KvConvertColorWithColorSpaceDefinition(color, lab, &error), error || !result) {
        logStep(prefix, "KvConvertColorWithColorSpaceDefinition() failed.");
    } else {
        out = result;
        // The result is relative to the chosen illuminant and observer: say so.
        out.setIlluminant(illuminant);
        out.setObserver(observer);
        ok = true;
    }
    KvColorRelease(result);
    KvIlluminantRelease(source);
    KvColorSpaceDefinitionRelease(lab);
    return ok;
}

bool standardWhite(int illuminant, int observer, double white[3], int& error)
{
    error = 0;
    KvColorSpaceDefinitionRef definition = KvCreateD502degLabColorSpaceDefinition(&error);
    // From here each step runs only while error is 0, so the first error code is the one the
    // caller receives.
    KvIlluminantRef source = error ? nullptr : KvIlluminantCreateForStandard(illuminant, &error);
    if (!error)
        KvSetColorSpaceDefinitionIlluminant(definition, source, &error);
    if (!error)
        KvSetColorSpaceDefinitionObserverCurve(definition, observer, &error);
    KvColorRef result = nullptr;
    if (!error) {
        // A factor of 1 in each of the 36 bands reflects all the light, so the result is the
        // illuminant's own white: about 96.42, 100, 82.51 for D50 (code 1) and 2 degrees (observer
        // 0).
        const QVector<double> perfectReflector(36, 1.0);
        result = KvConvertSpectralToXyz(perfectReflector.constData(), definition, 1, perfectReflector.size(), &error);
    }
    if (!error)
        KvColorGetCoordinates(result, white, &error);
    KvColorRelease(result);
    KvIlluminantRelease(source);
    KvColorSpaceDefinitionRelease(definition);
    return error == 0;
}

XYZColorValue::XYZColorValue()
    : ColorValue(KV_CS_XYZ, QVector<double>{0, 0, 0})
{
}

XYZColorValue::XYZColorValue(const QVector<double>& coordinates)
    : ColorValue(KV_CS_XYZ, coordinates)
{
    checkCoordinates(coordinates);
}

XYZColorValue::XYZColorValue(double X, double Y, double Z)
    : ColorValue(KV_CS_XYZ, QVector<double>{X, Y, Z})
{
}

XYZColorValue::XYZColorValue(const double* values, unsigned count)
    : ColorValue(KV_CS_XYZ, values, count)
{
    checkCoordinates(ColorValue::coordinates());
}

XYZColorValue::XYZColorValue(const XYZColorValue& other)
    : ColorValue(other)
    , m_displayMethod(other.m_displayMethod)
{
}

XYZColorValue& XYZColorValue::operator=(const XYZColorValue& other)
{
    ColorValue::operator=(other);
    m_displayMethod = other.m_displayMethod;
    return *this;
}

XYZColorValue& XYZColorValue::operator=(KvColorRef color)
{
    if (!assign(color)) {
        KVCT_LOG_ERROR("XYZColorValue::operator=(): Attempted to assign from non-XYZ color.");
        return *this;
    }
    // An engine colour carries no display method, so the value returns to the default 1; assigning
    // another XYZColorValue takes over that value's method instead.
    m_displayMethod = 1;
    return *this;
}

bool XYZColorValue::checkColorSpace(int colorSpace) const
{
    return acceptColorSpace(colorSpace, KV_CS_XYZ, "XYZColorValue", "XYZ");
}

bool XYZColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    if (!acceptCoordinateCount(coordinates, 3, "XYZColorValue"))
        return false;
    // Zero is accepted, so black (0, 0, 0) is a valid value.
    for (double value : coordinates) {
        if (value < 0)
            return false;
    }
    return true;
}

QString XYZColorValue::toString() const
{
    return QString("X : %1\t Y : %2\t Z : %3\n").arg(numberText(X()), numberText(Y()), numberText(Z()));
}

QString XYZColorValue::referenceProfilePath() const
{
    return ProfilesDirectory::instance()->xyzProfilePath();
}

bool XYZColorValue::applyTransform(KvTransformRef, ColorValue*)
{
    return false;
}

bool XYZColorValue::colorTemperature(double& kelvin)
{
    int error = 0;
    kelvin = KvGetColorTempFromXYZ(kvUpdate(), &error);
    if (error) {
        KVCT_LOG_ERROR(QString("XYZColorValue::colorTemperature(): KvGetColorTempFromXYZ() failed. Error=%1.").arg(error));
        return false;
    }
    return true;
}

bool XYZColorValue::convertTo(LabColorValue& out, int illuminant, int observer)
{
    return labUnderIlluminant(kvUpdate(), illuminant, observer, out, "XYZColorValue::convertTo(): ");
}

bool XYZColorValue::convertTo(LabColorValue& out, const ViewingIlluminant& illuminant, int adaptation)
{
    const IlluminantLabConversion conversion(illuminant, QStringLiteral("XYZColorValue::convertTo(): "));
    if (!conversion.ready())
        return false;
    // The cast turns a negative number into a very large one, so a single comparison admits
    // exactly 0 to 3. An adaptation of -1 therefore takes the unadapted path below.
    if (unsigned(adaptation) <= 3) {
        const double xyz[3] = {X(), Y(), Z()};
        return conversion.adapt(xyz, 3, KV_CS_XYZ, adaptation, out);
    }
    // No adaptation: the value converted through the definition alone.
    int error = 0;
    KvColorRef result = KvConvertColorWithColorSpaceDefinition(kvUpdate(), conversion.lab(), &error);
    const bool ok = !error && result;
    if (ok)
        out = result;
    else
        KVCT_LOG_ERROR(conversion.prefix() + "KvConvertColorsWithColorSpaceDefinition() failed.");
    KvColorRelease(result);
    return ok;
}

bool XYZColorValue::toYxy(YxyColorValue& out)
{
    int error = 0;
    KvColorRef result = KvConvertColor(kvUpdate(), KV_CS_YXY, &error);
    return takeResult(result, error, out);
}

bool XYZColorValue::toUVPrime(UVPrimeColorValue& out) const
{
    const double x = X(), y = Y(), z = Z();
    // Near black the chromaticity is undefined, as numerator and denominator both go to zero. A
    // sum of 0.00009 becomes int(0.9) = 0 and is refused; 0.0002 becomes 2 and passes.
    if (int((x + y + z) * 10000) == 0)
        return false;
    // For 95, 100, 108.9 the denominator is 95 + 1500 + 326.7 = 1921.7, giving u' 0.1977 and v'
    // 0.4683.
    const double d = x + 15 * y + 3 * z;
    // A refused u'v' (out of its range) is a failed conversion.
    return out.setCoordinates(QVector<double>{4 * x / d, 9 * y / d});
}

bool XYZColorValue::displayMeasurementToD50Lab(LabColorValue& out, const XYZColorValue& reference,
                                               QVector<double>& parameters)
{
    KvColorRef color = kvUpdate();
    // kvUpdate is not const, so the constant reference has to be cast before its engine colour can
    // be passed.
    KvColorRef white = const_cast<XYZColorValue&>(reference).kvUpdate();
    int error = 0;
    // The engine call works on arrays; here it gets one colour and returns an array of one. An
    // empty parameter list is passed as null.
    KvColorRef* results = KvConvertDisplayMeasurmentsToD50Lab(&color, 1, white,
                                                              parameters.isEmpty() ? nullptr : parameters.constData(), &error);
    const bool ok = !error && results;
    if (ok)
        out = results[0];
    KvColorArrayRelease(results, results ? 1 : 0);
    return ok;
}

// Method 0 goes through Lab under D50 and 2 degrees, method 1 through the engine's sRGB definition
// relative to the display's registered white. Any other method fails.
bool XYZColorValue::setDisplayRGB(int display, QColor& out)
{
    bool ok = false;
    if (m_displayMethod == 0) {
        LabColorValue lab;
        if (convertTo(lab, 1, 0)) {
            out = lab.displayRGB(display);
            ok = true;
        }
    } else if (m_displayMethod == 1) {
        const XYZColorValue white = displayWhite(display);
        const double whiteXYZ[3] = {white.X(), white.Y(), white.Z()};
        // The white point and the emissive flag go on a copy: the value's own engine colour stays as
        // its coordinates made it.
        int error = 0;
        KvColorRef color = KvColorCopy(kvUpdate(), &error);
        KvColorRef result = nullptr;
        KvColorSpaceDefinitionRef srgb = nullptr;
        double rgb[3] = {0, 0, 0};
        if (KvColorSetWhitePoint(color, whiteXYZ, &error), error) {
            KVCT_LOG_ERROR(QString("KvColorSetWhitePoint() failed. error = %1.").arg(error));
        } else if (KvColorSetEmmisive(color, 1, &error), error) {
            KVCT_LOG_ERROR(QString("KvColorSetEmmisive() failed. error = %1.").arg(error));
        } else if (srgb = KvCreate_sRGB_ColorSpaceDefinition(&error), error || !srgb) {
            KVCT_LOG_ERROR("KvCreate_sRGB_ColorSpaceDefinition() failed.");
        } else if (result = KvConvertColorWithColorSpaceDefinition(color, srgb, &error), error || !result) {
            KVCT_LOG_ERROR(
                QString("Error calling KvConvertColorWithColorSpaceDefinition(xyzRef, sRGBDef, &kvStatus):%1").arg(error));
        } else if (KvColorGetCoordinates(result, rgb, &error), error) {
            KVCT_LOG_ERROR(QString("KvColorGetCoordinates() failed. error = %1.").arg(error));
        } else {
            // Truncates and then clamps to a byte: 254.9 becomes 254, -3.2 becomes 0 and 300
            // becomes 255.
            auto channel = [](double v) { return std::max(0, std::min(255, int(v))); };
            out = QColor(channel(rgb[0]), channel(rgb[1]), channel(rgb[2]), 255);
            ok = true;
        }
        KvColorRelease(result);
        KvColorSpaceDefinitionRelease(srgb);
        KvColorRelease(color);
    } else {
        KVCT_LOG_ERROR("XYZColorValue::setDisplayRGB(): unsupported method.");
    }
    // On failure the caller gets opaque white as well as false, so out is set either way.
    if (!ok)
        out = QColor(255, 255, 255, 255);
    return ok;
}

bool XYZColorValue::setDisplayWhite(const XYZColorValue& white, int display)
{
    DisplayWhites& registry = displayWhites();
    QMutexLocker locker(&registry.lock);
    // Only the coordinates are kept; the display method of the white passed in is not.
    registry.whites.insert(display, white.coordinates());
    return true;
}

XYZColorValue XYZColorValue::displayWhite(int display)
{
    DisplayWhites& registry = displayWhites();
    QMutexLocker locker(&registry.lock);
    const auto white = registry.whites.constFind(display);
    // Stands in for a display without a registered white. The stored coordinates replace it while
    // the lock is still held, because the iterator is valid only as long as no other thread
    // inserts.
    XYZColorValue copy(95.0, 100.0, 108.9);
    if (white != registry.whites.constEnd())
        copy.storeCoordinates(*white);
    return copy;
}

// Plain Euclidean distance in X, Y, Z: (30, 40, 50) and (33, 44, 50) are 5 apart.
double XYZColorValue::distance(const XYZColorValue& other) const
{
    return std::sqrt(std::pow(X() - other.X(), 2) + std::pow(Y() - other.Y(), 2) + std::pow(Z() - other.Z(), 2));
}

bool XYZColorValue::sum(double& total) const
{
    // total is written even when the result is false, which means the sum is too close to zero to
    // divide by.
    total = X() + Y() + Z();
    return int(total * 10000) != 0;
}

} // namespace KvCT
