/*
 * Supplies the default acceptance rule: every reading passes unless a subclass overrides
 * acceptMeasurement.
 */
#include "DisplayPatchMeasureDelegate.h"

DisplayPatchMeasureDelegate::DisplayPatchMeasureDelegate() = default;
DisplayPatchMeasureDelegate::~DisplayPatchMeasureDelegate() = default;

bool DisplayPatchMeasureDelegate::acceptMeasurement(const KvCT::YxyColorValue&)
{
    return true;
}
