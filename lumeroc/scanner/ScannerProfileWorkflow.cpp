#include "ScannerProfileWorkflow.h"

#include "Customization.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "ScannerReferenceFiles.h"
#include "ScannerReferenceModel.h"
#include "TargetImage.h"

ScannerProfileWorkflow::ScannerProfileWorkflow(eWorkflowType type)
    : WorkFlow(type), m_referenceModel(std::make_unique<ScannerReferenceModel>(this))
{
    m_referenceModel->reset();
}

ScannerProfileWorkflow::~ScannerProfileWorkflow() = default;

void ScannerProfileWorkflow::setTargetImage(TargetImage* image)
{
    if (image != m_targetImage.get())
        m_targetImage.reset(image);
}

void ScannerProfileWorkflow::clearTargetColors()
{
    for (KvCT::Patch& patch : m_patches)
        patch.clearTargetColors();
}

bool ScannerProfileWorkflow::loadReferenceData(int targetType, QString* error)
{
    QString reason;
    if (m_referenceModel->loadReferenceFile(ScannerReferenceFiles::rememberedFile(targetType), reason)) {
        if (error)
            error->clear();
        return true;
    }
    Logger::instance(Customization::instance()->scannerLogFileName())->error(QStringLiteral("ScannerProfileWorkflow"), reason);
    m_referenceModel->reset();
    if (error)
        *error = reason;
    return false;
}

bool ScannerProfileWorkflow::applyReferencePatches(PatchList_t& scan, const PatchList_t& reference, QString* error)
{
    if (reference.size() != scan.size()) {
        if (error)
            *error = tr("Reference file specifies %1 colors.\nTarget scan specifies %2 colors.\n\nSizes must agree.")
                         .arg(reference.size())
                         .arg(scan.size());
        return false;
    }
    PatchList_t paired = scan;
    for (int i = 0; i < paired.size(); ++i) {
        KvCT::MeasuredColorValue* value = nullptr;
        if (!reference[i].measuredColorByIndex(0, value) || !value) {
            if (error)
                *error = tr("Measured color not found in reference file.");
            return false;
        }
        paired[i].clearMeasuredColors();
        if (!paired[i].setMeasuredColor(new KvCT::MeasuredColorValue(*value))) {
            if (error)
                *error = tr("Measured color not found in reference file.");
            return false;
        }
    }
    scan = paired;
    return true;
}
