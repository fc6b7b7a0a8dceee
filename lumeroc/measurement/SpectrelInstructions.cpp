#include "SpectrelInstructions.h"

#include "DeviceController.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelDeviceController.h"
#include "SpectrelPaneForm.h"

#include <QCoreApplication>
#include <QLabel>

SpectrelInstructions::SpectrelInstructions(QWidget* parent)
    : PicturePane(parent)
{
    setObjectName(QStringLiteral("SpectrelInstructionWidget"));
    resize(460, 497);
    const SpectrelPaneForm form =
        SpectrelPaneForm::build(this, "verticalLayout_2", "widget_5", "verticalLayout_23", "SpectrelMeasureReflWidget");
    form.text->setText(QCoreApplication::translate(
        "SpectrelInstructionWidget",
        "Please make sure the test chart is dry before starting.\n\nUse the clip to hold the paper on the "
        "clipboard.\n\nCenter the top row of test chart under the ruler. \n\nPosition the Spectrel or Spectrel2 over "
        "the white patch on either side of the first row. Click and hold the measure button on the device until you "
        "hear a beep. Slide the device across the row and release the measure button once you are on the opposite "
        "white patch. If you hear multiple beeps, repeat the operation otherwise move to the next row."));
    setWindowTitle(QCoreApplication::translate("SpectrelInstructionWidget", "Form"));
    setPictureFrame(form.frame);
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
    return shown.isNull() ? QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png")) : shown;
}
