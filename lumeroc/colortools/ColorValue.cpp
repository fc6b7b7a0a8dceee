/*
 * Holds a colour as a colour-space code with coordinates and connects it to the colour engine.
 * Conversions run on a handle that kvUpdate derives from the coordinates on demand. displayRGB
 * looks in the value's own colour cache first, then converts with a transform cached for the whole
 * process. The factories pick the subclass from the code, and clone goes through the same switch.
 * Display transforms, shared transforms and profile facts are process-wide stores, each with its
 * own lock; a value's own members have no lock.
 */
#include "ColorValue.h"

#include "CmykColorValue.h"
#include "ColorToolsLogger.h"
#include "CorvexString.h"
#include "DensityColorValue.h"
#include "EightColorValue.h"
#include "EngineCodes.h"
#include "FiveColorValue.h"
#include "LabColorValue.h"
#include "LchColorValue.h"
#include "MeasurementRep.h"
#include "Patch.h"
#include "ProfilesDirectory.h"
#include "RgbColorValue.h"
#include "SevenColorValue.h"
#include "SixColorValue.h"
#include "SpectralColorValue.h"
#include "UVPrimeColorValue.h"
#include "XYZColorValue.h"
#include "YxyColorValue.h"
#include "xyColorValue.h"

#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QScreen>
#include <QWindow>

#include <array>
#include <cmath>

#include <sys/stat.h>

namespace KvCT {

namespace {

// Display transforms per display and colour space (key display * 1000 + code), shared by every thread
// under the lock. Transforms dropped from the cache are kept, not released: a caller may still be
// running one it was handed earlier.
struct DisplayTransforms {
    QMutex lock;
    QMap<int, KvTransformRef> cache;
    QVector<KvTransformRef> dropped;
    // Read and changed under the lock. A changed count tells prepareDisplayTransforms that the
    // profiles it was given may be out of date.
    quint64 generation = 0;   // counts the clears
};

// The display's profile, or the built-in sRGB profile for a display without one.
QString displayDestination(int display)
{
    const QString destination = ProfilesDirectory::instance()->displayProfilePath(display);
    return destination.isEmpty() ? ProfilesDirectory::instance()->srgbProfilePath() : destination;
}

// A transform from the source profile to the destination profile, or null (logged).
KvTransformRef makeDisplayTransform(const QString& sourcePath, const QString& destinationPath)
{
    CorvexString source(sourcePath), target(destinationPath);
    int error = 0;
    KvTransformRef transform = KvTransformCreateHandleFromTwoProfiles(source.uniString(), target.uniString(), 3, &error);
    if (error) {
        // The handle is released even on an error, and callers then see null.
        KvTransformRelease(transform);
        transform = nullptr;
        KVCT_LOG_ERROR(QString("KvTransformCreateHandleFromTwoProfiles() failed. Error=%1.").arg(error));
    }
    return transform;
}

DisplayTransforms& displayTransforms()
{
    // Created on first use, which C++ makes thread-safe for a local static, and not deleted, so
    // threads still running at exit can use it.
    static auto* transforms = new DisplayTransforms;
    return *transforms;
}

// What a profile file is on disk: device, inode, size and modification time (seconds, nanoseconds).
// A profile written anew (a temporary renamed over the old file) has another.
using FileIdentity = std::array<qint64, 5>;

// Returns false without touching out when the file cannot be examined. The nanoseconds help to
// tell apart two writes of equal size within the same second.
bool fileIdentity(const QString& path, FileIdentity& out)
{
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    out = {qint64(status.st_dev), qint64(status.st_ino), qint64(status.st_size), qint64(status.st_mtim.tv_sec),
           qint64(status.st_mtim.tv_nsec)};
    return true;
}

// The transforms sharedTransform made, most recently used first, under the lock.
struct SharedTransforms {
    // The paths alone would not do: a profile replaced at the same path must not match a transform
    // made from the old file.
    struct Key {
        QString source, destination;
        FileIdentity sourceFile{}, destinationFile{};
        bool operator==(const Key& other) const
        {
            return source == other.source && destination == other.destination && sourceFile == other.sourceFile
                && destinationFile == other.destinationFile;
        }
    };
    QMutex lock;
    QList<QPair<Key, std::shared_ptr<KvTransform>>> entries;

    // The entry of the key, moved to the front; null when there is none. Call under the lock.
    std::shared_ptr<KvTransform> take(const Key& key)
    {
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).first == key) {
                // Moving a hit to the front keeps the list in order of use, so sharedTransform can
                // drop entries from the end.
                entries.move(i, 0);
                return entries.first().second;
            }
        }
        return nullptr;
    }
};

SharedTransforms& sharedTransforms()
{
    static auto* transforms = new SharedTransforms;
    return *transforms;
}

