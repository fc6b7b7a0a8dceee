/*
 * Moves a printer profiling workflow between the caller's chart, OBC, settings and lighting
 * records and a CxF document, and builds the corrected printer profile. The 1.0 class passes the
 * whole document as one text through CxfWrapper, while the 1_1 class reads and writes it piece by
 * piece through the engine stream. Loads of a profiling workflow fill copies and hand them over at
 * the end. In the 1_1 class, writeWorkflowData fills the stream for a workflow save and for a
 * profile build alike, so a change there reaches both.
 */
#include "Cxf3OBCProfileFile.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "ChartColorSpaces.h"
#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "CurrentWorkflow.h"
#include "CxfCreateForVersion.h"
#include "CxfProfileBuild.h"
#include "CxfWrapper.h"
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

#include <QFileInfo>

namespace {

// Null stands for no measurement under the condition, a null measurement, or one without a
// spectral value. The result points into the patch and is no copy: saveProfile changes the chart
// by setting coordinates through it.
KvCT::ColorValue* spectralValue(KvCT::Patch& patch, int condition)
{
    KvCT::MeasuredColorValue* measured = nullptr;
    KvCT::ColorValue* value = nullptr;
    if (!patch.measuredColor(condition, measured) || !measured || !measured->colorValue(KV_CS_SPECTRAL, value))
        return nullptr;
    return value;
}

// The records a workflow load fills, read into copies: the caller's change only once the whole document
// was read.
struct WorkflowRecords {
    // The attributes start empty instead of from the caller's map, so a load replaces that map and
    // does not merge into it.
    WorkflowRecords(const TestChartInfo& fromChart, const OBCInfo& fromObc, const ProfileSettingsInfo& fromSettings,
                    const LightingInfo& fromLighting)
        : chart(fromChart), obc(fromObc), settings(fromSettings), lighting(fromLighting)
    {
    }
    // Belongs at the very end of a load, after the last step that can fail, because from here on
    // the caller's records are changed.
    void handTo(TestChartInfo& toChart, OBCInfo& toObc, ProfileSettingsInfo& toSettings, LightingInfo& toLighting,
                QMap<QString, QString>& toAttributes) const
    {
        toChart = chart;
        toObc = obc;
        toSettings = settings;
        toLighting = lighting;
        toAttributes = attributes;
    }

    TestChartInfo chart;
    OBCInfo obc;
    ProfileSettingsInfo settings;
    LightingInfo lighting;
    QMap<QString, QString> attributes;
};

} // namespace

Cxf3OBCProfileFile* Cxf3OBCProfileFile::create(const QString& path, int code)
{
    return createForVersion<Cxf3OBCProfileFile, Cxf3OBCProfileFile, Cxf3OBCProfileFile1_1>(path, code);
}

Cxf3OBCProfileFile* Cxf3OBCProfileFile::openForRead(const QString& path, int& code, QString& failure)
{
    // The version is read first, since create picks the class by the code that readFileVersion
    // fills in.
    Cxf3OBCProfileFile* file = readFileVersion(path, code, failure) ? create(path, code) : nullptr;
    // Only the last suffix is cut: "press.v2.cxf" gives the name "press.v2". The 1.0 loadWorkflow
    // uses name() as the chart title.
    if (file)
        file->setName(QFileInfo(path).completeBaseName());
    return file;
}

