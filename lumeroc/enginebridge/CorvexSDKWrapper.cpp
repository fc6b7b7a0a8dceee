/*
 * Puts the Corvex engine behind one Qt object: it reads, edits and checks profiles, computes
 * colour differences, lists displays and prepares print previews. A typical call turns its Qt
 * strings into engine strings, passes a status through the engine calls and returns Qt values,
 * with false or an empty value on failure and often a line through BridgeLog. Most engine objects
 * sit in an EngineHandle that releases them on each return path; the preview image and its two
 * transforms are raw members that loadPrintPreviewImage() and releasePrintPreview() must keep in
 * step. Between calls the object also remembers whether profile warnings are quiet and how many
 * unnamed displays it has numbered.
 */
#include "CorvexSDKWrapper.h"
#include "LogLocation.h"

#include "Folders.h"

#include "CorvexDisplays.h"

#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "BridgeLog.h"
#include "EngineHandle.h"
#include "ProfilesDirectory.h"
#include "ReplaceableFunction.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>


// Filled by the constructor through colorSpaceNames(). Until the first instance() call it is
// empty, and colorSpaceName() then gives an empty string even for the unknown entry.
QMap<int, QString> CorvexSDKWrapper::colorSpaceNameMap;

namespace {

// Creator metadata of the profiles this program makes.
const QString creatorAppKey = QStringLiteral("CreatorApp");
// These texts are written into profile files and compared when a file is read back, so changing
// one makes the program stop recognising the profiles it made before.
const QString creatorAppValue = QStringLiteral("Quorlen");
const QString creatorTypeKey = QStringLiteral("CreatorType");
const QString creatorTypeObc = QStringLiteral("OBCPrinter");

// The ICC profile connection space white (D50): XYZ tags of profiles are relative to it.
const double iccD50[3] = {96.42, 100.0, 82.49};

// How long the creator and OBC warnings stay quiet after one was shown.
constexpr int quietMilliseconds = 2000;


// The status starts as CX_FAILURE, so a call that leaves it alone does not look like a success.
// Callers test both the status and the handle before they use the profile.
EngineHandle<KvProfileRef> openProfile(const QString& path, int& status)
{
    CorvexString text(path);
    status = CX_FAILURE;
    return holdHandle(KvProfileFromPathCreate(text.uniString(), &status), KvProfileRelease);
}

// One text of a profile file (description, copyright); empty on failure.
QString profileText(const QString& path, KvUniStringRef (*read)(KvProfileRef, int*))
{
    int status = CX_FAILURE;
    EngineHandle<KvProfileRef> profile = openProfile(path, status);
    if (status != CX_SUCCESS || !profile)
        return QString();
    // The string read from the profile is ours to release. It is declared after the profile, so it
    // is released first.
    EngineHandle<KvUniStringRef> text = holdHandle(read(profile.get(), &status), KvUniStringRelease);
    return status == CX_SUCCESS ? uniStringToQString(text.get()) : QString();
}

// Hands the text of a failure to a caller that asked for it; false, for the caller to return.
bool failWith(QString* reason, const QString& failure)
{
    if (reason)
        *reason = failure;
    return false;
}

// Opens a profile file for editing, makes one edit and saves the profile in place (a failed save
// keeps the file as it was); what names the edit in the error line, which carries the engine's
// reason, as does reason (when asked for).
bool editProfile(const QString& profilePath, const QString& what,
                 const std::function<void(KvEditableICCProfileRef, int*)>& edit, QString* reason)
{
    CorvexString path(profilePath);
    int status = CX_FAILURE;
    EngineHandle<KvEditableICCProfileRef> profile =
        holdHandle(KvEditableICCProfileFromPathCreate(path.uniString(), &status), KvEditableICCProfileRelease);
    if (status == CX_SUCCESS && profile)
        edit(profile.get(), &status);
    // An edit that failed leaves its status here, so the save is skipped and the file on disk is
    // not touched.
    if (status == CX_SUCCESS)
        KvEditableICCProfileSaveToPath(profile.get(), path.uniString(), &status);
    if (status != CX_SUCCESS) {
        // Read once, right after the failed call, and used for both the log line and the caller,
        // so the two tell the same story.
        const QString failure = BridgeLog::engineFailure(status);
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Failed to write the %1 of profile %2: %3").arg(what, profilePath, failure));
        return failWith(reason, failure);
    }
    return true;
}

// Makes a Lab colour from the first three values; further ones are ignored. A shorter list gives a
// null handle and CX_BAD_PARAMETER without an engine call, so the engine has no reason to offer
// for it. A caller that reports engineFailure() has to check the size first, as
// setProfileWhitePoint() does.
EngineHandle<KvColorRef> labColor(const QVector<double>& lab, int& status)
{
    status = CX_BAD_PARAMETER;
    if (lab.size() < 3)
        return holdHandle<KvColorRef>(nullptr, KvColorRelease);
    return holdHandle(KvColorCreate(lab.constData(), 3, KV_CS_LAB, nullptr, &status), KvColorRelease);
}

// The two Lab colours of a colour difference and the engine's answer; deltaE only on success.
template <typename Formula>
bool deltaE(const QVector<double>& lab1, const QVector<double>& lab2, double& deltaE, Formula formula)
{
    // The five colour difference methods share this path and differ only in the formula they pass.
    // The colours reach the formula in the order given, lab1 first. The answer goes through a
    // local variable, so after any failure the caller's number is still what it was before.
    int status = CX_FAILURE;
    EngineHandle<KvColorRef> c1 = labColor(lab1, status);
    if (status != CX_SUCCESS || !c1)
        return false;
    EngineHandle<KvColorRef> c2 = labColor(lab2, status);
    if (status != CX_SUCCESS || !c2)
        return false;
    const double difference = formula(c1.get(), c2.get(), &status);
    if (status != CX_SUCCESS)
        return false;
    deltaE = difference;
    return true;
}

// A null map sets status to CX_FAILURE and adds nothing.
void addNameValue(KvNameValueMapRef map, const QString& name, const QString& value, int& status)
{
    // The helper answers only yes or no, so whatever made it refuse is reported as CX_FAILURE. The
    // status is written on each call, and an earlier failure held in it is lost.
    status = map && CorvexUtilities::addNameValue(map, name, value) ? CX_SUCCESS : CX_FAILURE;
}

} // namespace

namespace {
using ReplaceableMatrixSelector =
    ReplaceableFunction<CorvexSDKWrapper::MatrixSelector, &CorvexSDKWrapper::setMatrixSelector>;
} // namespace

// The selector is kept outside the wrapper object, so it can be set before instance() is first
// called. getDisplayList() asks it once for each display, and with an empty selector the
// calibration matrix stays unset.
CorvexSDKWrapper::MatrixSelector CorvexSDKWrapper::setMatrixSelector(MatrixSelector selector)
{
    return ReplaceableMatrixSelector::replace(std::move(selector));
}

