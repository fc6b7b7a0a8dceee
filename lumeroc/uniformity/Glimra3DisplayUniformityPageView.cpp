#include "Glimra3DisplayUniformityPageView.h"

#include "ConfirmationMessage.h"
#include "CurrentWorkflow.h"
#include "DeviceConstants.h"
#include "DisplayPageIndicator.h"
#include "Glimra3DeviceController.h"
#include "Glimra3DisplayInstructionPageView.h"

#include <QCoreApplication>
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
            instruction->setText(QCoreApplication::translate(
                "DisplayUniformityPageView", "Ambient diffuser is covering the lens. Please rotate to the rear position."));
        pictureLabel()->setPixmap(QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-DisplayMeasure01_sm.png")));
        pictureLabel()->show();
    }
    setDeviceBlocked(m_blocked);
    updatePositionGate();
}

void Glimra3DisplayUniformityPageView::showPage(ePageAction pageAction)
{
    // The texts ran the diffuser check before the page was visible: the message comes now.
    DisplayUniformityPageView::showPage(pageAction);
    updatePositionGate();
}

void Glimra3DisplayUniformityPageView::updatePositionGate()
{
    // A cell being measured keeps its buttons; its reading is taken or times out as usual.
    if (isMeasuring())
        return;
    indicator()->setPreviousEnabled(false);
    indicator()->setNextEnabled(false);
    const eWorkflowType type = CurrentWorkflow::type();
    const bool projector =
        type == WorkflowProjectorQA || type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile;
    std::unique_ptr<ConfirmationMessage> message(createPositionMessage(this));
    // The notified mode decides: the controller's own may not have caught up with its notification.
    const bool ready =
        Glimra3DisplayInstructionPageView::restingFlatAnswer(message.get(), this, !m_blocked, projector, QPoint(700, 0));
    message.reset();
    // A message closed without OK keeps Previous: the user can always leave the page.
    indicator()->setPreviousEnabled(true);
    indicator()->setNextEnabled(ready);
}

ConfirmationMessage* Glimra3DisplayUniformityPageView::createPositionMessage(QWidget* parent)
{
    return Glimra3DisplayInstructionPageView::restingFlatMessage("DisplayUniformityPageView", parent);
}
