// CxfWrapper: test charts with their measurements and the measurement blocks of CxF streams.
#include "CxfWrapper.h"
#include "LogLocation.h"
#include "CxfWrapperShared.h"

#include "ChartColorSpaces.h"
#include "ColorValue.h"
#include "CxfEngineString.h"
#include "CxfFile.h"
#include "CxfIO.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterParamsBridge.h"
#include "TestChartInfo.h"

using cxfwrapper::logError;
using cxfwrapper::logInfo;
using cxfwrapper::measuredKinds;
using cxfwrapper::Scope;

namespace {

// Looks at the first patch alone, which is enough to choose the form of the document; whether the
// other patches have the measurement too is checked by colorOfEveryPatch() when writing.
bool firstPatchHas(PatchList_t& patches, int condition)
{
    if (patches.isEmpty())
        return false;
    KvCT::MeasuredColorValue* value = nullptr;
    if (!patches.first().measuredColor(condition, value) || !value)
        return false;
    // PatchVec works on a list given by pointer, so the single patch needs a named list that
    // outlives the call.
    PatchList_t first = patches.mid(0, 1);
    return KvCT::PatchVec(&first).allMeasurementsHaveColorTypes(condition, measuredKinds());
}

// Copies the references only, not the colours behind them. Whoever releases the engine's array
// afterwards must keep the colours themselves alive.
QVector<KvColorRef> colorsOf(KvColorRef* colors, int count)
{
    QVector<KvColorRef> out;
    for (int i = 0; i < count; ++i)
        out << colors[i];
    return out;
}

// One colour of every patch: its target (condition -1) or its measurement of a condition. A missing
// one is logged as "CxfWrapper::<writer>(): Error extracting <what>.".
bool colorOfEveryPatch(KvCT::PatchVec& vec, int condition, int patches, QVector<KvColorRef>& out, const char* writer,
                       const char* what)
{
    // The count is compared as well as the result because the engine receives bare arrays whose
    // entries belong together by index: with 3 colours for 4 patches, the pairing would no longer
    // hold.
    const bool ok = condition < 0 ? vec.kvTargets(out) : vec.kvMeasurementsOfTypes(condition, measuredKinds(), out);
    if (ok && out.size() == patches)
        return true;
    logError(LOG_HERE, QStringLiteral("CxfWrapper::%1(): Error extracting %2.").arg(QLatin1String(writer), QLatin1String(what)));
    return false;
}

} // namespace

bool CxfWrapper::setExtraColorNames(KvProfileParamsRef params, TestChartInfo& chart)
{
    return PrinterParamsBridge::setExtraColorNames(params, chart);
}

