/*
 * Optimises a printer profile from measured patches through the engine, and reads the OBC data a
 * profile carries as CxF3. optimizePrinterProfile reads that data first and then takes one of two
 * paths: an OBC profile is run with corrected measurements plus its raw M0 and M2 sets, another
 * profile with the chart's values for one condition. Both paths meet in a single engine call. The
 * run's progress control is kept in m_progress, through which the progress and cancel methods
 * reach it. Failures in the two long methods are thrown, logged and turned into a false return.
 */
#include "PrinterOptimizationBridge.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "CorvexUtilities.h"
#include "Cxf3MeasurementFile1_1.h"
#include "CxfWrapper.h"
#include "EngineCodes.h"
#include "EngineHandle.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterColorBridge.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"

#include <QCoreApplication>

#include <memory>


namespace {

// Looks texts up under the context "CorvexSDKWrapper", not this class's name. A translation is
// found by context and source text together, so changing either one shows the untranslated text.
QString tr(const char* text)
{
    return QCoreApplication::translate("CorvexSDKWrapper", text);
}

// Whether the patch holds a spectral or Lab value measured under condition.
bool hasSpectralOrLab(const KvCT::Patch& patch, int condition)
{
    // Both pointers start null and are tested along with the calls' results, so a call that
    // succeeds without delivering an object still counts as no value.
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    return patch.measuredColor(condition, measured) && measured &&
           measured->findColorValue(KvCT::ColorTypeList(KvCT::ColorValue::spectralAndLabColorSpaces()), value) &&
           value;
}

// Engine colour arrays handed out by the engine, released together.
struct ColorArrays {
    // Each pair is an array and its element count, which the release call needs as well as the
    // pointer.
    std::vector<std::pair<KvColorRef*, int>> arrays;
    ~ColorArrays()
    {
        for (const auto& array : arrays)
            PrinterParamsBridge::releaseColorArray(array.first, array.second);
    }
};

// Makes an engine string that the caller must release with KvUniStringRelease. The creation status
// is dropped here, so a caller learns of a failure only from the handle itself.
KvUniStringRef newEngineString(const char* utf8)
{
    int status = CX_SUCCESS;
    return KvUniStringCreateWithUTF8(utf8, &status);
}

} // namespace

// Hands out the one bridge, created at the first call. Every caller therefore shares the same
// m_progress, which is how a progress or cancel request finds the run started elsewhere. The
// pointer must not be deleted.
PrinterOptimizationBridge* PrinterOptimizationBridge::instance()
{
    static PrinterOptimizationBridge bridge;
    return &bridge;
}

// ---------------------------------------------------------------- embedded CxF3 data

void PrinterOptimizationBridge::addColorGroupName(KvNameValueMapRef map, const char* key,
                                                  const CorvexString& objectType, int& status)
{
    // Both strings are held only for this call and released when it returns. The status is passed
    // through unchecked, so the caller can test it once after a series of entries.
    const auto name = holdHandle(newEngineString(key), KvUniStringRelease);
    const auto value = holdHandle(objectType.createUniString(), KvUniStringRelease);
    KvNameValueMapAddValue(map, name.get(), value.get(), &status);
}

