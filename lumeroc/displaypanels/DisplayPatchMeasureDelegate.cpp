/*
 * Decides whether a measurement panel may keep a reading, by stateless tests on its Yxy value.
 */
#include "DisplayPatchMeasureDelegate.h"

#include "MeasuredColorValue.h"
#include "WorkflowModel.h"
#include "YxyColorValue.h"

DisplayPatchMeasureDelegate::DisplayPatchMeasureDelegate() = default;
DisplayPatchMeasureDelegate::~DisplayPatchMeasureDelegate() = default;

bool DisplayPatchMeasureDelegate::isEasyDisplayWorkflow() const
{
    return WorkflowModel::currentWorkflowType() == eWorkflowType(3);
}

BlackLuminanceMeasureDelegate::~BlackLuminanceMeasureDelegate() = default;
bool BlackLuminanceMeasureDelegate::acceptsMeasurement(const KvCT::YxyColorValue& value)
{
    return value.Y() < 10.0;
}

WhiteLuminanceMeasureDelegate::~WhiteLuminanceMeasureDelegate() = default;
bool WhiteLuminanceMeasureDelegate::acceptsMeasurement(const KvCT::YxyColorValue& value)
{
    // The limit itself is refused: exactly 10.0 passes neither this test nor the black one.
    return value.Y() > 10.0;
}

WhitePatchMeasureDelegate::~WhitePatchMeasureDelegate() = default;
bool WhitePatchMeasureDelegate::acceptsMeasurement(const KvCT::YxyColorValue& value)
{
    // Both coordinates must be positive, so a reading with chromaticity (0, 0) is refused.
    return value.x() > 0.0 && value.y() > 0.0;
}
