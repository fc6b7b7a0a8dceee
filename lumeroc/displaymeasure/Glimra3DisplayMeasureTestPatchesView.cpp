/*
 * Flashes the instrument twice when a measuring run fails, then passes every result on to the base
 * page.
 */
#include "Glimra3DisplayMeasureTestPatchesView.h"

#include "DeviceConstants.h"
#include "Glimra3DeviceController.h"

Glimra3DisplayMeasureTestPatchesView::~Glimra3DisplayMeasureTestPatchesView() = default;

void Glimra3DisplayMeasureTestPatchesView::onMeasurementsFinished(bool ok, const QString& message)
{
    // Without a matching controller the cast gives null and the flash is skipped.
    if (!ok)
        if (auto* instrument = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(
                TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kGlimra3FamilyName)))
            instrument->flashTwice();
    DisplayMeasureTestPatchesView::onMeasurementsFinished(ok, message);
}