// Builds the table that tells the engine which CxF object type holds which kind of measurement.
// Returns null when the profile has no CxF text, when its version is CxfVersion1_0 or lower, or
// when an engine call reports failure. Otherwise the caller owns the result and must release it
// with KvCxf3ProcessFileParamsRelease.
KvCxf3ProcessFileParamsRef PrinterOptimizationBridge::createCxf3ProcessFileParams(const QString& profilePath)
{
    const QString text = CxfWrapper::instance()->readCxfFromProfile(profilePath);
    if (text.isEmpty() || Cxf3PatchSetFile::versionOfText(text) <= CxfVersion1_0)
        return nullptr;
    // The object-type names are those the current measurement document writes.
    Cxf3MeasurementFile1_1 document(KvCT::ColorToolsLogger::stream(0));
    int status = CX_SUCCESS;
    auto params = holdHandle(KvCxf3ProcessFileParamsCreate(&status), KvCxf3ProcessFileParamsRelease);
    const auto map = holdHandle(KvNameValueMapCreate(&status), KvNameValueMapRelease);
    if (!params || !map)
        return nullptr;
    // One row pairs an engine key with the condition and base name from which the object type is
    // formed.
    struct Entry {
        const char* key;
        int condition;   // -1: the fixed name of base
        const char* base;
    };
    // The UV and UVInclude rows use condition 0, the same as M0, and the Vis and UVExclude rows
    // use condition 2, the same as M2.
    const Entry entries[] = {
        {"M0MeasurementsObjectType", 0, "Measurement"},      {"M1MeasurementsObjectType", 1, "Measurement"},
        {"M2MeasurementsObjectType", 2, "Measurement"},      {"UVMeasurementsObjectType", 0, "Measurement"},
        {"VisMeasurementsObjectType", 2, "Measurement"},     {"M0MeasurementsSpecObjectType", 0, "Measurement_spec"},
        {"M1MeasurementsSpecObjectType", 1, "Measurement_spec"},
        {"M2MeasurementsSpecObjectType", 2, "Measurement_spec"},
        {"OBCGrayValuesObjectType", -1, "GrayTarget"},      {"GrayUVIncludeObjectType", 0, "Gray"},
        {"OBCGrayUVExcludeObjectType", 2, "Gray"},          {"GrayUVIncludeSpecObjectType", 0, "Gray_spec"},
        {"OBCGrayUVExcludeSpecObjectType", 2, "Gray_spec"},
    };
    for (const Entry& entry : entries) {
        // The base name stands unless a condition is given. The row with -1 keeps "GrayTarget" as
        // it is, while "M1MeasurementsSpecObjectType" asks the document for its name for condition
        // 1 and base "Measurement_spec".
        QString name = QLatin1String(entry.base);
        if (entry.condition >= 0)
            document.measurementObjectName(entry.condition, QLatin1String(entry.base), name);
        addColorGroupName(map.get(), entry.key, CorvexString(name), status);
    }
    KvCxf3ProcessFileParamsSetColorGroupNames(params.get(), map.get(), &status);
    // release() hands the handle to the caller; on failure the holder keeps it and frees it on
    // return.
    return status == CX_SUCCESS ? params.release() : nullptr;
}

