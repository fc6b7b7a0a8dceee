#pragma once

#include "CorvexPrinter.h"
#include "PatchList.h"
#include "PrinterRecordsFwd.h"
#include "RunProgressControl.h"

#include <QList>
#include <QString>

#include <functional>

// The bridge object's printer profile builds: the build run on the profile-creation thread (the profile
// document builds and saves the profile, the document embedded), its progress and cancel on the GUI
// thread, and the auxiliary CMYK+N profile that describes a CMYK printer with extra inks. A process-wide
// object; failures give false and a line in the main log; no exception leaves it.
class PrinterProfileBuildBridge
{
public:
    static PrinterProfileBuildBridge* instance();

    // The run's engine status that means "stopped through the progress control".
    static constexpr int CanceledStatus = CX_ABORTED;

    // Builds profilePath from the chart's measured patches (a copy of its patch list), the settings and the
    // lighting. status ends with the engine's last status: 27 for an empty patch list, CanceledStatus
    // (result true, no file) for a build stopped through cancelProfileBuild. errorText (when given)
    // receives the user-facing text of a build the engine failed or a profile it could not save (the
    // file and the system's cause).
    bool createPrinterProfile(QString profilePath, ProfileSettingsInfo* settings, LightingInfo* lighting,
                              TestChartInfo* chart, QList<KvCT::Patch> patches, int* status,
                              QString* errorText = nullptr);

    // Builds profilePath corrected for the paper's optical brightener: the chart's M0 and M2 spectra and
    // the grey standards of obc. The status and errorText as for createPrinterProfile (the status not
    // reset at the start).
    bool createOBCPrinterProfile(QString profilePath, TestChartInfo* chart, ProfileSettingsInfo* settings,
                                 LightingInfo* lighting, OBCInfo* obc, int* status, QString* errorText = nullptr);

    // -1 without a build; else the build's progress 0-100.
    int buildProgress();
    // -1 for a null control; else its value, where a failed query, a value below floor or above 100 gives
    // floor.
    static int progressValue(KvProgressControlRef control, int floor);
    // Stops the running build; true when there is none or the stop was sent.
    bool cancelProfileBuild();
    // Stops the run of a control (true and no line for null); one line in the main log.
    static bool cancelBuild(KvProgressControlRef control);

    // Writes the CMYK+N profile of 1-4 extra inks (its file in the common profiles folder) from the paper,
    // C, M, Y, K and the extra inks' patches, each with a Lab target: 6 to 9 patches, any other count gives
    // false with errorText unchanged.
    static bool createCmykPlusNProfile(QList<KvCT::Patch>* inkPatches, QString* errorText);

private:
    PrinterProfileBuildBridge() = default;
    // Stops and releases a control an earlier build left, then makes this build's; throws on failure.
    KvProgressControlRef startControl(int* status);
    // A build run: this build's control, save (the document's build) with it, the settings' white point
    // into the finished profile, the control released; a failure of the engine's says why in errorText.
    // An exception leaves the control for the next run to stop and release.
    bool runBuild(const QString& profilePath, ProfileSettingsInfo* settings, const QString& unknownError,
                  const std::function<bool(KvProgressControlRef)>& save, int* status, QString* errorText);

    RunProgressControl m_progress;
};
