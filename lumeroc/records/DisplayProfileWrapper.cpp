/*
 * Drives the engine's display-profile object from creation to saved profile, turning patch lists
 * and strings into engine handles and engine status codes into log entries and plain results. An
 * object comes from currentObject or adoptNewObject, which leave it with the options; the other
 * functions work on the handle passed to them. Patches proposed by the engine come back as lists,
 * and setPatches later sends their RGB targets in with the measurements, ahead of buildProfile and
 * saveProfile. Nothing is remembered here between calls: state lives in the engine object, the
 * options and the caller's lists.
 */
#include "DisplayProfileWrapper.h"

#include "BridgeLog.h"
#include "ColorTypeList.h"
#include "ColorValue.h"
#include "DisplayProfileOptionsInfo.h"
#include "CorvexString.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "PatchVec.h"
#include "SpectralColorValue.h"

#include "Customization.h"

namespace DisplayProfileWrapper {

namespace {

// Measurement condition that setPatches asks for when it collects the measured values.
constexpr int kEmissive = 5;

// The caller passes its own location, so the entry points at the failing operation and not at this
// helper.
void logError(const QMessageLogContext& where, const QString& message)
{
    Logger::instance(Customization::instance()->displayLoggerFileName())
        ->error(where, message);
}

// Takes over the engine array: it is released whether or not the add succeeds, so a caller must
// not use or release colors afterwards. The release has to follow the add, which still reads the
// array.
bool appendTargets(KvColorRef* colors, int count, PatchList_t& patches, const QString& failure)
{
    const bool added = KvCT::PatchVec(&patches).kvAddTargets(colors, count);
    KvColorArrayRelease(colors, count);
    if (!added)
        logError(LOG_HERE, failure);
    return added;
}

} // namespace

KvDisplayProfileObjectRef createDisplayProfileObject(KvProfileParamsRef params)
{
    if (!params) {
        logError(LOG_HERE, QStringLiteral("Cannot init display profile object with NULL params reference."));
        return nullptr;
    }
    int status = -1;
    KvDisplayProfileObjectRef object = KvDisplayProfileObjectRefCreate(params, &status);
    // The status alone decides success. On failure, whatever handle came back is released here, so
    // callers have nothing to clean up after a null result.
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Failed to init display profile object. Error Code: %1").arg(status));
        KvDisplayProfileObjectRefRelease(object);
        return nullptr;
    }
    return object;
}

bool updateDisplayProfileObject(KvDisplayProfileObjectRef object, KvProfileParamsRef params)
{
    if (!object || !params) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters."));
        return false;
    }
    return KvDisplayProfileObjectModifyParameters(object, params) == CX_SUCCESS;
}

KvDisplayProfileObjectRef currentObject(DisplayProfileOptionsInfo& options, int workflowType)
{
    KvProfileParamsRef params = options.createDisplayParams(workflowType);
    if (!params)
        return nullptr;
    // Three cases: an object held by the options is updated in place; with none held and none
    // lent, a new one is created and adopted; while it is lent, object stays null and no second
    // one is made beside it.
    KvDisplayProfileObjectRef object = options.profileObject.object();
    if (object) {
        // A failed update only makes this call return null; the handle is not released, because it
        // belongs to the options.
        if (!updateDisplayProfileObject(object, params))
            object = nullptr;
    } else if (!options.profileObject.isLent()) {
        object = createDisplayProfileObject(params);
        if (object && !options.profileObject.adopt(object))
            object = nullptr;
    }
    // Reached by every path that obtained parameters, and only after the update or creation has
    // used them.
    KvProfileDisplayParamsRelease(params);
    return object;
}

KvDisplayProfileObjectRef adoptNewObject(DisplayProfileOptionsInfo& options, KvProfileParamsRef params)
{
    KvDisplayProfileObjectRef object = createDisplayProfileObject(params);
    KvProfileDisplayParamsRelease(params);
    // Adoption is tried only for a non-null object, and the handle is returned only once the
    // options have accepted it.
    return object && options.profileObject.adopt(object) ? object : nullptr;
}

