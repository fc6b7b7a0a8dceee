#include "PrinterProfileBuildBridge.h"
#include "LogLocation.h"

#include "BridgeLog.h"
#include "CorvexSDKWrapper.h"
#include "CorvexString.h"
#include "Cxf3OBCProfileFile.h"
#include "Cxf3ProfileFile.h"
#include "CurrentWorkflow.h"
#include "Exception.h"
#include "LightingInfo.h"
#include "OBCInfo.h"
#include "Patch.h"
#include "PatchVec.h"
#include "ProfileSettingsInfo.h"
#include "ProfilesDirectory.h"
#include "TestChartInfo.h"

#include <QCoreApplication>

#include <memory>


namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CorvexSDKWrapper", text);
}

} // namespace

PrinterProfileBuildBridge* PrinterProfileBuildBridge::instance()
{
    static PrinterProfileBuildBridge bridge;
    return &bridge;
}

int PrinterProfileBuildBridge::progressValue(KvProgressControlRef control, int floor)
{
    if (!control)
        return -1;
    int status = CX_SUCCESS;
    int value = KvProgressControlGetCurrentValue(control, &status);
    if (status != CX_SUCCESS)
        value = -1;
    return value < floor || value > 100 ? floor : value;
}

int PrinterProfileBuildBridge::buildProgress()
{
    return m_progress.locked([](KvProgressControlRef control, int& last) { return progressValue(control, last); });
}

bool PrinterProfileBuildBridge::cancelBuild(KvProgressControlRef control)
{
    return RunProgressControl::stopRun(control, LOG_HERE, tr("Sending <Cancel profile build> command successful"),
                                       tr("Sending <Cancel profile build> command failed"));
}

bool PrinterProfileBuildBridge::cancelProfileBuild()
{
    return m_progress.locked([](KvProgressControlRef control, int&) { return cancelBuild(control); });
}

KvProgressControlRef PrinterProfileBuildBridge::startControl(int* status)
{
    KvProgressControlRef control = m_progress.restart(status, LOG_HERE);
    if (*status != CX_SUCCESS || !control)
        throw Exception(
            QStringLiteral("%1 -> Failed to create progress control. Error Code: %2").arg(logLocation(LOG_HERE)).arg(*status));
    return control;
}

bool PrinterProfileBuildBridge::runBuild(const QString& profilePath, ProfileSettingsInfo* settings,
                                         const QString& unknownError,
                                         const std::function<bool(KvProgressControlRef)>& save, int* status,
                                         QString* errorText)
{
    bool result = false;
    try {
        KvProgressControlRef control = startControl(status);
        result = save(control);
        // The document's build ends with the engine's build and save of the profile: a status of the
        // engine's own, whose reason is read right after, on the build's thread.
        if (!result && *status != CX_SUCCESS && *status != CanceledStatus) {
            const QString failure = BridgeLog::engineFailure(*status);
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             QStringLiteral("The profile %1 was not made: %2").arg(profilePath, failure));
            if (errorText)
                *errorText = tr("The profile could not be made: %1").arg(failure);
        }
        // The settings' own white point goes into the finished profile (never in easy mode), which is
        // saved again; a profile without it is not the one asked for.
        const bool ownWhitePoint = result && *status == CX_SUCCESS &&
                                   CurrentWorkflow::type() != WorkflowPrinterProfileEasy &&
                                   settings->profileWhitePointType() != 0;
        QString reason;
        if (ownWhitePoint && !CorvexSDKWrapper::instance()->setProfileWhitePoint(
                                 profilePath,
                                 {settings->profileWhitePointL(), settings->profileWhitePointA(),
                                  settings->profileWhitePointB()},
                                 &reason)) {
            BridgeLog::error(BridgeLog::main(), LOG_HERE,
                             QStringLiteral("The white point of %1 was not saved: %2").arg(profilePath, reason));
            if (errorText)
                *errorText = tr("The profile's white point could not be saved: %1").arg(reason);
            result = false;
        }
        m_progress.release();
    } catch (const Exception& e) {
        BridgeLog::info(BridgeLog::main(), QString::fromUtf8(e.what()));
        result = false;
    } catch (...) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, unknownError);
        result = false;
    }
    return result;
}

bool PrinterProfileBuildBridge::createPrinterProfile(QString profilePath, ProfileSettingsInfo* settings,
                                                     LightingInfo* lighting, TestChartInfo* chart,
                                                     QList<KvCT::Patch> patches, int* status, QString* errorText)
{
    int ownStatus = CX_SUCCESS;
    if (!status)
        status = &ownStatus;
    BridgeLog::info(BridgeLog::main(), QStringLiteral("START profile creation in createPrinterProfile()"));
    *status = CX_SUCCESS;
    if (patches.isEmpty()) {
        *status = CX_BAD_PARAMETER;
        return false;
    }
    bool result = false;
    if (!settings || !lighting || !chart) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE, QStringLiteral("Missing settings, lighting or chart."));
    } else {
        result = runBuild(profilePath, settings, QStringLiteral("Unknown Error createPrinterProfile"),
                          [&](KvProgressControlRef control) {
                              std::unique_ptr<Cxf3ProfileFile> document(
                                  Cxf3ProfileFile::create(profilePath, CxfVersion1_1));
                              return document->saveProfile(*chart, *settings, *lighting, control, status);
                          },
                          status, errorText);
    }
    BridgeLog::info(BridgeLog::main(), QStringLiteral("Done with createPrinterProfile()"));
    return result;
}

bool PrinterProfileBuildBridge::createOBCPrinterProfile(QString profilePath, TestChartInfo* chart,
                                                        ProfileSettingsInfo* settings, LightingInfo* lighting,
                                                        OBCInfo* obc, int* status, QString* errorText)
{
    int ownStatus = CX_SUCCESS;
    if (!status)
        status = &ownStatus;
    if (!settings || !lighting || !chart || !obc) {
        BridgeLog::error(BridgeLog::main(), LOG_HERE,
                         QStringLiteral("Missing settings, lighting, chart or OBC data."));
        return false;
    }
    return runBuild(profilePath, settings, QStringLiteral("Unknown Error createOBCPrinterProfile"),
                    [&](KvProgressControlRef control) {
                        std::unique_ptr<Cxf3OBCProfileFile> document(
                            Cxf3OBCProfileFile::create(profilePath, CxfVersion1_1));
                        return document->saveProfile(*chart, *settings, *lighting, *obc, control, status);
                    },
                    status, errorText);
}

bool PrinterProfileBuildBridge::createCmykPlusNProfile(QList<KvCT::Patch>* inkPatches, QString* errorText)
{
    if (!inkPatches)
        return false;
    const int count = inkPatches->size();
    if (count < 6 || count > 9)
        return false;
    const QString path = ProfilesDirectory::instance()->cmykPlusProfilePath(count - 5);
    QVector<KvColorRef> labs;
    if (!KvCT::PatchVec(inkPatches).kvTargets(KV_CS_LAB, labs))
        return false;
    int status = CX_SUCCESS;
    CorvexString enginePath(path);
    KvProfileCmykPlusNCreate(labs.constData(), count, enginePath.uniString(), &status);
    if (status != CX_SUCCESS) {
        if (errorText)
            *errorText = tr("Error in KvProfileCmykPlusNCreate()");
        return false;
    }
    return true;
}

// The next file of a unity batch defines its own.