// Reads colour space, count and coordinates of an engine colour; logs with the given prefix.
bool readEngineColor(KvColorRef color, int& space, QVector<double>& values, const QString& prefix)
{
    int error = 0;
    space = KvColorGetColorSpace(color, &error);
    if (error) {
        KVCT_LOG_ERROR(QString("%1KvColorGetColorSpace() failed. Error=%2.").arg(prefix).arg(error));
        return false;
    }
    const int count = KvColorGetNumberOfCoordinates(color, &error);
    if (error) {
        KVCT_LOG_ERROR(QString("%1KvColorGetNumberOfCoordinates() failed. Error=%2.").arg(prefix).arg(error));
        return false;
    }
    // The count has to be read first, because it sets the size of the buffer the engine writes
    // into.
    QVector<double> read(count);
    KvColorGetCoordinates(color, read.data(), &error);
    if (error) {
        KVCT_LOG_ERROR(QString("%1KvColorGetCoordinates() failed. Error=%2.").arg(prefix).arg(error));
        return false;
    }
    // Stored after the last check, so a failed read leaves the caller's coordinates alone.
    values = read;
    return true;
}

// The caller owns the returned profile and must release it. Null is also returned when the engine
// gives no profile but reports no error; error is then 0, so test the pointer and not the code.
KvProfileRef openProfile(const QString& path, int& error)
{
    CorvexString text(path);
    error = 0;
    KvProfileRef profile = KvProfileFromPathCreate(text.uniString(), &error);
    if (error || !profile) {
        KvProfileRelease(profile);
        KVCT_LOG_ERROR(QString("Failed to open profile: %1; error: %2").arg(path).arg(error));
        return nullptr;
    }
    return profile;
}

} // namespace

ColorValue::ColorValue(int colorSpace)
{
    m_colorSpace = colorSpace;
}

ColorValue::ColorValue(int colorSpace, const QVector<double>& coordinates)
    : m_coordinates(coordinates)
    , m_colorSpace(colorSpace)
{
}

ColorValue::ColorValue(int colorSpace, const double* values, unsigned count)
    : m_colorSpace(colorSpace)
{
    // A null pointer gives an empty value whatever the count says.
    if (values)
        m_coordinates = QVector<double>(values, values + count);
}

// Takes the handle over without copying it, and the destructor releases it. Assigning a KvColorRef
// is different: assign makes its own copy and the caller keeps the original.
ColorValue::ColorValue(KvColorRef color)
    : m_kvColor(color)
{
    update();
}

// The engine handle and the owner are not copied. The handle has one owner, so the copy makes its
// own in kvUpdate, and it belongs to no patch until setOwner is called.
ColorValue::ColorValue(const ColorValue& other)
    : QObject()
    , m_displayColors(other.m_displayColors)
    , m_coordinates(other.m_coordinates)
    , m_colorSpace(other.m_colorSpace)
{
}

ColorValue& ColorValue::operator=(const ColorValue& other)
{
    if (this == &other)
        return *this;
    // The old handle was made for the old coordinates. The new one is made in kvUpdate when it is
    // next needed.
    releaseHandle();
    m_colorSpace = other.m_colorSpace;
    m_coordinates = other.m_coordinates;
    m_displayColors = other.m_displayColors;
    m_owner = nullptr;
    return *this;
}

ColorValue& ColorValue::operator=(KvColorRef color)
{
    assign(color);
    return *this;
}

// A null colour passes the check and empties the value: update then sets the unknown colour space
// and no coordinates. A colour of the wrong space returns false and leaves the value as it was.
bool ColorValue::assign(KvColorRef color)
{
    // Checked before anything changes: a value holding a colour space its class does not stand for
    // could be neither cloned nor copied into a list later.
    if (!checkEngineColorSpace(color))
        return false;
    // Copy before releasing: the colour may be the one the value holds.
    KvColorRef copy = nullptr;
    if (color) {
        int error = 0;
        copy = KvColorCopy(color, &error);
        if (error) {
            KvColorRelease(copy);
            copy = nullptr;
        }
    }
    releaseHandle();
    m_kvColor = copy;
    // The new colour no longer stands for the patch's measurement position, so kvUpdate must not
    // tag it with that location.
    m_owner = nullptr;
    update();
    return true;
}

ColorValue::~ColorValue()
{
    releaseHandle();
}

void ColorValue::releaseHandle()
{
    KvColorRelease(m_kvColor);
    m_kvColor = nullptr;
    // Cleared along with the handle, so that a handle set later from outside is not taken for one
    // made from the coordinates.
    m_kvFromCoordinates = false;
}

ColorValue& ColorValue::operator+=(const ColorValue& other)
{
    // A mismatch in space or length is logged and leaves the value unchanged; the caller gets the
    // same reference back either way.
    if (m_colorSpace != other.m_colorSpace) {
        KVCT_LOG_ERROR(QString("ColorValue::operator+=(): colorspace mismatch (%1, %2).")
                           .arg(m_colorSpace)
                           .arg(other.m_colorSpace));
    } else if (m_coordinates.size() != other.m_coordinates.size()) {
        KVCT_LOG_ERROR(QString("ColorValue::operator+=(): coordinate length mismatch (%1, %2).")
                           .arg(m_coordinates.size())
                           .arg(other.m_coordinates.size()));
    } else {
        for (int i = 0; i < m_coordinates.size(); ++i)
            m_coordinates[i] += other.m_coordinates[i];
    }
    return *this;
}

