#include "SpectrelCalibration.h"

#include "DeviceController.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelDeviceController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace {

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
    setObjectName(QStringLiteral("SpectrelCalibrationWidget"));
    resize(422, 508);
    // The base put its picture label into a layout of its own; the label moves into the mirror.
    delete layout();
    auto* outer = new QVBoxLayout(this);
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("mainWidget"));
    outer->addWidget(main);
    auto* column = new QVBoxLayout(main);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(main);
    holder->setObjectName(QStringLiteral("widget"));
    auto* holderLayout = new QVBoxLayout(holder);
    m_reflection = new ReflectionContainerWidget(holder);
    m_reflection->setObjectName(QStringLiteral("SpectrelCalReflWidget"));
    m_reflection->setMinimumSize(350, 200);
    holderLayout->addWidget(m_reflection);
    column->addWidget(holder);
    m_instructions = new QLabel(main);
    m_instructions->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
    m_instructions->setStyleSheet(QStringLiteral("gray_text"));
    m_instructions->setAlignment(Qt::AlignCenter);
    m_instructions->setWordWrap(true);
    m_instructions->setText(QCoreApplication::translate(
        "SpectrelCalibrationWidget", "Please position your device on the white calibration plate and push the "
                                     "measurement button on the device or the Calibrate button below. This process "
                                     "may take a few seconds."));
    column->addWidget(m_instructions);
    column->addSpacing(40);
    setWindowTitle(QCoreApplication::translate("SpectrelCalibrationWidget", "Form"));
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
