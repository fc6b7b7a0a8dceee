/*
 * Opens a printer ICC profile through the engine, picks a document class by the version of the CxF
 * text embedded in it, and turns the profile into chart patches or builds a new one from a chart.
 * openForRead takes the text once and hands it to openProfile, which keeps the engine handle, path
 * and text for later calls. load then goes through the 1.0 reader, the current reader, or the
 * engine's A2B data when there is no usable document. saveProfile fills this object's own document
 * first and passes it to the build last, so its steps are ordered.
 */
#include "Cxf3ProfileFile.h"

#include "BridgeLog.h"
#include "ChartColorSpaces.h"
#include "ColorToolsLogger.h"
#include "ColorValue.h"
#include "CxfCreateForVersion.h"
#include "CxfProfileBuild.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "CxfWrapper.h"
#include "EngineHandle.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "LogStream.h"
#include "PatchVec.h"
#include "PrinterParamsBridge.h"
#include "ProfileSettingsInfo.h"
#include "ReplaceableFunction.h"
#include "SelectMeasurementConditionDialog.h"
#include "TestChartInfo.h"

#include <QFileInfo>
#include <QGuiApplication>

#include <utility>

Cxf3ProfileFile::Cxf3ProfileFile(LogStream* log)
    : Cxf3MeasurementFile1_1(log)
{
}

Cxf3ProfileFile::~Cxf3ProfileFile()
{
    // The handle belongs to this object from a successful openProfile on; a document from create()
    // that was never opened has none to give back.
    if (m_profile)
        KvProfileRelease(m_profile);
}

Cxf3ProfileFile* Cxf3ProfileFile::create(const QString& path, int code)
{
    return createForVersion<Cxf3ProfileFile, Cxf3ProfileFile, Cxf3ProfileFile1_1>(path, code);
}

Cxf3ProfileFile* Cxf3ProfileFile::openForRead(const QString& path, int& code)
{
    int status = CX_SUCCESS;
    CorvexString enginePath(path);
    // The holder gives the engine string back on every way out of this function, so the text has
    // to be copied into a QString while the holder lives.
    const auto buffer = holdHandle(KvProfileGetCxfDataBuffer(enginePath.uniString(), &status), KvUniStringRelease);
    // The text is taken whatever the status: a profile without a document gives none.
    const QString text = engineText(buffer.get());
    // Empty text means no embedded document and is settled here, so versionOfText is only asked
    // about real text. An unknown stamp is still readable, because the external class takes its
    // patches from the profile's own table.
    code = text.isEmpty() ? int(CxfVersionIccWithoutCxf) : versionOfText(text);
    LogStream* log = KvCT::ColorToolsLogger::stream(0);
    Cxf3ProfileFile* file = nullptr;
    switch (code) {
    case CxfVersionUnknown:
        log->message(QStringLiteral("Unsupported cxf but continue getting patches"));
        file = new Cxf3ExternalProfileFile(log);
        break;
    case CxfVersionIccWithoutCxf: file = new Cxf3ExternalProfileFile(log); break;
    case CxfVersion1_0: file = new Cxf3ProfileFile(log); break;
    case CxfVersion1_1: file = new Cxf3ProfileFile1_1(log); break;
    default: return nullptr;
    }
    // No caller has seen the object yet, so it is deleted here when the engine cannot open the
    // profile. By then code already holds the version, even though the answer is null.
    if (!file->openProfile(path, text)) {
        delete file;
        return nullptr;
    }
    return file;
}

// Opens the new profile before letting go of the old one, so a failed call leaves the handle,
// name, text and path as they were.
bool Cxf3ProfileFile::openProfile(const QString& path, const QString& cxfText)
{
    int status = CX_SUCCESS;
    CorvexString enginePath(path);
    KvProfileRef profile = KvProfileFromPathCreate(enginePath.uniString(), &status);
    if (status != CX_SUCCESS || !profile) {
        // The engine may report an error and still hand out a profile; releasing it here covers
        // that case, and the call is also reached with null.
        KvProfileRelease(profile);
        return false;
    }
    if (m_profile)
        KvProfileRelease(m_profile);
    m_profile = profile;
    setName(QFileInfo(path).completeBaseName());
    setCxfText(cxfText);
    m_profilePath = path;
    return true;
}