ColorValue& ColorValue::operator/=(double divisor)
{
    // Divisors closer to zero than 0.0001 count as zero: 0.00005 is refused and the coordinates
    // stay as they are.
    if (std::fabs(divisor) < 0.0001) {
        KVCT_LOG_ERROR("ColorValue::operator/=(): Attempted to divide by zero.");
        return *this;
    }
    for (double& value : m_coordinates)
        value /= divisor;
    return *this;
}

void ColorValue::setCoordinates(const TorvaneDevice::MeasurementRep& rep)
{
    const std::vector<double> values = rep.values();
    setCoordinates(QVector<double>(values.begin(), values.end()));
}

const QVector<double>& ColorValue::coordinates() const
{
    return m_coordinates;
}

// The checked way in: the subclass's checkCoordinates decides, and a refusal keeps the old
// coordinates. storeCoordinates below skips that check.
bool ColorValue::setCoordinates(const QVector<double>& coordinates)
{
    if (!checkCoordinates(coordinates))
        return false;
    storeCoordinates(coordinates);
    return true;
}

void ColorValue::storeCoordinates(const QVector<double>& coordinates)
{
    m_coordinates = coordinates;
    // The cached display colours were computed from the old coordinates and would otherwise still
    // be shown.
    m_displayColors.clear();
}

bool ColorValue::hasCoordinates() const
{
    return !m_coordinates.isEmpty();
}

QString ColorValue::toString() const
{
    return "<Not yet implemented>";
}

bool ColorValue::withinTolerance(const ColorValue& other, double tolerance) const
{
    if (m_colorSpace != other.m_colorSpace || m_coordinates.size() != other.m_coordinates.size()) {
        KVCT_LOG_ERROR(QString("ColorValue::withinTolerance(): Attempted to compare incompatible ColorValues "
                               "(colorspace1=%1, colorspace2=%2) (size1=%3, size2=%4).")
                           .arg(m_colorSpace)
                           .arg(other.m_colorSpace)
                           .arg(m_coordinates.size())
                           .arg(other.m_coordinates.size()));
        return false;
    }
    for (int i = 0; i < m_coordinates.size(); ++i) {
        // The limit itself is outside: with a tolerance of 0.5, a difference of 0.5 fails and 0.49
        // passes. Each coordinate is compared on its own; this is not a colour distance.
        if (std::fabs(m_coordinates[i] - other.m_coordinates[i]) >= tolerance)
            return false;
    }
    return true;
}

bool ColorValue::isWhite() const
{
    return false;
}

bool ColorValue::isEqual(KvColorRef color)
{
    if (!checkEngineColorSpace(color))
        return false;
    int error = 0;
    const int count = KvColorGetNumberOfCoordinates(color, &error);
    if (error)
        return false;
    QVector<double> theirs(count);
    KvColorGetCoordinates(color, theirs.data(), &error);
    // More coordinates than the engine colour has are accepted here, and the surplus is not
    // compared.
    if (error || m_coordinates.size() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        // Compares four decimals by cutting off, not rounding: 50.12341 and 50.12349 both give
        // 501234 and are equal, while 0.99999 and 1.00001 give 9999 and 10000 and differ.
        if (int(m_coordinates[i] * 10000) != int(theirs[i] * 10000))
            return false;
    }
    return true;
}

bool ColorValue::convertToSrgb(RgbColorValue& out)
{
    // Black is stored first, so out does not keep a colour from an earlier use.
    out.setCoordinates(QVector<double>{0, 0, 0});
    int error = 0;
    KvColorSpaceDefinitionRef srgb = KvCreate_sRGB_ColorSpaceDefinition(&error);
    KvColorRef result = error ? nullptr : KvConvertColorWithColorSpaceDefinition(kvUpdate(), srgb, &error);
    KvColorSpaceDefinitionRelease(srgb);
    return takeResult(result, error, out,
                      "ColorValue::convertToSrgb(): KvTransformCreateHandleFromTwoProfiles() failed. Error=%1.");
}

bool ColorValue::setDisplayRGB(int display, QColor& out)
{
    KvTransformRef transform = displayTransform(display);
    RgbColorValue scratch;
    // The size test protects the three reads below against a result with fewer coordinates.
    if (!applyTransform(transform, &scratch) || scratch.coordinates().size() < 3) {
        KVCT_LOG_ERROR("setDisplayRGB() failed.");
        return false;
    }
    const QVector<double>& rgb = scratch.coordinates();
    // The conversion to int cuts off the fraction, so 254.9 becomes 254.
    out = QColor(int(rgb[0]), int(rgb[1]), int(rgb[2]), 255);
    return true;
}

bool ColorValue::refreshDisplayRGB(int display, QColor& out)
{
    // Without the removal, displayRGB would find the cached colour and return it again.
    m_displayColors.remove(display);
    out = displayRGB(display);
    return true;
}