// The arguments are ignored, so status is not written and the return value is the caller's only
// answer.
bool Cxf3OBCProfileFile::saveProfile(TestChartInfo&, ProfileSettingsInfo&, LightingInfo&, OBCInfo&,
                                     KvProgressControlRef, int*)
{
    logError(LOG_HERE,
             QStringLiteral("Cxf3OBCProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(filePath()));
    return false;
}

// The text is tried as a profiling workflow first and as a printer-QA one only if that fails. Both
// outcomes answer true, so a caller has to ask loadedPrinterQA() which of them it got.
bool Cxf3OBCProfileFile::loadWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings,
                                      LightingInfo& lighting, QMap<QString, QString>& attributes)
{
    setMeasurementsOptional(true);
    // The qualified call bypasses load() overrides in the classes between; the rest of this method
    // needs only cxfText().
    if (!CxfIO::load() || cxfText().isEmpty()) {
        logMessage(QStringLiteral("Cxf3OBCParametersFile::loadWorkflow(): No CxF data."));
        return false;
    }
    // Cleared before either try, so that an object used for a second load does not report the QA
    // lists of the first.
    m_loadedPrinterQA = false;
    m_printerQAWedge.clear();
    m_printerQAReference.clear();
    WorkflowRecords records(chart, obc, settings, lighting);
    if (!CxfWrapper::instance()->deserializePrinterWorkflowFromCxf(cxfText(), records.chart, records.obc,
                                                                   records.settings, records.lighting,
                                                                   CurrentWorkflow::type(), records.attributes)) {
        logMessage(QStringLiteral("Cxf3OBCParametersFile::loadWorkflow(): deserializePrinterWorkflowFromCxf() failed."));
        // Second try: a printer-QA document of the same version.
        PatchList_t wedge, reference;
        // A separate map, because the failed first try was given records.attributes and may have
        // left entries in it.
        QMap<QString, QString> qaAttributes;
        if (!CxfWrapper::instance()->deSerializePrinterQAWorkflowFromCxf(cxfText(), wedge, reference, qaAttributes)) {
            logMessage(QStringLiteral("Cxf3OBCParametersFile::loadWorkflow(): deSerializePrinterQAWorkflowFromCxf() failed."));
            return false;
        }
        // The copies in records are dropped on this path. The caller's chart is changed directly,
        // which is fine for the all-or-nothing rule because the QA text has been read by now.
        chart.setColorSpace(ChartColorSpaceCMYK);
        attributes = qaAttributes;
        m_printerQAWedge = wedge;
        m_printerQAReference = reference;
        m_loadedPrinterQA = true;
        return true;
    }
    // The document's name replaces any title found in the text. It is set on the copy, so it
    // reaches the caller through handTo with the rest.
    records.chart.setTitleString(name());
    records.handTo(chart, obc, settings, lighting, attributes);
    return true;
}

bool Cxf3OBCProfileFile::saveOBCWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings,
                                         LightingInfo& lighting, const QMap<QString, QString>& attributes)
{
    // An empty text means the serializing failed; it stops the save before the stream is parsed
    // anew or the file written.
    const QString text =
        CxfWrapper::instance()->serializePrinterWorkflowToCxf(chart, obc, settings, lighting, attributes);
    // The stream holds the text, which the file is written from (through a temporary file).
    return !text.isEmpty() && parseString(text) && writeFile();
}

bool Cxf3OBCProfileFile1_1::saveOBCWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings,
                                            LightingInfo& lighting, const QMap<QString, QString>& attributes)
{
    setMeasurementsOptional(true);
    int status = CX_SUCCESS;
    const auto params = holdHandle(KvProfilePrinterParamsCreate(&status), KvProfilePrinterParamsRelease);
    if (!params || status != CX_SUCCESS)
        return false;
    // The stream is filled completely before writeFile(), so a part that cannot be added ends the
    // save without writing the file.
    return writeWorkflowData(chart, settings, lighting, obc, attributes, params.get()) && writeFile();
}

bool Cxf3OBCProfileFile1_1::loadWorkflow(TestChartInfo& chart, OBCInfo& obc, ProfileSettingsInfo& settings,
                                         LightingInfo& lighting, QMap<QString, QString>& attributes)
{
    WorkflowRecords records(chart, obc, settings, lighting);
    // Set before the load below, as a workflow can be saved while measurements are still missing.
    setMeasurementsOptional(true);
    if (!Cxf3MeasurementFile1_1::load(records.chart, CurrentWorkflow::type())) {
        logMessage(QStringLiteral("Cxf3MeasurementFile1_1::load() failed."));
        return false;
    }
    // A workflow saved before the grey chart was measured has no grey standards.
    readGrayTargets(records.obc);
    readOBCAttributes(records.obc);
    // Neither result is checked, so a document lacking grey measurements under one condition or
    // both still loads. If m_grayPatches stays empty, the OBC record keeps the patches it came
    // with.
    loadCondition(0, grayType, m_grayPatches);
    loadCondition(2, grayType, m_grayPatches);
    if (!m_grayPatches.isEmpty())
        records.obc.setPatches(m_grayPatches);
    if (!readCustomAttributes(records.attributes))
        return false;
    int status = CX_SUCCESS;
    const auto params = holdHandle(KvProfilePrinterParamsCreate(&status), KvProfilePrinterParamsRelease);
    if (!params || status != CX_SUCCESS)
        return false;
    KvCxf3GetProfileParams(stream(), params.get(), &status);
    // A second status variable keeps the result of KvCxf3GetProfileParams for the log line. With
    // parameters that read well but are empty, the message therefore shows the success code.
    int emptyStatus = CX_SUCCESS;
    if (status != CX_SUCCESS || KvProfileParamsIsEmpty(params.get(), &emptyStatus) || emptyStatus != CX_SUCCESS) {
        logMessage(QStringLiteral("Cxf3OBCProfileFile1_1::loadWorkflow(): no printer profile parameters. Error: %1")
                       .arg(status));
        return false;
    }
    if (!PrinterParamsBridge::populatePrinterProfileSettingsWithProfileParams(params.get(), records.settings, true) ||
        !PrinterParamsBridge::populateLightingWithProfileParams(params.get(), records.lighting)) {
        logMessage(QStringLiteral("Cxf3OBCProfileFile1_1::loadWorkflow(): the printer profile settings do not read."));
        return false;
    }
    // Runs after the settings were taken from the engine parameters, so the attributes are applied
    // on top of them. They are the counterpart of the toNameValueMap() entries that
    // writeWorkflowData stores.
    records.settings.fromNameValueMap(records.attributes, true);
    records.handTo(chart, obc, settings, lighting, attributes);
    return true;
}

