#include "Glimra3DisplayInstructionPageView.h"

#include "ConfirmationMessage.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DisplayInstructionPageModel.h"
#include "DisplayLog.h"
#include "DisplaySelector.h"
#include "Glimra3DeviceController.h"
#include "Logger.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace dc = DeviceConstants;

const char* Glimra3DisplayInstructionPageView::kRestingFlatText =
    QT_TRANSLATE_NOOP("Glimra3DisplayInstructionPageView", "For best results, please be sure the measurement device is "
                                                           "resting flat on the display. Then click \"OK\" to continue.");

Glimra3DisplayInstructionPageView::Glimra3DisplayInstructionPageView(DisplayInstructionPageModel* model,
                                                                     ScreenPatchesPainter* painter,
                                                                     std::string deviceFamily, QWidget* parent)
    : DisplayInstructionPageView(model, painter, std::move(deviceFamily), parent)
{
}

Glimra3DisplayInstructionPageView::~Glimra3DisplayInstructionPageView() = default;

TorvaneDevice::Glimra3DeviceController* Glimra3DisplayInstructionPageView::glimra3()
{
    return dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(dc::kGlimra3FamilyName));
}

QPixmap Glimra3DisplayInstructionPageView::instructionPixmap()
{
    if (isProjector())
        return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-ProjectorScreen_sm.png"));
    return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-MonitorCal_place_sm.png"));
}

QPixmap Glimra3DisplayInstructionPageView::wrongPositionPixmap() const
{
    if (isProjector())
        return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-ProjectorMeasure01_sm.png"));
    return QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-DisplayMeasure01_sm.png"));
}

void Glimra3DisplayInstructionPageView::updatePageTexts()
{
    if (m_inBaseTexts) {
        DisplayInstructionPageView::updatePageTexts();
        return;
    }
    setIndicatorTitle();
    if (TorvaneDevice::Glimra3DeviceController* instrument = glimra3())
        checkDiffuser(instrument, instrument->mode());
    else
        DisplayInstructionPageView::updatePageTexts();
}

void Glimra3DisplayInstructionPageView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller,
                                                                      std::string mode)
{
    checkDiffuser(controller, mode);
}

void Glimra3DisplayInstructionPageView::checkDiffuser(TorvaneDevice::DeviceController* controller,
                                                      const std::string& mode)
{
    auto* instrument = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(controller);
    previousButton()->setEnabled(false);
    nextButton()->setEnabled(false);
    if (mode != dc::kKvDeviceModeSpotAmbientLight) {
        if (instrument)
            instrument->pulseWaiting();
        m_inBaseTexts = true;
        DisplayInstructionPageView::updatePageTexts();
        m_inBaseTexts = false;
        if (showsPreCalibrationOptions()) {
            monitorControlsPanel()->show();
            monitorStepsPanel()->show();
            indicator()->setMinimumHeight(390);
        }
    } else {
        if (instrument)
            instrument->blinkWaiting();
        if (isProjector()) {
            instructionLabel()->setText(
                tr("Ambient diffuser is covering the lens. Please rotate to projector measurement position."));
        } else {
            instructionLabel()->setText(tr("Ambient diffuser is covering the lens. Please rotate to the rear position."));
            monitorControlsPanel()->hide();
            monitorStepsPanel()->hide();
            indicator()->setMinimumHeight(100);
            indicator()->resize(indicator()->width(), 250);
        }
        pictureLabel()->setPixmap(wrongPositionPixmap());
    }
    ConfirmationMessage* message = createPositionMessage(this);
    const bool clear = checkDevicePosition(message, QPoint(700, 0));
    delete message;
    // A message closed without OK keeps Previous: the user can always leave the page.
    previousButton()->setEnabled(true);
    nextButton()->setEnabled(clear);
}

ConfirmationMessage* Glimra3DisplayInstructionPageView::createPositionMessage(QWidget* parent)
{
    return restingFlatMessage("Glimra3DisplayInstructionPageView", parent);
}

ConfirmationMessage* Glimra3DisplayInstructionPageView::restingFlatMessage(const char* context, QWidget* parent)
{
    auto* message = new ConfirmationMessage(QMessageBox::Information, Customization::instance()->applicationName(),
                                            QCoreApplication::translate(context, kRestingFlatText),
                                            QCoreApplication::translate(context, "Don't show me this message again."),
                                            QMessageBox::Ok, parent);
    message->setIconPixmap(QPixmap(QStringLiteral(":/deviceimages/Glimra3/Glimra3-MeasureResting01_sm.png")));
    return message;
}

bool Glimra3DisplayInstructionPageView::checkDevicePosition(ConfirmationMessage* message, const QPoint& where)
{
    TorvaneDevice::Glimra3DeviceController* instrument = glimra3();
    const bool clear = instrument && instrument->mode() != dc::kKvDeviceModeSpotAmbientLight;
    return restingFlatAnswer(message, this, clear, isProjector(), where);
}

bool Glimra3DisplayInstructionPageView::restingFlatAnswer(ConfirmationMessage* message, const QWidget* page,
                                                          bool clear, bool projector, const QPoint& where)
{
    if (!glimra3())
        return false;
    if (projector || !message || message->storedAnswer() != -1)
        return clear;
    if (!clear || !page->isVisible())
        return false;
    message->setWindowFlags(message->windowFlags() | Qt::WindowStaysOnTopHint);
    message->move(where);
    return message->exec() == QMessageBox::Ok;
}

bool Glimra3DisplayInstructionPageView::takeMeasurement()
{
    return measureWithDisplayKey(deviceFamily(), QStringLiteral("Sources/Display/Glimra3DisplayInstructionPageView"));
}

bool Glimra3DisplayInstructionPageView::measureWithDisplayKey(const std::string& family, const QString& source)
{
    auto* instrument = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(family));
    if (!instrument) {
        displayLog()->error(source, QStringLiteral("BaseDeviceView:: Could not find Device Controller"));
        return false;
    }
    const QString key = QString::fromStdString(instrument->calibrationKey());
    const QString wanted = DisplaySelector::instance()->selectedCalibrationMatrix();
    if (!wanted.isEmpty() && key.compare(wanted, Qt::CaseInsensitive) != 0) {
        if (instrument->setCalibrationKey(wanted.toStdString(), true))
            return true;
    }
    instrument->measure();
    return true;
}

void Glimra3DisplayInstructionPageView::onPreviousPageClicked()
{
    if (TorvaneDevice::Glimra3DeviceController* instrument = glimra3())
        instrument->pulseWaiting();
    DisplayInstructionPageView::onPreviousPageClicked();
}
