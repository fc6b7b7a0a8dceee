#include "SpectrelInstructions.h"

#include "DeviceController.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelDeviceController.h"
#include "SpectrelPaneForm.h"

#include <QCoreApplication>
#include <QLabel>

SpectrelInstructions::SpectrelInstructions(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SpectrelInstructionWidget"));
    resize(460, 497);
    const SpectrelPaneForm form =
        SpectrelPaneForm::build(this, "verticalLayout_2", "widget_5", "verticalLayout_23", "SpectrelMeasureReflWidget");
    m_reflection = form.frame;
    form.text->setText(QCoreApplication::translate(
        "SpectrelInstructionWidget",
        "Please make sure the test chart is dry before starting.\n\nUse the clip to hold the paper on the "
        "clipboard.\n\nCenter the top row of test chart under the ruler. \n\nPosition the Spectrel or Spectrel2 over "
        "the white patch on either side of the first row. Click and hold the measure button on the device until you "
        "hear a beep. Slide the device across the row and release the measure button once you are on the opposite "
        "white patch. If you hear multiple beeps, repeat the operation otherwise move to the next row."));
    setWindowTitle(QCoreApplication::translate("SpectrelInstructionWidget", "Form"));
    m_imageLabel = new QLabel(this);
    m_imageLabel->setAlignment(Qt::AlignCenter);
    m_reflection->setWidget(m_imageLabel);
}

SpectrelInstructions::~SpectrelInstructions() = default;

void SpectrelInstructions::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    auto* controller = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(
            TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
    m_loaded = QPixmap(controller && controller->isSecondGeneration()
                           ? QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_WhitePaper_sm.png")
                           : QStringLiteral(":/deviceimages/SpectrelWhitePaper_sm.png"));
    if (m_loaded.isNull())
        m_loaded = QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
    m_scaled = m_reflection->scaledToFit(m_loaded);
    m_imageLabel->setPixmap(m_scaled);
    m_reflection->updateReflection();
}