// The object is built on the first call, and C++ makes concurrent first calls wait for that. It
// lives on the heap behind a static pointer, so the end of the program does not by itself run its
// destructor.
CorvexSDKWrapper* CorvexSDKWrapper::instance()
{
    static CorvexSDKWrapper* wrapper = new CorvexSDKWrapper;
    return wrapper;
}

// There is no parent, so no other QObject deletes this one.
CorvexSDKWrapper::CorvexSDKWrapper()
    : QObject(nullptr)
{
    colorSpaceNames();
}

CorvexSDKWrapper::~CorvexSDKWrapper()
{
    removeCachedBeforeProfile();
}

// The macro turns each entry of CORVEX_STATUS_LIST into one case that returns the entry's name as
// text. A status added to the list therefore gets its name here without an edit, and two entries
// with the same number do not compile.
QString CorvexSDKWrapper::statusName(const int& code)
{
    switch (code) {
#define BRIDGE_STATUS_NAME(number, name) \
    case number: return QStringLiteral(#name);
        CORVEX_STATUS_LIST(BRIDGE_STATUS_NAME)
#undef BRIDGE_STATUS_NAME
    default: return QStringLiteral("Unknown Error");
    }
}

// The names are translated when the wrapper is built, so a translator installed later does not
// change them. A code left out here is shown under the KV_CS_UNKNOWN name.
void CorvexSDKWrapper::colorSpaceNames()
{
    colorSpaceNameMap.insert(KV_CS_XYZ, tr("XYZ"));
    colorSpaceNameMap.insert(KV_CS_LAB, tr("L*a*b*"));
    colorSpaceNameMap.insert(KV_CS_LUV, tr("Luv"));
    colorSpaceNameMap.insert(KV_CS_YCB, tr("Ycb"));
    colorSpaceNameMap.insert(KV_CS_YXY, tr("Yxy"));
    colorSpaceNameMap.insert(KV_CS_RGB, tr("RGB"));
    colorSpaceNameMap.insert(KV_CS_GRAY, tr("Grayscale"));
    colorSpaceNameMap.insert(KV_CS_HSV, tr("HSV"));
    colorSpaceNameMap.insert(KV_CS_HLS, tr("HLS"));
    colorSpaceNameMap.insert(KV_CS_CMYK, tr("CMYK"));
    colorSpaceNameMap.insert(KV_CS_CMY, tr("CMY"));
    colorSpaceNameMap.insert(KV_CS_SPECTRAL, tr("Spectral"));
    colorSpaceNameMap.insert(KV_CS_CMYK1, tr("CMYK+1"));
    colorSpaceNameMap.insert(KV_CS_CMYK2, tr("CMYK+2"));
    colorSpaceNameMap.insert(KV_CS_CMYK3, tr("CMYK+3"));
    colorSpaceNameMap.insert(KV_CS_CMYK4, tr("CMYK+4"));
    colorSpaceNameMap.insert(KV_CS_LCH, tr("LCH"));
    colorSpaceNameMap.insert(KV_CS_UNKNOWN, tr("-Unknown-"));
}

QString CorvexSDKWrapper::colorSpaceName(int colorSpaceCode)
{
    // A find rather than value(), so that a code missing from the table ends at the "-Unknown-"
    // entry and not at an empty string.
    const auto found = colorSpaceNameMap.constFind(colorSpaceCode);
    if (found != colorSpaceNameMap.constEnd())
        return found.value();
    return colorSpaceNameMap.value(KV_CS_UNKNOWN);
}

// Finds the kind in two steps: the ICC device class first, then, for printers only, the colour
// space. The result is one flag or 0, and 0 covers both a failed read and a kind that is not
// handled. The failure text is set only when the profile cannot be opened or its class cannot be
// read, and it is not cleared otherwise, so a caller that wants to tell the cases apart passes in
// an empty string.
int CorvexSDKWrapper::profileKindFlags(const QString& profilePath, QString* failure) const
{
    int status = CX_FAILURE;
    EngineHandle<KvProfileRef> profile = openProfile(profilePath, status);
    if (status != CX_SUCCESS || !profile) {
        const QString why = BridgeLog::engineFailure(status);
        if (failure)
            *failure = why;
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Failed to open profile: %1; error: %2 (%3)").arg(profilePath).arg(status).arg(why));
        return 0;
    }
    EngineHandle<KvUniStringRef> deviceClass = holdHandle(KvProfileGetDeviceClass(profile.get(), &status), KvUniStringRelease);
    if (status != CX_SUCCESS || !deviceClass) {
        const QString why = BridgeLog::engineFailure(status);
        if (failure)
            *failure = why;
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Failed to get device class from profile: %1; error: %2 (%3)")
                             .arg(profilePath)
                             .arg(status)
                             .arg(why));
        return 0;
    }
    // The class arrives as its four-letter ICC signature. A scanner profile, "scnr", matches none
    // of the three and gives 0 with the failure text untouched.
    const QString kind = uniStringToQString(deviceClass.get());
    if (kind == QLatin1String("mntr"))
        return DisplayKind;
    if (kind == QLatin1String("link"))
        return DeviceLinkKind;
    if (kind != QLatin1String("prtr"))
        return 0;
    const int space = KvProfileGetColorSpace(profile.get(), &status);
    if (status != CX_SUCCESS)
        return 0;
    // Only spaces with a printer flag of their own count: a grey printer profile gives 0, just
    // like a class that is not handled.
    switch (space) {
    case KV_CS_RGB: return PrinterRgbKind;
    case KV_CS_CMYK: return PrinterCmykKind;
    case KV_CS_CMYK1: return PrinterCmyk1Kind;
    case KV_CS_CMYK2: return PrinterCmyk2Kind;
    case KV_CS_CMYK3: return PrinterCmyk3Kind;
    case KV_CS_CMYK4: return PrinterCmyk4Kind;
    default: return 0;
    }
}

// Gives the engine's version number in hexadecimal without leading zeros, so 67108864 becomes
// "0x4000000". A profile that cannot be opened or read gives "0x0", never an empty string, and the
// cause goes to the main log.
QString CorvexSDKWrapper::profileVersion(const QString& profilePath) const
{
    int status = CX_FAILURE;
    uint32_t version = 0;
    EngineHandle<KvProfileRef> profile = openProfile(profilePath, status);
    if (status != CX_SUCCESS || !profile) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         BridgeLog::withEngineFailure(
                             QStringLiteral("Failed to open profile: %1; error: %2").arg(profilePath).arg(status), status));
    } else {
        version = KvProfileGetVersion(profile.get(), &status);
        if (status != CX_SUCCESS) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                     QStringLiteral("Failed to read the version of profile: %1; error: %2").arg(profilePath).arg(status));
            version = 0;
        }
    }
    return QStringLiteral("0x") + QString::number(version, 16);
}

// Adds the profile's entries to the map it is given. On failure it returns silently and leaves the
// map alone, so a caller starting with an empty map sees an unreadable profile and one without
// metadata as the same thing.
void CorvexSDKWrapper::readProfileMetadata(const QString& profilePath, QMap<QString, QString>& metadata) const
{
    int status = CX_FAILURE;
    EngineHandle<KvProfileRef> profile = openProfile(profilePath, status);
    if (status != CX_SUCCESS || !profile)
        return;
    EngineHandle<KvNameValueMapRef> map = holdHandle(KvProfileGetMetaDataMap(profile.get(), &status), KvNameValueMapRelease);
    if (status != CX_SUCCESS || !map)
        return;
    CorvexUtilities::readNameValueEntries(map.get(), metadata);
}