bool Cxf3ProfileFile::load(TestChartInfo& chart, int workflowType)
{
    // The 1.0 reading of the embedded document, not the current one this class inherits.
    return Cxf3MeasurementFile::load(chart, workflowType);
}

// Needs an earlier successful openProfile. space is written only on success, so the caller's value
// survives a failure.
bool Cxf3ProfileFile::colorSpace(int& space)
{
    if (!m_profile)
        return false;
    int status = CX_SUCCESS;
    const int code = KvProfileGetColorSpace(m_profile, &status);
    if (status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("KvProfileGetColorSpace() failed, error = %1.").arg(status));
        return false;
    }
    space = code;
    return true;
}

bool Cxf3ProfileFile::saveProfile(TestChartInfo&, ProfileSettingsInfo&, LightingInfo&, KvProgressControlRef, int*)
{
    logError(LOG_HERE,
             QStringLiteral("Cxf3ProfileFile::saveProfile(%1): creating v1.0 profiles is not supported.").arg(filePath()));
    return false;
}

// ---------------------------------------------------------------- the current version

bool Cxf3ProfileFile1_1::load(TestChartInfo& chart, int workflowType)
{
    // The direct base class reads the embedded document as version 1.0, so the call names the
    // class above it to get the current reading.
    return Cxf3MeasurementFile1_1::load(chart, workflowType);
}

bool Cxf3ProfileFile1_1::saveProfile(TestChartInfo& chart, ProfileSettingsInfo& settings, LightingInfo& lighting,
                                     KvProgressControlRef progress, int* status)
{
    // Callers that don't want the status may pass null; the local variable stands in, so the
    // engine calls and checks below can use the pointer without testing it each time.
    int ownStatus = CX_SUCCESS;
    if (!status)
        status = &ownStatus;
    // The colours' engine handles belong to this copy; it outlives the engine call.
    PatchList_t patches = chart.patches();
    const int count = patches.size();
    KvCT::PatchVec vec(&patches);
    QVector<KvColorRef> measurements, targets;
    // Two parallel arrays are drawn from the same patch list, so entry i of the measurements
    // belongs to entry i of the targets, and count, the size of that list, serves for both in the
    // build.
    if (!vec.kvMeasurementsOfTypes(chart.selectedMeasurementCondition(),
                                   KvCT::ColorTypeList(KvCT::ColorValue::spectralAndLabColorSpaces()), measurements)) {
        logError(LOG_HERE, QStringLiteral("%1 -> Failed to create measurement KvColor Array from list of patches "
                                              "in createPrinterProfile()")
                                   .arg(logLocation(LOG_HERE)));
        return false;
    }
    if (!vec.kvTargets(targets)) {
        logError(LOG_HERE, QStringLiteral("%1 -> Failed to create target KvColor Array from list of patches in "
                                              "createPrinterProfile()")
                                   .arg(logLocation(LOG_HERE)));
        return false;
    }
    const auto metadata = holdHandle(KvNameValueMapCreate(status), KvNameValueMapRelease);
    // The metadata step runs only on a map that was really created; the check after it then
    // catches a failed creation and a failed attachment with one message.
    if (metadata && *status == CX_SUCCESS)
        CorvexSDKWrapper::attachQuorlenMetadata(metadata.get(), *status);
    if (!metadata || *status != CX_SUCCESS) {
        logError(LOG_HERE, QStringLiteral("Error attaching meta data"));
        return false;
    }
    // From here to addProfileParams the steps fill this object's own document. They have to come
    // before buildProfile, which is given *this, and a failure in any of them ends the call before
    // a build is started.
    if (!saveMeasurements(chart, {})) {
        logError(LOG_HERE, QStringLiteral("Error saving measurement data"));
        return false;
    }
    if (!addCustomAttributes(settings.toNameValueMap())) {
        logError(LOG_HERE, QStringLiteral("Error adding profile settings attributes"));
        return false;
    }
    // The document's printer parameters: the chart's colour space and extra inks, then the settings and
    // the lighting.
    const auto params = holdHandle(KvProfilePrinterParamsCreate(status), KvProfilePrinterParamsRelease);
    // The colour space and ink names are set only on parameters that were created; a null handle
    // falls through to the next check, which reports it.
    if (params && *status == CX_SUCCESS) {
        KvProfilePrinterParamsSetColorSpace(params.get(), colorSpaceToEngineCode(chart.colorSpace()), status);
        CxfWrapper::instance()->setExtraColorNames(params.get(), chart);
    }
    if (!params || !PrinterParamsBridge::setPrinterProfileParams(params.get(), settings)) {
        logError(LOG_HERE, QStringLiteral("Error saving profile settings info"));
        return false;
    }
    if (!PrinterParamsBridge::setViewingIlluminant(params.get(), lighting)) {
        logError(LOG_HERE, QStringLiteral("Error saving lighting info"));
        return false;
    }
    if (!addProfileParams(params.get())) {
        logError(LOG_HERE, QStringLiteral("Error adding profile params."));
        return false;
    }
    // The lambda lets the builder log through this document's logError, which is why it captures
    // this. The answer is the builder's own, and the engine's detail stays in status.
    return CxfProfileBuild::buildProfile(*this, targets, measurements, count, params.get(), metadata.get(), progress,
                                         status, [this](const QString& line) { logError(LOG_HERE, line); });
}

