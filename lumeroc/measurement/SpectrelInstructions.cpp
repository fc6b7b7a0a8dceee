/*
 * Fills the instruction pane from its form and supplies its picture. The form's frame goes to
 * PicturePane, and picture() looks the controller up on each call, so its answer follows the
 * instrument attached at that moment.
 */
#include "SpectrelInstructions.h"

#include "DeviceController.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelDeviceController.h"
#include "ui_SpectrelInstructionWidget.h"

#include <QLabel>

SpectrelInstructions::SpectrelInstructions(QWidget* parent)
    : PicturePane(parent)
{
    Ui::SpectrelInstructionWidget form;
    form.setupUi(this);
    setPictureFrame(form.SpectrelMeasureReflWidget);
}

SpectrelInstructions::~SpectrelInstructions() = default;

QPixmap SpectrelInstructions::picture()
{
    auto* controller = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(
            TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
    const QPixmap shown(controller && controller->isSecondGeneration()
                            ? QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_WhitePaper_sm.png")
                            : QStringLiteral(":/deviceimages/SpectrelWhitePaper_sm.png"));
    // A resource that cannot be loaded gives a null pixmap, which the general device picture
    // replaces.
    return shown.isNull() ? QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png")) : shown;
}