// The creator is compared without regard to case. A profile that cannot be read has no creator
// entry and so counts as foreign.
bool CorvexSDKWrapper::isCreatedByApplication(const QString& profilePath) const
{
    QMap<QString, QString> metadata;
    readProfileMetadata(profilePath, metadata);
    return metadata.contains(creatorAppKey) &&
           metadata.value(creatorAppKey).compare(creatorAppValue, Qt::CaseInsensitive) == 0;
}

// Unlike the creator name, the type has to match exactly, including its case. The creator itself
// is not checked here; validateProfile() does that first.
bool CorvexSDKWrapper::isOBCProfile(const QString& profilePath) const
{
    QMap<QString, QString> metadata;
    readProfileMetadata(profilePath, metadata);
    return metadata.contains(creatorTypeKey) && metadata.value(creatorTypeKey) == creatorTypeObc;
}

void CorvexSDKWrapper::attachQuorlenMetadata(KvNameValueMapRef map, int& status)
{
    addNameValue(map, creatorAppKey, creatorAppValue, status);
}

// Writes both marks that validateProfile() looks for in an OBC profile: the creator that
// isCreatedByApplication() reads and the type that isOBCProfile() reads.
void CorvexSDKWrapper::attachOBCPrinterMetadata(KvNameValueMapRef map, int& status)
{
    attachQuorlenMetadata(map, status);
    // Adding the type overwrites the status, so without this test a failed creator entry would be
    // hidden by a type entry that worked.
    if (status == CX_SUCCESS)
        addNameValue(map, creatorTypeKey, creatorTypeObc, status);
}

void CorvexSDKWrapper::attachDeviceLinkProfileNames(KvNameValueMapRef map, const QString& source,
                                                    const QString& destination, int& status)
{
    addNameValue(map, QStringLiteral("DeviceLinkSourceProfileName"), source, status);
    // The destination is added only after the source, for the same reason: its status would
    // replace the failure of the first.
    if (status == CX_SUCCESS)
        addNameValue(map, QStringLiteral("DeviceLinkDestinationProfileName"), destination, status);
}

QString CorvexSDKWrapper::profileDescription(const QString& profilePath) const
{
    return profileText(profilePath, KvProfileGetDescription);
}

QString CorvexSDKWrapper::profileCopyright(const QString& profilePath) const
{
    return profileText(profilePath, KvProfileGetCopyright);
}

// Asks the engine by path and opens no profile handle. An invalid QDateTime stands for failure,
// and the times are good to the second.
QDateTime CorvexSDKWrapper::profileCreationTime(const QString& profilePath) const
{
    CorvexString path(profilePath);
    if (!path.uniString())
        return QDateTime();
    int status = CX_FAILURE;
    const KvDateTime t = KvProfileGetCreationTime(path.uniString(), &status);
    if (status != CX_SUCCESS)
        return QDateTime();
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second, 0));
}

// Prepares the text and leaves the opening, saving and error line to editProfile(). The lambda
// holds the text by reference, which works because editProfile() runs the edit before it returns.
// The reason is written on failure only and may be null.
bool CorvexSDKWrapper::setProfileDescription(const QString& profilePath, const QString& description, QString* reason)
{
    CorvexString text(description);
    return editProfile(
        profilePath, QStringLiteral("description"),
        [&](KvEditableICCProfileRef profile, int* status) {
            KvEditableICCProfileSetTextTag(profile, KV_TAG_DESC, text.uniString(), status);
        },
        reason);
}

bool CorvexSDKWrapper::setProfileCopyright(const QString& profilePath, const QString& copyright, QString* reason)
{
    CorvexString text(copyright);
    return editProfile(
        profilePath, QStringLiteral("copyright"),
        [&](KvEditableICCProfileRef profile, int* status) {
            KvEditableICCProfileSetTextTag(profile, KV_TAG_CPRT, text.uniString(), status);
        },
        reason);
}

// The name also goes into the error line, so a failed edit of CreatorApp reads "Failed to write
// the metadata CreatorApp of profile ...". Since CreatorApp and CreatorType are ordinary entries,
// a change made to them here also changes what validateProfile() decides about the file.
bool CorvexSDKWrapper::setProfileMetadataValue(const QString& profilePath, const QString& name, const QString& value,
                                               QString* reason)
{
    CorvexString key(name);
    CorvexString text(value);
    return editProfile(
        profilePath, QStringLiteral("metadata %1").arg(name),
        [&](KvEditableICCProfileRef profile, int* status) {
            KvEditableICCProfileSetMetaDataValue(profile, key.uniString(), text.uniString(), status);
        },
        reason);
}

// The three weights go to the engine as they are; 1, 1, 1 are the usual reference conditions, and
// a larger weight makes its term count for less. The result is left alone when either colour is
// short or the engine fails.
bool CorvexSDKWrapper::calculateDeltaE2000(const QVector<double>& lab1, const QVector<double>& lab2, double kL,
                                           double kC, double kH, double& result) const
{
    return deltaE(lab1, lab2, result,
                  [&](KvColorRef a, KvColorRef b, int* s) { return KvCalculateDeltaE2000(a, b, kL, kC, kH, s); });
}

// The CIE94 formula takes its weighting from the reference colour, so swapping lab1 and lab2 can
// change the answer.
bool CorvexSDKWrapper::calculateDeltaE94(const QVector<double>& lab1, const QVector<double>& lab2, double kL,
                                         double kC, double kH, double& result) const
{
    return deltaE(lab1, lab2, result,
                  [&](KvColorRef a, KvColorRef b, int* s) { return KvCalculateDeltaE94WithLch(a, b, kL, kC, kH, s); });
}

// CMC is not symmetric either: its tolerances come from the reference colour. The usual ratios are
// 2:1 for acceptability and 1:1 for perceptibility, passed as l and c.
bool CorvexSDKWrapper::calculateDeltaECMC(const QVector<double>& lab1, const QVector<double>& lab2, double l, double c,
                                          double& result) const
{
    return deltaE(lab1, lab2, result, [&](KvColorRef a, KvColorRef b, int* s) { return KvCalculateDeltaECMC(a, b, l, c, s); });
}

bool CorvexSDKWrapper::calculateDeltaE76(const QVector<double>& lab1, const QVector<double>& lab2, double& result) const
{
    return deltaE(lab1, lab2, result, [](KvColorRef a, KvColorRef b, int* s) { return KvCalculateDeltaE(a, b, s); });
}

bool CorvexSDKWrapper::calculateDeltaHab(const QVector<double>& lab1, const QVector<double>& lab2, double& result) const
{
    return deltaE(lab1, lab2, result, [](KvColorRef a, KvColorRef b, int* s) { return KvCalculateDeltaHab(a, b, s); });
}

