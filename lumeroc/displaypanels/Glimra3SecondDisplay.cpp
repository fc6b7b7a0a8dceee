/*
 * Measures the white of another display through a patch window dragged onto it. Measure is
 * disabled when the panel is shown and set again when a mode is reported, according to whether the
 * patch window is visible. For a measurement, the screen under the window leads to a stored
 * calibration key. The instrument is sent that key if it holds a different one; otherwise the base
 * class takes the measurement.
 */
#include "Glimra3SecondDisplay.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "DisplayLog.h"
#include "DisplayPatchMeasureDelegate.h"
#include "DisplaySelector.h"
#include "Glimra3DeviceController.h"
#include "Logger.h"
#include "ReflectionContainerWidget.h"
#include "WhitePatchWindow.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QWindow>

Glimra3SecondDisplay::Glimra3SecondDisplay(bool hideSave, bool whitePoint)
    : Glimra3WhitePanel(hideSave, whitePoint)
{
    secondDisplayCalReflWidget->setWidget(m_calibrationLabel);
    setPanelPicture(QStringLiteral(":/deviceimages/Glimra3/Glimra3-DisplayCal_White_sm.png"),
                    secondDisplayMeasureReflWidget);
    whitePatchButton->show();
}

Glimra3SecondDisplay::~Glimra3SecondDisplay() = default;

QString Glimra3SecondDisplay::ownInstruction() const
{
    // A delegate's own instruction wins; without a delegate, or with its text empty, the general
    // instruction below is used.
    if (DisplayPatchMeasureDelegate* delegate = measureDelegate(); delegate && !delegate->instructionText.isEmpty())
        return delegate->instructionText;
    return tr("Click the White Patch button and drag the white patch window to the target display. Mount the device in "
              "the center of the white patch window and click the Measure button.");
}

void Glimra3SecondDisplay::handleMode(TorvaneDevice::DeviceController* controller, const std::string& mode)
{
    Glimra3WhitePanel::handleMode(controller, mode);
    // Set after the base class has handled the mode, so the patch window decides here: no window,
    // or a hidden one, leaves Measure disabled.
    measureButton->setEnabled(whitePatchWindow() && whitePatchWindow()->isVisible());
}

void Glimra3SecondDisplay::showEvent(QShowEvent* event)
{
    // Disabled before the base class runs, so that a change the base makes to the button while
    // showing is not overwritten.
    measureButton->setEnabled(false);
    Glimra3WhitePanel::showEvent(event);
}

QString Glimra3SecondDisplay::wantedCalibrationKey() const
{
    // A widget has no window handle until its native window exists, so each link is tested before
    // the screen's name is read.
    if (!whitePatchWindow() || !whitePatchWindow()->isVisible() || !whitePatchWindow()->windowHandle()
        || !whitePatchWindow()->windowHandle()->screen())
        return QString();
    // The display is found by its output's name, never by the screen's position in Qt's list.
    DisplaySelector* selector = DisplaySelector::instance();
    const int index = selector->indexOfScreen(whitePatchWindow()->windowHandle()->screen()->name());
    return index < 0 ? QString() : selector->calibrationMatrix(index);
}

void Glimra3SecondDisplay::onTakeMeasurement()
{
    TorvaneDevice::Glimra3DeviceController* instrument = glimra3(controller());
    if (!instrument)
        return;
    const QString current = QString::fromStdString(instrument->calibrationKey());
    const QString wanted = wantedCalibrationKey();
    // Case is ignored, so "ab" and "AB" count as the same key and measuring goes on. A differing
    // key is sent and the call ends there, without reaching the base class's measurement.
    if (!wanted.isEmpty() && current.compare(wanted, Qt::CaseInsensitive) != 0) {
        instrument->setCalibrationKey(wanted.toStdString(), true);
        return;
    }
    // No listed display under the window: the instrument measures with the key it holds (an empty
    // key would only be refused, and no reading would come).
    if (wanted.isEmpty())
        displayLog()->info(QStringLiteral("Glimra3SecondDisplay: no listed display under the white patch window; measuring with "
                                          "the instrument's key %1.")
                               .arg(current));
    Glimra3WhitePanel::onTakeMeasurement();
}