// Stops at the first part that fails; the parts already added stay in the stream. The caller
// creates and releases params, which this method fills as well as stores.
bool Cxf3OBCProfileFile1_1::writeWorkflowData(TestChartInfo& chart, ProfileSettingsInfo& settings,
                                              LightingInfo& lighting, OBCInfo& obc,
                                              const QMap<QString, QString>& attributes, KvProfileParamsRef params)
{
    if (!saveOBCMeasurements(chart, obc)) {
        logError(LOG_HERE, QStringLiteral("Error saving Measurements"));
        return false;
    }
    if (!addCustomAttributes(settings.toNameValueMap())) {
        logError(LOG_HERE, QStringLiteral("Error adding profile settings attributes"));
        return false;
    }
    // A workflow save passes the caller's attributes here, a profile build an empty map.
    if (!addCustomAttributes(attributes)) {
        logError(LOG_HERE, QStringLiteral("Error saving custom workflow attributes"));
        return false;
    }
    if (!PrinterParamsBridge::setViewingIlluminant(params, lighting)) {
        logError(LOG_HERE, QStringLiteral("Error saving Lighting params"));
        return false;
    }
    if (!PrinterParamsBridge::setPrinterProfileParams(params, settings)) {
        logError(LOG_HERE, QStringLiteral("Error saving profile settings params"));
        return false;
    }
    // Last, because the two calls above put the illuminant and the settings into params; added
    // sooner, it would go into the stream without them.
    return addProfileParams(params);
}

bool Cxf3OBCProfileFile1_1::saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                        OBCInfo& obc, KvProgressControlRef progress, int* status)
{
    // Callers may pass null for status; the local variable lets the code below dereference it
    // without further checks.
    int ownStatus = CX_SUCCESS;
    if (!status)
        status = &ownStatus;
    const auto metadata = holdHandle(KvNameValueMapCreate(status), KvNameValueMapRelease);
    if (metadata && *status == CX_SUCCESS)
        CorvexSDKWrapper::attachOBCPrinterMetadata(metadata.get(), *status);
    if (!metadata || *status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Cxf3OBCParametersFile1_1::saveProfile(): KvNameValueMapCreate() failed."));
        return false;
    }
    // These indices tell the correction which of the chart's patches are the grey ones, to be
    // compared with the standards in obc.patchList().
    const QVector<int> indices = obc.grayPatchIndices();
    PatchList_t& patches = chart.patches();
    PatchList_t corrected;
    if (!PrinterColorBridge::getOBCCorrectedMeasurements(patches, obc.patchList(), indices.constData(), indices.size(),
                                                         corrected)) {
        logError(LOG_HERE,
                 QStringLiteral("Cxf3OBCParametersFile1_1::saveProfile(): getOBCCorrectedMeasurements() failed."));
        return false;
    }
    // The chart keeps the corrected M2 spectra.
    for (int i = 0; i < patches.size(); ++i) {
        KvCT::ColorValue* to = spectralValue(patches[i], 2);
        // The lists are paired by index. With 3 chart patches and 2 corrected ones, from is null
        // at index 2 and the build is refused.
        KvCT::ColorValue* from = i < corrected.size() ? spectralValue(corrected[i], 2) : nullptr;
        if (!to || !from || !to->setCoordinates(from->coordinates())) {
            logError(LOG_HERE, QStringLiteral("Cxf3OBCProfileFile1_1::saveProfile(): M2 lookup failed."));
            return false;
        }
    }
    // Targets and measurements both come from the corrected list, so their entries match by
    // position. The vector works on that list through a pointer, so the list has to outlive it.
    KvCT::PatchVec vec(&corrected);
    QVector<KvColorRef> targets, measurements;
    if (!vec.kvTargets(targets) || !vec.kvMeasurements(2, KV_CS_SPECTRAL, measurements))
        return false;
    const auto params = holdHandle(KvProfilePrinterParamsCreate(status), KvProfilePrinterParamsRelease);
    if (!params)
        return false;
    // Its result does not stop the build, as the profile is made from the arrays.
    writeWorkflowData(chart, settings, lighting, obc, {}, params.get());
    // The engine's status goes back through the caller's pointer, and the lines the build reports
    // go to this document's log.
    return CxfProfileBuild::buildProfile(*this, targets, measurements, patches.size(), params.get(), metadata.get(),
                                         progress, status,
                                         [this](const QString& line) { logError(LOG_HERE, line); });
}