// Writes the chart as CxF text, with measurements if kind is 3 and the first patch has them,
// otherwise with the targets alone. Failures are logged and give an empty string; no exception
// reaches the caller.
QString CxfWrapper::serializeTestChartInfoToCxf(TestChartInfo& chart, int kind)
{
    logInfo(QStringLiteral("Starting CxfWrapper::serializeTestChartInfoToCxf(TestChartInfo& info)"));
    // Parameters, stream, map and message are all kept in this object, so the throws below need no
    // release code of their own.
    Scope scope;
    try {
        int status = CX_SUCCESS;
        scope.params = KvProfilePrinterParamsCreate(&status);
        // The same code goes into the parameters and into the extraction of the targets, so the
        // declared colour space and the written values agree.
        const int engineSpace = colorSpaceToEngineCode(chart.colorSpace());
        KvProfilePrinterParamsSetColorSpace(scope.params, engineSpace, &status);
        PatchList_t patches = chart.patchList();
        if (patches.size() < 1)
            throw Exception(QStringLiteral("%1 -> no target patches available").arg(logLocation(LOG_HERE)));
        scope.stream = KvCxf3OpenStream(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Failed to open stream.").arg(logLocation(LOG_HERE)));
        QVector<KvColorRef> targets;
        // One target per patch is required, since the writers below pair colours and patches by
        // index.
        if (!KvCT::PatchVec(&patches).kvTargets(engineSpace, targets) || targets.size() != patches.size())
            throw Exception(QStringLiteral("CxfWrapper::serializeTestChartInfoToCxf(): Error converting Patch Info targets to KvColor Array"));
        setExtraColorNames(scope.params, chart);
        scope.map = KvNameValueMapCreate(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error creating custom attributes for cxf. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        // The map has to be filled before it is set into the parameters; the measurement writers
        // receive it a second time as an argument of their own.
        CxfIO::fillEngineMap(scope.map, chart.serializeToCxf());
        KvProfilePrinterParamsSetCustomAttributes(scope.params, scope.map, &status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error setting custom attributes into paramsRef. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        // M0 is tested before M2 because a chart with both must be written as a pair. A first
        // patch with M0 and M2 takes this branch, one with only M2 takes the next, and one with
        // neither is written as targets. Once here, a patch lacking either measurement makes the
        // whole call fail.
        if (kind == 3 && firstPatchHas(patches, 0)) {
            QString errorText;
            if (!writeUVinclUVexclMeasurementsToCxf(scope.stream, patches, scope.map, scope.params, errorText))
                throw Exception(errorText);
            // The standard is recorded once, under the UV type, although two sets were written;
            // both overloads that read from a stream or text look it up under that type first.
            if (!setCalibrationStandard(scope.stream, uvMeasurementType, chart.calibrationStandard()))
                throw Exception(QStringLiteral("Error in setCalibrationStandard(%1).").arg(uvMeasurementType));
        } else if (kind == 3 && firstPatchHas(patches, 2)) {
            // A single set is written from M2, and its standard goes under the plain measurement
            // type.
            if (!writeMeasurementsToCxf(scope.stream, patches, scope.map, scope.params))
                throw Exception(QStringLiteral("Error in writeMeasurementsToCxf()."));
            if (!setCalibrationStandard(scope.stream, measurementType, chart.calibrationStandard()))
                throw Exception(QStringLiteral("Error in setCalibrationStandard(Measurements)."));
        } else if (!KvCxf3AddData(scope.stream, targets.size(), nullptr, targets.constData(), scope.params,
                                  &scope.message, 0, &status)) {
            throw Exception(QStringLiteral("Error in KvCxf3AddData(). Error code: %1").arg(status));
        }
        QString result;
        // Only the finished stream is turned into text, so everything that belongs in the document
        // has to be added above.
        if (!cxfwrapper::writeStreamText(scope.stream, result, status))
            throw Exception(QStringLiteral("%1 -> Error marshaling data to CxF. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        return result;
    } catch (const Exception& e) {
        logError(LOG_HERE, QString::fromUtf8(e.what()));
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Unknown error in function serializeTestChartInfoToCxf()"));
    }
    return QString();
}

// Fills the chart from CxF text: targets, custom attributes and, if recorded, the calibration
// standard. Measured values are not taken over here. A failure before the attributes are applied
// leaves the chart as it was.
bool CxfWrapper::deSerializeTestChartInfoFromCxf(const QString& text, TestChartInfo& chart, eWorkflowType type,
                                                 eWorkflowStep step)
{
    Scope scope;
    try {
        int status = CX_SUCCESS;
        scope.stream = KvCxf3OpenStream(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error opening stream.").arg(logLocation(LOG_HERE)));
        scope.map = KvNameValueMapCreate(&status);
        if (status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error creating customAttributes.").arg(logLocation(LOG_HERE)));
        KvColorRef* targets = nullptr;
        int count = 0, extra = 0;
        // Kept in a variable because constData() points into it and must stay valid during the
        // call.
        const QByteArray utf8 = CxfIO::utf8(text);
        // A text that parses but holds no targets counts as a failure, the same as one the engine
        // rejects.
        if (!KvPatchDataWithCustomAttributesUnmarshalFromCxf3(scope.stream, utf8.constData(), &targets, &count, &extra,
                                                              scope.map, &scope.message, &status) ||
            !targets || count == 0)
            throw Exception(QStringLiteral("%1 -> Error unmarshalling Patch Set info from Cxf. Error: %2")
                                .arg(logLocation(LOG_HERE), CxfIO::engineText(scope.message)));
        // Collected in a local list first, so that targets which cannot be set do not leave the
        // chart half changed.
        PatchList_t patches;
        if (!KvCT::PatchVec(&patches).kvAddTargets(targets, count))
            throw Exception(QStringLiteral("%1 -> Error setting targets to patches").arg(logLocation(LOG_HERE)));
        chart.deSerializeFromCxf(CxfIO::toQMap(scope.map), type, step);
        chart.setPatches(patches, QStringLiteral("All"));
        // The writers record the standard under "Measurement" or "UVMeasurement"; "Measurements" is
        // what older readers asked for and is accepted too.
        for (const QString& group : {uvMeasurementType, measurementType, QStringLiteral("Measurements")}) {
            int standard = 0;
            CxfEngineString name(group);
            KvUniStringRef standardName = nullptr;
            KvCxf3GetCalibrationStandard(scope.stream, name.get(), &standardName, &status);
            // A name without a standard is no error: the next one is tried, and if none has one
            // the chart keeps its calibration and the result is still true.
            if (status != CX_SUCCESS)
                continue;
            // Translated before the engine's string is released. The first name that yields a
            // standard ends the search, so an entry under the UV type takes precedence over one
            // under the plain type.
            standard = calibrationStandardFromName(CxfIO::engineText(standardName));
            KvUniStringRelease(standardName);
            chart.setMeasurementCalibration(standard, type);
            break;
        }
        return true;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(LOG_HERE, QString());
    }
    return false;
}

// Returns one attribute of a document. The attributes arrive together with the patch data, so the
// whole text is unmarshalled for a single value. An absent attribute and an unreadable text both
// give an empty string; only the latter is logged.
QString CxfWrapper::getCustomAttributeFromCxf(const QString& text, const QString& name)
{
    Scope scope;
    int status = CX_SUCCESS;
    scope.stream = KvCxf3OpenStream(&status);
    scope.map = KvNameValueMapCreate(&status);
    KvColorRef* targets = nullptr;
    int count = 0;
    const QByteArray utf8 = CxfIO::utf8(text);
    if (!KvPatchDataWithCustomAttributesUnmarshalFromCxf3(scope.stream, utf8.constData(), &targets, &count, nullptr,
                                                          scope.map, &scope.message, &status)) {
        logInfo(QStringLiteral("%1 -> Error unmarshalling Patch Set info from Cxf. Error: %2")
                    .arg(logLocation(LOG_HERE), CxfIO::engineText(scope.message)));
        return QString();
    }
    return CxfIO::toQMap(scope.map).value(name);
}

// Adds the targets and their M2 measurements to the stream. Both are collected completely before
// the engine is called, so a patch without a measurement leaves the stream unchanged.
bool CxfWrapper::writeMeasurementsToCxf(KvStreamHandle stream, PatchList_t& patches, KvNameValueMapRef map,
                                        KvProfileParamsRef params)
{
    QVector<KvColorRef> targets, measured;
    KvCT::PatchVec vec(&patches);
    if (!colorOfEveryPatch(vec, -1, patches.size(), targets, "writeMeasurementsToCxf", "targets") ||
        !colorOfEveryPatch(vec, 2, patches.size(), measured, "writeMeasurementsToCxf", "M2 measurements"))
        return false;
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    // Here the measurements come before the targets, while KvCxf3AddUvInclUvExclData() takes the
    // targets first. All these arrays have the same type, so the compiler would not notice an
    // exchange.
    KvCxf3AddMeasurementDataWithCustomAttributes(stream, patches.size(), measured.constData(), targets.constData(),
                                                 params, map, &message, &status);
    if (status != CX_SUCCESS)
        logError(LOG_HERE, CxfIO::engineText(message));
    // Released after the log line has read it, and on success as well.
    KvUniStringRelease(message);
    return status == CX_SUCCESS;
}

// Adds targets with their M0 and M2 measurements as a pair. If a patch lacks one of the three
// colours, the result is false with errorText unchanged and the reason only in the log; otherwise
// errorText receives whatever message the engine gave, also on success.
bool CxfWrapper::writeUVinclUVexclMeasurementsToCxf(KvStreamHandle stream, PatchList_t& patches,
                                                    KvNameValueMapRef map, KvProfileParamsRef params,
                                                    QString& errorText)
{
    QVector<KvColorRef> targets, m0, m2;
    KvCT::PatchVec vec(&patches);
    const char* const writer = "writeUVinclUVexclMeasurementsToCxf";
    // The checks stop at the first set that is incomplete, so the log names that one and the
    // stream is not touched.
    if (!colorOfEveryPatch(vec, -1, patches.size(), targets, writer, "targets") ||
        !colorOfEveryPatch(vec, 0, patches.size(), m0, writer, "M0 measurements") ||
        !colorOfEveryPatch(vec, 2, patches.size(), m2, writer, "M2 measurements"))
        return false;
    KvUniStringRef message = nullptr;
    int status = CX_SUCCESS;
    // The engine's return value decides here, unlike in writeMeasurementsToCxf(), which goes by
    // the status; the status only adds detail to the log.
    const bool ok = KvCxf3AddUvInclUvExclData(stream, patches.size(), targets.constData(), m0.constData(),
                                              m2.constData(), params, map, &message, &status);
    errorText = CxfIO::engineText(message);
    KvUniStringRelease(message);
    if (!ok)
        logError(LOG_HERE, QStringLiteral("Error adding UVIncl/UVExcl data to stream.\n    error: %1\n     code: %2")
                                   .arg(errorText)
                                   .arg(status));
    return ok;
}

// Reads targets and measurements from a stream that stays the caller's, settles the calibration
// standard and converts to it. On failure the patches may already contain the targets, while
// attributes and fromStandard are set only at the end. A declined question leaves as an exception
// from checkCalibrationStandard().
bool CxfWrapper::deSerializeMeasurementsFromCxf(KvStreamHandle stream, PatchList_t& patches,
                                                QMap<QString, QString>& attributes, int& fromStandard, bool anchor,
                                                int conversionTarget, eWorkflowType type)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializeMeasurementsFromCxf(KvStreamHandle h, PatchList_t& patchList, QMap<QString, QString>& "
        "customAttributes, eDeviceCalibrationStandard& fromCalStd, bool isAnchorCalibration)");
    logInfo(QStringLiteral("Starting ") + signature);
    // Shared with the read lambda below, which is why the messages after a failed read can report
    // its code.
    int status = CX_SUCCESS;
    Scope scope;
    scope.map = KvNameValueMapCreate(&status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error %1 creating NameValueMap.").arg(status));
        return false;
    }
    KvCxf3GetCustomAttributes(stream, scope.map, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error %1 getting custom attributes.").arg(status));
        return false;
    }
    // The colours of one object type, released on every path (also when the user cancels below).
    struct Colors {
        // The destructor releases the list, so a copy of this struct would release it twice; the
        // lambdas take it by reference for that reason.
        KvColorRef* list = nullptr;
        int count = 0;
        ~Colors() { KvColorArrayRelease(list, count); }
    };
    // Fills the given holder and leaves the error code in status; whether a failure matters is up
    // to the caller, since a missing UV set is normal.
    auto read = [&](const QString& group, Colors& colors) {
        CxfEngineString name(group);
        KvCxf3GetColors(stream, name.get(), &colors.list, &colors.count, &status);
        return status == CX_SUCCESS;
    };
    auto setMeasurements = [&](int condition, const Colors& colors) {
        if (KvCT::PatchVec(&patches).kvSetMeasurements(condition, colors.list, colors.count))
            return true;
        logError(LOG_HERE, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): error setting M%1 "
                                              "measurements.").arg(condition));
        return false;
    };
    Colors targets;
    if (!read(targetType, targets)) {
        logError(LOG_HERE, QStringLiteral("Error %1 reading Target colors from CxF3 file.").arg(status));
        return false;
    }
    // The targets go in before the measurements, which are then set on the same list by position.
    if (!KvCT::PatchVec(&patches).kvAddTargets(targets.list, targets.count)) {
        logError(LOG_HERE, QStringLiteral("Error adding Target colors to patch list."));
        return false;
    }
    // Only the two printer workflows use the caller's target. For WorkflowPrinterQA with a
    // conversionTarget of 3, an anchor starts from 3; without an anchor checkCalibrationStandard()
    // replaces the value by 1, whatever is set here.
    int target = type == WorkflowPrinterProfileOptimization || type == WorkflowPrinterQA ? conversionTarget : -1;
    int source = 0;
    Colors uv, vis;
    // This read doubles as the test for the kind of document: if it fails, a plain measurement set
    // is expected instead.
    if (!read(uvMeasurementType, uv)) {
        Colors measured;
        if (!read(measurementType, measured)) {
            logError(LOG_HERE, QStringLiteral("Error %1 reading Measurements from CxF3 file. Neither UV data nor "
                                                  "Measurements available.")
                                       .arg(status));
            return false;
        }
        // The standard is settled before the values are stored, so a declined question leaves the
        // patches without measurements. A plain set is stored as M2, the condition
        // writeMeasurementsToCxf() takes it from.
        if (!checkCalibrationStandard(stream, measurementType, target, source, anchor, type) ||
            !setMeasurements(2, measured))
            return false;
    } else {
        // Once the UV set exists its counterpart is required; there is no falling back to a plain
        // set.
        if (!read(visMeasurementType, vis)) {
            logError(LOG_HERE, QStringLiteral("Error %1 reading Visible (non-UV) measurements from CxF3 file.").arg(status));
            return false;
        }
        // The two sets describe the same patches by index, so 918 values against 917 cannot be
        // matched and the import stops.
        if (uv.count != vis.count) {
            logError(LOG_HERE, QStringLiteral("UV-include measurement count %1 differs from UV-exclude measurement count %2")
                                       .arg(uv.count)
                                       .arg(vis.count));
            return false;
        }
        // The standard of the UV type stands for both sets, just as serializeTestChartInfoToCxf()
        // records it only there. The evaluation stops at the first failure, so nothing is stored
        // if the standard is not settled.
        if (!checkCalibrationStandard(stream, uvMeasurementType, target, source, anchor, type) ||
            !setMeasurements(0, uv) || !setMeasurements(2, vis))
            return false;
    }
    // Spectra are converted to the settled target; the library keeps them as they are where no
    // conversion applies (same standard, unknown or NIST, or 6 for values that keep their standard).
    convertCalibration(patches, source, target);
    attributes = CxfIO::toQMap(scope.map);
    // The caller receives the standard the measurements have after the conversion, not the one
    // found in the file: source 3 converted to target 1 reports 1. Where an answered question
    // found no conversion, target was already set to the source's standard.
    fromStandard = target;
    logInfo(QStringLiteral("Finished ") + signature);
    return true;
}

// Reads a document given as text. Unlike the stream form, it neither looks up nor converts the
// calibration standard and so cannot raise the question; the measurements are stored as M2.
bool CxfWrapper::deSerializeMeasurementsFromCxf(const QString& text, PatchList_t& patches,
                                                QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializeMeasurementsFromCxf(QString cxfStr, QMap<QString, QString>& customAttributes)");
    logInfo(QStringLiteral("Starting ") + signature);
    Scope scope;
    int status = CX_SUCCESS;
    scope.map = KvNameValueMapCreate(&status);
    // Opened only if the map exists, so status still holds the first error when it is tested
    // below.
    if (status == CX_SUCCESS)
        scope.stream = KvCxf3OpenStream(&status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error unmarshaling patch data: KvCxf3OpenStream() Error code: %1").arg(status));
        return false;
    }
    bool result = true;
    KvColorRef *measured = nullptr, *targets = nullptr; // the stream's; released with it
    int count = 0;
    const QByteArray utf8 = CxfIO::utf8(text);
    KvMeasurementDataWithCustomAttributesUnmarshalFromCxf3(scope.stream, utf8.constData(), &measured, &targets, &count,
                                                          0, scope.map, &scope.message, &status);
    // Both arrays and a good status are needed; with one array missing, the patches and attributes
    // stay untouched.
    if (measured && targets && status == CX_SUCCESS) {
        KvCT::PatchVec vec(&patches);
        // A failure is noted but does not end the work: the measurements are still tried and the
        // attributes still handed over, so the caller can find a partly filled list along with
        // false.
        if (!vec.kvSetTargets(targets, count)) {
            logError(LOG_HERE, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): kvSetTargets() failed."));
            result = false;
        }
        if (!vec.kvSetMeasurements(2, measured, count)) {
            logError(LOG_HERE, QStringLiteral("CxfWrapper::deSerializeMeasurementsFromCxf(): kvSetMeasurements() failed."));
            result = false;
        }
        attributes = CxfIO::toQMap(scope.map);
    } else {
        logError(LOG_HERE, QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                                   .arg(status)
                                   .arg(CxfIO::engineText(scope.message)));
        result = false;
    }
    logInfo(QStringLiteral("Finished ") + signature);
    return result;
}

// Appends the stream's measurement colours to the vector without removing what it already holds.
// On failure the vector is unchanged.
bool CxfWrapper::readMeasurementColors(KvStreamHandle stream, QVector<KvColorRef>& colors)
{
    CxfEngineString name(measurementType);
    KvColorRef* list = nullptr;
    int count = 0, status = CX_SUCCESS;
    KvCxf3GetColors(stream, name.get(), &list, &count, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error %1 reading Measurement colors from CxF3 file.").arg(status));
        return false;
    }
    colors << colorsOf(list, count); // the caller releases each colour
    // The count of 0 leaves the colours out of the release and frees the array alone. Passing the
    // real count would take away colours that now belong to the caller.
    PrinterParamsBridge::releaseColorArray(list, 0);
    return true;
}
