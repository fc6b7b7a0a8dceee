/*
 * Shows a calibration picture chosen by the attached instrument's generation, scaled to a
 * container that mirrors it. The constructor swaps the base's layout for the form's and hands the
 * base's label to that container. Each resize runs updateImage, which looks the controller up
 * again, so the picture follows a change of instrument at the next update.
 */
#include "SpectrelCalibration.h"

#include "DeviceController.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelDeviceController.h"
#include "ui_SpectrelCalibrationWidget.h"

#include <QLabel>
#include <QLayout>

namespace {

// A missing controller or one of another class fails the cast and counts as not second generation.
bool secondGenerationAttached()
{
    auto* controller = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(
            TorvaneDevice::SpectrelDeviceController::DeviceConstants_spectrel()));
    return controller && controller->isSecondGeneration();
}

QPixmap pictureOr(const QString& path, const QString& fallback)
{
    QPixmap picture(path);
    return picture.isNull() ? QPixmap(fallback) : picture;
}

} // namespace

SpectrelCalibration::SpectrelCalibration(QWidget* parent)
    : DeviceBaseCalibration(parent)
{
    // The base put its picture label into a layout of its own; the label moves into the mirror.
    delete layout();
    // QWidget refuses a second layout, so the old one must be gone before setupUi can install the
    // form's.
    Ui::SpectrelCalibrationWidget form;
    form.setupUi(this);
    m_reflection = form.SpectrelCalReflWidget;
    m_instructions = form.secondDisplayInstructionsLabel;
    m_reflection->setWidget(m_picture);
}

SpectrelCalibration::~SpectrelCalibration() = default;

void SpectrelCalibration::resizeEvent(QResizeEvent* event)
{
    Q_UNUSED(event)
    updateImage();
}

void SpectrelCalibration::updateImage()
{
    m_firstImage = secondGenerationAttached()
        ? pictureOr(QStringLiteral(":/deviceimages/SpectrelGen2/Spectrel_Calibrating_sm.png"),
                    QStringLiteral(":/deviceimages/DevicePage_sm.png"))
        : QPixmap(QStringLiteral(":/deviceimages/DevicePage_sm.png"));
    m_scaled = m_reflection->scaledToFit(m_firstImage);
    m_picture->setPixmap(m_scaled);
    m_reflection->updateReflection();
}
