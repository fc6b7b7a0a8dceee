/*
 * Takes one projector reading for the angle finder page, with the controller looked up again on
 * every call and its calibration key brought to kProjectorKey before a plain measure command.
 */
#include "Glimra3DisplayProjectorAngleFinderPageView.h"

#include "DisplayProjectorAngleFinderPageModel.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplaySelector.h"
#include "Glimra3DeviceController.h"
#include "Logger.h"

const char* Glimra3DisplayProjectorAngleFinderPageView::kProjectorKey = "Generic Type 22";

Glimra3DisplayProjectorAngleFinderPageView::Glimra3DisplayProjectorAngleFinderPageView(
    DisplayProjectorAngleFinderPageModel* model, std::string deviceFamily, QWidget* parent)
    : DisplayProjectorAngleFinderPageView(model, std::move(deviceFamily), parent)
    , m_angleModel(model)
{
}

Glimra3DisplayProjectorAngleFinderPageView::~Glimra3DisplayProjectorAngleFinderPageView() = default;

bool Glimra3DisplayProjectorAngleFinderPageView::takeMeasurement()
{
    auto* instrument = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(deviceFamily()));
    if (!instrument) {
        displayLog()->error(QStringLiteral("Sources/Display/Glimra3DisplayProjectorAngleFinderPageView"),
                            QStringLiteral("Glimra3DisplayProjectorAngleFinderPageView:: Could not find Device Controller"));
        return false;
    }
    if (instrument->calibrationKey() != kProjectorKey) {
        // The key is stored for the display before it goes to the instrument; once the model is
        // gone this step is skipped and the key is still sent.
        if (m_angleModel)
            DisplaySelector::instance()->setCalibrationMatrix(m_angleModel->displayIndex(),
                                                              QString::fromLatin1(kProjectorKey));
        // On success no measure() follows here. A false answer falls through to measure() below,
        // and the caller gets true either way.
        if (instrument->setCalibrationKey(kProjectorKey, true))
            return true;
    }
    instrument->measure();
    return true;
}
