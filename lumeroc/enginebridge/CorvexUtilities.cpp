/*
 * Carries name-value maps, number arrays, colour-space codes and daylight chromaticities between
 * the engine and Qt. The three map readers work alike: they fetch the names, look up each value,
 * copy both into QStrings and then release the names; they differ in how they treat a value that
 * cannot be read. The code tables are plain lookups with a fallback for unknown input. The
 * daylight functions chain from an index to a temperature to x, y.
 */
#include "CorvexUtilities.h"
#include "LogLocation.h"

#include "CorvexString.h"
#include "BridgeLog.h"
#include "EngineHandle.h"
#include "Exception.h"

#include <QCoreApplication>


namespace CorvexUtilities {

bool addNameValue(KvNameValueMapRef map, const QString& name, const QString& value)
{
    // Both bridges are locals so that their handles stay valid during the engine call and are
    // released when the function returns.
    CorvexString key(name);
    CorvexString text(value);
    // Starting from failure means that a call which leaves the status unwritten is not taken for a
    // success.
    int status = CX_FAILURE;
    KvNameValueMapAddValue(map, key.uniString(), text.uniString(), &status);
    return status == CX_SUCCESS;
}

// There is no return value, so a map that was only partly filled shows up in the log alone.
void qMapToNameValueMap(KvNameValueMapRef map, const QMap<QString, QString>& entries)
{
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it)
        if (!addNameValue(map, it.key(), it.value()))
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                     QStringLiteral("Error converting QMap entry to KvnameValueMap entry. key: %1").arg(it.key()));
}

QMap<QString, QString> nameValueMapToQMap(KvNameValueMapRef map)
{
    QMap<QString, QString> entries;
    int count = 0;
    int status = CX_FAILURE;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Error converting KvnameValueMap to QMap."));
        return entries;
    }
    for (int i = 0; names && i < count; ++i) {
        KvUniStringRef value = KvNameValueMapGetValue(map, names[i], &status);
        if (status != CX_SUCCESS)
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                     QStringLiteral("Error converting KvnameValueMap entry to QMap entry. key: %1").arg(uniStringToQString(names[i])));
        else
            entries.insert(uniStringToQString(names[i]), uniStringToQString(value));
        // Released on both branches, and only after the insert has copied the text into a QString.
        KvUniStringRelease(value);
    }
    // The names go in a loop of their own because the first loop still needs each one for the
    // lookup, the key and the log message.
    for (int i = 0; names && i < count; ++i)
        KvUniStringRelease(names[i]);
    return entries;
}

// Entries already in the caller's map stay unless a name matches, in which case the value is
// replaced. The result counts names, not insertions: with five names of which one has no readable
// value, four are added and 5 is returned.
int readNameValueEntries(KvNameValueMapRef map, QMap<QString, QString>& entries)
{
    int count = 0;
    int status = CX_FAILURE;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    if (status != CX_SUCCESS)
        return -1;
    for (int i = 0; names && i < count; ++i) {
        KvUniStringRef value = KvNameValueMapGetValue(map, names[i], &status);
        if (status == CX_SUCCESS && value)
            entries.insert(uniStringToQString(names[i]), uniStringToQString(value));
        KvUniStringRelease(value);
    }
    for (int i = 0; names && i < count; ++i)
        KvUniStringRelease(names[i]);
    // A successful call without a name array counts as an empty map, which keeps 0 distinct from
    // the -1 for failure.
    return names ? count : 0;
}

// True means only that the names were read. If the third of five values fails, the first two
// entries remain in the caller's map and the result is still true.
bool loadCxf3NameValueMap(KvNameValueMapRef map, QMap<QString, QString>& entries)
{
    int count = 0;
    int status = CX_FAILURE;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                 QStringLiteral("CorvexUtilities::loadCxf3NameValueMap(): KvNameValueMapGetNames() failed. Error = %1.").arg(status));
        return false;
    }
    for (int i = 0; names && i < count; ++i) {
        KvUniStringRef value = KvNameValueMapGetValue(map, names[i], &status);
        if (status != CX_SUCCESS) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                     QStringLiteral("CorvexUtilities::loadCxf3NameValueMap(): Error getting value for name '%1'.")
                         .arg(uniStringToQString(names[i])));
            break;
        }
        entries.insert(uniStringToQString(names[i]), uniStringToQString(value));
        KvUniStringRelease(value);
    }
    // Runs after an early break too, so the names that were not reached are released as well.
    for (int i = 0; names && i < count; ++i)
        KvUniStringRelease(names[i]);
    return true;
}

