// CxfWrapper: OBC data as one CxF3 text and back.
#include "CxfWrapper.h"
#include "LogLocation.h"
#include "CxfWrapperShared.h"

#include "ColorValue.h"
#include "CxfIO.h"
#include "Exception.h"
#include "MeasuredColorValue.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterParamsBridge.h"
#include "SpectralColorValue.h"
#include "TestChartInfo.h"

using cxfwrapper::logError;
using cxfwrapper::logInfo;
using cxfwrapper::measuredKinds;
using cxfwrapper::Scope;

namespace {

// The first targets and the M0 and M2 measurements of a set of patches; the colours stay the patches'.
struct OBCColors {
    QVector<KvColorRef> targets, m0, m2;
};

// Fills colors from patches; the first failure raises the text of its step (targets, M0, M2).
void takeOBCColors(PatchList_t& patches, OBCColors& colors, const QString (&failures)[3])
{
    KvCT::PatchVec vec(&patches);
    if (!vec.kvTargets(colors.targets) || colors.targets.size() != patches.size())
        throw Exception(failures[0]);
    if (!vec.kvMeasurementsOfTypes(0, measuredKinds(), colors.m0) || colors.m0.size() != patches.size())
        throw Exception(failures[1]);
    if (!vec.kvMeasurementsOfTypes(2, measuredKinds(), colors.m2) || colors.m2.size() != patches.size())
        throw Exception(failures[2]);
}

// The calibration standard the first spectrum of the patches carries; -1 without spectra.
int carriedStandard(const PatchList_t& patches)
{
    for (const KvCT::Patch& patch : patches)
        for (KvCT::MeasuredColorValue* measured : patch.measuredColors()) {
            KvCT::SpectralColorValue* spectrum = nullptr;
            if (measured->spectralValue(spectrum))
                return spectrum->calibrationStandard();
        }
    return -1;
}

// New patches of count targets with their M0 and M2 colours, appended to patches when all were taken;
// their spectra declared in source and converted to target when they can be (else a note is logged).
// carried receives the standard the spectra carry afterwards, or source without spectra. False, with
// its step's line, when the patches could not be made.
bool appendOBCPatches(PatchList_t& patches, int count, KvColorRef* targets, KvColorRef* m0, KvColorRef* m2,
                      int source, int target, const char* const (&failures)[3], int& carried)
{
    PatchList_t read;
    KvCT::PatchVec vec(&read);
    const bool steps[3] = {vec.kvAddTargets(targets, count), vec.kvSetMeasurements(0, m0, count),
                           vec.kvSetMeasurements(2, m2, count)};
    for (int i = 0; i < 3; ++i)
        if (!steps[i]) {
            logError(LOG_HERE, QStringLiteral("CxfWrapper::deSerializeOBCDataFromCxf(): ") + failures[i]);
            return false;
        }
    const bool done = vec.declareSpectralCalibration(source) && vec.convertCalibration(target);
    carried = carriedStandard(read);
    // Standards that cannot be converted (unknown, NIST) keep their values without a failure.
    if (!done || (carried >= 0 && carried != target && target != 6))
        logInfo(QStringLiteral("Note: did not convert measurement calibration."));
    if (carried < 0)
        carried = source;
    patches += read;
    return true;
}

} // namespace

QString CxfWrapper::serializeOBCDataToCxf(TestChartInfo& chart, const PlusNColorInfo* extraInks,
                                          const PatchList_t& grayPatches, const QMap<QString, QString>& attributes)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::serializeOBCDataToCxf(const PatchList_t measuredPatches, const PatchList_t grayPatches, "
        "QMap<QString, QString> attributes)");
    return cxfwrapper::guardedWrite(signature, LOG_HERE, "serializeOBCDataToCxf", [&] {
        Scope scope;
        PatchList_t measured = chart.patchList();
        PatchList_t grays = grayPatches;
        if (measured.size() < 1)
            throw Exception(QStringLiteral("No measured colors."));
        OBCColors chartColors, grayColors;
        takeOBCColors(measured, chartColors,
                      {QStringLiteral("Error converting Ink Patch Info to KvColor Array"),
                       QStringLiteral("Error converting M0 Patch Info to KvColor Array"),
                       QStringLiteral("Error converting M2 Patch Info to KvColor Array")});
        if (grays.size() < 1)
            throw Exception(QStringLiteral("No OBC gray colors."));
        takeOBCColors(grays, grayColors,
                      {QStringLiteral("Error converting Gray Ink Patch Info to KvColor Array"),
                       QStringLiteral("Error converting Gray M0 Patch Info to KvColor Array"),
                       QStringLiteral("Error converting Gray M2 Patch Info to KvColor Array")});
        scope.params = PrinterParamsBridge::createPrinterParamsForChart(chart.colorSpace(), extraInks);
        int status = CX_SUCCESS;
        scope.map = KvNameValueMapCreate(&status);
        if (!scope.map || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error creating custom attributes for CxF. Error code: %1").arg(status));
        CxfIO::fillEngineMap(scope.map, attributes);
        scope.stream = KvCxf3OpenStream(&status);
        if (!scope.stream || status != CX_SUCCESS)
            throw Exception(QStringLiteral("CxF3 stream open failed."));
        if (!KvCxf3AddOBCData(scope.stream, measured.size(), chartColors.targets.constData(),
                              chartColors.m0.constData(), chartColors.m2.constData(), grays.size(),
                              grayColors.targets.constData(), grayColors.m0.constData(), grayColors.m2.constData(),
                              scope.params, scope.map, &scope.message, &status))
            throw Exception(QStringLiteral("Error marshaling OBC data to CxF.\n    Error code: %1\n     CxF error: %2")
                                .arg(status)
                                .arg(CxfIO::engineText(scope.message)));
        if (!setCalibrationStandard(scope.stream, uvMeasurementType, chart.calibrationStandard()))
            throw Exception(QStringLiteral("Error setting the calibration standard %1 in CxF.")
                                .arg(chart.calibrationStandard()));
        QString result;
        if (!cxfwrapper::writeStreamText(scope.stream, result, status))
            throw Exception(QStringLiteral("%1 -> Error writing data to CxF. Error code: %2").arg(logLocation(LOG_HERE)).arg(status));
        return result;
    });
}