// The engine's return value and its status both have to report success. On failure the caller's
// ratio is not changed and the display log gets the cause.
bool CorvexSDKWrapper::getContrastRatio(const QString& profilePath, double& ratio) const
{
    CorvexString path(profilePath);
    double value = -1.0;
    int status = CX_FAILURE;
    if (KvProfileGetContrastRatio(path.uniString(), &value, &status) && status == CX_SUCCESS) {
        ratio = value;
        return true;
    }
    BridgeLog::error(BridgeLog::display(), LOG_HERE,
                     BridgeLog::withEngineFailure(
                         QStringLiteral("Error getting contrast ration from profile [%1]. Error code [%2]")
                             .arg(profilePath)
                             .arg(status),
                         status));
    return false;
}

// Builds an illuminant of the chosen kind and wraps it in a viewing environment. Kind 0 uses only
// the standard code, kind 1 only the temperature in kelvin, and kind 2 the spectrum and the name.
// The caller owns the environment and releases it with KvViewingEnvironmentRelease. Null is the
// sign of failure: an unknown kind returns it without touching the status, so the status alone is
// not enough.
KvViewingEnvironmentRef CorvexSDKWrapper::createViewingEnvRef(int kind, int standardCode, double kelvin,
                                                              KvColorRef spectrum, const QString& name,
                                                              int& status) const
{
    EngineHandle<KvIlluminantRef> illuminant = holdHandle<KvIlluminantRef>(nullptr, KvIlluminantRelease);
    switch (kind) {
    case 0: illuminant.reset(KvIlluminantCreateForStandard(standardCode, &status)); break;
    case 1: illuminant.reset(KvIlluminantCreateForDaylight(kelvin, &status)); break;
    case 2: illuminant.reset(KvIlluminantCreateForCustom(spectrum, &status)); break;
    default: BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Unknown illuminant type")); return nullptr;
    }
    if (!illuminant || status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Failed to construct illuminant ref. Error code ") + statusName(status));
        return nullptr;
    }
    // Only the custom illuminant takes the caller's name. It has to be set before the environment
    // is made, because the environment keeps a copy and a later name would not reach it.
    if (kind == 2) {
        CorvexString text(name);
        KvIlluminantSetName(illuminant.get(), text.uniString(), &status);
        if (status != CX_SUCCESS) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE, QString());
            return nullptr;
        }
    }
    // The environment keeps a copy of the illuminant; ours is released here.
    KvViewingEnvironmentRef environment = KvViewingEnvironmentCreateWithIlluminant(illuminant.get(), &status);
    if (!environment || status != CX_SUCCESS) {
        KvViewingEnvironmentRelease(environment);
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Failed to create the viewing env. Error code ") + statusName(status));
        return nullptr;
    }
    return environment;
}

// No status is asked for and nothing is logged: the caller gets a plain yes or no.
// getProfileLuminanceXYZ() is the call that explains a luminance it cannot read.
bool CorvexSDKWrapper::hasLuminanceTag(const QString& profilePath) const
{
    CorvexString path(profilePath);
    return KvIsTagInProfile(path.uniString(), KV_TAG_LUMI, nullptr) != 0;
}

bool CorvexSDKWrapper::hasChromaticAdaptationTag(const QString& profilePath) const
{
    CorvexString path(profilePath);
    return KvIsTagInProfile(path.uniString(), KV_TAG_CHAD, nullptr) != 0;
}

// Reads the luminance tag as XYZ in cd/m2. It accepts exactly one XYZ value of three coordinates
// with a finite Y above zero; anything else is logged and leaves the caller's list unchanged.
bool CorvexSDKWrapper::getProfileLuminanceXYZ(const QString& profilePath, QList<double>& xyz) const
{
    CorvexString path(profilePath);
    int status = CX_FAILURE;
    EngineHandle<KvEditableICCProfileRef> profile =
        holdHandle(KvEditableICCProfileFromPathCreate(path.uniString(), &status), KvEditableICCProfileRelease);
    int count = 0;
    // The tag is read only from a profile that opened, so the status of a failed open survives to
    // the error line.
    KvColorRef* values = profile && status == CX_SUCCESS
                             ? KvEditableICCProfileGetXYZTagValues(profile.get(), KV_TAG_LUMI, &count, &status)
                             : nullptr;
    // The file's read and the tag's, the engine's own failures, with its reason.
    const QString readFailure = status != CX_SUCCESS ? BridgeLog::engineFailure(status) : QString();
    // From here on the status can also be set by this method, and the engine has no reason to give
    // for that. The engine's reason was therefore taken above, and it stays empty when the reads
    // themselves worked.
    double coordinates[3] = {0, 0, 0};
    if (values && status == CX_SUCCESS && count == 1) {
        if (KvColorGetNumberOfCoordinates(values[0], &status) == 3 && status == CX_SUCCESS)
            KvColorGetCoordinates(values[0], coordinates, &status);
        else if (status == CX_SUCCESS)
            status = CX_NUM_COORDS_MISMATCH;
    } else if (status == CX_SUCCESS) {
        // A missing value and more than one value both end here and are reported as a missing tag.
        status = CX_ICC_MISS_TAG;
    }
    if (values)
        KvColorArrayRelease(values, count);
    // The engine gives XYZ tags on the Y = 100 scale of the PCS; 'lumi' holds cd/m2.
    const double Y = coordinates[1] / 100.0;
    // Written as a negated comparison so that a NaN fails too, since NaN > 0 is false; isfinite
    // then stops an infinite Y. When the reads all worked and only the number is unusable, the
    // line names CX_BAD_VALUE instead of success.
    if (status != CX_SUCCESS || !(Y > 0) || !std::isfinite(Y)) {
        QString line = QStringLiteral("Failed to read the Lumi tag from profile - %1. Got error code - %2")
                           .arg(profilePath)
                           .arg(status == CX_SUCCESS ? CX_BAD_VALUE : status);
        if (!readFailure.isEmpty())
            line += QStringLiteral(" (%1)").arg(readFailure);
        BridgeLog::error(BridgeLog::display(), LOG_HERE, line);
        return false;
    }
    // All three coordinates are brought to the same scale: an engine Y of 12000 becomes 120 cd/m2.
    xyz = {coordinates[0] / 100.0, Y, coordinates[2] / 100.0};
    return true;
}

// Copies the nine matrix values in the order the engine gives them. The caller's list is cleared
// only after the read succeeded, so a failure leaves the old matrix in place.
bool CorvexSDKWrapper::getChromaticAdaptationMatrix(const QString& profilePath, QList<double>& matrix) const
{
    CorvexString path(profilePath);
    int status = CX_FAILURE;
    EngineHandle<KvProfileRef> profile = holdHandle(KvProfileFromPathCreate(path.uniString(), &status), KvProfileRelease);
    if (!profile || status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         BridgeLog::withEngineFailure(
                             QStringLiteral("Failed to create KvProfileRef from %1").arg(profilePath), status));
        return false;
    }
    double values[9] = {};
    KvProfileGetChromaticAdaptation(profile.get(), values, &status);
    if (status != CX_SUCCESS) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         BridgeLog::withEngineFailure(
                             QStringLiteral("Failed to read Chromatic Adaptation Matrix from %1").arg(profilePath),
                             status));
        return false;
    }
    matrix.clear();
    for (double v : values)
        matrix << v;
    return true;
}

