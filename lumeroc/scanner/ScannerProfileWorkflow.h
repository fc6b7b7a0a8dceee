#pragma once

#include "PatchList.h"
#include "WorkFlow.h"

#include <QString>

#include <memory>

class ScannerReferenceModel;
class TargetImage;

// The scanner workflow object (types 16 and 17): the current target image, the scan's patch list
// (the extracted RGB as each patch's target, the paired reference value as its first measured
// colour) and the reference data. Holds what the pages and the target images share; the profile
// build on it comes with the engine's input profiles.
class ScannerProfileWorkflow : public WorkFlow
{
    Q_OBJECT

public:
    explicit ScannerProfileWorkflow(eWorkflowType type = WorkflowEasyScannerProfile);
    ~ScannerProfileWorkflow() override;

    TargetImage* targetImage() const { return m_targetImage.get(); }
    // Takes the image over, deleting the previous one.
    void setTargetImage(TargetImage* image);

    const PatchList_t& patches() const { return m_patches; }
    void setPatches(const PatchList_t& patches) { m_patches = patches; }
    // Deletes the extracted colours (the patches' targets).
    void clearTargetColors();

    ScannerReferenceModel* referenceModel() const { return m_referenceModel.get(); }
    // Loads the remembered reference file of the type into the reference model; on failure logs the
    // reason, resets the model and returns false with the reason in error (when given).
    bool loadReferenceData(int targetType, QString* error = nullptr);

    // Gives each scan patch the reference value of the same index as its only measured colour. All
    // or nothing: on a size mismatch or a reference without value the list is left as it was and
    // the reason is in error.
    static bool applyReferencePatches(PatchList_t& scan, const PatchList_t& reference, QString* error);

private:
    std::unique_ptr<TargetImage> m_targetImage;
    PatchList_t m_patches;
    std::unique_ptr<ScannerReferenceModel> m_referenceModel;
};
