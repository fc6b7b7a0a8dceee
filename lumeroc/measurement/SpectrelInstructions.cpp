#include "SpectrelInstructions.h"

#include "DeviceController.h"
#include "ReflectionContainerWidget.h"
#include "SpectrelDeviceController.h"

#include <QCoreApplication>
#include <QLabel>
#include <QVBoxLayout>

SpectrelInstructions::SpectrelInstructions(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("SpectrelInstructionWidget"));
    resize(460, 497);
    auto* outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* main = new QWidget(this);
    main->setObjectName(QStringLiteral("mainWidget"));
    outer->addWidget(main);
    auto* column = new QVBoxLayout(main);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget(main);
    holder->setObjectName(QStringLiteral("widget_5"));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setObjectName(QStringLiteral("verticalLayout_23"));
    m_reflection = new ReflectionContainerWidget(holder);
    m_reflection->setObjectName(QStringLiteral("SpectrelMeasureReflWidget"));
    m_reflection->setMinimumSize(350, 200);
    holderLayout->addWidget(m_reflection);
    column->addWidget(holder);
    auto* text = new QLabel(main);
    text->setObjectName(QStringLiteral("secondDisplayInstructionsLabel"));
    text->setStyleSheet(QStringLiteral("gray_text"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    text->setText(QCoreApplication::translate(
        "SpectrelInstructionWidget",
        "Please make sure the test chart is dry before starting.\n\nUse the clip to hold the paper on the "
        "clipboard.\n\nCenter the top row of test chart under the ruler. \n\nPosition the Spectrel or Spectrel2 over "
        "the white patch on either side of the first row. Click and hold the measure button on the device until you "
        "hear a beep. Slide the device across the row and release the measure button once you are on the opposite "
        "white patch. If you hear multiple beeps, repeat the operation otherwise move to the next row."));
    column->addWidget(text);
    column->addSpacing(40);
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
