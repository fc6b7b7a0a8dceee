// CxfWrapper: printer profiling and printer-QA workflows as one CxF3 text and back.
#include "CxfWrapper.h"
#include "LogLocation.h"
#include "CxfWrapperShared.h"

#include "CorvexPrinter.h"

#include "ColorValue.h"
#include "CxfIO.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"

using cxfwrapper::logError;
using cxfwrapper::logInfo;
using cxfwrapper::measuredKinds;
using cxfwrapper::Scope;

// ---------------------------------------------------------------- printer workflows

QString CxfWrapper::serializePrinterWorkflowToCxf(TestChartInfo& chart, const OBCInfo& obc,
                                                  const ProfileSettingsInfo& settings, const LightingInfo& lighting,
                                                  const QMap<QString, QString>& attributes)
{
    Scope scope;
    try {
        // Settings, lighting, chart, OBC data and attributes all go into this one parameter
        // object; the patches are added to the stream separately below. Scope releases it on each
        // way out.
        scope.params = PrinterParamsBridge::createPrinterProfileParams(settings, lighting, chart, obc, attributes);
        if (!scope.params)
            throw Exception(QStringLiteral("%1 -> Error marshaling patch data: createPrinterProfileParams()").arg(logLocation(LOG_HERE)));
        // vec works on this list by pointer and the colour references stay the patches', so the
        // list has to live until KvCxf3AddData() has read them.
        PatchList_t patches = chart.patchList();
        KvCT::PatchVec vec(&patches);
        QVector<KvColorRef> targets, measurements;
        // The engine gets one count for targets and measurements alike, so each array must hold
        // exactly one colour per patch. A chart without patches fails here as well, because its
        // targets are empty.
        if (!vec.kvTargets(targets) || targets.size() != patches.size() || targets.isEmpty())
            throw Exception(QStringLiteral("%1 -> Error converting ink Patch Info to KvColor Array "
                                           "[convertInkToKvColorArray()] ").arg(logLocation(LOG_HERE)));
        // Measurements are written for the whole chart or not at all. When the chart does not
        // count as completely measured, its targets are written alone, with nullptr in place of
        // the measurements and no calibration standard.
        const bool measured = chart.isCompletelyMeasured();
        if (measured && (!vec.kvMeasurementsOfTypes(2, measuredKinds(), measurements) ||
                         measurements.size() != patches.size())) {
            logError(LOG_HERE,
                     QStringLiteral("CxfWrapper::serializePrinterWorkflowToCxf(): Error extracting M2 measurements."));
            return QString();
        }
        int status = CX_SUCCESS;
        scope.stream = KvCxf3OpenStream(&status);
        if (!scope.stream || status != CX_SUCCESS)
            return QString();
        if (!KvCxf3AddData(scope.stream, patches.size(), measured ? measurements.constData() : nullptr,
                           targets.constData(), scope.params, &scope.message, 0, &status))
            throw Exception(QStringLiteral("%1 -> Error in KvCxf3AddData():\n       Error code: %2\n    Error message: %3")
                                .arg(logLocation(LOG_HERE))
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        // The standard belongs to the measurements, so it is set only when they were written. It
        // has to be set between adding the data and writing the stream, or the text would lack it.
        if (measured && !setCalibrationStandard(scope.stream, measurementType, chart.calibrationStandard()))
            throw Exception(QStringLiteral("Error setting calibration in CxF stream."));
        // A stream the engine does not write gives no text.
        QString result;
        cxfwrapper::writeStreamText(scope.stream, result, status);
        return result;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Unknown Error serializing printer profile"));
    }
    return QString();
}

namespace {

// New patches of count ink colours with the measurements of each condition (count each); raises the
// text of the step that failed.
PatchList_t inkPatches(const KvColorRef* inks, int count, const QList<QPair<int, const KvColorRef*>>& measurements,
                       const QString& inkFailure, const QStringList& measurementFailures)
{
    // The targets come first because they create the patches; the measurements are then set on
    // patches that exist. Each array is handed over with the same count, so it must hold at least
    // that many colours.
    PatchList_t patches;
    KvCT::PatchVec vec(&patches);
    if (!inks || !vec.kvAddTargets(inks, count))
        throw Exception(inkFailure);
    // Failure texts pair with the measurements by position: for {{0, m0}, {2, m2}}, a failure at i
    // = 1 raises the second text, the one for M2. value(i) gives an empty text instead of failing
    // when the list is shorter.
    for (int i = 0; i < measurements.size(); ++i)
        if (!vec.kvSetMeasurements(measurements[i].first, measurements[i].second, count))
            throw Exception(measurementFailures.value(i));
    return patches;
}

} // namespace

// Reads what serializePrinterWorkflowToCxf() writes. The ink patches come from one of three
// sources: with OBC parameters they get M0 and M2 spectra, without them the stream's measurements
// as M2, and with inks alone no measurement. Attributes, settings and lighting are taken over
// after the patches. Any exception is logged here and turned into false.
bool CxfWrapper::deserializePrinterWorkflowFromCxf(const QString& text, TestChartInfo& chart, OBCInfo& obc,
                                                   ProfileSettingsInfo& settings, LightingInfo& lighting,
                                                   eWorkflowType type, QMap<QString, QString>& attributes)
{
    Scope scope;
    // Engine arrays handed out by the OBC parameters: released here (those of the stream stay its own).
    struct Arrays {
        // Each array is kept with its length because the release call needs both. The destructor
        // runs on success and on failure, so the steps below can throw without releasing anything.
        QList<QPair<KvColorRef*, int>> list;
        ~Arrays()
        {
            for (const auto& array : list)
                PrinterParamsBridge::releaseColorArray(array.first, array.second);
        }
    } arrays;
    KvProfileParamsRef obcParams = nullptr;
    bool result = false;
    try {
        int status = CX_SUCCESS;
        scope.stream = KvCxf3OpenStream(&status);
        if (!scope.stream || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvCxf3OpenStream() Error code: %2")
                                .arg(logLocation(LOG_HERE))
                                .arg(status));
        KvColorRef *measurements = nullptr, *inks = nullptr; // the stream's
        int count = 0;
        const QByteArray utf8 = CxfIO::utf8(text);
        // Inks and measurements share the one count. Either may stay null without making the call
        // a failure; which of them are there decides the branch taken below.
        KvDataUnmarshalFromCxf3(scope.stream, utf8.constData(), &measurements, &inks, &count, &scope.params,
                                &scope.message, nullptr, &status);
        if (status != CX_SUCCESS || !scope.params)
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvDataUnmarshalFromCxf3() Error code: "
                                           "%2 and error message [%3]")
                                .arg(logLocation(LOG_HERE))
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        // Without measurements there is no standard to read, and the chart is given 0 together
        // with the workflow type.
        int standard = 0;
        QString unread;
        if (measurements && !readCxfCalibrationStandard(scope.stream, measurementType, standard, &unread))
            throw Exception(QStringLiteral("Error reading calibration from CxF stream.") + QStringLiteral("\n\n") + unread);
        chart.setMeasurementCalibration(standard, type);
        const QString noInks = QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find ink patches").arg(logLocation(LOG_HERE));
        const QStringList uvFailures{QStringLiteral("%1 -> Error unmarshalling m0 data.").arg(logLocation(LOG_HERE)),
                                     QStringLiteral("%1 -> Error unmarshalling m2 data.").arg(logLocation(LOG_HERE))};
        // The OBC parameters are optional, so their status is kept apart: a document without them
        // goes on to the branches below, and status, which later steps test, is not spoiled by the
        // attempt.
        int obcStatus = CX_SUCCESS;
        obcParams = KvProfilePrinterParamsGetOBCParams(scope.params, &obcStatus);
        if (obcParams && obcStatus == CX_SUCCESS) {
            KvColorRef *m0 = nullptr, *m2 = nullptr;
            int uvCount = 0;
            KvProfileOBCParamsGetMeasuredUVSpectrals(obcParams, &m0, &m2, &uvCount, &status);
            // The arrays are listed before the status is tested, so that whatever a failing call
            // handed out is released too. The grey arrays below follow the same order.
            arrays.list << qMakePair(m0, uvCount) << qMakePair(m2, uvCount);
            if (status != CX_SUCCESS)
                throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvProfileOBCParamsGetMeasuredUVSpectrals() "
                                               "Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
            KvColorRef *grayTargets = nullptr, *grayM0 = nullptr, *grayM2 = nullptr;
            int grayCount = 0;
            KvProfileOBCParamsGetGrayPatches(obcParams, &grayTargets, &grayM0, &grayM2, &grayCount, &status);
            arrays.list << qMakePair(grayTargets, grayCount) << qMakePair(grayM0, grayCount)
                        << qMakePair(grayM2, grayCount);
            if (status != CX_SUCCESS)
                throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvProfileOBCParamsGetGrayPatches() "
                                               "Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
            // The spectra belong to the ink patches one for one.
            if (uvCount != count)
                throw Exception(uvFailures[0]);
            // Here M0 and M2 both come from the OBC parameters; measurements from the stream, if
            // there are any, are not used for the patches.
            chart.setCorePatches(inkPatches(inks, count, {{0, m0}, {2, m2}}, noInks, uvFailures));
            // Grey patches are optional: with a count of 0, obc keeps the patches it had.
            if (grayCount > 0)
                obc.setPatches(inkPatches(grayTargets, grayCount, {{0, grayM0}, {2, grayM2}},
                                          QStringLiteral("%1 -> Error unmarshaling patch data. Could not find grey "
                                                         "ink patches").arg(logLocation(LOG_HERE)),
                                          uvFailures));
        } else if (inks && measurements) {
            // Without OBC parameters the single set of measurements is taken as M2, the condition
            // serializePrinterWorkflowToCxf() extracts when it writes a measured chart.
            chart.setCorePatches(inkPatches(inks, count, {{2, measurements}}, noInks,
                                        {QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find "
                                                        "measurement patches").arg(logLocation(LOG_HERE))}));
        } else if (inks) {
            // A chart that was saved unmeasured: the patches get their ink values and an empty
            // list of measurements, so no measurement step runs.
            chart.setCorePatches(inkPatches(inks, count, {}, noInks, {}));
        } else {
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data. Could  not find measurements or ink "
                                           "patches").arg(logLocation(LOG_HERE)));
        }
        KvNameValueMapRef map = KvProfilePrinterParamsGetCustomAttributes(scope.params, &status);
        // Scope gets the map before the test, so it is released even when the status reports a
        // failure.
        scope.map = map;
        if (!map || status != CX_SUCCESS)
            throw Exception(QStringLiteral("%1 -> Error unmarshaling patch data: KvProfilePrinterParamsGetCustomAttributes() "
                                           "Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        // The attributes have to be copied out first, since the chart and the OBC data both
        // restore themselves from this QMap. The chart already has its patches by then.
        attributes = CxfIO::toQMap(map);
        chart.deSerializeFromCxf(attributes, type, StepMeasurement);
        obc.setFromNameValueMap(attributes);
        // Settings and lighting are read from the same parameter object as the attributes, which
        // Scope keeps alive until the function returns.
        PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(scope.params, settings, true);
        PrinterParamsBridge::populateLightingWithProfileParams(scope.params, lighting);
        result = true;
    } catch (const Exception& e) {
        logInfo(QString::fromUtf8(e.what()));
    } catch (...) {
        logError(LOG_HERE, QStringLiteral("Error unmarshaling patch data"));
    }
    // Both catch blocks end here, so the OBC parameters are released after a failure as well as
    // after a success. They are not in Scope, whose params member already holds the printer
    // parameters.
    KvProfileParamsRelease(obcParams);
    return result;
}