// Gives the media white point as Lab relative to D50. The tag holds XYZ, so its first value is
// copied, given the D50 reference white and converted. Failures are written as info lines to the
// main log, and the caller's vector changes only on success.
bool CorvexSDKWrapper::getProfileWhitePoint(const QString& profilePath, QVector<double>& whitePoint) const
{
    CorvexString path(profilePath);
    int status = CX_FAILURE;
    EngineHandle<KvEditableICCProfileRef> profile =
        holdHandle(KvEditableICCProfileFromPathCreate(path.uniString(), &status), KvEditableICCProfileRelease);
    if (status != CX_SUCCESS || !profile) {
        // info() takes no source location, so the place is put into the text by hand.
        BridgeLog::info(BridgeLog::main(),
                        BridgeLog::withEngineFailure(
                            QStringLiteral("%1 -> Error calling KvEditableICCProfileFromPathCreate() in "
                                           "CorvexSDKWrapper::getProfileWhitePoint()")
                                .arg(logLocation(LOG_HERE)),
                            status));
        return false;
    }
    int count = 0;
    KvColorRef* values = KvEditableICCProfileGetXYZTagValues(profile.get(), KV_TAG_WTPT, &count, &status);
    EngineHandle<KvColorRef> white = holdHandle<KvColorRef>(nullptr, KvColorRelease);
    // The array is released just below, so the value needed later is copied out of it first.
    if (status == CX_SUCCESS && values && count >= 1)
        white.reset(KvColorCopy(values[0], &status));
    KvColorArrayRelease(values, count);
    if (status != CX_SUCCESS || count < 1 || !white) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 -> Error calling KvEditableICCProfileGetXYZTagValues() in CorvexSDKWrapper::getProfileWhitePoint()")
                               .arg(logLocation(LOG_HERE)));
        return false;
    }
    // Lab depends on its reference white, so D50 has to be set before the conversion. A tag equal
    // to D50 itself then gives 100, 0, 0, and a warmer paper white gives a positive b.
    KvColorSetWhitePoint(white.get(), iccD50, &status);
    EngineHandle<KvColorRef> lab = holdHandle(KvConvertColor(white.get(), KV_CS_LAB, &status), KvColorRelease);
    double coordinates[3] = {0, 0, 0};
    if (status == CX_SUCCESS && lab)
        KvColorGetCoordinates(lab.get(), coordinates, &status);
    if (status != CX_SUCCESS || !lab) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 -> Error calling KvConvertColor() in CorvexSDKWrapper::getProfileWhitePoint()")
                               .arg(logLocation(LOG_HERE)));
        return false;
    }
    whitePoint = {coordinates[0], coordinates[1], coordinates[2]};
    return true;
}

// The reverse of getProfileWhitePoint(): Lab relative to D50 is converted to XYZ and stored in the
// white point tag. The file is rewritten only by the save at the end, so each earlier return
// leaves it as it was. The reason, when asked for, gets the engine's words or a status name.
bool CorvexSDKWrapper::setProfileWhitePoint(const QString& profilePath, const QVector<double>& whitePoint,
                                            QString* reason)
{
    CorvexString path(profilePath);
    int status = CX_FAILURE;
    EngineHandle<KvEditableICCProfileRef> profile =
        holdHandle(KvEditableICCProfileFromPathCreate(path.uniString(), &status), KvEditableICCProfileRelease);
    if (status != CX_SUCCESS || !profile) {
        const QString failure = BridgeLog::engineFailure(status);
        BridgeLog::info(BridgeLog::main(),
                        QStringLiteral("%1 -> Error calling KvEditableICCProfileFromPathCreate() in "
                                       "CorvexSDKWrapper::setProfileWhitePoint() (%2)")
                            .arg(logLocation(LOG_HERE), failure));
        return failWith(reason, failure);
    }
    // Checked here although labColor() checks it as well: a short list is refused without an
    // engine call, so the reason has to come from statusName() and not from what the engine last
    // reported.
    if (whitePoint.size() < 3) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 -> Error converting white point Lab to XYZ.").arg(logLocation(LOG_HERE)));
        return failWith(reason, statusName(CX_BAD_PARAMETER));
    }
    EngineHandle<KvColorRef> lab = labColor(whitePoint, status);
    if (status != CX_SUCCESS || !lab) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 -> Error converting white point Lab to XYZ.").arg(logLocation(LOG_HERE)));
        return failWith(reason, BridgeLog::engineFailure(status));
    }
    // The same reference white as in the reading direction. With another one a white point read
    // and written back would shift.
    KvColorSetWhitePoint(lab.get(), iccD50, &status);
    EngineHandle<KvColorRef> xyz = holdHandle(KvConvertColor(lab.get(), KV_CS_XYZ, &status), KvColorRelease);
    if (status != CX_SUCCESS || !xyz) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 -> Error converting white point Lab to XYZ.").arg(logLocation(LOG_HERE)));
        return failWith(reason, BridgeLog::engineFailure(status));
    }
    // The engine takes an array of colours, and the address of this one handle serves as an array
    // of one. The handle still owns the colour and keeps it until after the save.
    KvColorRef color = xyz.get();
    KvEditableICCProfileSetXYZTagValues(profile.get(), KV_TAG_WTPT, &color, 1, &status);
    if (status != CX_SUCCESS) {
        BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 -> KvEditableICCProfileSetXYZTagValues() failed.").arg(logLocation(LOG_HERE)));
        return failWith(reason, BridgeLog::engineFailure(status));
    }
    KvEditableICCProfileSaveToPath(profile.get(), path.uniString(), &status);
    if (status != CX_SUCCESS) {
        const QString failure = BridgeLog::engineFailure(status);
        BridgeLog::info(BridgeLog::main(),
                        BridgeLog::withEngineFailure(
                            QStringLiteral("%1 -> KvEditableICCProfileSaveToPath() failed.").arg(logLocation(LOG_HERE)),
                            status));
        return failWith(reason, failure);
    }
    return true;
}

// Adds the Lab values of the profile's extra colours to the end of the caller's list, which is not
// cleared first. A profile with no extra colours returns false, the same as one that cannot be
// opened, and neither is logged.
bool CorvexSDKWrapper::getExtraColorData(const QString& profilePath, QVector<QVector<double>>& colors) const
{
    int status = CX_FAILURE;
    EngineHandle<KvProfileRef> profile = openProfile(profilePath, status);
    if (status != CX_SUCCESS || !profile)
        return false;
    int other = 0;
    int count = 0;
    KvColorRef* extra = nullptr;
    KvProfileGetExtraColorData(profile.get(), &other, &extra, &count, &status);
    if (status != CX_SUCCESS || !extra || count == 0) {
        KvReleaseChart(extra, count);
        return false;
    }
    for (int i = 0; i < count; ++i) {
        double lab[3] = {0, 0, 0};
        int readStatus = CX_FAILURE;
        KvColorGetCoordinates(extra[i], lab, &readStatus);
        colors.append({lab[0], lab[1], lab[2]});
    }
    // The values have been copied out by now, so the engine's array can go.
    KvReleaseChart(extra, count);
    return true;
}

