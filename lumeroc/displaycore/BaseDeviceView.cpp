/*
 * Runs a page's cycle of painting a patch, having it measured and leaving the page. One gate flag
 * and two pending flags hold the state: showPage clears all three, takeMeasurement shuts the gate,
 * and handlePendingPageChange or abortToPreviousPage opens it. Both click handlers pass through
 * mayChangePage, so a request made while the gate is shut waits in its flag. The measurement
 * callback here is empty, so a subclass must call handlePendingPageChange from its own for a
 * waiting request to take effect.
 */
#include "BaseDeviceView.h"

#include "DeviceReading.h"
#include "DisplayLog.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayPacing.h"
#include "ScreenPatchesPainter.h"

#include "Customization.h"
#include "DeviceController.h"
#include "LabColorValue.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"
#include "Utilities.h"
#include "XYZColorValue.h"

#include "Corvex.h"

#include <QGuiApplication>
#include <QVBoxLayout>

#include <memory>


BaseDeviceView::BaseDeviceView(ScreenPatchesPainter* painter, std::string deviceFamily, QWidget* parent)
    : QWidget(parent)
    , m_patchPainter(painter)
    , m_deviceFamily(std::move(deviceFamily))
{
    setWindowState(Qt::WindowFullScreen);
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
}

BaseDeviceView::~BaseDeviceView() = default;

void BaseDeviceView::coverMainScreen()
{
    setWindowState(Qt::WindowFullScreen);
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setGeometry(DisplayMeasurePatchesUtility::mainScreenGeometry());
}

void BaseDeviceView::showPage(ePageAction)
{
    // A flag left from an earlier visit would otherwise move the page on at its first
    // handlePendingPageChange. The gate starts shut, so clicks are only recorded until something
    // opens it.
    m_pageChangeAllowed = false;
    m_nextPending = false;
    m_previousPending = false;
}

void BaseDeviceView::displayPatchColor(const QColor& color)
{
    if (!m_patchPainter)
        return;
    // The order matters: update() only queues a paint while repaint() draws at once, and the
    // settling wait comes last so that it starts after the patch is drawn. processEvents can run
    // other handlers, clicks included, before this returns.
    m_patchColor = color;
    m_patchPainter->setColor(color);
    m_patchPainter->setActive(true);
    update();
    m_patchPainter->repaint();
    Utilities::processEvents();
    // The X server has every drawing request before the instrument reads the screen.
    QGuiApplication::sync();
    DisplayPacing::settleAfterPaint(color);
}

void BaseDeviceView::fillWithOwnPainter()
{
    // The page is the painter's Qt parent and deletes it. Call this once per page, because a
    // widget accepts only one layout.
    auto* painter = new ScreenPatchesPainter(this);
    setPatchPainter(painter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(painter);
}

bool BaseDeviceView::handlePendingPageChange()
{
    // Next wins when both requests are pending. The gate must open before the handler runs, or the
    // handler would merely record the request again; the flag itself stays set until showPage.
    if (m_nextPending) {
        m_pageChangeAllowed = true;
        onNextPageClicked();
        return true;
    }
    if (m_previousPending) {
        m_pageChangeAllowed = true;
        onPreviousPageClicked();
        return true;
    }
    return false;
}

bool BaseDeviceView::takeMeasurement()
{
    TorvaneDevice::DeviceController* controller =
        TorvaneDevice::DeviceController::sharedControllerForDevice(m_deviceFamily);
    if (!controller) {
        displayLog()->info(QStringLiteral("BaseDeviceView:: Could not find Device Controller"));
        return false;
    }
    // Shut before the command goes out, so that a click arriving from here on is held back. When
    // no controller is found, the gate keeps its state.
    m_pageChangeAllowed = false;
    displayLog()->info(QStringLiteral("BaseDeviceView:: Sending command to measure"));
    controller->measure();
    return true;
}

void BaseDeviceView::abortToPreviousPage()
{
    m_pageChangeAllowed = true;
    onPreviousPageClicked();
}

bool BaseDeviceView::mayChangePage(bool& pending)
{
    // Recorded before the gate is tested, so a refused request is not lost.
    pending = true;
    if (!m_pageChangeAllowed)
        return false;
    cancelProcess();
    return true;
}

void BaseDeviceView::onPreviousPageClicked()
{
    if (mayChangePage(m_previousPending))
        leaveBackwards();
}

void BaseDeviceView::leaveBackwards()
{
    emit sgChangePage(PageActionPrevious);
    hidePage();
}

void BaseDeviceView::onNextPageClicked()
{
    if (!mayChangePage(m_nextPending))
        return;
    emit sgChangePage(PageActionNext);
    hidePage();
}

bool BaseDeviceView::processMeasurements(const TorvaneDevice::Measurement& measurement,
                                         KvCT::MeasuredColorValue& value)
{
    KvCT::SpectralColorValue* spectrum = nullptr;
    if (!takeReadingWithXyz(measurement, value, spectrum, "BaseDeviceView", LOG_HERE))
        return false;
    // A reading without a spectrum still succeeds, so true does not promise a Lab value.
    if (!spectrum)
        return true;
    KvCT::ColorValue* held = nullptr;
    if (value.colorValue(KV_CS_LAB, held))
        return true;
    auto lab = std::make_unique<KvCT::LabColorValue>();
    if (!spectrum->convertTo(*lab, 1, 0) || !value.addColorValue(lab.get())) {
        displayLog()->error(LOG_HERE,
                            QStringLiteral("BaseDeviceView::processMeasurements(): Convert-Spectral-to-Lab failed."));
        return false;
    }
    // After a successful add, `value` holds the pointer; keeping it here as well would delete it
    // on return.
    lab.release();
    return true;
}

void BaseDeviceView::deviceControllerDidChangeState(TorvaneDevice::DeviceController*, int) {}

void BaseDeviceView::deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController*,
                                                           const std::vector<TorvaneDevice::Measurement>&)
{
}

void BaseDeviceView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string)
{
    displayLog()->info(QStringLiteral("Device mode changed"));
    abortToPreviousPage();
}

void BaseDeviceView::deviceControllerDidFail(TorvaneDevice::DeviceController*, int errorCode)
{
    displayLog()->info(QStringLiteral("Error measuring with device. Error code : [%1]").arg(errorCode));
    m_patchColor = Qt::white;
    abortToPreviousPage();
}