// ---------------------------------------------------------------- profiles made elsewhere

namespace {

// Returns a function that shows the dialog rather than showing it, so nothing appears until load
// calls the question.
Cxf3ExternalProfileFile::ConditionQuestion realConditionQuestion()
{
    return [] { return SelectMeasurementConditionDialog::ask(); };
}

using ReplaceableConditionQuestion = ReplaceableFunction<Cxf3ExternalProfileFile::ConditionQuestion,
                                                         &Cxf3ExternalProfileFile::setConditionQuestion,
                                                         &realConditionQuestion>;

} // namespace

Cxf3ExternalProfileFile::ConditionQuestion Cxf3ExternalProfileFile::setConditionQuestion(ConditionQuestion question)
{
    return ReplaceableConditionQuestion::replace(std::move(question));
}

bool Cxf3ExternalProfileFile::load(TestChartInfo& chart, int)
{
    int status = CX_SUCCESS;
    KvColorRef* targets = nullptr;
    KvColorRef* measurements = nullptr;
    int count = 0;
    CorvexString path(m_profilePath);
    KvProfileGetColorDataFromAtoB(path.uniString(), &targets, &measurements, &count, &status);
    // Declared before the result is checked, so both arrays are released on every return below,
    // also when the engine filled just one of them. It copies the pointers and the count, so it
    // has to be set up after the engine call.
    struct Release {
        KvColorRef* a;
        KvColorRef* b;
        int n;
        ~Release()
        {
            if (a)
                KvColorArrayRelease(a, n);
            if (b)
                KvColorArrayRelease(b, n);
        }
    } release{targets, measurements, count};
    // A success status alone is not enough: a missing array or a count of 0 also fails, so the
    // steps below work on two arrays with at least one colour.
    if (status != CX_SUCCESS || !targets || !measurements || count == 0) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Failed to read data from A2B tag for profile %1. Error code: %2")
                             .arg(m_profilePath)
                             .arg(status));
        return false;
    }
    PatchList_t list;
    KvCT::PatchVec vec(&list);
    // The targets make the patches; the measurements are set on those patches further down, so
    // this order cannot be turned round.
    if (!vec.kvAddTargets(targets, count)) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Failed to add targets"));
        return false;
    }
    // An override cursor, such as a wait cursor, would otherwise stay over the dialog. The cast
    // keeps this from running in a program without a GUI application object, and one call undoes
    // one level of override.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
    // Without a question installed the condition is 2, and any answer outside 0 to 2 becomes 2 as
    // well, so a -1 or a 3 is read as M2.
    int condition = ReplaceableConditionQuestion::current() ? ReplaceableConditionQuestion::current()() : 2;
    if (condition < 0 || condition > 2)
        condition = 2;
    if (!vec.kvSetMeasurements(condition, measurements, count)) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Failed to add measurements"));
        return false;
    }
    // The chart is changed only after targets and measurements are both in the list, so a failed
    // load leaves it as it was.
    chart.setSelectedMeasurementCondition(condition);
    chart.setPatches(list, QStringLiteral("Core"));
    return true;
}