// ---------------------------------------------------------------- printer-QA workflows

namespace {

// The targets of a printer-QA list and its M2 measurements (empty when no patch of it is measured).
// Raises the failure of its list when the colours do not convert or the list is measured in part.
void takeQAColors(PatchList_t& patches, QVector<KvColorRef>& targets, QVector<KvColorRef>& m2,
                  const QString& targetFailure, const QString& measurementFailure)
{
    // An empty list is accepted and leaves both vectors empty, which the caller passes on as a
    // count of 0.
    if (patches.isEmpty())
        return;
    KvCT::PatchVec vec(&patches);
    if (!vec.kvTargets(targets) || targets.size() != patches.size())
        throw Exception(targetFailure);
    bool anyMeasured = false;
    // This pass tells an unmeasured list, which is fine, from a partly measured one, which is not.
    // With 1 of 3 patches measured, anyMeasured is true and the size test below finds fewer than 3
    // colours or the extraction fails, so the failure is raised. With 0 of 3, m2 stays empty and
    // no error arises.
    for (KvCT::Patch& patch : patches) {
        KvCT::MeasuredColorValue* measured = nullptr;
        if (patch.measuredColor(2, measured) && measured)
            anyMeasured = true;
    }
    if (!anyMeasured)
        return;
    if (!vec.kvMeasurementsOfTypes(2, measuredKinds(), m2) || m2.size() != patches.size())
        throw Exception(measurementFailure);
}

// New patches of a list read back: its targets, and its M2 measurements when it has them.
bool qaPatches(const KvColorRef* targets, const KvColorRef* m2, int count, PatchList_t& patches)
{
    // The patches are built in a list of their own and assigned at the end, so a failing step
    // leaves the caller's list unchanged.
    PatchList_t read;
    KvCT::PatchVec vec(&read);
    if (!vec.kvAddTargets(targets, count))
        return false;
    // A null m2 means that the list was saved unmeasured: its patches then have targets only.
    if (m2 && !vec.kvSetMeasurements(2, m2, count))
        return false;
    patches = read;
    return true;
}

} // namespace