bool ColorValue::checkEngineColorSpace(KvColorRef color) const
{
    // Null counts as acceptable because assign uses it to empty a value.
    if (!color)
        return true;
    int error = 0;
    const int space = KvColorGetColorSpace(color, &error);
    if (error) {
        KVCT_LOG_ERROR(QString("ColorValue::checkColorSpace(): KvColorGetColorSpace() failed. Error=%1.").arg(error));
        return false;
    }
    return checkColorSpace(space);
}

void ColorValue::update()
{
    if (!m_kvColor) {
        m_colorSpace = KV_CS_UNKNOWN;
        m_coordinates.resize(0);
        m_displayColors.clear();
        return;
    }
    int error = 0;
    const int space = KvColorGetColorSpace(m_kvColor, &error);
    if (error) {
        m_colorSpace = KV_CS_UNKNOWN;
        KVCT_LOG_ERROR(QString("ColorValue::update(): KvColorGetColorSpace() failed. Error=%1.").arg(error));
        return;
    }
    const int count = KvColorGetNumberOfCoordinates(m_kvColor, &error);
    if (error) {
        KVCT_LOG_ERROR(QString("ColorValue::update(): KvColorGetNumberOfCoordinates() failed. Error=%1.").arg(error));
        return;
    }
    QVector<double> values(count);
    KvColorGetCoordinates(m_kvColor, values.data(), &error);
    if (error) {
        KVCT_LOG_ERROR(QString("ColorValue::update(): KvColorGetCoordinates() failed. Error=%1.").arg(error));
        return;
    }
    // Space and coordinates are replaced together once the engine has answered all three
    // questions, so the new code is not paired with old coordinates.
    m_colorSpace = space;
    m_coordinates = values;
    m_displayColors.clear();
}

// Returns a handle that the value keeps and releases; callers must not release it. It stays valid
// until a later call finds changed coordinates or a changed space, or until the value is assigned
// or destroyed. Changing the coordinates does not touch the handle; the comparison below notices
// the change. Null is returned when the engine cannot create the colour.
KvColorRef ColorValue::kvUpdate()
{
    // A handle made from the same coordinates is still right: handing it out again keeps the handles
    // that earlier callers hold valid.
    if (!(m_kvColor && m_kvFromCoordinates && m_kvColorSpace == m_colorSpace && m_kvCoordinates == m_coordinates)) {
        releaseHandle();
        KvSpectralRange range;
        // A null range is passed unless the subclass supplies one; the base class has none.
        const bool ranged = engineRange(range);
        int error = 0;
        KvColorRef color = KvColorCreate(m_coordinates.constData(), m_coordinates.size(), m_colorSpace,
                                         ranged ? &range : nullptr, &error);
        if (error) {
            KvColorRelease(color);
            KVCT_LOG_ERROR(QString("ColorValue::kvUpdate(): KvColorCreate() failed. Error=%1.").arg(error));
        } else {
            m_kvColor = color;
            m_kvFromCoordinates = true;
            // These copies are what the next call compares with. They are stored on success only,
            // so a failed creation is tried again.
            m_kvCoordinates = m_coordinates;
            m_kvColorSpace = m_colorSpace;
        }
    }
    // Done on reused handles too, since the owner may have been set after the handle was made.
    if (m_owner)
        m_owner->location().addLocation(m_kvColor);
    return m_kvColor;
}

bool ColorValue::engineRange(KvSpectralRange&) const
{
    return false;
}

double ColorValue::component(int index) const
{
    // An index past the end gives -10000 instead of failing, so callers have to allow for that
    // number when a value may be empty.
    return index < m_coordinates.size() ? m_coordinates[index] : -10000.0;
}

void ColorValue::setComponent(int index, double value)
{
    // An index past the end is ignored; the list does not grow. The subclass's range check is not
    // run here.
    if (index < m_coordinates.size()) {
        m_coordinates[index] = value;
        m_displayColors.clear();
    }
}