// Runs its checks from the most general to the most specific and stops at the first that fails:
// the creator, the OBC mark for workflow 8, the CxF data of printer profiles, and last the colour
// space for some workflows. The return value is the verdict. The warning is only text to show and
// can be empty for a rejected profile, so a caller must not take an empty warning for approval.
bool CorvexSDKWrapper::validateProfile(const QString& profilePath, int colorSpace, int workflowType, QString& warning)
{
    // A drop that several views handle is checked by each of them: every check runs each time, and
    // only its warning stays quiet for a while after one was given.
    warning.clear();
    // If three views check the same bad drop at once, the first gets the text and starts the quiet
    // time; the other two get false with an empty warning.
    const auto reject = [this, &warning](const QString& text) {
        if (m_profileErrorDialogsEnabled) {
            warning = text;
            disableProfileErrorDialogs();
        }
        return false;
    };

    if (!isCreatedByApplication(profilePath))
        return reject(tr("This profile was not created by Torvane\nand cannot be modified or optimized further."));
    if (workflowType == 8 && !isOBCProfile(profilePath))
        return reject(tr("This profile is not an OBC profile. Hence, cannot be used in this workflow."));

    const int kind = profileKindFlags(profilePath);
    // PrinterKinds is used as a mask over the printer flags, so display and device link profiles
    // skip the CxF check.
    if (kind & PrinterKinds) {
        CorvexString path(profilePath);
        int status = CX_FAILURE;
        EngineHandle<KvUniStringRef> cxf = holdHandle(KvProfileGetCxfDataBuffer(path.uniString(), &status), KvUniStringRelease);
        // Data made only of white space counts as missing.
        if (status != CX_SUCCESS || uniStringToQString(cxf.get()).trimmed().isEmpty())
            return reject(tr("This profile lacks CxF data\nand cannot be modified or optimized further."));
    }

    // Only these workflows care about the colour space; for the others the profile has passed at
    // this point.
    switch (workflowType) {
    case 5: case 6: case 7: case 8: case 9: case 13: break;
    default: return true;
    }
    // A colorSpace of 0 asks for RGB and any other number for CMYK. The multi-ink kinds, CMYK+1 to
    // CMYK+4, are not RGB and so pass wherever CMYK is expected.
    if (kind == PrinterRgbKind && colorSpace != 0)
        return reject(tr("Profile's color space is RGB, but CMYK was expected."));
    if (kind != PrinterRgbKind && colorSpace == 0)
        return reject(tr("Profile's color space is CMYK, but RGB was expected."));
    return true;
}

// Called only while warnings are on, so a rejection during the quiet time does not extend it. The
// timer needs a running event loop in this object's thread to turn the warnings back on, and it is
// dropped if the object is destroyed first.
void CorvexSDKWrapper::disableProfileErrorDialogs()
{
    m_profileErrorDialogsEnabled = false;
    QTimer::singleShot(quietMilliseconds, this, &CorvexSDKWrapper::onEnableProfileErrorDialogs);
}

void CorvexSDKWrapper::onEnableProfileErrorDialogs()
{
    m_profileErrorDialogsEnabled = true;
}

QString CorvexSDKWrapper::profileFileExtension()
{
    return QStringLiteral(".icm");
}

// There is one path for one cached profile, shared by the code that writes it and the code that
// removes it. An empty string means there is no private folder, and both test for that before they
// touch a file.
QString CorvexSDKWrapper::cachedBeforeProfilePath()
{
    // The copy is installed again by a restore: it lives in this user's private folder, never
    // under a fixed name in the shared temporary folder where anyone could plant a file.
    const QString folder = os::Folders::privateTempFolder();
    if (folder.isEmpty())
        return QString();
    return folder + QDir::separator() + QStringLiteral("beforeProfile") + profileFileExtension();
}

// Returns the name, or the next number for an empty one. Display and device names draw on the same
// counter, so a first display lacking both becomes "Display 1" and "Display 2". getDisplayList()
// resets the counter, which makes a repeated listing give the same numbers.
QString CorvexSDKWrapper::defaultDisplayName(const QString& name)
{
    if (!name.isEmpty())
        return name;
    ++m_unnamedDisplayCount;
    return tr("Display %1").arg(m_unnamedDisplayCount);
}

// Tells whether the engine can make a match object for the reference, the displays and the folder.
// The object itself is not looked into and is released at once.
bool CorvexSDKWrapper::matchDisplays(const QString& reference, const QStringList& displays, const QString& folder)
{
    const auto first = holdHandle(qStringToUniString(reference), &KvUniStringRelease);
    const auto last = holdHandle(qStringToUniString(folder), &KvUniStringRelease);
    // The engine wants an array of raw strings, while something has to own them until the call is
    // over. The first vector owns and the second only points; growing the first moves the handles,
    // not the engine strings they hold.
    std::vector<EngineHandle<KvUniStringRef>> held;
    std::vector<KvUniStringRef> names;
    for (const QString& display : displays) {
        held.push_back(holdHandle(qStringToUniString(display), &KvUniStringRelease));
        names.push_back(held.back().get());
    }
    int status = 0;
    KvDisplayProfileMatchRef match =
        KvDisplayProfileMatchDisplaysCreate(first.get(), names.data(), int(names.size()), last.get(), &status);
    if (!match)
        return false;
    KvDisplayProfileMatchRelease(match);
    return true;
}

namespace {
// An engine measure of a spectrum's values (values, count, status): its result, the status's name.
double spectralMeasure(const QList<double>& spectrum, QString& status, double (*measure)(const double*, int, int*))
{
    // The engine takes a pointer and a count, and a vector guarantees the doubles lie next to each
    // other.
    const std::vector<double> values(spectrum.begin(), spectrum.end());
    int code = 0;
    const double result = measure(values.data(), int(values.size()), &code);
    // Set on success as well, so the caller compares it with the name of success and does not test
    // for an empty string.
    status = CorvexSDKWrapper::statusName(code);
    return result;
}
} // namespace

double CorvexSDKWrapper::colorTemperatureFromReflectance(const QList<double>& spectrum, QString& status)
{
    return spectralMeasure(spectrum, status, &KvGetColorTempFromSpectralReflectance);
}

// The engine wants a colour here and not bare numbers, so the spectrum is first made into a
// spectral colour. If that fails the result is -1 with the status of that step; otherwise the
// status is that of the temperature call, and the caller checks it before using the number.
double CorvexSDKWrapper::colorTemperatureFromEmission(const QList<double>& spectrum, QString& status)
{
    const std::vector<double> values(spectrum.begin(), spectrum.end());
    int code = 0;
    const auto colour = holdHandle(KvColorCreate(values.data(), int(values.size()), KV_CS_SPECTRAL, nullptr, &code),
                                   &KvColorRelease);
    status = statusName(code);
    if (!colour || code != 0)
        return -1;
    const double kelvin = KvGetColorTempFromSpectralEmissive(colour.get(), &code);
    status = statusName(code);
    return kelvin;
}