// An empty list leaves the array untouched and gives 0; otherwise the result is the number of
// elements written.
int listToArray(const QList<double>& values, double* out)
{
    for (int i = 0; i < values.size(); ++i)
        out[i] = values[i];
    return values.size();
}

int vectorToArray(const QVector<double>& values, double* out)
{
    for (int i = 0; i < values.size(); ++i)
        out[i] = values[i];
    return values.size();
}

QList<double> arrayToList(const double* values, int count)
{
    QList<double> out;
    // A null array gives an empty list whatever the count, and so does a count of zero or less.
    for (int i = 0; values && i < count; ++i)
        out.append(values[i]);
    return out;
}

QVector<double> arrayToVector(const double* values, int count)
{
    QVector<double> out;
    for (int i = 0; values && i < count; ++i)
        out.append(values[i]);
    return out;
}

// Both ends are included: first 2 and last 4 give the three values at 2, 3 and 4. A negative first
// index, or a last one below the first, gives an empty list.
QList<double> arrayRangeToList(const double* values, int first, int last)
{
    QList<double> out;
    for (int i = first; values && i >= 0 && i <= last; ++i)
        out.append(values[i]);
    return out;
}

int pointsToArrays(const QList<BlackCoordinate>& points, double* x, double* y)
{
    if (points.isEmpty() || !x || !y)
        return -1;
    for (int i = 0; i < points.size(); ++i) {
        x[i] = points[i].x();
        y[i] = points[i].y();
    }
    return points.size();
}

// From five channels on, the colour space is CMYK plus the extra channels, so 6 gives KV_CS_CMYK2.
// A single channel, like any other count not listed, gives KV_CS_UNKNOWN.
int deviceColorSpaceForChannels(int channels)
{
    switch (channels) {
    case 3: return KV_CS_RGB;
    case 4: return KV_CS_CMYK;
    case 5: return KV_CS_CMYK1;
    case 6: return KV_CS_CMYK2;
    case 7: return KV_CS_CMYK3;
    case 8: return KV_CS_CMYK4;
    default: return KV_CS_UNKNOWN;
    }
}

QString colorSpaceShortName(int code)
{
    // The macro only marks each literal for the translation tools and leaves it as it is; the
    // lookup happens at the end. Codes without a case, such as 11 and 12, return an empty string
    // before that.
    const char* name = nullptr;
    switch (code) {
    case 0: name = QT_TRANSLATE_NOOP("CorvexUtilities", "XYZ"); break;
    case 1: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Lab"); break;
    case 2: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Luv"); break;
    case 3: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Ycb"); break;
    case 4: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Yxy"); break;
    case 5: name = QT_TRANSLATE_NOOP("CorvexUtilities", "RGB"); break;
    case 6: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Gray"); break;
    case 7: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Hsv"); break;
    case 8: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Hls"); break;
    case 9: name = QT_TRANSLATE_NOOP("CorvexUtilities", "CMYK"); break;
    case 10: name = QT_TRANSLATE_NOOP("CorvexUtilities", "CMY"); break;
    case 13: name = QT_TRANSLATE_NOOP("CorvexUtilities", "5 CLR"); break;
    case 14: name = QT_TRANSLATE_NOOP("CorvexUtilities", "6 CLR"); break;
    case 15: name = QT_TRANSLATE_NOOP("CorvexUtilities", "7 CLR"); break;
    case 16: name = QT_TRANSLATE_NOOP("CorvexUtilities", "8 CLR"); break;
    case 17: name = QT_TRANSLATE_NOOP("CorvexUtilities", "Lch"); break;
    default: return QString();
    }
    // The context has to match the one in the macros above, or no translation is found and the
    // English name is returned.
    return QCoreApplication::translate("CorvexUtilities", name);
}