bool CxfWrapper::deSerializeOBCDataFromCxf(const QString& text, PatchList_t& measured, PatchList_t& grays,
                                           QMap<QString, QString>& attributes, int& standard, bool anchor,
                                           eWorkflowType type)
{
    static const QString signature = QStringLiteral(
        "CxfWrapper::deSerializeOBCDataFromCxf(QString cxfStr, PatchList_t& measuredPatches, PatchList_t& "
        "grayPatches, QMap<QString, QString>& customAttributes, eDeviceCalibrationStandard& devCalStd)");
    Scope scope;
    // The patch readers log their own failures (an empty message); a cancel by the user goes on up.
    const cxfwrapper::GuardOptions quietEmptyPassCancel{false, true};
    return cxfwrapper::guarded(signature, LOG_HERE, "deSerializeOBCDataFromCxf", false, [&] {
        cxfwrapper::openMapAndStream(scope);
        int status = CX_SUCCESS;
        // The arrays are the stream's, released with it.
        int count = 0, grayCount = 0;
        KvColorRef *targets = nullptr, *m0 = nullptr, *m2 = nullptr;
        KvColorRef *grayTargets = nullptr, *grayM0 = nullptr, *grayM2 = nullptr;
        const QByteArray utf8 = CxfIO::utf8(text);
        logInfo(QStringLiteral("Calling KvOBCDataUnMarshalFromCxF3()"));
        KvOBCDataUnMarshalFromCxf3(scope.stream, utf8.constData(), &count, &targets, &m0, &m2, &grayCount,
                                   &grayTargets, &grayM0, &grayM2, scope.map, &scope.message, &status);
        logInfo(QStringLiteral("Done Calling KvOBCDataUnMarshalFromCxF3()"));
        if (!targets || !m0 || !m2 || !grayTargets || !grayM0 || !grayM2 || status != CX_SUCCESS)
            throw Exception(QStringLiteral("Error unmarshaling patch data from cxf.\n  Error code: %1\n  CxF error: %2")
                                .arg(status)
                                .arg(scope.message ? CxfIO::engineText(scope.message) : QStringLiteral("Unknown")));
        int target = -1, source = standard;
        QString refused;
        if (!checkCalibrationStandard(scope.stream, uvMeasurementType, target, source, anchor, type, &refused))
            throw Exception(QStringLiteral("Error getting calibration standard from group '%1' OBC measurement file. ")
                                .arg(uvMeasurementType)
                            + refused);
        int chartStandard = source, grayStandard = source;
        // The chart's patches, then the grey ones: each group read and converted the same way.
        const struct {
            const char* kind;
            PatchList_t& patches;
            int count;
            KvColorRef *targets, *m0, *m2;
            const char* failures[3];
            int& standard;
        } groups[] = {
            {"Measured", measured, count, targets, m0, m2,
             {"set ink values failed.", "set m0 measurements failed.", "set m2 measurements failed."}, chartStandard},
            {"Gray", grays, grayCount, grayTargets, grayM0, grayM2,
             {"set gray targets failed.", "set gray m0 measurements failed.", "set gray m2 measurements failed."},
             grayStandard},
        };
        for (const auto& group : groups) {
            logInfo(QStringLiteral("Converting %1 patches from Corvex Types to Quorlen Types").arg(group.kind));
            if (!appendOBCPatches(group.patches, group.count, group.targets, group.m0, group.m2, source, target,
                                  group.failures, group.standard))
                throw Exception(QString());
            logInfo(QStringLiteral("Done Converting %1 patches from Corvex Types to Quorlen Types").arg(group.kind));
        }
        attributes = CxfIO::toQMap(scope.map);
        // The standard the chart's spectra carry now (the chart is labelled with it): the settled
        // target once they were converted, else the document's.
        standard = chartStandard;
        return true;
    }, quietEmptyPassCancel);
}