QString ColorValue::numberText(double value)
{
    // Writes the fewest digits that read back as the same double, so 0.1 appears as 0.1.
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

bool ColorValue::acceptColorSpace(int found, int expected, const QString& className, const QString& spaceName)
{
    if (found == expected)
        return true;
    KVCT_LOG_ERROR(QString("%1::checkColorSpace(): KvColorRef must be %2 (found colorspace=%3).")
                       .arg(className, spaceName)
                       .arg(found));
    return false;
}

bool ColorValue::acceptCoordinateCount(const QVector<double>& coordinates, int count, const char* className)
{
    if (coordinates.size() == count)
        return true;
    KVCT_LOG_ERROR(QString("%1: Expected %2 coordinates, got %3.").arg(className).arg(count).arg(coordinates.size()));
    return false;
}

// Reads three coordinates without looking at the size, so the count must be checked first, as
// acceptThreeNonNegative does. It returns false so that a check can return its result directly.
bool ColorValue::refuseCoordinates(const QVector<double>& coordinates, const char* className)
{
    KVCT_LOG_ERROR(QString("%1: bad coordinate value(s) = (%2, %3, %4).")
                       .arg(className)
                       .arg(numberText(coordinates[0]), numberText(coordinates[1]), numberText(coordinates[2])));
    return false;
}

bool ColorValue::acceptThreeNonNegative(const QVector<double>& coordinates, const char* className)
{
    if (!acceptCoordinateCount(coordinates, 3, className))
        return false;
    if (coordinates[0] < 0 || coordinates[1] < 0 || coordinates[2] < 0)
        return refuseCoordinates(coordinates, className);
    return true;
}

bool ColorValue::applyTransform(KvTransformRef transform, ColorValue* out)
{
    if (!out)
        return false;
    int error = 0;
    KvColorRef result = KvTransformDoTransform(transform, kvUpdate(), &error);
    return takeResult(result, error, *out);
}

bool ColorValue::refuseResult(KvColorRef result, int error, const char* failure)
{
    // Released here because a call can fail and still hand back a handle. A null failure text
    // means the caller reports the error itself.
    KvColorRelease(result);
    if (failure)
        KVCT_LOG_ERROR(QString(failure).arg(error));
    return false;
}

int ColorValue::colorSpaceCoordinateCount(int colorSpace)
{
    // Stays 0 for a code the engine does not support.
    int count = 0;
    if (!KvColorSpaceCoordinateCount(colorSpace, &count))
        KVCT_LOG_ERROR(QString("ColorValue::colorSpaceCoordinateCount(): Unsupported Kv ColorSpace %1.").arg(colorSpace));
    return count;
}

ColorValue* ColorValue::colorValueFactory(int colorSpace)
{
    return factoryHelper(colorSpace, nullptr);
}

// The caller owns the copy. The colour-space code picks the class, so a value emptied to the
// unknown space cannot be cloned and gives null.
ColorValue* ColorValue::clone() const
{
    return factoryHelper(m_colorSpace, this);
}

namespace {

template <typename T>
ColorValue* copyOf(const ColorValue* source)
{
    // The code and the actual class must agree; a value of another class gives null, not a copy of
    // the wrong type.
    const T* typed = dynamic_cast<const T*>(source);
    return typed ? new T(*typed) : nullptr;
}

template <typename T>
ColorValue* makeOrCopy(const ColorValue* source)
{
    return source ? copyOf<T>(source) : new T;
}

} // namespace

// Serves two callers: without a source it makes a default value of the space, with one it copies
// that source. Null is logged and returned when the space has no class here or the source's class
// does not fit. A new colour space has to be added to this switch before its values can be cloned
// or copied into a Color.
ColorValue* ColorValue::factoryHelper(int colorSpace, const ColorValue* source)
{
    ColorValue* value = nullptr;
    switch (colorSpace) {
    case KV_CS_XYZ: value = makeOrCopy<XYZColorValue>(source); break;
    case KV_CS_LAB: value = makeOrCopy<LabColorValue>(source); break;
    case KV_CS_YXY: value = makeOrCopy<YxyColorValue>(source); break;
    case KV_CS_RGB: value = makeOrCopy<RgbColorValue>(source); break;
    case KV_CS_CMYK: value = makeOrCopy<CmykColorValue>(source); break;
    case KV_CS_SPECTRAL: value = makeOrCopy<SpectralColorValue>(source); break;
    case KV_CS_CMYK1: value = makeOrCopy<FiveColorValue>(source); break;
    case KV_CS_CMYK2: value = makeOrCopy<SixColorValue>(source); break;
    case KV_CS_CMYK3: value = makeOrCopy<SevenColorValue>(source); break;
    case KV_CS_CMYK4: value = makeOrCopy<EightColorValue>(source); break;
    case KV_CS_LCH: value = makeOrCopy<LchColorValue>(source); break;
    // Chromaticities and densities have no default value, but their copies are made like the others.
    case KV_CS_XY: value = source ? copyOf<xyColorValue>(source) : nullptr; break;
    case KV_CS_UVPRIME: value = source ? copyOf<UVPrimeColorValue>(source) : nullptr; break;
    default:
        if (source && colorSpace >= KV_CS_DENSITY_VISUAL && colorSpace <= KV_CS_DENSITY_STATUS_I)
            value = copyOf<DensityColorValue>(source);
        break;
    }
    if (!value)
        KVCT_LOG_ERROR(QString("ColorValue::factoryHelper(): Create class failed for colorspace %1.").arg(colorSpace));
    return value;
}

// Reads the colour without taking it over, and the caller owns the new value. Unlike clone, this
// makes no chromaticities or densities; they end in the logged null.
ColorValue* ColorValue::colorValueFactory(KvColorRef color)
{
    if (!color)
        return nullptr;
    int space = KV_CS_UNKNOWN;
    QVector<double> values;
    if (!readEngineColor(color, space, values, "ColorValue::colorValueFactory: "))
        return nullptr;
    ColorValue* value = nullptr;
    switch (space) {
    case KV_CS_XYZ: value = new XYZColorValue(values); break;
    case KV_CS_LAB: value = new LabColorValue(values, 1, 0); break;
    case KV_CS_YXY: value = new YxyColorValue(values); break;
    case KV_CS_RGB: value = new RgbColorValue(values); break;
    case KV_CS_CMYK: value = new CmykColorValue(values); break;
    case KV_CS_CMYK1: value = new FiveColorValue(values); break;
    case KV_CS_CMYK2: value = new SixColorValue(values); break;
    case KV_CS_CMYK3: value = new SevenColorValue(values); break;
    case KV_CS_CMYK4: value = new EightColorValue(values); break;
    case KV_CS_LCH: value = new LchColorValue(values); break;
    case KV_CS_SPECTRAL: {
        int first = 380, last = 730, interval = 10;
        KvColorGetSpectralParams(color, &first, &last, &interval, nullptr);
        // The range is built from the number of values, the first wavelength and the step; last is
        // not used. With 36 values from 380 in steps of 10, the final one is at 380 + 35 * 10 =
        // 730.
        value = new SpectralColorValue(values, WavelengthRange(values.size(), first, interval), 1);
        break;
    }
    default: break;
    }
    if (!value)
        KVCT_LOG_ERROR(QString("ColorValue::colorValueFactory: Create class failed for colorspace %1.").arg(space));
    return value;
}

ColorValue* ColorValue::colorValueFactory(const QColor& color, int kind)
{
    // The kind is a small code of its own, not a colour-space code: 1 asks for CMYK and 2 for RGB.
    if (kind == 1)
        return new CmykColorValue(color);
    if (kind == 2)
        return new RgbColorValue(color);
    KVCT_LOG_ERROR(QString("ColorValue::colorValueFactory: Create class failed for colorspace %1.").arg(kind));
    return nullptr;
}

template <typename T>
static bool castTo(ColorValue* value, T*& out)
{
    // On a mismatch out becomes null, so nothing is left in it from an earlier call. On a match it
    // points at the value itself, which keeps its owner.
    out = dynamic_cast<T*>(value);
    return out != nullptr;
}

bool ColorValue::asLab(LabColorValue*& out) { return castTo(this, out); }
bool ColorValue::asRgb(RgbColorValue*& out) { return castTo(this, out); }
bool ColorValue::asSpectral(SpectralColorValue*& out) { return castTo(this, out); }
bool ColorValue::asXYZ(XYZColorValue*& out) { return castTo(this, out); }
bool ColorValue::asYxy(YxyColorValue*& out) { return castTo(this, out); }
bool ColorValue::asCmyk(CmykColorValue*& out) { return castTo(this, out); }
bool ColorValue::asDeviceDependent(DeviceDependentColorValue*& out) { return castTo(this, out); }

QColor& ColorValue::displayRGB(int display)
{
    // Resolved before the lookup, so the colour is cached under the real screen and not under -1.
    if (display == -1)
        display = currentScreen();
    auto cached = m_displayColors.find(display);
    if (cached != m_displayColors.end())
        return cached.value();
    QColor color(0, 0, 0, 255);
    if (!setDisplayRGB(display, color))
        KVCT_LOG_ERROR(QString("ColorValue::displayRGB(): setDisplayRGB() failed. ColorSpace=%1, Display=%2")
                           .arg(m_colorSpace)
                           .arg(display));
    // A failed conversion is cached as well, as black, and is not tried again until the display
    // colours are cleared. The reference points into the cache, so do not hold it across a change
    // of the coordinates.
    return m_displayColors.insert(display, color).value();
}

int ColorValue::currentScreen()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    QWindow* window = QGuiApplication::focusWindow();
    QScreen* screen = window ? window->screen() : QGuiApplication::primaryScreen();
    const int index = screens.indexOf(screen);
    // Falls back to the first index when no screen matches, for example when there is none at all.
    return index < 0 ? 0 : index;
}

