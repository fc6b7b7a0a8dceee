#pragma once

#include "PatchList.h"
#include "WorkFlow.h"

#include <QString>
#include <QStringList>
#include <QTransform>

#include <array>
#include <memory>
#include <vector>

class ScannerIccProfileModel;
class ScannerReferenceModel;
class TargetImage;

// One patch as the input-profile build takes it: the scan's RGB (0-255), the reference in D50 Lab
// and the zero-based row and column of its place in the target.
struct ScannerBuildPatch {
    std::array<double, 3> rgb{};
    std::array<double, 3> lab{};
    int row = 0;
    int column = 0;
    bool ramp = false; // a patch of the grey ramp below the field (column: its step from 0)
};

// The outcome of one input-profile build: the engine's statistics object of the profile and the
// scan's statistics. Shared between the workflow and the build running on the profile-creation
// thread; every member is read and written under its lock.
struct ScannerBuildOutcome;

// The scanner workflow object (types 16 and 17): the current target image, the scan's patch list
// (the extracted RGB as each patch's target, the paired reference value as its first measured
// colour), the reference data, the profile name and version of the build, the view transform of
// the image pages, the page model of this run and the outcome of its last build.
class ScannerProfileWorkflow : public WorkFlow
{
    Q_OBJECT

public:
    explicit ScannerProfileWorkflow(eWorkflowType type = WorkflowEasyScannerProfile);
    ~ScannerProfileWorkflow() override;

    // Reads the version choice: the setting "Scanner Icc Version" containing "2" builds version 2.
    void activate() override;
    QObject* iccProfileModel() override;
    // A build of copies of the current data (null without a target image); its outcome becomes
    // this object's last build.
    ProfileBuild profileBuild() override;

    TargetImage* targetImage() const { return m_targetImage.get(); }
    // Takes the image over, deleting the previous one.
    void setTargetImage(TargetImage* image);

    const PatchList_t& patches() const { return m_patches; }
    void setPatches(const PatchList_t& patches) { m_patches = patches; }
    // Deletes the extracted colours (the patches' targets).
    void clearTargetColors();

    const QString& profileName() const { return m_profileName; }
    void setProfileName(const QString& name) { m_profileName = name; }
    // 1 builds ICC version 4, 0 version 2.
    int iccVersionChoice() const { return m_iccVersionChoice; }
    void setIccVersionChoice(int choice) { m_iccVersionChoice = choice == 0 ? 0 : 1; }
    const QTransform& viewTransform() const { return m_viewTransform; }
    void setViewTransform(const QTransform& transform) { m_viewTransform = transform; }

    ScannerReferenceModel* referenceModel() const { return m_referenceModel.get(); }
    ScannerIccProfileModel* profileModel() const { return m_profileModel.get(); }
    // Loads the remembered reference file of the type into the reference model; on failure logs the
    // reason, resets the model and returns false with the reason in error (when given).
    bool loadReferenceData(int targetType, QString* error = nullptr);

    // Gives each scan patch the reference value of the same index as its only measured colour. All
    // or nothing: on a size mismatch or a reference without value the list is left as it was and
    // the reason is in error.
    static bool applyReferencePatches(PatchList_t& scan, const PatchList_t& reference, QString* error);

    // Every patch with a reference carries one Lab can be had from (a Lab value, XYZ or a
    // spectrum); patches without one are left out of the build, at least one must have it.
    bool hasReferenceColors() const;
    // Every patch holds the RGB of the scan.
    bool hasScanColors() const;
    bool isDataComplete() const { return hasReferenceColors() && hasScanColors(); }

    // The patches the build takes: those with scan RGB and a reference, in patch order; their
    // places from the patch locations (counted from 1) or, without them, from the index.
    std::vector<ScannerBuildPatch> buildPatches() const;
    // Builds the input profile of the patches at path through the engine (version 2 or 4, the
    // target code of the engine). Writes the statistics into outcome; false with the engine's
    // status (non-zero) when the build failed or could not start.
    static bool buildInputProfile(const std::vector<ScannerBuildPatch>& patches, int targetCode, int version,
                                  const QString& path, KvProgressControl* control, int& status,
                                  ScannerBuildOutcome& outcome);
    // The same on this workflow's data, synchronously (the outcome becomes the workflow's).
    bool createScannerProfile(const QString& path, int& status);

    // The figures of the last build's profile; false without one (logged) or when the engine
    // cannot give the figure.
    bool averageDeltaEAll(double& value) const;
    bool averageDeltaECMC(double& value) const;
    bool averageDeltaEInGamut(double& value) const;
    bool averageDeltaECMCInGamut(double& value) const;
    bool percentInGamut(double& value) const;
    bool hasInputProfile() const;
    // The first scan-quality warning of the last build that applies; false and text unchanged
    // when none does. Shows nothing: the caller shows the text.
    bool scanQualityWarning(QString& text) const;

    struct InputStatistics {
        double highlightClipPercent = -1.0;
        double shadowClipPercent = -1.0;
        double neutralRampBumps = -1.0;
        double initialDeltaE = -1.0;
        double maximumInitialDeltaE = -1.0;
        bool overexposed = false;
        // A build the engine refused because the scan does not fit its reference; the names of the
        // patches missing from the scan when those are what does not fit.
        bool doesNotFit = false;
        QStringList missingPatches;
    };
    InputStatistics inputStatistics() const;
    // The warning of the statistics (the rule of scanQualityWarning), for tests of the thresholds.
    static bool warningFor(const InputStatistics& statistics, QString& text);

private:
    std::unique_ptr<TargetImage> m_targetImage;
    PatchList_t m_patches;
    QString m_profileName;
    int m_iccVersionChoice = 1;
    QTransform m_viewTransform;
    std::unique_ptr<ScannerReferenceModel> m_referenceModel;
    std::unique_ptr<ScannerIccProfileModel> m_profileModel;
    std::shared_ptr<ScannerBuildOutcome> m_outcome;
};