double CorvexSDKWrapper::luxFromSpectrum(const QList<double>& spectrum, QString& status)
{
    return spectralMeasure(spectrum, status, &KvGetLUXFromSpectral);
}

// Asks the engine for the displays and copies each into a DisplayInfo. Nothing in the result
// points back into the engine's list, which is released before the return. An empty list means the
// query failed or found no display, and the display log holds the status.
QList<DisplayInfo> CorvexSDKWrapper::getDisplayList()
{
    QList<DisplayInfo> displays;
    // Numbering starts again with each listing, so unnamed displays do not count on from the last
    // one.
    m_unnamedDisplayCount = 0;
    int count = 0;
    int status = -1;
    KvDisplayInfoRef* list = KvGetDisplayList(&count, &status, 1);
    // Mirrored displays are reported as an error although the list is filled. That case is logged
    // and the list is still used; for other errors the list is released and an empty result
    // returned.
    if (status == CX_CLONE_MODE_ERROR && count > 0 && list) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         QStringLiteral("CX_CLONE_MODE_ERROR while getting display list: %1").arg(status));
    } else if (status != CX_SUCCESS || count < 1 || !list) {
        if (list)
            KvDisplayInfoListRelease(list, count);
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         QStringLiteral("Error in getting display list: %1").arg(status));
        return displays;
    }
    // Takes over a string from a getter: copies it and releases it. Each string has to pass
    // through here once, because a second use would release it twice.
    auto text = [](KvUniStringRef string) {
        const QString value = uniStringToQString(string);
        KvUniStringRelease(string);
        return value;
    };
    for (int i = 0; i < count; ++i) {
        KvDisplayInfoRef info = list[i];
        DisplayInfo d;
        d.displayName = defaultDisplayName(text(KvDisplayInfoGetDisplayName(info, &status)));
        d.deviceName = defaultDisplayName(text(KvDisplayInfoGetDeviceName(info, &status)));
        d.hardwareId = text(KvDisplayInfoGetDisplayHardwareId(info, &status));
        d.displayId = KvDisplayInfoGetDisplayId(info, &status);
        d.primary = KvDisplayInfoGetIsPrimary(info, &status) != 0;
        d.appleDisplay = KvDisplayInfoGetIsAppleDisplay(info, &status) != 0;
        // This replaces the hardware id read above and has to happen before the selector is asked,
        // so that the selector sees "iMac 4k".
        if (KvDisplayInfoGetIsiMac4kOrAbove(info, &status) != 0)
            d.hardwareId = QStringLiteral("iMac 4k");
        if (ReplaceableMatrixSelector::current()) {
            d.calibrationMatrix = ReplaceableMatrixSelector::current()(d.displayName, d.hardwareId);
            BridgeLog::info(BridgeLog::display(),
                            QStringLiteral("Display technology type (from calibration matrix) for display name: [%1] "
                                           "Technology Type: [%2]")
                                .arg(d.displayName, d.calibrationMatrix));
        }
        d.manufacturerId = text(KvDisplayInfoGetManufacturerId(info, &status));
        d.serialNumber = text(KvDisplayInfoGetSerialNumberCopy(info, &status));
        d.frequency = KvDisplayInfoGetFrequency(info, &status);
        BridgeLog::info(BridgeLog::display(),
                        QStringLiteral("Display refresh rate for display name: [%1] Refresh Rate: [%2]")
                            .arg(d.displayName)
                            .arg(d.frequency));
        displays.append(d);
    }
    KvDisplayInfoListRelease(list, count);
    return displays;
}

// Keeps a copy of the display's present profile for a later restore. The old copy goes first, so
// when there is no profile or the copy fails, a restore cannot find the profile of an earlier run
// or of another monitor.
void CorvexSDKWrapper::cacheBeforeProfile(int monitorIndex)
{
    removeCachedBeforeProfile();
    const QString current = ProfilesDirectory::instance()->displayProfilePath(monitorIndex);
    const QString cached = cachedBeforeProfilePath();
    if (cached.isEmpty()) {
        BridgeLog::error(BridgeLog::display(), LOG_HERE,
                         QStringLiteral("No private temporary folder: the before profile is not cached."));
    } else if (!current.isEmpty() && QFile::exists(current)) {
        // QFile::copy() does not overwrite: a file still at the target would make it fail.
        QFile::remove(cached);
        // A copy in this user's private folder, only for a restore: a failure is noted, not shown.
        QFile source(current);
        // Copied through a QFile object, because the static copy() would leave no error text for
        // the log line.
        if (!source.copy(cached))
            BridgeLog::error(BridgeLog::display(), LOG_HERE,
                             QStringLiteral("The before profile %1 is not cached: %2: %3")
                                 .arg(current, cached, source.errorString()));
    } else {
        BridgeLog::info(BridgeLog::display(), QStringLiteral("No before profile to cache."));
    }
}

// The result of the removal is ignored, since having no cached file is the normal case before the
// first caching.
void CorvexSDKWrapper::removeCachedBeforeProfile()
{
    const QString cached = cachedBeforeProfilePath();
    if (!cached.isEmpty())
        QFile::remove(cached);
}

// The engine writes the converted picture to outputPath and the pixmap is then loaded from there,
// so the path has to be writable, and the file stays behind for the caller. A failure gives a null
// pixmap and two lines in the display log.
QPixmap CorvexSDKWrapper::transformImage(const QString& imagePath, const QString& outputPath, const QString& profilePath)
{
    CorvexString image(imagePath);
    CorvexString profile(profilePath);
    CorvexString output(outputPath);
    int status = CX_FAILURE;
    KvImageTransform(image.uniString(), profile.uniString(), output.uniString(), &status);
    if (status == CX_SUCCESS)
        return QPixmap(outputPath, nullptr, Qt::AutoColor);
    QString message;
    // Two statuses describe the chosen picture itself and get a plain sentence; for the others the
    // line carries the status number and the engine's reason.
    if (status == CX_NOT_IMPLEMENTED)
        message = QStringLiteral("The image selected is 16-bit which is currently not supported.");
    else if (status == CX_IMAGE_PROFILE_ERROR)
        message = QStringLiteral("The image selected does not have an embedded profile.");
    else
        message = BridgeLog::withEngineFailure(QStringLiteral("Failed to transform image with kvStatus %1.").arg(status),
                                               status);
    BridgeLog::error(BridgeLog::display(), LOG_HERE, message);
    BridgeLog::error(BridgeLog::display(), LOG_HERE,
             QStringLiteral("Transform image failure params: Image [%1] To profile [%2]").arg(imagePath, profilePath));
    return QPixmap();
}