bool getTargetPreview(KvDisplayProfileObjectRef object, bool which, PatchList_t& patches)
{
    if (!object) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters."));
        return false;
    }
    // Starting at -1 means that a call which never sets the count is treated as a failure.
    int count = -1;
    int status = -1;
    KvColorRef* colors = KvDisplayProfileObjectGetTargetPreview(object, &count, which ? 1 : 0, &status);
    if (count < 0 || status != CX_SUCCESS) {
        // A negative count is raised to 0 for the release, so -1 never reaches it as an array
        // length.
        KvColorArrayRelease(colors, std::max(count, 0));
        logError(LOG_HERE, QStringLiteral("Failed to get display target. Error Code: %1").arg(status));
        return false;
    }
    // Success without an array also gives false, but with no log entry; patches stays as it was.
    if (!colors)
        return false;
    return appendTargets(colors, count, patches, QStringLiteral("Failed append display target"));
}

PatchList_t getOptimizedTargets(KvDisplayProfileObjectRef object, PatchList_t& patches)
{
    PatchList_t result;
    if (!object) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters."));
        return result;
    }
    // Lab of every patch: from its spectral target (D50, 2 degrees), else its Lab target.
    QVector<KvCT::LabColorValue> labs;
    labs.reserve(patches.size());
    for (KvCT::Patch& patch : patches) {
        KvCT::ColorValue* target = nullptr;
        KvCT::LabColorValue lab;
        // The spectral target takes precedence. If it exists but cannot be converted, the whole
        // call ends with an empty list; the patch's Lab target is not tried instead.
        if (patch.targetColorValue(KV_CS_SPECTRAL, target) && target) {
            KvCT::SpectralColorValue* spectral = nullptr;
            if (!target->asSpectral(spectral) || !spectral || !spectral->convertTo(lab, 1, 0)) {
                logError(LOG_HERE, QStringLiteral("Error converting spectral to labs"));
                return PatchList_t();
            }
        } else if (patch.targetColorValue(KV_CS_LAB, target) && target) {
            // Uses the same 1, 0 pair as the spectral conversion above, so both kinds of target
            // enter the list on one basis.
            lab = KvCT::LabColorValue(target->coordinates(), 1, 0);
        } else {
            logError(LOG_HERE, QStringLiteral("No Measurement data available in measurement patches"));
            // One patch without a usable target discards everything: with three patches and the
            // third lacking both, the two Labs already gathered are dropped.
            return PatchList_t();
        }
        labs.append(lab);
    }
    // Handles are taken in a second pass, once labs has stopped growing, and labs stays in scope
    // until the engine call is over.
    QVector<KvColorRef> colors;
    for (KvCT::LabColorValue& lab : labs)
        colors.append(lab.kvUpdate());
    // Goes in as the number of Labs and is read back as the number of targets returned, so the
    // result need not be as long as patches.
    int count = colors.size();
    int status = -1;
    KvColorRef* targets = KvDisplayProfileObjectGetTargetForColors(object, colors.constData(), &count, &status);
    if (status != CX_SUCCESS || count < 0 || !targets) {
        logError(LOG_HERE, QStringLiteral("Failed to get optimized display target. Error Code: %1").arg(status));
        KvColorArrayRelease(targets, std::max(count, 0));
        return result;
    }
    // The outcome is not passed on: a failed add shows only in the log.
    appendTargets(targets, count, result, QStringLiteral("Error adding optimize display target colors"));
    return result;
}

bool setPatches(KvDisplayProfileObjectRef object, PatchList_t& patches)
{
    if (!object || patches.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters."));
        return false;
    }
    KvCT::PatchVec vec(&patches);
    QVector<KvColorRef> rgb, measured;
    // The engine gets two parallel arrays under one count, so each must have exactly one entry per
    // patch. With 10 patches and 9 measurements, for example, the call stops before the engine
    // sees anything.
    if (!vec.kvTargets(KV_CS_RGB, rgb) || rgb.size() != patches.size()) {
        logError(LOG_HERE, QStringLiteral("No RGB data available in patch list patches"));
        return false;
    }
    const KvCT::ColorTypeList types(KvCT::ColorValue::spectralAndXYZColorSpaces());
    if (!vec.kvMeasurementsOfTypes(kEmissive, types, measured) || measured.size() != patches.size()) {
        logError(LOG_HERE, QStringLiteral("No XYZ or Spectral data available in measurement patches"));
        return false;
    }
    const int result = KvDiplayProfileObjectSetPatches(object, rgb.constData(), measured.constData(), rgb.size());
    if (result != CX_SUCCESS)
        logError(LOG_HERE, QStringLiteral("KvDiplayProfileObjectSetPatches returned error code: %1").arg(result));
    return result == CX_SUCCESS;
}