// Unpacks the profile's embedded CxF into gray patches and named attributes for obcInfo. Each step
// needs the handle of the one before: text, stream, printer parameters, OBC parameters, then grays
// and attributes. A profile without OBC parameters ends in false with a logged message. The
// patches are set before the attributes are read, so after a false return obcInfo may already hold
// new patches.
bool PrinterOptimizationBridge::readOBCInfoFromProfile(const QString& profilePath, OBCInfo& obcInfo)
{
    // Declared outside the try block so that the stream is closed below whether the reading
    // succeeds or throws.
    KvStreamHandle stream = nullptr;
    bool ok = false;
    try {
        int status = CX_SUCCESS;
        CorvexString path(profilePath);
        const auto buffer = holdHandle(KvProfileGetCxfDataBuffer(path.uniString(), &status), KvUniStringRelease);
        if (status != CX_SUCCESS || !buffer)
            throw Exception(QStringLiteral("Failed to extract cxf data from the profile - %1").arg(profilePath));
        stream = KvCxf3OpenStream(&status);
        if (status != CX_SUCCESS || !stream)
            throw Exception(
                QStringLiteral("Error unmarshaling profile cxf data: KvCxf3OpenStream() Error code: %1").arg(status));
        // May be null, as for a profile with older CxF data; the unmarshal call is then made with
        // a null argument.
        const auto processParams =
            holdHandle(createCxf3ProcessFileParams(profilePath), KvCxf3ProcessFileParamsRelease);
        // The bytes need a named variable, because constData() points into them and must stay
        // valid during the engine call.
        const QByteArray utf8 = uniStringToQString(buffer.get()).toUtf8();
        KvColorRef* measurements = nullptr;
        KvColorRef* inks = nullptr;
        int count = 0;
        KvProfileParamsRef rawParams = nullptr;
        KvUniStringRef rawMessage = nullptr;
        KvDataUnmarshalFromCxf3(stream, utf8.constData(), &measurements, &inks, &count, &rawParams, &rawMessage,
                                processParams.get(), &status);
        // The raw results go into holders before the status is tested, so the throw below still
        // releases them, and the message can still be read for the error text.
        const auto printerParams = holdHandle(rawParams, KvProfileParamsRelease);
        const auto message = holdHandle(rawMessage, KvUniStringRelease);
        if (status != CX_SUCCESS || !printerParams)
            throw Exception(QStringLiteral("Error unmarshaling patch data: KvDataUnmarshalFromCxf3() Error code: %1 "
                                           "and error message [%2]")
                                .arg(status)
                                .arg(uniStringToQString(message.get())));
        const auto obcParams =
            holdHandle(KvProfilePrinterParamsGetOBCParams(printerParams.get(), &status), KvProfileParamsRelease);
        if (status != CX_SUCCESS || !obcParams)
            throw Exception(
                QStringLiteral("Failed to get OBC Params Reference (must not be an OBC profile; Error Code: %1")
                    .arg(status));
        // Filled before the status check for the same reason: the arrays are released even when
        // the check throws. All three share grayCount, one entry per gray patch.
        ColorArrays gray;
        KvColorRef *targets = nullptr, *m0 = nullptr, *m2 = nullptr;
        int grayCount = 0;
        KvProfileOBCParamsGetGrayPatches(obcParams.get(), &targets, &m0, &m2, &grayCount, &status);
        gray.arrays = {{targets, grayCount}, {m0, grayCount}, {m2, grayCount}};
        // A profile that delivers no grays is treated as a failure even when the engine reports
        // success.
        if (status != CX_SUCCESS || grayCount == 0)
            throw Exception(QStringLiteral("Failed to get the grays; Error Code: %1").arg(status));
        // The vector works on this list. The targets go in first, then the m0 array as condition 0
        // and the m2 array as condition 2, the same numbers the measurement lookups in
        // optimizePrinterProfile use.
        PatchList_t grays;
        KvCT::PatchVec vec(&grays);
        if (!vec.kvAddTargets(targets, grayCount) || !vec.kvSetMeasurements(0, m0, grayCount) ||
            !vec.kvSetMeasurements(2, m2, grayCount)) {
            // The colour values have logged the cause.
            throw Exception(QString());
        }
        obcInfo.setPatches(grays);
        const auto attributes = holdHandle(KvProfilePrinterParamsGetCustomAttributes(printerParams.get(), &status),
                                           KvNameValueMapRelease);
        if (status != CX_SUCCESS || !attributes)
            throw Exception(QStringLiteral("Failed to get the obc attributes; Error Code: %1").arg(status));
        obcInfo.setFromNameValueMap(CorvexUtilities::nameValueMapToQMap(attributes.get()));
        ok = true;
    } catch (const Exception& e) {
        const QString text = QString::fromUtf8(e.what());
        // An exception without text marks a failure that has been logged already, so no second
        // line is written.
        if (!text.isEmpty())
            BridgeLog::info(BridgeLog::main(), text);
    } catch (...) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Unknown Error optimizePrinterProfile"));
    }
    if (stream) {
        // Closing has its own status, which does not change the result of the reading.
        int status = CX_SUCCESS;
        KvCxf3CloseStream(stream, &status);
    }
    return ok;
}

// ---------------------------------------------------------------- optimisation

int PrinterOptimizationBridge::optimizationProgress()
{
    // Returns -1 when no control exists. Otherwise the value never goes back within a run: with
    // last at 40, a reading of 35 or 120 still gives 40, and a reading of 55 gives 55 and becomes
    // the new last. A failed reading also repeats last.
    return m_progress.locked([](KvProgressControlRef control, int& last) {
        if (!control)
            return -1;
        int status = CX_SUCCESS;
        const int value = KvProgressControlGetCurrentValue(control, &status);
        if (status == CX_SUCCESS && value >= last && value <= 100)
            last = value;
        return last;
    });
}