KvTransformRef ColorValue::displayTransform(int display)
{
    // Display 2 with CMYK, code 9, gives 2009. The codes must stay below 1000, or two displays
    // would share keys and clearDisplayTransforms could not get the code back.
    const int key = display * 1000 + m_colorSpace;
    DisplayTransforms& transforms = displayTransforms();
    // Held while the transform is made, so two threads asking for the same key do not both make
    // it.
    QMutexLocker locker(&transforms.lock);
    auto cached = transforms.cache.find(key);
    if (cached != transforms.cache.end())
        return cached.value();
    KvTransformRef transform = makeDisplayTransform(referenceProfilePath(), displayDestination(display));
    // A null from a failed creation is kept too, which saves a new attempt and log entry per
    // colour. clearDisplayTransforms removes it, and the next request tries again.
    transforms.cache.insert(key, transform);
    return transform;
}

ColorValue::PreparedDisplays ColorValue::displayTransformsToPrepare(const QVector<int>& displays)
{
    PreparedDisplays prepared;
    {
        DisplayTransforms& transforms = displayTransforms();
        QMutexLocker locker(&transforms.lock);
        // Taken before the profile paths are looked up. If the cache is cleared in between, the
        // counts differ later and the paths are discarded; taken afterwards, an outdated path
        // could pass for a current one.
        prepared.generation = transforms.generation;
    }
    for (int display : displays)
        prepared.profiles.insert(display, displayDestination(display));
    return prepared;
}