QString CxfWrapper::serializePrinterQAWorkflowToCxf(const PatchList_t& wedge, const PatchList_t& reference,
                                                    const QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::serializePrinterQAWorkflowToCxf( const PrinterQAInfo& printerQAInfo, const QMap<QString, "
        "QString>& attributes )");
    // Exceptions thrown inside are logged by guardedWrite() and give an empty text, so the caller
    // sees a failure as an empty string and never as an exception of this operation.
    return cxfwrapper::guardedWrite(signature, LOG_HERE, "serializePrinterQAWorkflowToCxf", [&] {
        Scope scope;
        // Copies are needed because PatchVec works on a list it may change, while the parameters
        // are const. They must also outlive the colour references until the engine has marshaled
        // them.
        PatchList_t wedgePatches = wedge, referencePatches = reference;
        // An empty list is logged as an error but does not stop the write: the document is then
        // made with a count of 0 for that list.
        if (wedgePatches.isEmpty())
            logError(LOG_HERE, QStringLiteral("No control wedge patches available"));
        if (referencePatches.isEmpty())
            logError(LOG_HERE, QStringLiteral("No reference chart patches."));
        QVector<KvColorRef> wedgeTargets, wedgeM2, referenceTargets, referenceM2;
        takeQAColors(wedgePatches, wedgeTargets, wedgeM2, QStringLiteral("Error getting control wedge targets."),
                     QStringLiteral("Error getting control wedge measurements."));
        takeQAColors(referencePatches, referenceTargets, referenceM2, QStringLiteral("Error getting reference targets."),
                     QStringLiteral("Error getting reference measurements."));
        int status = CX_SUCCESS;
        scope.map = KvNameValueMapCreate(&status);
        if (!scope.map || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error creating custom attributes for cxf. Error code: %1").arg(status));
        CxfIO::fillEngineMap(scope.map, attributes);
        // This call returns the text directly, so no stream is opened. An unmeasured list is
        // passed as nullptr, because constData() of an empty vector need not be null and could
        // pass for real measurements.
        KvUniStringRef text = KvPrinterQAWorkflowMarshalToCxf3(
            wedgeTargets.size(), wedgeTargets.constData(), wedgeM2.isEmpty() ? nullptr : wedgeM2.constData(),
            referenceTargets.size(), referenceTargets.constData(),
            referenceM2.isEmpty() ? nullptr : referenceM2.constData(), scope.map, &scope.message, &status);
        if (!text || status != CX_SUCCESS) {
            // The text is not held by Scope and has to be released before the throw. The message
            // is, and its content is copied into the exception before Scope releases it.
            KvUniStringRelease(text);
            throw Exception(QStringLiteral("Error marshaling patch data to cxf.\n  Error code: %1\n  CxF error: %2")
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        }
        const QString result = CxfIO::engineText(text);
        KvUniStringRelease(text);
        return result;
    });
}

bool CxfWrapper::deSerializePrinterQAWorkflowFromCxf(const QString& text, PatchList_t& wedge, PatchList_t& reference,
                                                     QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializePrinterQAWorkflowFromCxf(QString cxfStr, PrinterQAInfo& printerQAInfo, "
        "QMap<QString, QString>& customAttributes)");
    // Scope stands outside the guarded operation, so the stream and its arrays stay alive until
    // all patches have been rebuilt from them.
    Scope scope;
    // The default options apply: an exception with an empty message is logged too, and a cancel by
    // the user ends as false instead of going on to the caller.
    return cxfwrapper::guarded(signature, LOG_HERE, "deSerializePrinterQAWorkflowFromCxf", false, [&] {
        logInfo(QStringLiteral("Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
        cxfwrapper::openMapAndStream(scope);
        int status = CX_SUCCESS;
        // The arrays are the stream's, released with it.
        int wedgeCount = 0, referenceCount = 0;
        KvColorRef *wedgeTargets = nullptr, *wedgeM2 = nullptr, *referenceTargets = nullptr, *referenceM2 = nullptr;
        const QByteArray utf8 = CxfIO::utf8(text);
        KvPrinterQAWorkflowUnMarshalFromCxf3(scope.stream, utf8.constData(), &wedgeCount, &wedgeTargets, &wedgeM2,
                                             &referenceCount, &referenceTargets, &referenceM2, scope.map,
                                             &scope.message, &status);
        logInfo(QStringLiteral("Done Calling KvPrinterQAWorkflowUnMarshalFromCxf3()"));
        // The control wedge is required, the reference chart is not: missing reference targets are
        // accepted here and lead to an empty reference list.
        if (!wedgeTargets || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                                .arg(status)
                                .arg(scope.message ? CxfIO::engineText(scope.message) : QStringLiteral("Unknown")));
        // Both lists are rebuilt aside: a list that does not rebuild fails the read, and the caller's
        // lists stay as they were.
        PatchList_t readWedge, readReference;
        if (!qaPatches(wedgeTargets, wedgeM2, wedgeCount, readWedge))
            throw Exception(QStringLiteral("Error rebuilding the control wedge patches."));
        // Without reference targets the rebuild is skipped and readReference stays empty, so the
        // assignment below clears a list the caller may have passed in filled.
        if (referenceTargets && !qaPatches(referenceTargets, referenceM2, referenceCount, readReference))
            throw Exception(QStringLiteral("Error rebuilding the reference chart patches."));
        // Nothing of the caller's is touched before this point. Both lists and the attributes
        // change together, once no rebuild can fail any more, and the attributes are copied while
        // Scope still holds the map.
        wedge = readWedge;
        reference = readReference;
        attributes = CxfIO::toQMap(scope.map);
        return true;
    });
}