// Only sends the stop request and returns its outcome. The run itself ends in
// optimizePrinterProfile, where the engine call reports CanceledStatus.
bool PrinterOptimizationBridge::cancelProfileOptimization()
{
    return m_progress.locked([](KvProgressControlRef control, int&) {
        return RunProgressControl::stopRun(control, LOG_HERE,
                                           tr("Sending <Cancel profile optimization> command successful"),
                                           tr("Sending <Cancel profile optimization> command failed"));
    });
}

// Makes the optimised profile at outputPath from inputProfilePath and the measured patches.
// errorText and status may be null. The patches come by value, so the vectors below work on this
// method's own list. errorText is written only for some failures; for the others the log holds the
// cause, so a caller should not count on a text after every false return.
bool PrinterOptimizationBridge::optimizePrinterProfile(QString outputPath, QString inputProfilePath,
                                                       ProfileSettingsInfo* settings, TestChartInfo* chart,
                                                       QList<KvCT::Patch> patches, QString* errorText,
                                                       int measurementCondition, int workflowType, int* status)
{
    int ownStatus = CX_SUCCESS;
    if (!status)
        status = &ownStatus;
    *status = CX_SUCCESS;
    // Must come before the calls to patches.first() below, which need a list that is not empty.
    if (patches.isEmpty()) {
        *status = CX_BAD_PARAMETER;
        return false;
    }
    QString ownErrorText;
    if (!errorText)
        errorText = &ownErrorText;
    bool result = false;
    try {
        if (!settings || !chart)
            throw Exception(QStringLiteral("%1 -> Missing settings or chart.").arg(logLocation(LOG_HERE)));
        const auto params = holdHandle(KvProfilePrinterParamsCreate(status), KvProfilePrinterParamsRelease);
        KvProfilePrinterParamsSetEnableCxfData(params.get(), settings->enableCxfData() ? 1 : 0, status);
        KvCT::PatchVec chartVec(&patches);
        // Stays empty for a profile that is not OBC; only the OBC path fills it and reads it
        // through correctedVec.
        PatchList_t corrected;
        KvCT::PatchVec correctedVec(&corrected);
        const KvCT::ColorTypeList types(KvCT::ColorValue::spectralAndLabColorSpaces());
        QVector<KvColorRef> targets, measurements;
        OBCInfo obc;
        // The result is not tested because a profile that is not OBC fails here as a matter of
        // course. What was read is used only on the OBC path, so such a run just leaves a line in
        // the log.
        readOBCInfoFromProfile(inputProfilePath, obc);
        const bool isObc = CorvexSDKWrapper::instance()->isOBCProfile(inputProfilePath);
        const auto metadata = holdHandle(KvNameValueMapCreate(status), KvNameValueMapRelease);
        // Only the first patch is looked at, as a quick test for the whole list. The conversions
        // further down have their own checks and throw if they fail.
        const bool hasM0 = hasSpectralOrLab(patches.first(), 0);
        const bool hasM2 = hasSpectralOrLab(patches.first(), 2);
        const int targetSpace = KvCT::EngineCodes::colorSpaceToEngineCode(int(chart->colorSpace()));
        const QString targetsFailed = QStringLiteral("CorvexSDKWrapper::optimizePrinterProfile(): kvTargets() failed.");
        const QString measurementsFailed =
            QStringLiteral("CorvexSDKWrapper::optimizePrinterProfile(): kvMeasurements() failed.");
        // Declared outside the OBC branch so that the handle lives until the engine run further
        // down is over; inside the branch it would be released before params is used.
        std::unique_ptr<std::remove_pointer_t<KvProfileParamsRef>, void (*)(KvProfileParamsRef)> obcParams(
            nullptr, KvProfileParamsRelease);
        if (isObc) {
            BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 Is an OBC Profile.").arg(inputProfilePath));
            if (!hasM0 || !hasM2) {
                *errorText = tr("The measured data does not contain M0 and M2 measurement. To optimize an OBC "
                                "profile, you need both.");
                throw Exception(QStringLiteral("%1 -> Failed to read UVIncluded and UVExcluded measurements. To "
                                               "optimize an OBC profile, you need both.")
                                    .arg(logLocation(LOG_HERE)));
            }
            const QVector<int> indices = obc.grayPatchIndices();
            // Fills corrected from the chart's patches and the profile's own grays. From here on,
            // the targets and the main measurements must both come from corrected, so that they
            // stay in step.
            if (!PrinterColorBridge::getOBCCorrectedMeasurements(patches, obc.patches(), indices.constData(),
                                                                 indices.size(), corrected))
                throw Exception(QStringLiteral("%1 -> getOBCCorrectedMeasurements() failed.").arg(logLocation(LOG_HERE)));
            if (!correctedVec.kvTargets(targetSpace, targets))
                throw Exception(targetsFailed);
            // The main set is the corrected condition 2, while m0 and m2 are taken uncorrected
            // from the chart. They are passed on as one pair of arrays with a single count,
            // m0.size(), so both must describe the same patches in the same order.
            QVector<KvColorRef> m0, m2;
            if (!correctedVec.kvMeasurementsOfTypes(2, types, measurements) ||
                !chartVec.kvMeasurementsOfTypes(0, types, m0) || !chartVec.kvMeasurementsOfTypes(2, types, m2))
                throw Exception(measurementsFailed);
            obcParams.reset(KvProfileOBCParamsCreate(status));
            KvProfileOBCParamsSetMeasuredUVSpectrals(obcParams.get(), m0.constData(), m2.constData(), m0.size(),
                                                     status);
            // The parameters are attached only if the spectra were accepted; the check below then
            // covers both calls.
            if (*status == CX_SUCCESS)
                KvProfilePrinterParamsSetOBCParams(params.get(), obcParams.get(), status);
            if (*status != CX_SUCCESS)
                throw Exception(QStringLiteral("KvProfilePrinterParamsSetOBCParams() failed. Error=%1.").arg(*status));
            CorvexSDKWrapper::attachOBCPrinterMetadata(metadata.get(), *status);
            if (*status != CX_SUCCESS)
                throw Exception(QStringLiteral("attachOBCPrinterMetadata() failed. Error=%1.").arg(*status));
        } else {
            // Here one condition is enough, and it must be the one the caller asked for. With
            // measurementCondition 1, for example, a first patch holding only M0 and M2 values is
            // refused.
            if (!hasSpectralOrLab(patches.first(), measurementCondition)) {
                *errorText = tr("The profile's measurement condition does not match the selected measurement "
                                "condition. To optimize a profile the same measurement condition is required.");
                throw Exception(QStringLiteral("Measurement data does not contain profile measurement condition to "
                                               "optimized [%1]")
                                    .arg(measurementCondition));
            }
            BridgeLog::info(BridgeLog::main(), QStringLiteral("%1 Is not an OBC Profile.").arg(inputProfilePath));
            if (!chartVec.kvTargets(targetSpace, targets))
                throw Exception(targetsFailed);
            if (!chartVec.kvMeasurementsOfTypes(measurementCondition, types, measurements))
                throw Exception(measurementsFailed);
            // This metadata is optional for the run: its status goes into a variable of its own
            // and is not looked at, unlike the OBC metadata, whose failure ends the run.
            int ignored = CX_SUCCESS;
            CorvexSDKWrapper::attachQuorlenMetadata(metadata.get(), ignored);
        }

        // Gives this run its own control, which optimizationProgress and cancelProfileOptimization
        // then find in m_progress. It must exist before the engine call, which receives it.
        KvProgressControlRef control = m_progress.restart(status, LOG_HERE);
        if (*status != CX_SUCCESS || !control)
            throw Exception(QStringLiteral("%1 -> Failed calling KvProgressControlObjectCreate()").arg(logLocation(LOG_HERE)));

        const auto processParams =
            holdHandle(createCxf3ProcessFileParams(inputProfilePath), KvCxf3ProcessFileParamsRelease);
        // An OBC run passes the table without a selection. For other profiles the selection
        // follows the chart's own condition, not the measurementCondition argument, and a value
        // other than 0 or 1 selects the M2 names.
        if (processParams && !isObc) {
            const int condition = chart->selectedMeasurementCondition();
            const char* group = condition == 0   ? "M0MeasurementsObjectType"
                                : condition == 1 ? "M1MeasurementsObjectType"
                                                 : "M2MeasurementsObjectType";
            const char* spec = condition == 0   ? "M0MeasurementsSpecObjectType"
                               : condition == 1 ? "M1MeasurementsSpecObjectType"
                                                : "M2MeasurementsSpecObjectType";
            // These strings repeat keys that createCxf3ProcessFileParams has put in its map, so a
            // key renamed in one place must be renamed in the other.
            const auto groupKey = holdHandle(newEngineString(group), KvUniStringRelease);
            const auto specKey = holdHandle(newEngineString(spec), KvUniStringRelease);
            // A failure status from these two calls does not end the run, because status is reset
            // before the engine call.
            KvCxf3ProcessFileParamsSetSelectedColorGroupName(processParams.get(), groupKey.get(), status);
            KvCxf3ProcessFileParamsSetSelectedColorSpecName(processParams.get(), specKey.get(), status);
        }

        CorvexString input(inputProfilePath), output(outputPath);
        const auto inputString = holdHandle(input.createUniString(), KvUniStringRelease);
        const auto outputString = holdHandle(output.createUniString(), KvUniStringRelease);
        *status = CX_SUCCESS;
        // Targets and measurements are parallel arrays with one count, targets.size(). Both come
        // from the same vector, corrected or chart, so entry i of each belongs to the same patch.
        // The color references, params and metadata must all stay alive until the call returns.
        const auto optimized = holdHandle(
            KvProfileCreateOptimizedAdv(inputString.get(), targets.constData(), measurements.constData(),
                                        outputString.get(), targets.size(), params.get(), control, metadata.get(),
                                        processParams.get(), status),
            KvProfileRelease);
        // Cancelling is logged but not thrown. The status stays at CanceledStatus, which skips the
        // white point step, and it is by this value that a caller can tell a cancelled run from a
        // finished one.
        if (*status == CanceledStatus) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             QStringLiteral("KvProfileCreateOptimizedAdv() canceled by user. %1").arg(*status));
        } else if (*status != CX_SUCCESS || !optimized) {
            // The engine's build and save of the optimised profile: its reason is read right after it.
            const QString failure = BridgeLog::engineFailure(*status);
            *errorText = tr("The optimized profile could not be made: %1").arg(failure);
            throw Exception(QStringLiteral("%1 -> Failed calling KvProfileCreateOptimizedAdv() with Error Code %2 (%3)")
                                .arg(logLocation(LOG_HERE), QString::number(*status), failure));
        }
        // The settings' own white point goes into the optimised profile, which is saved again.
        QString reason;
        // Runs only after a successful build, and not for workflow type 5 or white point type 0.
        // The engine has saved the profile by then and nothing here removes it, so a failure at
        // this step returns false although a file may exist at outputPath.
        if (*status == CX_SUCCESS && workflowType != 5 && settings->profileWhitePointType() != 0 &&
            !CorvexSDKWrapper::instance()->setProfileWhitePoint(
                outputPath,
                {settings->profileWhitePointL(), settings->profileWhitePointA(), settings->profileWhitePointB()},
                &reason)) {
            *errorText = tr("The profile's white point could not be saved: %1").arg(reason);
            throw Exception(QStringLiteral("%1 -> The white point of %2 was not saved: %3")
                                .arg(logLocation(LOG_HERE), outputPath, reason));
        }
        result = true;
    } catch (const Exception& e) {
        // errorText is left alone here, since the throwing step has already set it where it has a
        // message for the user.
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
        result = false;
    } catch (...) {
        *errorText = tr("Error optimizing profile:%1").arg(CorvexSDKWrapper::statusName(*status));
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Unknown Error optimizePrinterProfile"));
        result = false;
    }
    // The run's control goes on every path, also after a caught exception.
    m_progress.release();
    return result;
}

// The next file of a unity batch defines its own.
