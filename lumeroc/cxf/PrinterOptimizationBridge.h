#pragma once

#include "CorvexPrinter.h"
#include "PatchList.h"
#include "RunProgressControl.h"

#include <QList>
#include <QString>

class CorvexString;
class OBCInfo;
class ProfileSettingsInfo;
class TestChartInfo;

// The bridge object's printer-profile optimisation and the CxF3 data it reads back from a profile (the
// operations that need the measurement documents): the optimisation run on the profile-creation thread,
// its progress and cancel on the GUI thread, the OBC data embedded in a profile and the object types of
// the embedded document. A process-wide object; failures give false or null and a line in the main log;
// no exception leaves it, and every engine object it makes is released on every path.
class PrinterOptimizationBridge
{
public:
    static PrinterOptimizationBridge* instance();

    // The run's engine status that means "stopped through the progress control".
    static constexpr int CanceledStatus = CX_ABORTED;

    // Builds outputPath from inputProfilePath corrected by the chart's measurements (an OBC input profile
    // needs M0 and M2 measurements and is corrected with its own embedded grey standards). status ends
    // with the engine's last status: 27 for an empty patch list, CanceledStatus (result true) for a run
    // stopped through cancelProfileOptimization. errorText receives the user-facing texts.
    bool optimizePrinterProfile(QString outputPath, QString inputProfilePath, ProfileSettingsInfo* settings,
                                TestChartInfo* chart, QList<KvCT::Patch> patches, QString* errorText,
                                int measurementCondition, int workflowType, int* status);
    // -1 without a run; else 0-100, never less than what it gave before during a run.
    int optimizationProgress();
    // Stops the running optimisation; true when there is none or the stop was sent.
    bool cancelProfileOptimization();

    // The OBC grey patches (targets, M0 and M2 measurements) and attributes embedded in a profile built by
    // this program; false, with obcInfo unchanged, for a profile without them.
    static bool readOBCInfoFromProfile(const QString& profilePath, OBCInfo& obcInfo);
    // Which object types of the profile's embedded measurement document hold which measurements; null for
    // a profile without such a document of the current version. The caller releases it
    // (KvCxf3ProcessFileParamsRelease).
    static KvCxf3ProcessFileParamsRef createCxf3ProcessFileParams(const QString& profilePath);
    static void addColorGroupName(KvNameValueMapRef map, const char* key, const CorvexString& objectType, int& status);

private:
    PrinterOptimizationBridge() = default;

    RunProgressControl m_progress;
};