// Fills the cache ahead of use for CMYK and RGB values, from paths gathered by
// displayTransformsToPrepare. Entries already present are left alone.
void ColorValue::prepareDisplayTransforms(const PreparedDisplays& displays)
{
    CmykColorValue cmyk;
    RgbColorValue rgb;
    DisplayTransforms& transforms = displayTransforms();
    for (auto display = displays.profiles.cbegin(); display != displays.profiles.cend(); ++display) {
        for (const ColorValue* value : {static_cast<const ColorValue*>(&cmyk), static_cast<const ColorValue*>(&rgb)}) {
            const int key = display.key() * 1000 + value->colorSpace();
            // Locked anew for each transform, so threads waiting for a display colour can get in
            // between two creations. The generation has to be tested under the same lock as the
            // insert.
            QMutexLocker locker(&transforms.lock);
            if (transforms.generation != displays.generation || transforms.cache.contains(key))
                continue;
            transforms.cache.insert(key, makeDisplayTransform(value->referenceProfilePath(), display.value()));
        }
    }
}

void ColorValue::clearDisplayTransforms(const QVector<int>& colorSpaces)
{
    DisplayTransforms& transforms = displayTransforms();
    QMutexLocker locker(&transforms.lock);
    // Makes paths gathered before this moment invalid, so prepareDisplayTransforms cannot put back
    // a transform to an old profile.
    ++transforms.generation;
    for (auto entry = transforms.cache.begin(); entry != transforms.cache.end();) {
        // The remainder is the colour-space code: 2009 % 1000 = 9, so clearing CMYK removes it for
        // each display.
        if (colorSpaces.contains(entry.key() % 1000)) {
            if (entry.value())
                transforms.dropped.append(entry.value());
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            entry = transforms.cache.erase(entry);
        } else {
            ++entry;
        }
    }
}

// The caller owns the result and must release it, even when error is not 0. Nothing is cached or
// logged here; sharedTransform adds the caching.
KvTransformRef ColorValue::createTransform(const QString& sourceProfile, const QString& destinationProfile,
                                           int* error)
{
    int status = 0;
    CorvexString source(sourceProfile), destination(destinationProfile);
    KvTransformRef transform =
        KvTransformCreateHandleFromTwoProfiles(source.uniString(), destination.uniString(), 3, &status);
    if (error)
        *error = status;
    return transform;
}

// Returns a transform that callers share and do not release themselves. A known pair of unchanged
// files comes from the store; otherwise a new one is made, and it is stored if the files can be
// identified. Null means failure, with a non-zero error.
std::shared_ptr<KvTransform> ColorValue::sharedTransform(const QString& sourceProfile,
                                                       const QString& destinationProfile, int* error)
{
    SharedTransforms::Key key{sourceProfile, destinationProfile};
    // If either file cannot be examined, the store is neither searched nor filled, since a later
    // change to the file could not be noticed.
    const bool known = fileIdentity(sourceProfile, key.sourceFile) && fileIdentity(destinationProfile, key.destinationFile);
    SharedTransforms& shared = sharedTransforms();
    if (known) {
        QMutexLocker locker(&shared.lock);
        if (std::shared_ptr<KvTransform> kept = shared.take(key)) {
            if (error)
                *error = 0;
            return kept;
        }
    }
    // Made outside the lock: other threads keep converting with the transforms they hold.
    int status = 0;
    KvTransformRef transform = createTransform(sourceProfile, destinationProfile, &status);
    if (error)
        *error = status;
    if (status || !transform) {
        KvTransformRelease(transform);
        // The engine may give no transform and no error. The caller still needs a non-zero code,
        // so -1 stands for that case.
        if (error && !status)
            *error = -1;
        return nullptr;
    }
    // The release function goes in as the deleter, so the transform is freed when its last holder
    // lets go, whether that is the store or a caller.
    std::shared_ptr<KvTransform> made(transform, KvTransformRelease);
    // Kept only when neither file changed while it was read.
    SharedTransforms::Key after{sourceProfile, destinationProfile};
    if (!known || !fileIdentity(sourceProfile, after.sourceFile) || !fileIdentity(destinationProfile, after.destinationFile)
        || !(after == key))
        return made;
    QMutexLocker locker(&shared.lock);
    // Another thread may have stored the same pair while this one was working. Its transform is
    // used and ours is released on return, so the key stays unique.
    if (std::shared_ptr<KvTransform> theirs = shared.take(key))
        return theirs;
    shared.entries.prepend(qMakePair(key, made));
    while (shared.entries.size() > kSharedTransforms)
        shared.entries.removeLast();
    return made;
}

