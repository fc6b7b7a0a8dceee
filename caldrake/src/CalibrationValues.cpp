#include "CalibrationValues.h"

#include "CorvexDisplayMatching.h"
#include "Logger.h"

namespace CVAL {

namespace {
caldrake::Logger* log()
{
    return caldrake::Logger::instance();
}
} // namespace

ColorValue::ColorValue(int colorSpace)
    : m_colorSpace(colorSpace)
{
}

ColorValue::ColorValue(int colorSpace, const std::vector<double>& coordinates)
    : m_coordinates(coordinates)
    , m_colorSpace(colorSpace)
{
}

ColorValue::ColorValue(const ColorValue& other)
    : m_coordinates(other.m_coordinates)
    , m_colorSpace(other.m_colorSpace)
{
}

ColorValue& ColorValue::operator=(const ColorValue& other)
{
    if (this != &other) {
        kvRelease();
        m_coordinates = other.m_coordinates;
        m_colorSpace = other.m_colorSpace;
    }
    return *this;
}

ColorValue::~ColorValue()
{
    kvRelease();
}

ColorValue& ColorValue::operator=(const KvColorRef& color)
{
    if (!color) {
        log()->error(CALDRAKE_HERE, QStringLiteral("NULL KvColorRef."));
        return *this;
    }
    int error = 0;
    const int space = KvColorGetColorSpace(color, &error);
    if (error != 0) {
        log()->error(CALDRAKE_HERE, QStringLiteral("KvColorGetColorSpace() failed. Error = %1.").arg(error));
        return *this;
    }
    if (space != m_colorSpace) {
        log()->error(CALDRAKE_HERE, QStringLiteral("Attempt to assign color from colorspace %1 to colorspace %2.")
                                        .arg(space)
                                        .arg(m_colorSpace));
        return *this;
    }
    const int count = KvColorGetNumberOfCoordinates(color, &error);
    if (error != 0 || count < 0) {
        log()->error(CALDRAKE_HERE, QStringLiteral("KvColorGetNumberOfCoordinates() failed. Error = %1.").arg(error));
        return *this;
    }
    m_coordinates.resize(std::size_t(count));
    KvColorGetCoordinates(color, m_coordinates.data(), &error);
    if (error != 0)
        log()->error(CALDRAKE_HERE, QStringLiteral("KvColorGetCoordinates() failed. Error = %1.").arg(error));
    return *this;
}

ColorValue::operator KvColorRef()
{
    return kvUpdate();
}

KvColorRef ColorValue::kvUpdate()
{
    kvRelease();
    int error = 0;
    KvColorRef made = KvColorCreate(m_coordinates.data(), int(m_coordinates.size()), m_colorSpace,
                                    nullptr, &error);
    if (error != 0) {
        log()->error(CALDRAKE_HERE, QStringLiteral("ColorValue::kvUpdate(): KvColorCreate() failed. Error=%1.").arg(error));
        if (made)
            KvColorRelease(made);
        return nullptr;
    }
    m_handle = made;
    return m_handle;
}

void ColorValue::kvRelease()
{
    if (m_handle)
        KvColorRelease(m_handle);
    m_handle = nullptr;
}

RgbColorValue::RgbColorValue()
    : ColorValue(KV_CS_RGB)
{
}

RgbColorValue::RgbColorValue(const std::vector<double>& coordinates)
    : ColorValue(KV_CS_RGB, coordinates)
{
}

RgbColorValue::RgbColorValue(const QColor& color)
    : ColorValue(KV_CS_RGB)
{
    *this = color;
}

RgbColorValue::RgbColorValue(const RgbColorValue& other)
    : ColorValue(other)
    , m_color(other.m_color)
{
}

RgbColorValue& RgbColorValue::operator=(const RgbColorValue& other)
{
    ColorValue::operator=(other);
    copy(other);
    return *this;
}

RgbColorValue& RgbColorValue::operator=(const QColor& color)
{
    replace({double(color.red()), double(color.green()), double(color.blue())});
    m_color = color;
    return *this;
}

RgbColorValue& RgbColorValue::operator=(KvColorRef color)
{
    ColorValue::operator=(color);
    return *this;
}

RgbColorValue::operator QColor()
{
    const double r = R(), g = G(), b = B();
    auto inRange = [](double v) { return v >= 0.0 && v <= 255.0; };
    // QColor::setRgbF refuses components outside 0..1 with a warning; the colour is then invalid.
    if (inRange(r) && inRange(g) && inRange(b))
        m_color.setRgbF(r / 255.0, g / 255.0, b / 255.0, 1.0);
    else
        m_color = QColor();
    return m_color;
}

bool RgbColorValue::setValue(double r, double g, double b)
{
    replace({r, g, b});
    return true;
}

XYZColorValue::XYZColorValue()
    : ColorValue(KV_CS_XYZ, {0.0, 0.0, 0.0})
{
}

XYZColorValue::XYZColorValue(const std::vector<double>& coordinates)
    : ColorValue(KV_CS_XYZ, coordinates)
{
}

XYZColorValue& XYZColorValue::operator=(KvColorRef color)
{
    ColorValue::operator=(color);
    return *this;
}

bool XYZColorValue::convertTo(YxyColorValue& out) const
{
    const double s = X() + Y() + Z();
    if (s < ColorValue::ZERO_THRESHOLD) {
        log()->error(CALDRAKE_HERE, QStringLiteral("Cannot convert XYZ to Yxy when X+Y+Z == 0."));
        return false;
    }
    out.setY(Y());
    out.setx(X() / s);
    out.sety(Y() / s);
    return true;
}

YxyColorValue::YxyColorValue()
    : ColorValue(KV_CS_YXY, {0.0, 0.0, 0.0})
{
}

YxyColorValue::YxyColorValue(const std::vector<double>& coordinates)
    : ColorValue(KV_CS_YXY, coordinates)
{
}

YxyColorValue& YxyColorValue::operator=(const KvColorRef& color)
{
    ColorValue::operator=(color);
    return *this;
}

bool YxyColorValue::convertTo(XYZColorValue& out) const
{
    if (y() < ColorValue::ZERO_THRESHOLD) {
        log()->error(CALDRAKE_HERE, QStringLiteral("Cannot convert Yxy to XYZ when y == 0."));
        return false;
    }
    out.setX(x() * Y() / y());
    out.setY(Y());
    out.setZ((1.0 - x() - y()) * Y() / y());
    return true;
}

bool YxyColorValue::fromTemperature(double temperature, bool tungsten)
{
    int error = 0;
    KvIlluminantRef illuminant = tungsten ? KvIlluminantCreateForTungsten(temperature, &error)
                                          : KvIlluminantCreateForDaylight(temperature, &error);
    if (error != 0 || !illuminant) {
        log()->error(CALDRAKE_HERE, QStringLiteral("Could not create an illuminant from temperature, error=%1.").arg(error));
        if (illuminant)
            KvIlluminantRelease(illuminant);
        return false;
    }
    KvColorRef color = KvComputeIlluminantYxy(illuminant, &error);
    KvIlluminantRelease(illuminant);
    if (error != 0 || !color) {
        log()->error(CALDRAKE_HERE,
                     QStringLiteral("Could not compute equivalent color from illuminant, error=%1.").arg(error));
        if (color)
            KvColorRelease(color);
        return false;
    }
    *this = color;
    KvColorRelease(color);
    return true;
}

xyColorValue::xyColorValue()
    : ColorValue(KV_CS_XY, {0.0, 0.0})
{
}

xyColorValue::xyColorValue(const std::vector<double>& coordinates)
    : ColorValue(KV_CS_XY, coordinates)
{
}

xyColorValue& xyColorValue::operator=(const KvColorRef& color)
{
    ColorValue::operator=(color);
    return *this;
}

CalibrationPatch::~CalibrationPatch() = default;

void CalibrationPatch::setMeasuredColor(const YxyColorValue* value)
{
    if (!value)
        return;
    m_measured.setY(value->Y());
    m_measured.setx(value->x());
    m_measured.sety(value->y());
}

PatchVec::~PatchVec() = default;

namespace {
template <typename Pick>
bool engineColors(const QList<CalibrationPatch>* patches, QVector<KvColorRef>& out, Pick pick)
{
    if (!patches)
        return true;
    for (const CalibrationPatch& patch : *patches) {
        const ColorValue& value = pick(patch);
        int error = 0;
        std::vector<double> c = value.coordinates();
        out.append(KvColorCreate(c.data(), int(c.size()), value.colorSpace(), nullptr, &error));
        if (error != 0) {
            log()->error(CALDRAKE_HERE, QStringLiteral("KvColorCreate() failed. Error = %1.").arg(error));
            return false;
        }
    }
    return true;
}
} // namespace

bool PatchVec::kvTargets(QVector<KvColorRef>& out) const
{
    return engineColors(m_patches, out, [](const CalibrationPatch& p) -> const ColorValue& { return *p.targetColor(); });
}

bool PatchVec::kvMeasurements(QVector<KvColorRef>& out) const
{
    return engineColors(m_patches, out,
                        [](const CalibrationPatch& p) -> const ColorValue& { return *p.measuredColor(); });
}

} // namespace CVAL