// Uses the same codes as colorSpaceShortName, and also knows 12, which has no name there. Codes 13
// to 16 give the code less 8, so 15 has 7 coordinates.
int coordinateCount(int code)
{
    if ((code >= 0 && code <= 8) || code == 10 || code == 17)
        return 3;
    switch (code) {
    case 9: return 4;
    case 12: return 36;
    case 13: return 5;
    case 14: return 6;
    case 15: return 7;
    case 16: return 8;
    default: return -1;
    }
}

// The kinds are single bits, compared as whole values: a combination such as 3 matches no case and
// gives -1. From 8 on, each doubling adds a channel, so 8 gives 4 and 128 gives 8.
int channelCountForProfileKind(int kind)
{
    switch (kind) {
    case 1: case 2: case 4: return 3;
    case 8: return 4;
    case 16: return 5;
    case 32: return 6;
    case 64: return 7;
    case 128: return 8;
    default: return -1;
    }
}

KvColorRef deviceColorFromList(const QList<double>& values)
{
    // The engine takes a plain pointer, so the values are first put into one contiguous block that
    // lives until the call is over.
    const QVector<double> coordinates = values.toVector();
    int status = CX_FAILURE;
    KvColorRef color = KvColorCreate(coordinates.constData(), coordinates.size(),
                                     deviceColorSpaceForChannels(coordinates.size()), nullptr, &status);
    // An object that comes back along with a failure status is released here, so the caller has
    // nothing to free when it receives null.
    if (status != CX_SUCCESS) {
        KvColorRelease(color);
        return nullptr;
    }
    return color;
}

// The values lie slightly above the nominal ones because the second radiation constant is now
// taken as 1.4388 instead of 1.4380: 6500 × 1.4388 / 1.4380 is about 6504.
int daylightTemperature(int index)
{
    switch (index) {
    case 0: return 5003;
    case 1: return 5503;
    case 2: return 6504;
    case 3: return 7504;
    default: return -1;
    }
}

QList<double> convertColorTempTo_xy(int kelvin)
{
    // Every engine object of the conversion is held here and released on every path.
    EngineHandle<KvIlluminantRef> illuminant = holdHandle<KvIlluminantRef>(nullptr, KvIlluminantRelease);
    EngineHandle<KvColorRef> xyz = holdHandle<KvColorRef>(nullptr, KvColorRelease);
    EngineHandle<KvColorRef> yxy = holdHandle<KvColorRef>(nullptr, KvColorRelease);
    try {
        int status = CX_FAILURE;
        // The holder takes the object before the status is checked, so one returned together with
        // an error is released too. The later steps follow the same order, each needing the object
        // made before it.
        illuminant.reset(KvIlluminantCreateForDaylight(double(kelvin), &status));
        if (!illuminant || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error in KvIlluminantCreateForDaylight. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        xyz.reset(KvComputeIlluminantXYZ(illuminant.get(), &status));
        if (!xyz || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error in KvComputeIlluminantXYZ. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        yxy.reset(KvConvertColor(xyz.get(), KV_CS_YXY, &status));
        if (!yxy || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error in KvConvertColor. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        double coordinates[3] = {0, 0, 0};
        KvColorGetCoordinates(yxy.get(), coordinates, &status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error in KvColorGetCoordinates. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        // Element 0 is the luminance Y and is dropped. For 6504 K the remaining pair is about
        // 0.313, 0.329.
        return {coordinates[1], coordinates[2]};
    } catch (const Exception& error) {
        // The exceptions thrown above end here as info entries in the display log, anything else
        // as an error; both paths go on to the empty list.
        BridgeLog::info(BridgeLog::display(), QString::fromUtf8(error.what()));
    } catch (...) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE, QStringLiteral("Unknown error in function convertColorTempTo_xy()"));
    }
    return {};
}

QList<double> daylightWhitePoint_xy(int index)
{
    // Index 2 becomes 6504 K and then its x, y pair; an empty list from a failed conversion is
    // passed on.
    return convertColorTempTo_xy(daylightTemperature(index));
}

} // namespace CorvexUtilities