namespace {

// What profileColorSpace and profileKindFlags tell of a profile file, read from one opening of it.
struct ProfileFacts {
    int colorSpace = -1;
    int kindFlags = 0;
    bool complete = false;   // the profile opened and both questions had an answer
};

// A profile that cannot be opened gives colour space -1 and flags 0. A failure in one question
// does not stop the other, but the facts are then marked incomplete and profileFacts does not keep
// them.
ProfileFacts readProfileFacts(const QString& path)
{
    ProfileFacts facts;
    int error = 0;
    KvProfileRef profile = openProfile(path, error);
    if (!profile)
        return facts;
    const int code = KvProfileGetColorSpace(profile, &error);
    // Remembered here because error is reset and used again for the device class.
    const bool spaceRead = !error;
    if (error) {
        KVCT_LOG_ERROR(QString("Failed to get color space from profile: %1; error: %2").arg(path).arg(error));
    } else {
        facts.colorSpace = EngineCodes::engineCodeToColorSpace(code);
    }
    error = 0;
    KvUniStringRef deviceClass = KvProfileGetDeviceClass(profile, &error);
    const QString kind = uniStringToQString(deviceClass);
    // The text has already been copied into the QString, so the engine's string can go, on an
    // error too.
    KvUniStringRelease(deviceClass);
    if (error) {
        KVCT_LOG_ERROR(QString("Failed to get device class from profile: %1; error: %2").arg(path).arg(error));
    } else if (kind == "prtr") {
        static const QMap<int, int> printerFlags{{KV_CS_RGB, 4},    {KV_CS_CMYK, 8},   {KV_CS_CMYK1, 16},
                                                 {KV_CS_CMYK2, 32}, {KV_CS_CMYK3, 64}, {KV_CS_CMYK4, 128}};
        // Printers get one bit per colour space, 4 for RGB and 8 for CMYK for instance, so a
        // caller can test for several kinds with one mask. A space outside the table gives 0.
        facts.kindFlags = spaceRead ? printerFlags.value(code, 0) : 0;
    } else if (kind == "mntr") {
        facts.kindFlags = 1;
    } else if (kind == "link") {
        facts.kindFlags = 256;
    }
    // A device class without a flag still counts as complete: 0 is then the answer, not a failure.
    facts.complete = spaceRead && !error;
    KvProfileRelease(profile);
    return facts;
}

// The facts of the profile files read last, by path and by the file as it is on disk (a profile
// written anew at the same path is read again): a conversion per patch asks both questions of the
// same profile each time, and each opening read and parsed the whole file (megabytes for a
// printer's tables). A profile that cannot be read is asked again each time (and its error logged).
struct KnownProfiles {
    struct Entry {
        QString path;
        FileIdentity file{};
        ProfileFacts facts;
    };
    QMutex lock;
    QList<Entry> entries;
};

ProfileFacts profileFacts(const QString& path)
{
    static auto* known = new KnownProfiles;
    // The identity is taken before the profile is read and compared again afterwards. A file
    // replaced during the read could otherwise have its old facts stored under the new identity.
    FileIdentity before{};
    const bool identified = fileIdentity(path, before);
    if (identified) {
        QMutexLocker locker(&known->lock);
        for (int i = 0; i < known->entries.size(); ++i) {
            if (known->entries.at(i).path == path && known->entries.at(i).file == before) {
                known->entries.move(i, 0);
                return known->entries.first().facts;
            }
        }
    }
    // Read outside the lock, so a large profile does not hold up threads asking about others. Two
    // threads may read the same file at once; both get correct facts.
    const ProfileFacts facts = readProfileFacts(path);
    FileIdentity after{};
    if (!identified || !facts.complete || !fileIdentity(path, after) || after != before)
        return facts;
    QMutexLocker locker(&known->lock);
    known->entries.prepend({path, before, facts});
    // The limit is the one sharedTransform uses, and the entries at the end are those used longest
    // ago.
    while (known->entries.size() > ColorValue::kSharedTransforms)
        known->entries.removeLast();
    return facts;
}

} // namespace

int ColorValue::profileColorSpace(const QString& path) { return profileFacts(path).colorSpace; }

// Both questions share one stored entry, so asking for the colour space and then the kind opens an
// unchanged, readable profile once. A 0 covers an unreadable profile as well as one of another
// kind.
int ColorValue::profileKindFlags(const QString& path) { return profileFacts(path).kindFlags; }

const QVector<int>& ColorValue::spectralAndXYZColorSpaces()
{
    // Built once on first use; the returned reference stays valid while the program runs, so
    // callers need no copy.
    static const QVector<int> codes{KV_CS_SPECTRAL, KV_CS_XYZ};
    return codes;
}

const QVector<int>& ColorValue::spectralAndLabColorSpaces()
{
    static const QVector<int> codes{KV_CS_SPECTRAL, KV_CS_LAB};
    return codes;
}

const QVector<int>& ColorValue::spectralXYZAndLabColorSpaces()
{
    static const QVector<int> codes{KV_CS_SPECTRAL, KV_CS_XYZ, KV_CS_LAB};
    return codes;
}

} // namespace KvCT
