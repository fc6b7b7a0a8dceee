/*
 * Fills and empties the record; the accelerated mode goes straight to the workflow settings, so
 * copies of a record share it and reset() leaves it alone.
 */
#include "DisplayQAReferenceInfo.h"

#include "WorkflowSettings.h"

DisplayQAReferenceInfo::DisplayQAReferenceInfo()
{
    reset();
}

DisplayQAReferenceInfo::DisplayQAReferenceInfo(const DisplayQAReferenceInfo& other) = default;

DisplayQAReferenceInfo::~DisplayQAReferenceInfo() = default;

void DisplayQAReferenceInfo::reset()
{
    profileQualifies = false;
    referencePatches.clear();
    // Emptied together with referencePatches, since a filled list has to match it in length.
    measuredPatches.clear();
    displayId = -1;
    displayName.clear();
    activeProfilePath.clear();
    referenceName.clear();
    referenceCondition = -1;
    displayManufacturerId.clear();
    displaySerialNumber.clear();
    chromaticAdaptationMatrix.clear();
    luminanceXYZ.clear();
}

bool DisplayQAReferenceInfo::acceleratedMode() const
{
    return WorkflowSettings::instance()->fastModeOn();
}

void DisplayQAReferenceInfo::setAcceleratedMode(bool on)
{
    WorkflowSettings::instance()->setFastModeOn(on);
}
