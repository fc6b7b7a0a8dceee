#include "Cxf3OBCProfileFile.h"

#include "BridgeLog.h"
#include "ChartColorSpaces.h"
#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "CxfProfileBuild.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "EngineHandle.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "MeasuredColorValue.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "PrinterColorBridge.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "TestChartInfo.h"

const QString Cxf3OBCProfileFile::grayType = QStringLiteral("Gray");
const QString Cxf3OBCProfileFile::grayTargetType = QStringLiteral("GrayTarget");

namespace {

KvCT::ColorValue* spectralValue(KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KV_CS_SPECTRAL, value))
        return nullptr;
    return value;
}

} // namespace

Cxf3OBCProfileFile* Cxf3OBCProfileFile::create(const QString& path, int code)
{
    return CxfProfileBuild::create<Cxf3OBCProfileFile, Cxf3OBCProfileFile, Cxf3OBCProfileFile1_1>(path, code);
}

bool Cxf3OBCProfileFile::saveProfile(TestChartInfo&, ProfileSettingsInfo&, LightingInfo&, OBCInfo&,
                                     KvProgressControlRef, int*)
{
    logError(CXF_LOCATION,
             QStringLiteral("Cxf3OBCProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(filePath()));
    return false;
}

bool Cxf3OBCProfileFile1_1::saveOBCMeasurements(TestChartInfo& chart, OBCInfo& obc)
{
    const QString where = QStringLiteral("Cxf3OBCParametersFile1_1::saveOBCMeasurements(): ");
    try {
        if (!saveMeasurements(chart, {}))
            return false;
        PatchList_t grays = obc.patchList();
        if (grays.isEmpty())
            return true;
        if (!addTargetColors(grayTargetType, colorSpaceToEngineCode(chart.colorSpace()), grays)) {
            BridgeLog::error(BridgeLog::main(), CXF_LOCATION, where + QStringLiteral("Error saving targets"));
            return false;
        }
        if (!addCustomAttributes(obc.toNameValueMap())) {
            BridgeLog::error(BridgeLog::main(), CXF_LOCATION, where + QStringLiteral("Error saving custom attributes."));
            return false;
        }
        QList<int> conditions;
        grays.first().measurementConditions(conditions);
        const KvCT::ColorTypeList kinds(KvCT::ColorValue::spectralAndLabColorSpaces());
        for (int condition : conditions) {
            PatchList_t first = grays.mid(0, 1);
            if (!KvCT::PatchVec(&first).allMeasurementsHaveColorTypes(condition, kinds))
                continue;
            if (!save(condition, grayType, grays, chart)) {
                BridgeLog::error(BridgeLog::main(), CXF_LOCATION,
                                 where + QStringLiteral("Error saving measurements (condition=%1).").arg(condition));
                return false;
            }
        }
        return true;
    } catch (const Exception& e) {
        logMessage(QString::fromUtf8(e.what()));
    } catch (...) {
        logMessage(where + QStringLiteral("Unexpected exception."));
    }
    return false;
}

bool Cxf3OBCProfileFile1_1::writeWorkflowData(TestChartInfo& chart, ProfileSettingsInfo& settings,
                                              LightingInfo& lighting, OBCInfo& obc,
                                              const QMap<QString, QString>& attributes, KvProfileParamsRef params)
{
    if (!saveOBCMeasurements(chart, obc)) {
        logError(CXF_LOCATION, QStringLiteral("Error saving Measurements"));
        return false;
    }
    if (!addCustomAttributes(settings.toNameValueMap())) {
        logError(CXF_LOCATION, QStringLiteral("Error adding profile settings attributes"));
        return false;
    }
    if (!addCustomAttributes(attributes)) {
        logError(CXF_LOCATION, QStringLiteral("Error saving custom workflow attributes"));
        return false;
    }
    if (!PrinterParamsBridge::setViewingIlluminant(params, lighting)) {
        logError(CXF_LOCATION, QStringLiteral("Error saving Lighting params"));
        return false;
    }
    if (!PrinterParamsBridge::setPrinterProfileParams(params, settings)) {
        logError(CXF_LOCATION, QStringLiteral("Error saving profile settings params"));
        return false;
    }
    return addProfileParams(params);
}

bool Cxf3OBCProfileFile1_1::saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                        OBCInfo& obc, KvProgressControlRef progress, int* status)
{
    int ownStatus = CX_SUCCESS;
    if (!status)
        status = &ownStatus;
    const auto metadata = holdHandle(KvNameValueMapCreate(status), KvNameValueMapRelease);
    if (metadata && *status == CX_SUCCESS)
        CorvexSDKWrapper::attachOBCPrinterMetadata(metadata.get(), *status);
    if (!metadata || *status != CX_SUCCESS) {
        logError(CXF_LOCATION, QStringLiteral("Cxf3OBCParametersFile1_1::saveProfile(): KvNameValueMapCreate() failed."));
        return false;
    }
    const QVector<int> indices = obc.grayPatchIndices();
    PatchList_t& patches = chart.patches();
    PatchList_t corrected;
    if (!PrinterColorBridge::getOBCCorrectedMeasurements(patches, obc.patchList(), indices.constData(), indices.size(),
                                                         corrected)) {
        logError(CXF_LOCATION,
                 QStringLiteral("Cxf3OBCParametersFile1_1::saveProfile(): getOBCCorrectedMeasurements() failed."));
        return false;
    }
    // The chart keeps the corrected M2 spectra.
    for (int i = 0; i < patches.size(); ++i) {
        KvCT::ColorValue* to = spectralValue(patches[i], 2);
        KvCT::ColorValue* from = i < corrected.size() ? spectralValue(corrected[i], 2) : nullptr;
        if (!to || !from || !to->setCoordinates(from->coordinates())) {
            logError(CXF_LOCATION, QStringLiteral("Cxf3OBCProfileFile1_1::saveProfile(): M2 lookup failed."));
            return false;
        }
    }
    KvCT::PatchVec vec(&corrected);
    QVector<KvColorRef> targets, measurements;
    if (!vec.kvTargets(targets) || !vec.kvMeasurements(2, KV_CS_SPECTRAL, measurements))
        return false;
    const auto params = holdHandle(KvProfilePrinterParamsCreate(status), KvProfilePrinterParamsRelease);
    if (!params)
        return false;
    // Its result does not stop the build, as the profile is made from the arrays.
    writeWorkflowData(chart, settings, lighting, obc, {}, params.get());
    return CxfProfileBuild::buildProfile(*this, targets, measurements, patches.size(), params.get(), metadata.get(),
                                         progress, status,
                                         [this](const QString& line) { logError(CXF_LOCATION, line); });
}
