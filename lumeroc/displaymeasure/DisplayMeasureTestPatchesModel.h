#pragma once

#include "DisplayProfileObjectHolder.h"
#include "PatchList.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class BaseDisplayController;
class CorvexTarget;
class CreateProfileThread;
class QTemporaryDir;
class DisplayMeasurementInfo;
class DisplayProfileOptionsInfo;
class IDisplayProfileBuilder;

namespace KvCT {
class MeasuredColorValue;
}

// What the next reading of the test-patch page means, and what processMeasurement answers.
enum PreCalStatus : int {
    PreCalStatus_None = -1,
    PreCalStatus_TestPatchesDone = 0,
    PreCalStatus_MeasureTestPatches = 1,
    PreCalStatus_MeasureWhite = 2,
    PreCalStatus_MeasureBlack = 3,
    PreCalStatus_UniformityDone = 5,
    PreCalStatus_UniformitySetLuminance = 7,
    PreCalStatus_ResultsDone = 8,
    PreCalStatus_NoXYZData = 9,
    PreCalStatus_SetMeasureError = 10,
    PreCalStatus_SetTargetError = 11,
};

// The model of the full-screen test-patch page: two measuring passes over the engine's target lists
// (the first set, then the iterative grid with the spot-colour and image patches), the readings
// stored in the display measurement store, the profile built on a CreateProfileThread, its video
// LUTs loaded, then the white and black points. GUI thread only; the build runs on its thread and
// reports back queued.
class DisplayMeasureTestPatchesModel : public QObject
{
    Q_OBJECT

public:
    DisplayMeasureTestPatchesModel(DisplayProfileOptionsInfo* options, DisplayMeasurementInfo* store);
    ~DisplayMeasureTestPatchesModel() override;

    PreCalStatus processMeasurement(const KvCT::MeasuredColorValue& reading);
    QColor currentPatchColor() const;
    bool fetchNextTargetList();
    void setStatus(PreCalStatus status) { m_status = status; }
    PreCalStatus status() const { return m_status; }
    int uniformityPhase() const { return m_uniformityPhase; }
    void setUniformityPhase(int phase);
    bool isUniformityRequested() const { return m_uniformityRequested; }
    void setUniformityRequested(bool requested) { m_uniformityRequested = requested; }
    bool isProfilingDone() const { return m_profilingDone; }
    bool isProfiling() const;
    void startProfilingThread();
    double targetLuminance() const;
    int displayIndex() const;

    const PatchList_t& currentTargets() const { return m_currentTargets; }
    int currentIndex() const { return m_currentIndex; }
    int totalPatches() const { return m_totalPatches; }
    // Readings stored in the test-patch passes of the run so far (the uniformity, white and black
    // readings not counted).
    int patchesRead() const { return m_patchesRead; }
    QString profilePath() const { return m_profilePath; }
    DisplayProfileOptionsInfo* options() const { return m_options; }
    DisplayMeasurementInfo* store() const { return m_store; }

    // Replaces the engine target source (tests) and the profile builder of the build thread.
    void setTargetSource(std::unique_ptr<CorvexTarget> source);
    void setProfileBuilder(std::shared_ptr<IDisplayProfileBuilder> builder) { m_builder = std::move(builder); }
    // Loads a built profile's video LUTs into the display (default: the engine's display calls).
    using LutLoader = std::function<bool(const QString& profilePath, int displayIndex)>;
    void setLutLoader(LutLoader loader) { m_lutLoader = std::move(loader); }
    // The time estimate for the run (ms, -1 none); set before onPageShown, or left to the default
    // estimate from the page's pacing.
    void setEstimatedDuration(int milliseconds) { m_fixedEstimate = milliseconds; }
    // The hardware-calibration controller of the display being profiled, which takes the readings
    // of the luminance adjustment after a uniformity correction (default: the controller table's).
    using ControllerSource = std::function<BaseDisplayController*()>;
    void setControllerSource(ControllerSource source) { m_controllerSource = std::move(source); }
    BaseDisplayController* displayController() const;

signals:
    void sgStatusMessage(const QString& message);
    // The patch about to be measured in the test-patch passes: its number from 1 and the number of
    // patches of both passes (the second pass's own list once it is known).
    void sgPatchProgress(int patch, int total);
    void sgProfilingDone(int code);

public slots:
    virtual bool onPageShown();
    void onProfilingThreadFinished(bool ok, int status);

private:
    PreCalStatus processPatchMeasurement(const KvCT::MeasuredColorValue& reading);
    bool setDisplayMeasurements(PatchList_t& measured);
    void updateRemainingTime();
    QString remainingTimeText(int counted) const;
    void announcePatch();
    void logPostCalibrationMeasurements(const PatchList_t& patches);
    void logMeasurementSummary();
    // The options' engine object, created from the options when there is none, else updated.
    KvDisplayProfileObjectRef profileObject();
    bool storeMeasuredPoint(const KvCT::MeasuredColorValue& reading, bool white);
    // A reading of the luminance adjustment, as Yxy, to the display's calibration controller.
    bool deliverLuminanceReading(const KvCT::MeasuredColorValue& reading);

    DisplayProfileOptionsInfo* m_options;
    DisplayMeasurementInfo* m_store;
    CreateProfileThread* m_profilingThread = nullptr;
    PatchList_t m_currentTargets;
    int m_estimatedDuration = -1;
    int m_fixedEstimate = -2;
    int m_totalPatches = 0;
    int m_currentIndex = 0;
    int m_measuredCount = 0;
    int m_patchesRead = 0;
    int m_firstPassSize = 0;
    int m_runTotal = 0;   // the patches of both passes, as far as they are known
    bool m_firstPass = true;
    QString m_profilePath;                          // in m_profileFolder, while it lives
    std::unique_ptr<QTemporaryDir> m_profileFolder; // the last build's own folder, until the next
    bool m_profilingDone = false;
    PreCalStatus m_status = PreCalStatus_None;
    bool m_uniformityRequested = false;
    int m_uniformityPhase = 0;
    std::unique_ptr<CorvexTarget> m_targetSource;
    std::shared_ptr<IDisplayProfileBuilder> m_builder;
    LutLoader m_lutLoader;
    ControllerSource m_controllerSource;
    // The build thread's hold on the engine object while it builds.
    std::unique_ptr<DisplayProfileObjectHolder::Lease> m_lease;
};
