/*
 * Converts CIELAB values to LCh, XYZ and device colours, reads them back from device colours, and
 * measures colour differences. The coordinates are tied to the illuminant and observer codes, so
 * copies and the LCh conversion carry the codes along, the XYZ conversion uses them to find the
 * white, and a colour taken from the engine resets them. Profile work runs through a shared
 * transform between the Lab reference profile and the device profile. Failures come back as false
 * or, for a difference, as -1.
 */
#include "LabColorValue.h"

#include "Color.h"
#include "ColorToolsLogger.h"
#include "EngineCodes.h"
#include "LchColorValue.h"
#include "ProfilesDirectory.h"
#include "XYZColorValue.h"

#include <memory>

namespace KvCT {

namespace {

// The shared transform between the Lab reference profile and a device profile, towards the device or
// from it; null, with the pair logged, when it cannot be made.
std::shared_ptr<KvTransform> labDeviceTransform(const QString& labProfile, const QString& deviceProfile, bool toDevice)
{
    int error = 0;
    // The source profile goes first, so swapping the two paths reverses the direction.
    std::shared_ptr<KvTransform> transform =
        toDevice ? ColorValue::sharedTransform(labProfile, deviceProfile, &error)
                 : ColorValue::sharedTransform(deviceProfile, labProfile, &error);
    if (!transform)
        KVCT_LOG_ERROR(QString("Error getting the handle for Lab profile : %1 and device profile : %2").arg(labProfile, deviceProfile));
    return transform;
}

} // namespace

LabColorValue::LabColorValue()
    : ColorValue(KV_CS_LAB, QVector<double>{0, 0, 0})
{
}

LabColorValue::LabColorValue(const QVector<double>& coordinates, int illuminant, int observer)
    : ColorValue(KV_CS_LAB, coordinates)
    , IlluminantObserver(illuminant, observer)
{
    checkCoordinates(coordinates);
}

LabColorValue::LabColorValue(double L, double a, double b, int illuminant, int observer)
    : LabColorValue(QVector<double>{L, a, b}, illuminant, observer)
{
}

LabColorValue::LabColorValue(const double* values, unsigned count, int illuminant, int observer)
    : ColorValue(KV_CS_LAB, values, count)
    , IlluminantObserver(illuminant, observer)
{
    checkCoordinates(ColorValue::coordinates());
}

LabColorValue::LabColorValue(const LabColorValue& other)
    : ColorValue(other)
    , IlluminantObserver(other)
{
}

LabColorValue& LabColorValue::operator=(const LabColorValue& other)
{
    ColorValue::operator=(other);
    IlluminantObserver::operator=(other);
    return *this;
}

LabColorValue& LabColorValue::operator=(KvColorRef color)
{
    // A refused colour leaves the illuminant and observer as they were; an accepted one counts as
    // D50 and 2 degrees, whatever the codes said before.
    if (assign(color))
        IlluminantObserver::operator=(IlluminantObserver());
    return *this;
}

bool LabColorValue::convertTo(LchColorValue& out)
{
    int error = 0;
    KvColorRef result = KvConvertLabToLch(kvUpdate(), &error);
    if (!takeResult(result, error, out, "LabColorValue::convertTo(Lch) failed. Error=%1"))
        return false;
    // Assigning an engine colour to an LCh value leaves its codes alone, so without these two
    // calls out could keep those of its earlier colour.
    out.setIlluminant(illuminant());
    out.setObserver(observer());
    return true;
}

bool LabColorValue::convertTo(XYZColorValue& out)
{
    // The coordinates are relative to the white of the value's own illuminant and observer; the engine
    // takes a Lab colour without a white as D50, so the white goes on a copy of the engine colour.
    double white[3];
    int error = 0;
    KvColorRef result = nullptr;
    // Without a white, result stays null and takeResult() is left to handle the failure. Inside,
    // each step runs only while error is 0, so the code of the first failing call is the one
    // passed on.
    if (standardWhite(illuminant(), observer(), white, error)) {
        KvColorRef lab = KvColorCopy(kvUpdate(), &error);
        if (!error)
            KvColorSetWhitePoint(lab, white, &error);
        if (!error)
            result = KvConvertColor(lab, KV_CS_XYZ, &error);
        KvColorRelease(lab);
    }
    return takeResult(result, error, out, "LabColorValue::convertTo(XYZ) failed. Error=%1");
}

double LabColorValue::deltaE(int type, const LabColorValue& other) const
{
    // Besides refusing unknown types, this keeps type - 1 within the four entries of failures and
    // lets the default case below stand for type 4 alone.
    if (type < 1 || type > 4) {
        KVCT_LOG_ERROR(QString("LabColorValue::deltaE(): %1").arg(QString("%1: Unknown DeltaE type = %1.").arg(type)));
        return -1.0;
    }
    static const char* const failures[] = {"deltaE76 failed.", "deltaECMC failed.", "deltaE94 failed.",
                                           "deltaE2000 failed."};
    const QString failure = failures[type - 1];
    // The engine is told to read three numbers through a raw pointer, so shorter lists must stop
    // here.
    if (coordinates().size() < 3 || other.coordinates().size() < 3) {
        KVCT_LOG_ERROR(QString("LabColorValue::deltaE(): %1").arg(failure));
        return -1.0;
    }
    // Separate codes, so that a good second creation cannot hide a failed first one. Only
    // coordinates enter the comparison: both values should already be relative to the same
    // illuminant and observer.
    int error = 0, otherError = 0;
    KvColorRef mine = KvColorCreate(coordinates().constData(), 3, KV_CS_LAB, nullptr, &error);
    KvColorRef theirs = KvColorCreate(other.coordinates().constData(), 3, KV_CS_LAB, nullptr, &otherError);
    double difference = -1.0;
    if (!error && !otherError) {
        switch (type) {
        case 1: difference = KvCalculateDeltaE(mine, theirs, &error); break;
        case 2: difference = KvCalculateDeltaECMC(mine, theirs, 1.0, 1.0, &error); break;
        case 3: difference = KvCalculateDeltaE94WithLch(mine, theirs, 1.0, 1.0, 1.0, &error); break;
        default: difference = KvCalculateDeltaE2000(mine, theirs, 1.0, 1.0, 1.0, &error); break;
        }
    }
    KvColorRelease(mine);
    KvColorRelease(theirs);
    if (error || otherError) {
        KVCT_LOG_ERROR(QString("LabColorValue::deltaE(): %1").arg(failure));
        return -1.0;
    }
    return difference;
}

// On success out is a new object that the caller must delete, as the overload below does. When the
// transform cannot be made, out is not touched.
bool LabColorValue::exportWithProfile(const QString& deviceProfile, ColorValue*& out)
{
    const QString labProfile = referenceProfilePath();
    const std::shared_ptr<KvTransform> transform = labDeviceTransform(labProfile, deviceProfile, true);
    if (!transform)
        return false;
    int error = 0;
    bool ok = false;
    if (profileKindFlags(deviceProfile) != 0) {
        KvColorRef result = KvTransformDoTransform(transform.get(), kvUpdate(), &error);
        if (!error && result) {
            out = colorValueFactory(result);
            ok = out != nullptr;
        }
        KvColorRelease(result);
    }
    return ok;
}

bool LabColorValue::exportWithProfile(const QString& deviceProfile, QVector<double>& coordinates)
{
    ColorValue* value = nullptr;
    if (!exportWithProfile(deviceProfile, value))
        return false;
    // value is not null here, because the call above returns true only with an object from the
    // factory.
    coordinates = value->coordinates();
    delete value;
    return true;
}

bool LabColorValue::importWithProfile(const QString& deviceProfile, const QVector<double>& deviceCoordinates)
{
    const QString labProfile = referenceProfilePath();
    const std::shared_ptr<KvTransform> transform = labDeviceTransform(labProfile, deviceProfile, false);
    if (!transform)
        return false;
    int error = 0;
    bool ok = false;
    // The profile's space comes as a chart code while the factory takes an engine code. For a CMYK
    // profile 1 becomes KV_CS_CMYK, and the factory builds the value that then has to accept
    // deviceCoordinates.
    const int code = EngineCodes::colorSpaceToEngineCode(profileColorSpace(deviceProfile));
    if (profileKindFlags(deviceProfile) != 0 && code != KV_CS_UNKNOWN) {
        std::unique_ptr<ColorValue> device(colorValueFactory(code));
        if (device && device->setCoordinates(deviceCoordinates)) {
            KvColorRef result = KvTransformDoTransform(transform.get(), device->kvUpdate(), &error);
            if (!error && result) {
                *this = result;
                ok = true;
            }
            KvColorRelease(result);
        }
    }
    // A transform that could not be made was logged and returned above, so it does not reach this
    // message.
    if (!ok)
        KVCT_LOG_ERROR("LabColorValue::importWithProfile() failed.");
    return ok;
}

bool LabColorValue::findD50Lab(const Color& values, LabColorValue*& out)
{
    // The first match wins, and out points to the object that values holds, not to a copy.
    for (ColorValue* value : values) {
        LabColorValue* lab = dynamic_cast<LabColorValue*>(value);
        if (value->colorSpace() == KV_CS_LAB && lab && lab->illuminant() == 1 && lab->observer() == 0) {
            out = lab;
            return true;
        }
    }
    return false;
}

QString LabColorValue::toString() const
{
    return QString("L : %1\t a : %2\t b : %3\n").arg(numberText(L()), numberText(a()), numberText(b()));
}

QString LabColorValue::referenceProfilePath() const
{
    return ProfilesDirectory::instance()->labProfilePath();
}

bool LabColorValue::checkColorSpace(int colorSpace) const
{
    return acceptColorSpace(colorSpace, KV_CS_LAB, "LabColorValue", "Lab");
}

bool LabColorValue::checkCoordinates(const QVector<double>& coordinates) const
{
    if (!acceptCoordinateCount(coordinates, 3, "LabColorValue"))
        return false;
    // Only L is bounded, and only from below: a and b may be negative, and an L of 105 passes here
    // although LchColorValue refuses it. The count test has to come first, so that index 0 exists.
    if (coordinates[0] < 0)
        return refuseCoordinates(coordinates, "LabColorValue");
    return true;
}

} // namespace KvCT
