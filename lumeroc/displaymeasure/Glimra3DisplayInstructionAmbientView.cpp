#include "Glimra3DisplayInstructionAmbientView.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "Glimra3DeviceController.h"
#include "WorkflowSettings.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

Glimra3DisplayInstructionAmbientView::~Glimra3DisplayInstructionAmbientView() = default;

QPixmap Glimra3DisplayInstructionAmbientView::instructionPixmap()
{
    return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-AmbientMode_sm.png"));
}

void Glimra3DisplayInstructionAmbientView::checkDiffuser(TorvaneDevice::DeviceController* controller,
                                                         const std::string& mode)
{
    auto* instrument = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(controller);
    previousButton()->setEnabled(false);
    indicator()->setMinimumHeight(100);
    const bool wrong = mode != DeviceConstants::kKvDeviceModeSpotAmbientLight
                       && !QFile::exists(WorkflowSettings::automationSwitchPath());
    if (wrong) {
        if (instrument)
            instrument->blinkWaiting();
        instructionLabel()->setText(
            Customization::editionSwitchA()
                ? tr("Ambient diffuser is not covering the lens. Please rotate it to cover the lens.")
                : tr("Ambient diffuser is not covering the lens. Please rotate to the ambient monitoring position."));
        pictureLabel()->setPixmap(QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-AmbientMeasurement_sm.png")));
    } else {
        if (instrument)
            instrument->pulseWaiting();
        instructionLabel()->setText(tr("Ambient diffuser is in the correct position. Click Next to proceed."));
        pictureLabel()->setPixmap(instructionPixmap());
    }
    monitorControlsPanel()->hide();
    monitorStepsPanel()->hide();
    nextButton()->setEnabled(!wrong);
}

void Glimra3DisplayInstructionAmbientView::onNextPageClicked()
{
    emit sgChangePage(PageActionNext, WorkflowDisplayProfile);
    hidePage();
}