// Releases the two transforms and sets them to null, so calling it twice does no harm. The preview
// image is left alone; loadPrintPreviewImage() replaces that one.
void CorvexSDKWrapper::releasePrintPreview()
{
    if (m_previewTransformCmyk)
        KvPrintPreviewTransformRelease(m_previewTransformCmyk);
    if (m_previewTransformLab)
        KvPrintPreviewTransformRelease(m_previewTransformLab);
    m_previewTransformCmyk = nullptr;
    m_previewTransformLab = nullptr;
}

// Loads a picture, shrinks it if it is large and builds the two preview transforms from it. The
// old transforms are dropped first because they belong to the old picture. On success the image
// and both transforms are set. On failure there are no transforms, though the image may still be
// held, so the image alone does not show that a preview is ready.
bool CorvexSDKWrapper::loadPrintPreviewImage(const QString& imagePath)
{
    releasePrintPreview();
    int status = CX_SUCCESS;
    const auto loadFailed = [&imagePath, &status] {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         BridgeLog::withEngineFailure(
                             QStringLiteral("****************** Error loading image '%1' (missing from Quorlen directory?).")
                                 .arg(imagePath),
                             status));
        return false;
    };
    {
        // The picture replaces the one held before, whether or not it loads.
        if (m_previewImage)
            KvCorvexImageRelease(m_previewImage);
        m_previewImage = nullptr;
        CorvexString path(imagePath);
        m_previewImage = KvCorvexImageCreateFromFile(path.uniString(), 0, &status);
        if (status != CX_SUCCESS || !m_previewImage) {
            if (m_previewImage)
                KvCorvexImageRelease(m_previewImage);
            m_previewImage = nullptr;
            return loadFailed();
        }
        // The transforms below start from the picture's own colours, so one without an embedded
        // profile is refused. This path returns false without a log line.
        if (KvCorvexImageGetICCProfileSize(m_previewImage, &status) == 0) {
            KvCorvexImageClear(m_previewImage, &status);
            return false;
        }
        const unsigned width = KvCorvexImageGetWidth(m_previewImage, &status);
        const unsigned height = KvCorvexImageGetHeight(m_previewImage, &status);
        if (width > 1000 || height > 1000) {
            // One factor for both sides keeps the proportions. A picture 3000 wide and 2000 high
            // has scale 3 and becomes 1000 by 666, the fraction being cut off. The resize call
            // takes the height before the width.
            const float scale = float(std::max(width, height)) / 1000.0f;
            KvCorvexImageResize(m_previewImage, 0, unsigned(float(height) / scale), unsigned(float(width) / scale),
                                &status);
            if (status != CX_SUCCESS) {
                return loadFailed();
            }
        }
    }
    const EngineHandle<KvUniStringRef> lab = holdHandle(
        qStringToUniString(ProfilesDirectory::instance()->labPreviewProfilePath()), KvUniStringRelease);
    const EngineHandle<KvUniStringRef> cmyk = holdHandle(
        qStringToUniString(ProfilesDirectory::instance()->cmykPreviewProfilePath()), KvUniStringRelease);
    // Made from the picture after shrinking, so a resize after this point would not match the
    // transforms.
    m_previewTransformCmyk =
        KvGetPrintPreviewTransformPerceptualCMYKWithCorvexImage(lab.get(), cmyk.get(), m_previewImage, &status);
    if (status != CX_SUCCESS) {
        releasePrintPreview();
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         BridgeLog::withEngineFailure(
                             QStringLiteral("Error <%1> in KvGetPrintPreviewTransformPerceptualCMYK()").arg(status), status));
        return false;
    }
    m_previewTransformLab = KvGetPrintPreviewTransformPerceptualLabWithCorvexImage(lab.get(), m_previewImage, &status);
    if (status != CX_SUCCESS) {
        // This also drops the CMYK transform that was just made: the two exist together or not at
        // all.
        releasePrintPreview();
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         BridgeLog::withEngineFailure(
                             QStringLiteral("Error <%1> in KvGetPrintPreviewTransformPerceptualLab()").arg(status), status));
        return false;
    }
    return true;
}

// The size after shrinking, so at most 1000 on a side and not necessarily that of the file. With
// no image, or when the engine cannot read it, the size is invalid.
QSize CorvexSDKWrapper::printPreviewImageSize() const
{
    if (!m_previewImage)
        return QSize();
    int status = CX_SUCCESS;
    const unsigned width = KvCorvexImageGetWidth(m_previewImage, &status);
    const unsigned height = KvCorvexImageGetHeight(m_previewImage, &status);
    return status == CX_SUCCESS ? QSize(int(width), int(height)) : QSize();
}

namespace {

// A Lab value (D50) through the reference Lab profile into an RGB profile: device values cut to
// integers, alpha 255; an invalid colour when the conversion fails.
QColor labThroughProfile(double L, double a, double b, const QString& rgbProfile)
{
    ProfilesDirectory* profiles = ProfilesDirectory::instance();
    CorvexString source(profiles->labProfilePath()), destination(rgbProfile);
    int status = 0;
    // A new transform is built for each colour and released at the end, which matters to a caller
    // converting many colours in a loop. The handles in this function are released by hand, so a
    // new early return has to release what exists at that point.
    KvTransformRef transform =
        KvTransformCreateHandleFromTwoProfiles(source.uniString(), destination.uniString(), 3, &status);
    if (status != CX_SUCCESS || !transform) {
        KvTransformRelease(transform);
        return QColor();
    }
    const double lab[3] = {L, a, b};
    KvColorRef color = KvColorCreate(lab, 3, KV_CS_LAB, nullptr, &status);
    QColor result;
    if (status == CX_SUCCESS && color) {
        KvColorRef device = KvTransformDoTransform(transform, color, &status);
        double rgb[3] = {0, 0, 0};
        // An output profile that is not RGB would give other coordinates, such as four inks, so
        // its result is dropped and the colour stays invalid.
        if (status == CX_SUCCESS && device && KvColorGetColorSpace(device, &status) == KV_CS_RGB) {
            KvColorGetCoordinates(device, rgb, &status);
            if (status == CX_SUCCESS)
                result = QColor(qBound(0, int(rgb[0]), 255), qBound(0, int(rgb[1]), 255), qBound(0, int(rgb[2]), 255),
                                255);
        }
        KvColorRelease(device);
    }
    KvColorRelease(color);
    KvTransformRelease(transform);
    return result;
}

} // namespace

// Converts through a display's profile, so the numbers suit that screen and can differ from one
// machine to the next. When no display profile is found, sRGB stands in and the result equals that
// of labToSrgbColor().
QColor CorvexSDKWrapper::labToColor(double L, double a, double b)
{
    ProfilesDirectory* profiles = ProfilesDirectory::instance();
    QString display = profiles->displayProfilePath(-1);
    if (display.isEmpty())
        display = profiles->srgbProfilePath();
    return labThroughProfile(L, a, b, display);
}

// Goes through the sRGB profile whatever display is attached, for colours that have to come out
// the same everywhere.
QColor CorvexSDKWrapper::labToSrgbColor(double L, double a, double b)
{
    return labThroughProfile(L, a, b, ProfilesDirectory::instance()->srgbProfilePath());
}

// The next file of a unity batch defines its own.