bool addFlareMeasurements(KvDisplayProfileObjectRef object, const QVector<KvCT::MeasuredColorValue*>& measurements,
                          double ambient)
{
    if (!object || measurements.isEmpty()) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters."));
        return false;
    }
    const KvCT::ColorTypeList types(KvCT::ColorValue::spectralAndXYZColorSpaces());
    QVector<KvColorRef> colors;
    for (KvCT::MeasuredColorValue* measured : measurements) {
        KvCT::ColorValue* value = nullptr;
        // A single missing or unsuitable entry rejects the whole set; the engine is called only
        // when every measurement has given a value.
        if (!measured || !measured->findColorValue(types, value) || !value) {
            logError(LOG_HERE, QStringLiteral("KvDiplayProfileObjectAddFlareMeasurements: Not XYZ or Spectral flare measurement found"));
            return false;
        }
        colors.append(value->kvUpdate());
    }
    const int result =
        KvDiplayProfileObjectAddFlareMeasurements(object, colors.constData(), nullptr, colors.size(), ambient);
    if (result != CX_SUCCESS)
        logError(LOG_HERE, QStringLiteral("KvDiplayProfileObjectAddFlareMeasurements returned error code: %1").arg(result));
    return result == CX_SUCCESS;
}

bool buildProfile(KvDisplayProfileObjectRef object)
{
    if (!object) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters."));
        return false;
    }
    const int result = KvDiplayProfileObjectBuildProfile(object);
    if (result != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("KvDiplayProfileObjectBuildProfile returned Error Code: %1").arg(result));
        return false;
    }
    // What the fit could not follow (the darkest levels no patch shows): the user reads it in the
    // display log; the profile is made all the same.
    int status = 0;
    KvUniStringRef note = KvDisplayProfileObjectCopyFitNote(object, &status);
    // The text is copied into a QString before the engine string is released. A missing note
    // counts as an empty one and logs nothing.
    const QString text = note ? uniStringToQString(note) : QString();
    KvUniStringRelease(note);
    if (!text.isEmpty())
        Logger::instance(Customization::instance()->displayLoggerFileName())
            ->info(QStringLiteral("The profile estimates what the patches do not show near black: %1.").arg(text));
    return true;
}

// Writes to reason only when the engine's save call fails. With a null object or a failed string
// conversion it keeps its previous content, so a caller should start with it empty.
bool saveProfile(KvDisplayProfileObjectRef object, const QString& name, const QString& path, QString* reason)
{
    if (!object) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters. NULL Display profile object."));
        return false;
    }
    KvUniStringRef nameString = qStringToUniString(name);
    KvUniStringRef pathString = qStringToUniString(path);
    bool saved = false;
    if (!nameString || !pathString) {
        logError(LOG_HERE, QStringLiteral("Bad Parameters"));
    } else {
        const int result = KvDisplayProfileObjectSaveProfile(object, nameString, pathString);
        saved = result == CX_SUCCESS;
        if (!saved) {
            // The engine keeps the reason of this thread's last failure only: read right after the call.
            const QString failure = BridgeLog::engineFailure(result);
            logError(LOG_HERE, QStringLiteral("KvDisplayProfileObjectSaveProfile returned Error Code: %1 (%2)")
                                   .arg(QString::number(result), failure));
            if (reason)
                *reason = failure;
        }
    }
    // Both strings are released on one shared exit, also when only one of them could be made.
    KvUniStringRelease(nameString);
    KvUniStringRelease(pathString);
    return saved;
}

} // namespace DisplayProfileWrapper
