#include "Glimra3DisplayUniformityPageView.h"

#include "DeviceConstants.h"
#include "DisplayPageIndicator.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DisplayInstructionPageView.h"

#include <QLabel>

Glimra3DisplayUniformityPageView::~Glimra3DisplayUniformityPageView() = default;

QImage* Glimra3DisplayUniformityPageView::positioningImage()
{
    if (!m_positionImage)
        m_positionImage = std::make_unique<QImage>(QStringLiteral(":/Glimra3PositionDevice.png"));
    return m_positionImage.get();
}

// The texts, then the diffuser check with the instrument's present mode.
void Glimra3DisplayUniformityPageView::updateTexts()
{
    DisplayUniformityPageView::updateTexts();
    if (TorvaneDevice::DeviceController* controller =
            TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kGlimra3FamilyName))
        deviceControllerDidChangeMode(controller, controller->mode());
}

bool Glimra3DisplayUniformityPageView::takeMeasurement()
{
    return Glimra3DisplayInstructionPageView::measureWithDisplayKey(
        deviceFamily(), QStringLiteral("Sources/Display/Glimra3DisplayUniformityPageView"));
}

void Glimra3DisplayUniformityPageView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller,
                                                                     std::string mode)
{
    auto* instrument = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(controller);
    m_blocked = mode == DeviceConstants::kKvDeviceModeSpotAmbientLight;
    auto* instruction = indicator()->findChild<QLabel*>(QStringLiteral("instructionLabel"));
    if (!m_blocked) {
        if (instrument)
            instrument->pulseWaiting();
        updateInstruction();
        pictureLabel()->hide();
    } else {
        if (instrument)
            instrument->blinkWaiting();
        if (instruction)
            instruction->setText(tr("Ambient diffuser is covering the lens. Please rotate to the rear position."));
        pictureLabel()->setPixmap(QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-DisplayMeasure01_sm.png")));
        pictureLabel()->show();
    }
    setDeviceBlocked(m_blocked);
    // A cell being measured keeps its buttons; its reading is taken or times out as usual.
    if (!isMeasuring()) {
        indicator()->setPreviousEnabled(true);
        indicator()->setNextEnabled(!m_blocked);
    }
}
