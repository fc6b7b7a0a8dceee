// The display profile options as engine display-profile parameters and back: the engine's own
// fields where it has one, custom attributes (a name-value map of texts) for the rest, and the
// profile's metadata dictionary.
#include "DisplayProfileOptionsInfo.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "Exception.h"
#include "FileUtilities.h"
#include "ProfilesDirectory.h"

#include "CorvexCxf3.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>
#include <memory>

namespace {


void logError(const QMessageLogContext& location, const QString& message)
{
    BridgeLog::error(BridgeLog::display(), location, message);
}

// A file path a document names: followed only when it is a file inside the given folders (its
// canonical path); anything else is dropped with a log line and the document reads on without it.
QString documentPath(const QString& stored, const QStringList& folders, const QMessageLogContext& location)
{
    // An empty text means the document names no file, which is normal, so it is not logged as a
    // refused path.
    if (stored.isEmpty())
        return QString();
    const QString path = FileUtilities::instance()->fileInsideFolders(stored, folders);
    if (path.isEmpty())
        logError(location, QStringLiteral("Path in the document not followed (no file inside the program's folders): %1")
                               .arg(stored));
    return path;
}

QString failed(const char* call, int status)
{
    return QStringLiteral("%1() failed, status = %2.").arg(QLatin1String(call)).arg(status);
}

// Runs an engine setter and throws "<call>() failed, status = N." when it reports a failure.
#define KV_REQUIRE(call, ...)                                                                        \
    do {                                                                                             \
        int status_ = 0;                                                                             \
        call(__VA_ARGS__, &status_);                                                                 \
        if (status_ != 0)                                                                            \
            throw Exception(failed(#call, status_));                                                 \
    } while (0)

// The position in the list is the option's contrast type. The empty entry holds place 3, so that 4
// and 5 keep their positions; contrastTypeName() turns it into "Unknown".
const QStringList& contrastTypeNames()
{
    static const QStringList names{QStringLiteral("Native"), QStringLiteral("Custom"), QStringLiteral("ISO_287"),
                                   QString(), QStringLiteral("CustomBlackPoint"),
                                   QStringLiteral("MeasuredBlackPoint")};
    return names;
}

QString contrastTypeName(int code)
{
    if (code >= 0 && code < contrastTypeNames().size() && !contrastTypeNames().at(code).isEmpty())
        return contrastTypeNames().at(code);
    return QStringLiteral("Unknown");
}

// These translated texts are what the attributes store for a measurement mode, so
// measurementKind() must compare against the same function. A code outside 0 to 2 gives an empty
// text.
QString measurementKindText(int code)
{
    switch (code) {
    case 0: return QCoreApplication::translate("DisplayProfileOptionsInfo", "...ambient light");
    case 1: return QCoreApplication::translate("DisplayProfileOptionsInfo", "...second display");
    case 2: return QCoreApplication::translate("DisplayProfileOptionsInfo", "...paper in booth");
    default: return QString();
    }
}

// Turns a stored text back into its code by trying the three texts in turn. A text that matches
// none, including a missing attribute, counts as 0.
int measurementKind(const QString& text)
{
    for (int code = 0; code < 3; ++code)
        if (text == measurementKindText(code))
            return code;
    return 0;
}

// Joins X, Y and Z with bars, the form parseXyz() splits again. The zero results left by a reset
// give "0|0|0".
QString xyzText(const KvCT::XYZColorValue& xyz)
{
    return QStringLiteral("%1|%2|%3").arg(xyz.X()).arg(xyz.Y()).arg(xyz.Z());
}

// Ties the engine's release call to the holder, so a map is released on every way out, including
// when addValue() throws.
struct MapDeleter {
    void operator()(KvNameValueMap* map) const { KvNameValueMapRelease(map); }
};
using MapHolder = std::unique_ptr<KvNameValueMap, MapDeleter>;

// Adds one entry and throws when the engine refuses it, naming the key, so the log shows which
// attribute was the cause.
void addValue(KvNameValueMapRef map, const QString& key, const QString& value)
{
    CorvexString name(key);
    CorvexString text(value);
    int status = 0;
    KvNameValueMapAddValue(map, name.uniString(), text.uniString(), &status);
    if (status != 0)
        throw Exception(QStringLiteral("KvNameValueMapAddValue(%1) failed, status = %2.").arg(key).arg(status));
}

// The map's entries as texts; an absent map gives false.
bool readMap(KvNameValueMapRef map, QMap<QString, QString>& out)
{
    if (!map)
        return false;
    int count = 0;
    int status = 0;
    KvUniStringRef* names = KvNameValueMapGetNames(map, &count, &status);
    if (status != 0)
        return false;
    for (int i = 0; i < count; ++i) {
        int valueStatus = 0;
        KvUniStringRef value = KvNameValueMapGetValue(map, names[i], &valueStatus);
        // An entry whose value cannot be read is left out and the loop goes on; one bad entry does
        // not cost the others.
        if (valueStatus == 0)
            out.insert(uniStringToQString(names[i]), uniStringToQString(value));
        // Both strings are released in each round, whether or not the value was taken, so they
        // must be converted to QString before this point.
        KvUniStringRelease(value);
        KvUniStringRelease(names[i]);
    }
    return true;
}

// False has two meanings, told apart by status: nonzero when the engine refused the call, 0 when
// it gave no map or the map's names could not be read.
bool customAttributes(KvProfileParamsRef params, QMap<QString, QString>& out, int& status)
{
    status = 0;
    MapHolder map(KvProfileDisplayParamsGetCustomAttributes(params, &status));
    return status == 0 && readMap(map.get(), out);
}

// The custom attributes a section of the options is read from; a refusal is logged naming the section.
bool sectionAttributes(KvProfileParamsRef params, QMap<QString, QString>& out, const char* section)
{
    int status = 0;
    if (customAttributes(params, out, status))
        return true;
    logError(LOG_HERE, QStringLiteral("Error unmarshaling custom attributes in %1 from cxf. Error code: %2")
                                   .arg(QLatin1String(section))
                                   .arg(status));
    return false;
}

// Asks for the number of coordinates first and sizes the buffer by it. Any failure gives an empty
// list, so callers test the size instead of a status.
QList<double> colorCoordinates(KvColorRef color)
{
    int status = 0;
    const int count = KvColorGetNumberOfCoordinates(color, &status);
    if (status != 0 || count <= 0)
        return {};
    QVector<double> values(count);
    KvColorGetCoordinates(color, values.data(), &status);
    return status == 0 ? QList<double>(values.begin(), values.end()) : QList<double>();
}

// Engine chromatic-adaptation codes of the option's index, and back.
int adaptationCode(int index)
{
    // The position is the option's index: index 1 gives code 5, and adaptationIndex(5) gives 1
    // again. The two functions must be changed together, or a document reads back with another
    // adaptation than it was written with.
    static const int codes[] = {2, 5, 3, 4};
    return index >= 0 && index < 4 ? codes[index] : -1;
}
int adaptationIndex(int code)
{
    // A code with no option index gives -1, which readDisplayParams() stores as it is.
    switch (code) {
    case 2: return 0;
    case 5: return 1;
    case 3: return 2;
    case 4: return 3;
    default: return -1;
    }
}

// For these two types the primaries themselves travel in the RGBPrimaries attribute; for the
// others the type number is enough. Writer and reader both decide by this function.
bool isCustomColorSpace(int type)
{
    return type == 7 || type == 8;
}

} // namespace

// Sets the engine's own fields first, then the metadata dictionary, and leaves the rest to
// writeCustomAttributes(). Each step throws on failure, so one catch block logs the cause and
// releases the half-filled object. On success the object passes to the caller.
KvProfileParamsRef DisplayProfileOptionsInfo::createDisplayParams(int workflowType)
{
    int status = 0;
    KvProfileParamsRef params = KvProfileDisplayParamsCreate(&status);
    try {
        // Checked inside the try block, so that a failed creation is logged in the same way as the
        // later steps. This is why the catch block has to test params before releasing it.
        if (!params || status != 0)
            throw Exception(failed("KvProfileDisplayParamsCreate", status));
        // For a display that is not hardware calibrated, writeCustomAttributes() sets the ratio
        // again later, and that value stands.
        KV_REQUIRE(KvProfileDisplayParamsSetContrastRatio, params,
                   contrastRatioType == 0 ? 0.0 : double(contrastRatio));
        // The engine has one black luminance field for two options: type 4 sends the custom value,
        // type 5 the measured one, the others 0.0. The reader uses the type to put the value back
        // in the right option.
        KV_REQUIRE(KvProfileDisplayParamsSetBlackLuminance, params,
                   contrastRatioType == 4 ? customBlackLuminance
                                          : contrastRatioType == 5 ? measuredBlackLuminance : 0.0);
        KV_REQUIRE(KvProfileDisplayParamsSetNumIterativeGridPoints, params, numIterativeGridPoints());
        KV_REQUIRE(KvProfileDisplayParamsSetNumInitialPatchSet, params, numInitialPatchSet());

        // The projector workflows are 2 and 4; any other number is written as a display, here and
        // in the display type below.
        const bool projector = workflowType == 2 || workflowType == 4;
        int mapStatus = 0;
        MapHolder dict(KvNameValueMapCreate(&mapStatus));
        if (!dict || mapStatus != 0)
            throw Exception(failed("KvNameValueMapCreate", mapStatus));
        CorvexSDKWrapper::attachQuorlenMetadata(dict.get(), mapStatus);
        addValue(dict.get(), QStringLiteral("MeasuredAmbient"), QString::number(ambientIlluminance, 'g', 6));
        addValue(dict.get(), QStringLiteral("ProjectorProfile"),
                 projector ? QStringLiteral("True") : QStringLiteral("False"));
        KV_REQUIRE(KvProfileDisplayParamsSetDictTagMap, params, dict.get());
        // Released as soon as the engine has been given it, since nothing below uses the
        // dictionary.
        dict.reset();

        // The option is an index, not a version number: 0 stands for 2 and anything else for 4.
        // The reader maps 2 back to 0 and 4 back to 1.
        KV_REQUIRE(KvProfileDisplayParamsSetProfileVersion, params, profileVersion != 0 ? 4 : 2);
        KV_REQUIRE(KvProfileDisplayParamsSetChromaticAdaptation, params, adaptationCode(chromaticAdaptation));
        KV_REQUIRE(KvProfileDisplayParamsSetProfileType, params,
                   profileType == 0 || profileType == 1 ? profileType : -1);
        KV_REQUIRE(KvProfileDisplayParamsSetDisplayType, params, projector ? 0 : 1);
        // Comes last because it may throw after storing the attributes; the catch block then
        // releases the object with everything written so far.
        writeCustomAttributes(params);
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        if (params)
            KvProfileDisplayParamsRelease(params);
        return nullptr;
    }
    return params;
}

// Gathers all attributes in a local map, adding to it while the engine fields are set, and stores
// the map near the end. A failed engine call in the branches clears ok and skips the steps after
// it, but the attributes gathered so far are still stored before the exception is thrown.
void DisplayProfileOptionsInfo::writeCustomAttributes(KvProfileParamsRef params)
{
    QMap<QString, QString> attributes;
    int status = 0;
    customAttributes(params, attributes, status);   // none yet is the usual case

    // Written when a path is set; without one an entry already in the parameters stays. A missing
    // entry reads back as an empty path.
    if (!extractedImageFilePath.isEmpty())
        attributes.insert(QStringLiteral("ExtractedImageFilePath"), extractedImageFilePath);
    attributes.insert(QStringLiteral("MeasuredWhiteResult"), xyzText(measuredWhiteResult));
    attributes.insert(QStringLiteral("MeasuredBlackResult"), xyzText(measuredBlackResult));
    attributes.insert(QStringLiteral("StandardChartType"), QString::number(standardChartType));
    // With no colour space chosen, type 6 is written, so -1 reads back as 6. A custom type adds
    // the six primaries: type 7 with the default primaries gives "7|0.64|0.33|0.3|0.6|0.15|0.06".
    // The reader counts the parts, seven for this form and one for a bare type, so the number and
    // order of the parts must stay.
    QString primaries = QString::number(colorSpaceType == -1 ? 6 : colorSpaceType);
    if (isCustomColorSpace(colorSpaceType))
        primaries += QStringLiteral("|%1|%2|%3|%4|%5|%6")
                         .arg(redPrimaryXy.first).arg(redPrimaryXy.second)
                         .arg(greenPrimaryXy.first).arg(greenPrimaryXy.second)
                         .arg(bluePrimaryXy.first).arg(bluePrimaryXy.second);
    attributes.insert(QStringLiteral("RGBPrimaries"), primaries);
    // Stored by name here. A display that is not hardware calibrated replaces it with the number
    // further down.
    attributes.insert(QStringLiteral("ContrastRatioType"), contrastTypeName(contrastRatioType));

    bool ok = true;
    // A hardware-calibrated display gets native white and native gamma, and the record's own white
    // point, gamma and contrast options are not sent from this branch. The luminance calls log a
    // refusal and carry on; a refusal of one of the two lookup-table flags at the end makes the
    // whole write fail.
    if (hardwareCalibrated) {
        KvProfileDisplayParamsSetNativeWhitePoint(params, &status);
        KvProfileDisplayParamsSetNativeGamma(params, &status);
        KvProfileDisplayParamsSetUseCIECAM02(params, 0, &status);
        // Status is shared by all the calls here, so it is cleared first; otherwise a code left by
        // an earlier call could be logged as this one's.
        status = 0;
        KvProfileDisplayParamsSetHitTargetLuminosity(params, 0, &status);
        if (status != 0)
            logError(LOG_HERE,
                     QStringLiteral("KvProfileDisplayParamsSetHitTargetLuminosity return error, Error code: %1").arg(status));
        status = 0;
        KvProfileDisplayParamsSetLuminanceType(params, 0, &status);
        if (status != 0)
            logError(LOG_HERE,
                     QStringLiteral("KvProfileDisplayParamsSetLuminanceType return error, Error code: %1").arg(status));
        status = 0;
        KvProfileDisplayParamsSetTargetLuminosity(params, luminance, &status);
        if (status != 0)
            logError(LOG_HERE,
                     QStringLiteral("KvProfileDisplayParamsSetTargetLuminosity return error, Error code: %1").arg(status));
        status = 0;
        KvProfileDisplayParamsSetHasInternalLUTs(params, 1, &status);
        if (status != 0) {
            logError(LOG_HERE,
                     QStringLiteral("Failed to call KvProfileDisplayParamsSetHasInternalLUTs with error code: %1").arg(status));
            ok = false;
        }
        if (ok) {
            // This flag is how readDisplayParams() recognises a hardware-calibrated display.
            // Without it the document would read back as an ordinary one.
            KvProfileDisplayParamsSetApplyLinearVideoLuts(params, 1, &status);
            if (status != 0) {
                logError(LOG_HERE,
                         QStringLiteral("Failed to call KvProfileDisplayParamsSetApplyLinearVideoLuts with error code: %1").arg(status));
                ok = false;
            }
        }
    } else {
        status = 0;
        // Type 2 is a fixed curve and takes no value, so gammaValue is not written for it and the
        // reader does not ask for one. Types other than 1 and 2 are written as a plain gamma.
        switch (gammaType) {
        case 1: KvProfileDisplayParamsSetCustomGamma(params, gammaValue, 1.0, 0.0, 0.0, 0.0, &status); break;
        case 2: KvProfileDisplayParamsSetSRGBGamma(params, &status); break;
        default: KvProfileDisplayParamsSetGamma(params, gammaValue, &status); break;
        }
        if (status != 0) {
            logError(LOG_HERE, QStringLiteral("Error setting gamma. Error code: %1").arg(status));
            ok = false;
        }
        // Each step from here on runs while ok still holds, so the first failure is the one
        // logged. The call may add to attributes, which is why the map is stored after the
        // branches.
        if (ok && !setLuminance(params, attributes, status)) {
            logError(LOG_HERE,
                     QStringLiteral("Failed to set luminance to the profile params. setLuminance() returned error code: %1").arg(status));
            ok = false;
        }
        if (ok) {
            KvProfileDisplayParamsSetContrastRatio(params, double(contrastRatio), &status);
            ok = status == 0;
            if (!ok)
                logError(LOG_HERE, failed("KvProfileDisplayParamsSetContrastRatio", status));
        }
        if (ok) {
            // Replaces the name inserted above by the number: type 5 turns "MeasuredBlackPoint"
            // into "5". Type 3 depends on this, since it has no name and would be stored as
            // "Unknown".
            attributes.insert(QStringLiteral("ContrastRatioType"), QString::number(contrastRatioType));
            // The path has a meaning for type 3 alone. The reader follows it when the file is
            // inside the allowed folders and otherwise turns the type into 1.
            if (contrastRatioType == 3)
                attributes.insert(QStringLiteral("ProfileForContrastRatio"), contrastProfilePath);
            KvProfileDisplayParamsSetUseCIECAM02(params, useCIECAM02 ? 1 : 0, &status);
            ok = status == 0;
            if (!ok)
                logError(LOG_HERE, failed("KvProfileDisplayParamsSetUseCIECAM02", status));
        }
        if (ok && !setWhitePoint(params, attributes, status)) {
            logError(LOG_HERE,
                     QStringLiteral("Failed to set white point to the profile params. setWhitePoint() returned error code: %1").arg(status));
            ok = false;
        }
        if (ok) {
            // The reader compares this text with "True" regardless of case; any other text, or
            // none, means no flare correction.
            attributes.insert(QStringLiteral("FlareCorrect"), veilmend ? QStringLiteral("True") : QStringLiteral("False"));
            KvProfileDisplayParamsSetHasInternalLUTs(params, 0, &status);
            ok = status == 0;
            if (!ok)
                logError(LOG_HERE, failed("KvProfileDisplayParamsSetHasInternalLUTs", status));
        }
    }

    // The engine keeps a copy of the map it is given, so it is stored once everything is in it.
    int mapStatus = 0;
    MapHolder map(KvNameValueMapCreate(&mapStatus));
    if (!map || mapStatus != 0)
        throw Exception(failed("KvNameValueMapCreate", mapStatus));
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it)
        addValue(map.get(), it.key(), it.value());
    KV_REQUIRE(KvProfileDisplayParamsSetCustomAttributes, params, map.get());
    // Thrown after the attributes are stored. createDisplayParams() catches it and gives up the
    // object; another caller would be left with parameters that are partly written.
    if (!ok)
        throw Exception(QStringLiteral("Display profile parameters could not be written."));
}

// Writes the ambient light, then the luminance type with its target, then the hit-target flag. On
// false, status holds the engine's code, or -1 when the failure has no engine code of its own; the
// caller logs it.
bool DisplayProfileOptionsInfo::setLuminance(KvProfileParamsRef params, QMap<QString, QString>& attributes,
                                             int& status)
{
    status = 0;
    // -1 is the options' "none", which the engine (lux, never negative) would refuse.
    if (ambientIlluminance >= 0) {
        KvProfileDisplayParamsSetAmbient(params, ambientIlluminance, &status);
        if (status != 0)
            return false;
    }
    // Sets the type and then the target, skipping the target when the type was refused. It writes
    // to the caller's status through the reference, so the refusing call's code is the one
    // reported.
    auto typeAndTarget = [&](int type) {
        KvProfileDisplayParamsSetLuminanceType(params, type, &status);
        if (status == 0)
            KvProfileDisplayParamsSetTargetLuminosity(params, luminance, &status);
        return status == 0;
    };
    // The option's numbers and the engine's differ for two choices: 3, the native luminance, is
    // engine type 2, and 2, a measured one, is read back as engine type 3. Choices 0, 1, 4 and 5
    // keep their number. readDisplayParams() holds the reverse mapping and must change with this
    // one.
    switch (luminanceChoice) {
    case 0:
    case 1:
        if (!typeAndTarget(luminanceChoice))
            return false;
        break;
    case 2:
        // setMeasuredValue() logs the cause itself and returns no code, so status gets -1 to mark
        // the failure for the caller.
        if (!setMeasuredValue(params, false)) {
            status = -1;
            return false;
        }
        break;
    case 3:
        KvProfileDisplayParamsSetLuminanceType(params, 2, &status);
        if (status != 0)
            return false;
        // With the native luminance there is no level to reach. This changes the record itself,
        // not a copy, so the flag stays false after the write until something sets it again, such
        // as a reset for a display.
        hitTargetLuminance = false;
        break;
    case 4:
        if (!typeAndTarget(4))
            return false;
        break;
    case 5:
        if (!typeAndTarget(5))
            return false;
        attributes.insert(QStringLiteral("Luminance_Measurement_Mode"), measurementKindText(luminanceMeasurementMode));
        break;
    default:
        logError(LOG_HERE, QStringLiteral("Unknown luminance source type"));
        status = -1;
        return false;
    }
    // Must follow the switch, because choice 3 clears the flag there.
    KvProfileDisplayParamsSetHitTargetLuminosity(params, hitTargetLuminance ? 1 : 0, &status);
    return status == 0;
}

// Makes one engine call according to whitePointKind. Kinds 0 to 4 leave the switch for a common
// status check, while 5 and 6 return from inside it.
bool DisplayProfileOptionsInfo::setWhitePoint(KvProfileParamsRef params, QMap<QString, QString>& attributes,
                                              int& status)
{
    status = 0;
    // Empty for the native white. The coordinates are read with value(), which gives 0.0 for a
    // missing position instead of reading outside the list.
    const QList<double> Yxy = whitePointCoordinates();
    // Names the engine call for the log line after the switch. A new kind that reaches that check
    // must set it, since it starts as null.
    const char* call = nullptr;
    switch (whitePointKind) {
    case 0:
        call = "KvProfileDisplayParamsSetWhitePointDaylightTemp";
        KvProfileDisplayParamsSetWhitePointDaylightTemp(params, colorTemperature, &status);
        break;
    case 1:
        call = "KvProfileDisplayParamsSetWhiteYxy";
        // The last argument is 3 here and 7 for kind 6. The reader turns white point type 3 into
        // kind 1 and type 7 into kind 6, so these numbers keep the two apart.
        KvProfileDisplayParamsSetWhiteYxy(params, Yxy.value(0), Yxy.value(1), Yxy.value(2), 3, &status);
        break;
    case 2: {
        call = "KvProfileDisplayParamsSetWhiteYupvp";
        // The luminance comes from customWhiteYxy and the chromaticity from customWhiteUpVp, two
        // separate fields that must be set together for this kind.
        const QList<double> upvp = whiteUpVpCoordinates();
        KvProfileDisplayParamsSetWhiteYupvp(params, Yxy.value(0), upvp.value(0), upvp.value(1), &status);
        break;
    }
    case 3:
        call = "KvProfileDisplayParamsSetWhitePointCIEIlluminant";
        // An index outside 0 to 3 is sent as -1, so it is not mistaken for one of the four
        // illuminants.
        KvProfileDisplayParamsSetWhitePointCIEIlluminant(params, illuminantIndex >= 0 && illuminantIndex <= 3 ? illuminantIndex : -1,
                                                         &status);
        break;
    case 4:
        call = "KvProfileDisplayParamsSetNativeWhitePoint";
        KvProfileDisplayParamsSetNativeWhitePoint(params, &status);
        break;
    case 5:
        // Returns at once because the measured value has its own logging; falling through to the
        // common check would need a call name.
        if (!setMeasuredValue(params, true)) {
            status = -1;
            return false;
        }
        return true;
    case 6:
        KvProfileDisplayParamsSetWhiteYxy(params, Yxy.value(0), Yxy.value(1), Yxy.value(2), 7, &status);
        status = 0;
        // Keeps how the white was measured as text: mode 2 stores "...paper in booth" in English.
        // The reader looks at this attribute for white point type 7.
        attributes.insert(QStringLiteral("Whitepoint_Measurement_Mode"), measurementKindText(whiteMeasurementMode));
        return true;
    default:
        logError(LOG_HERE, QStringLiteral("Unknown Whitepoint type"));
        status = -1;
        return false;
    }
    if (status != 0) {
        logError(LOG_HERE, QStringLiteral("Error calling %1()").arg(QLatin1String(call)));
        return false;
    }
    return true;
}

// Sends a measured white or a measured luminance with its name. The number of values tells what
// they are: 3 are Y, x, y, while 31 or 36 are a spectrum. The name string and the colour belong to
// this function, so each return after their creation has to release them.
bool DisplayProfileOptionsInfo::setMeasuredValue(KvProfileParamsRef params, bool whitePoint)
{
    const QString name = whitePoint ? measuredWhiteName : measuredLuminanceName;
    KvUniStringRef text = qStringToUniString(name);
    if (!text) {
        logError(LOG_HERE, QStringLiteral("Got NULL KvUniStringRef for %1").arg(name));
        return false;
    }
    QList<double> values = whitePoint ? measuredWhiteCoordinates : measuredLuminanceCoordinates;
    // With no measurement stored, the target stands in. A luminance of 120 is sent as 120 with the
    // target white's x and y, which are 0 for the native white. A measured white falls back to
    // customWhiteYxy.
    if (values.isEmpty()) {
        const QList<double> Yxy = whitePointCoordinates();
        values = whitePoint ? Yxy : QList<double>{luminance, Yxy.value(1), Yxy.value(2)};
    }
    // The count fixes the range at steps of 10: 400 to 700 gives 300 / 10 + 1 = 31 values, 380 to
    // 730 gives 350 / 10 + 1 = 36. For three values the range is filled in too, but not passed on.
    KvSpectralRange range{values.size() == 31 ? 400 : 380, values.size() == 31 ? 700 : 730, 10};
    const bool spectral = values.size() == 31 || values.size() == 36;
    // Any other count is refused, because neither a range nor a colour space could be given for
    // it.
    if (!spectral && values.size() != 3) {
        logError(LOG_HERE,
                 QStringLiteral("Unhandled number of cordinates for ambient measurements : %1").arg(values.size()));
        KvUniStringRelease(text);
        return false;
    }
    const QVector<double> array(values.begin(), values.end());
    int status = 0;
    // The range goes along with a spectrum alone; Y, x, y values have no wavelengths and get a
    // null pointer.
    KvColorRef color = KvColorCreate(array.constData(), array.size(), spectral ? KV_CS_SPECTRAL : KV_CS_YXY,
                                     spectral ? &range : nullptr, &status);
    if (!color || status != 0) {
        logError(LOG_HERE,
                 QStringLiteral("Error calling KvColorCreate() while trying to set measured luminance"));
        KvColorRelease(color);
        KvUniStringRelease(text);
        return false;
    }
    // The luminance call takes the target level as well as the colour, and the reader gets it back
    // as that call's return value.
    if (whitePoint)
        KvProfileDisplayParamsSetMeasuredWhitePoint(params, text, color, &status);
    else
        KvProfileDisplayParamsSetMeasuredLuminance(params, text, color, luminance, &status);
    if (status != 0)
        logError(LOG_HERE, whitePoint ? failed("KvProfileDisplayParamsSetMeasuredWhitePoint", status)
                                              : failed("KvProfileDisplayParamsSetMeasuredLuminance", status));
    // Reached after success and after a refused setter alike, so neither path leaves the colour or
    // the string behind.
    KvColorRelease(color);
    KvUniStringRelease(text);
    return status == 0;
}

namespace {

// The values a read takes from the parameters before they reach the options.
struct ReadValues {
    // A value of -1 means that no ambient light was stored, the same sign the options use.
    double ambientIlluminance = -1.0;
    int luminanceChoice = 0;
    double luminance = 0.0;
    QString measuredLuminanceName;
    QList<double> measuredLuminanceCoordinates;
    int luminanceMeasurementMode = 0;
    bool hardwareCalibrated = false;
    int whitePointKind = -1;
    int illuminantIndex = 0;
    // Empty unless the white point type read carries a Yxy value; the record then keeps its own
    // custom white.
    QList<double> customWhiteYxy;
    int whiteMeasurementMode = 0;
    int colorTemperature = 0;
    QString measuredWhiteName;
    QList<double> measuredWhiteCoordinates;
    int gammaType = 0;
    double gammaValue = 0.0;
    // Type 1, custom, is also what a missing or unknown contrast attribute gives.
    int contrastRatioType = 1;
    QString contrastProfilePath;
    int contrastRatio = 0;
    // One engine value for two options; contrastRatioType decides whether it goes to the custom or
    // the measured black luminance.
    double blackLuminance = 0.0;
    bool useCIECAM02 = false;
    bool veilmend = false;
    // The -1 in this and the next two fields marks a setting not read; version and adaptation also
    // get it for an engine code that has no option index.
    int profileVersion = -1;
    int chromaticAdaptation = -1;
    int profileType = -1;
    QString extractedImageFilePath;
    KvCT::XYZColorValue measuredWhiteResult;
    KvCT::XYZColorValue measuredBlackResult;
    int standardChartType = 0;
};

// Assigns the result before the status is checked, so the target has changed even when the macro
// throws. Use it with locals or ReadValues fields, not with the record's own fields, which a
// failed read must leave alone.
#define KV_READ(target, call, ...)                                                                   \
    do {                                                                                             \
        int status_ = 0;                                                                             \
        target = call(__VA_ARGS__, &status_);                                                        \
        if (status_ != 0)                                                                            \
            throw Exception(QStringLiteral("%1() failed, error = %2.").arg(QLatin1String(#call)).arg(status_)); \
    } while (0)

// Y, x, y of a measured white's emissive spectrum (CIE 1931 2 degree observer, Y in cd/m2);
// throws when the engine cannot convert it.
QList<double> emissiveYxy(const QList<double>& spectrum)
{
    // The engine gives X, Y, Z; the chromaticity is each part over their sum. X 95, Y 100, Z 105
    // add up to 300 and give Y 100, x 0.317, y 0.333.
    const QVector<double> values(spectrum.begin(), spectrum.end());
    int status = 0;
    KvColorRef xyz = KvConvertSpectralToXyz(values.constData(), nullptr, 0, values.size(), &status);
    const QList<double> c = status == 0 && xyz ? colorCoordinates(xyz) : QList<double>();
    KvColorRelease(xyz);
    const double sum = c.size() == 3 ? c[0] + c[1] + c[2] : 0.0;
    // Written as a negated comparison so that it catches NaN as well as zero and negative sums. A
    // failed conversion arrives here with sum 0.0, which also prevents the division below.
    if (!(sum > 0.0))
        throw Exception(QStringLiteral("Measured white spectrum gives no chromaticity, status = %1.").arg(status));
    return {c[1], c[0] / sum, c[1] / sum};
}

// Reads the text xyzText() writes. The result is assigned after all three numbers have parsed, so
// a bad text leaves out untouched; an empty text has one part and is refused.
bool parseXyz(const QString& text, KvCT::XYZColorValue& out)
{
    const QStringList parts = text.split(QLatin1Char('|'));
    if (parts.size() != 3)
        return false;
    double v[3];
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        v[i] = parts.at(i).toDouble(&ok);
        if (!ok)
            return false;
    }
    out = KvCT::XYZColorValue(v[0], v[1], v[2]);
    return true;
}

} // namespace

// Works in two passes: the engine reads gather their values in r and may throw, then plain
// assignments copy them to the record. The second pass makes no engine call. A new option should
// follow the same path, with a field in ReadValues and its copy below.
bool DisplayProfileOptionsInfo::readDisplayParams(KvProfileParamsRef params, int section)
{
    if (!params)
        return false;
    // Numbers outside 16 to 18 select all sections; 16, 17 and 18 select one each.
    const bool all = section < 16 || section > 18;
    ReadValues r;
    try {
        if (all || section == 16) {
            QMap<QString, QString> attributes;
            if (!sectionAttributes(params, attributes, "display options"))
                return false;
            int status = 0;
            // A refusal is no error here: setLuminance() writes no ambient value when there is
            // none, so the read goes on with -1.
            r.ambientIlluminance = KvProfileDisplayParamsGetAmbient(params, &status);
            if (status != 0)
                r.ambientIlluminance = -1.0;   // none was stored
            int type = 0;
            KV_READ(type, KvProfileDisplayParamsGetLuminanceType, params);
            // The reverse of the mapping in setLuminance(): engine type 2 becomes choice 3 and
            // type 3 becomes choice 2, while the others keep their number.
            switch (type) {
            case 0: case 1: case 4: case 5:
                r.luminanceChoice = type;
                KV_READ(r.luminance, KvProfileDisplayParamsGetTargetLuminosity, params);
                break;
            case 2:
                r.luminanceChoice = 3;
                break;
            case 3: {
                r.luminanceChoice = 2;
                KvUniStringRef name = nullptr;
                KvColorRef color = nullptr;
                int s = 0;
                r.luminance = KvProfileDisplayParamsGetMeasuredLuminance(params, &name, &color, &s);
                // The name and colour are converted and released before the status is tested, so
                // the exception below does not leave them unreleased.
                r.measuredLuminanceName = uniStringToQString(name);
                r.measuredLuminanceCoordinates = color ? colorCoordinates(color) : QList<double>();
                KvUniStringRelease(name);
                KvColorRelease(color);
                if (s != 0)
                    throw Exception(failed("KvProfileDisplayParamsGetMeasuredLuminance", s));
                break;
            }
            default:
                throw Exception(QStringLiteral("unknown luminance type"));
            }
            // A missing or unreadable attribute gives 0, so type 4 accepts a level above 0 and
            // otherwise keeps the engine's ambient value. For type 5 the level counts when the
            // mode is ambient light, and there the attribute's presence is tested, so a stored 0
            // is accepted.
            const double lux = attributes.value(QStringLiteral("Lux")).toDouble();
            if (type == 4 && lux > 0)
                r.ambientIlluminance = lux;
            if (type == 5) {
                r.luminanceMeasurementMode = measurementKind(attributes.value(QStringLiteral("Luminance_Measurement_Mode")));
                if (r.luminanceMeasurementMode == 0 && attributes.contains(QStringLiteral("Lux")))
                    r.ambientIlluminance = lux;
            }

            // The colour space goes into the options as it is read.
            if (!attributes.contains(QStringLiteral("RGBPrimaries"))) {
                // Without the attribute the type becomes 1, with the same primaries the record
                // starts with.
                colorSpaceType = 1;
                redPrimaryXy = {0.64, 0.33};
                greenPrimaryXy = {0.30, 0.60};
                bluePrimaryXy = {0.15, 0.06};
            } else {
                const QStringList parts = attributes.value(QStringLiteral("RGBPrimaries")).split(QLatin1Char('|'));
                if (parts.size() == 7) {
                    colorSpaceType = parts.at(0).toInt();
                    // A text of seven parts with a type other than 7 or 8 gives its type alone;
                    // the stored primaries are skipped and the record keeps the ones it has.
                    if (isCustomColorSpace(colorSpaceType)) {
                        redPrimaryXy = {parts.at(1).toDouble(), parts.at(2).toDouble()};
                        greenPrimaryXy = {parts.at(3).toDouble(), parts.at(4).toDouble()};
                        bluePrimaryXy = {parts.at(5).toDouble(), parts.at(6).toDouble()};
                    }
                } else if (parts.size() == 1) {
                    colorSpaceType = parts.at(0).toInt();
                } else {
                    throw Exception(QStringLiteral("Malformed RGBPrimaries: %1")
                                        .arg(attributes.value(QStringLiteral("RGBPrimaries"))));
                }
            }
            writeWorkflowSetting(QStringLiteral("LastRGBPrimary"), colorSpaceType);

            int linear = 0;
            KV_READ(linear, KvProfileDisplayParamsGetApplyLinearVideoLuts, params);
            r.hardwareCalibrated = linear != 0;
            // For a hardware-calibrated display the white point, gamma and contrast are skipped
            // here, and the second pass leaves those options as they were.
            if (!r.hardwareCalibrated) {
                int whiteType = -1;
                KV_READ(whiteType, KvProfileDisplayParamsGetWhitePointType, params);
                // Indexed by the engine's white point type, giving the option's kind: type 5, a
                // temperature, becomes kind 0, and type 7 becomes kind 6. Type 2 has no kind.
                static const int kinds[] = {3, 4, -1, 1, 2, 0, 5, 6};
                r.whitePointKind = whiteType >= 0 && whiteType < 8 ? kinds[whiteType] : -1;
                int s = 0;
                double number = 0;
                switch (whiteType) {
                case 0:
                    KV_READ(number, KvProfileParamsGetNumber, params, "WhitePointIlluminant");
                    r.illuminantIndex = int(number);
                    break;
                case 3:
                case 7: {
                    double Y = 0, x = 0, y = 0;
                    KvProfileDisplayParamsGetWhiteYxy(params, &Y, &x, &y, &s);
                    if (s != 0)
                        throw Exception(failed("KvProfileDisplayParamsGetWhiteYxy", s));
                    r.customWhiteYxy = {Y, x, y};
                    if (whiteType == 7)
                        r.whiteMeasurementMode =
                            measurementKind(attributes.value(QStringLiteral("Whitepoint_Measurement_Mode")));
                    break;
                }
                case 5:
                    KV_READ(number, KvProfileParamsGetNumber, params, "WhitePointTemperature");
                    // Rounded, because a temperature that comes back as 4999.9999 would be cut to
                    // 4999.
                    r.colorTemperature = int(std::lround(number));
                    break;
                case 6: {
                    KvUniStringRef name = nullptr;
                    KvColorRef color = KvProfileDisplayParamsGetMeasuredWhitePoint(params, &name, &s);
                    r.measuredWhiteName = uniStringToQString(name);
                    KvUniStringRelease(name);
                    // A missing colour counts as a failure even with status 0, since the steps
                    // below need one.
                    if (s != 0 || !color) {
                        KvColorRelease(color);
                        throw Exception(failed("KvProfileDisplayParamsGetMeasuredWhitePoint", s));
                    }
                    const int space = KvColorGetColorSpace(color, &s);
                    const QList<double> values = colorCoordinates(color);
                    KvColorRelease(color);
                    // A white stored as Y, x, y goes to customWhiteYxy and leaves the measured
                    // coordinates empty. The next write then takes customWhiteYxy as its fallback
                    // in setMeasuredValue(), so the value survives a round trip.
                    if (space == KV_CS_YXY) {
                        r.customWhiteYxy = values;
                    } else {
                        r.measuredWhiteCoordinates = values;
                        // For a measured white, whitePointCoordinates() returns customWhiteYxy, so
                        // a spectrum needs its Yxy worked out here or the target would stay at an
                        // older white.
                        if (space == KV_CS_SPECTRAL)
                            r.customWhiteYxy = emissiveYxy(values);
                    }
                    break;
                }
                // The native white carries no values, so there is nothing to read.
                case 1:
                    break;
                default:
                    throw Exception(QStringLiteral("Unknown  KvWhitepoint type"));
                }
                int gamma = 0;
                KV_READ(gamma, KvProfileDisplayParamsGetGammaType, params);
                // Type 2 has no gamma value to ask for; r.gammaValue stays 0.0 and is not copied
                // to the record.
                if (gamma == 2) {
                    r.gammaType = 2;
                } else {
                    KV_READ(r.gammaValue, KvProfileDisplayParamsGetGamma, params);
                    r.gammaType = gamma;
                }
                // By name first, then by number; no match, or a contrast profile that is gone, is custom.
                // The writer stores the black-point types 4 and 5 by number too, so the numbers
                // include them: without them a stored black point would read back as custom.
                const QString contrast = attributes.value(QStringLiteral("ContrastRatioType"));
                static const QStringList numbers{QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1"),
                                                 QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                                 QStringLiteral("5")};
                int code = 1;
                // The test for an empty text matters: the name list has an empty entry at 3, so a
                // missing attribute would otherwise be taken as type 3. "Native" gives 0 by name,
                // "5" gives 5 by number, and "Unknown" matches neither list and stays 1.
                if (!contrast.isEmpty() && contrastTypeNames().contains(contrast))
                    code = contrastTypeNames().indexOf(contrast);
                else if (!contrast.isEmpty() && numbers.contains(contrast))
                    code = contrast.toInt();
                if (code == 3) {
                    const QString stored = attributes.value(QStringLiteral("ProfileForContrastRatio"));
                    const QString path = documentPath(stored, ProfilesDirectory::colorReadFolders(), LOG_HERE);
                    if (!path.isEmpty())
                        r.contrastProfilePath = path;
                    else
                        code = 1;
                }
                r.contrastRatioType = code;
                double ratio = 0;
                KV_READ(ratio, KvProfileDisplayParamsGetContrastRatio, params);
                // Cuts off any fraction. The writer sends a whole number, so its own values come
                // back unchanged.
                r.contrastRatio = int(ratio);
                KV_READ(r.blackLuminance, KvProfileDisplayParamsGetBlackLuminance, params);
                int cam = 0;
                KV_READ(cam, KvProfileDisplayParamsGetUseCIECAM02, params);
                r.useCIECAM02 = cam != 0;
                r.veilmend = attributes.value(QStringLiteral("FlareCorrect")).compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
            }
        }
        if (all || section == 17) {
            int version = 0;
            KV_READ(version, KvProfileDisplayParamsGetProfileVersion, params);
            r.profileVersion = version == 2 ? 0 : version == 4 ? 1 : -1;
            int adaptation = 0;
            KV_READ(adaptation, KvProfileDisplayParamsGetChromaticAdaptation, params);
            r.chromaticAdaptation = adaptationIndex(adaptation);
            KV_READ(r.profileType, KvProfileDisplayParamsGetProfileType, params);
        }
        if (all || section == 18) {
            // Read again instead of shared with section 16, because this section can be asked for
            // alone.
            QMap<QString, QString> attributes;
            if (!sectionAttributes(params, attributes, "patch set options"))
                return false;
            r.extractedImageFilePath = documentPath(attributes.value(QStringLiteral("ExtractedImageFilePath")),
                                                    FileUtilities::instance()->ownDataFolders(), LOG_HERE);
            // The two results are used as a pair. If either is missing or malformed both become
            // zero, including a white that had already parsed.
            if (!parseXyz(attributes.value(QStringLiteral("MeasuredWhiteResult")), r.measuredWhiteResult)
                || !parseXyz(attributes.value(QStringLiteral("MeasuredBlackResult")), r.measuredBlackResult)) {
                r.measuredWhiteResult = KvCT::XYZColorValue(0, 0, 0);
                r.measuredBlackResult = KvCT::XYZColorValue(0, 0, 0);
            }
            // A missing or unreadable number gives 0. A number outside 0 to 2 is kept, and the
            // patch and grid counts are then 0.
            r.standardChartType = attributes.value(QStringLiteral("StandardChartType"), QStringLiteral("0")).toInt();
        }
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
        return false;
    }

    if (all || section == 16) {
        ambientIlluminance = r.ambientIlluminance;
        luminanceChoice = r.luminanceChoice;
        // Choice 3 has no target level in the parameters, so r.luminance was not read and still
        // holds 0.0. Copying it would wipe the user's level.
        if (r.luminanceChoice != 3)
            luminance = r.luminance;
        if (r.luminanceChoice == 2) {
            measuredLuminanceName = r.measuredLuminanceName;
            measuredLuminanceCoordinates = r.measuredLuminanceCoordinates;
        }
        luminanceMeasurementMode = r.luminanceMeasurementMode;
        hardwareCalibrated = r.hardwareCalibrated;
        // The fields below were filled in for other displays only. Copying them for a
        // hardware-calibrated one would replace the options with the placeholders of ReadValues,
        // such as white point kind -1.
        if (!r.hardwareCalibrated) {
            whitePointKind = r.whitePointKind;
            if (whitePointKind == 3)
                illuminantIndex = r.illuminantIndex;
            if (whitePointKind == 0)
                colorTemperature = r.colorTemperature;
            // Not tied to one kind, since types 3, 6 and 7 can each supply this white; an empty
            // list means none was read.
            if (!r.customWhiteYxy.isEmpty())
                customWhiteYxy = r.customWhiteYxy;
            if (whitePointKind == 6)
                whiteMeasurementMode = r.whiteMeasurementMode;
            if (whitePointKind == 5) {
                measuredWhiteName = r.measuredWhiteName;
                measuredWhiteCoordinates = r.measuredWhiteCoordinates;
            }
            gammaType = r.gammaType;
            // Keeps the last gamma value when the curve is type 2, so it is still there if the
            // user goes back to a plain gamma.
            if (r.gammaType != 2)
                gammaValue = r.gammaValue;
            contrastRatioType = r.contrastRatioType;
            if (r.contrastRatioType == 3)
                contrastProfilePath = r.contrastProfilePath;
            contrastRatio = r.contrastRatio;
            // The black luminance goes to the option that the type names, and the other one keeps
            // its value. For types other than 4 and 5 both stay.
            if (r.contrastRatioType == 4)
                customBlackLuminance = r.blackLuminance;
            if (r.contrastRatioType == 5)
                measuredBlackLuminance = r.blackLuminance;
            useCIECAM02 = r.useCIECAM02;
            veilmend = r.veilmend;
        }
    }
    if (all || section == 17) {
        profileVersion = r.profileVersion;
        chromaticAdaptation = r.chromaticAdaptation;
        profileType = r.profileType;
    }
    if (all || section == 18) {
        // Assigned even when empty, so a path that was refused or not stored clears the one from
        // an earlier document.
        extractedImageFilePath = r.extractedImageFilePath;
        measuredWhiteResult = r.measuredWhiteResult;
        measuredBlackResult = r.measuredBlackResult;
        standardChartType = r.standardChartType;
    }
    return true;
}
