/*
 * Keeps one instrument panel inside a measurement page and swaps it when the default instrument
 * changes. Setting the containers or a change in the settings leads to a rebuild, which deletes
 * the old panel, asks the panel maker for a new one and puts its two parts into the page's
 * layouts. The shown flag decides whether a rebuilt panel is connected at once. While focus is
 * followed, leaving the application drops the panel's connections, and coming back restores them
 * before the instrument is asked to announce its state.
 */
#include "BaseDisplayMeasurementView.h"

#include "DeviceDisplayMeasurementBase.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DeviceSettings.h"
#include "DeviceStatusControlBase.h"
#include "DisplayLog.h"
#include "Glimra3DeviceController.h"
#include "Logger.h"
#include "SpectrelDeviceController.h"
#include "SpectrelGen2DeviceController.h"

#include <QApplication>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One maker shared by all pages, built on the first call, so installing it does not depend on the
// order in which static objects are initialised.
BaseDisplayMeasurementView::PanelMaker& panelMaker()
{
    static BaseDisplayMeasurementView::PanelMaker maker;
    return maker;
}

void logUnsupported(const QMessageLogContext& where, int type)
{
    displayLog()->error(where,
                        QStringLiteral("Unsupported default display device: %1").arg(type));
}

bool isSpectrelType(int type)
{
    return type == 0 || type == 1;
}

QLayout* layoutOf(QWidget* container)
{
    // A missing container gives null, which callers test before adding or removing. A container
    // without a layout gets one here, and owns it.
    if (!container)
        return nullptr;
    if (!container->layout()) {
        auto* layout = new QVBoxLayout(container);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    return container->layout();
}

} // namespace

void BaseDisplayMeasurementView::setPanelMaker(PanelMaker maker)
{
    // Takes effect at the next rebuild; panels that exist already stay as they are.
    panelMaker() = std::move(maker);
}

BaseDisplayMeasurementView::BaseDisplayMeasurementView(QWidget* parent)
    : QWidget(parent)
    , m_deviceSettings(DeviceSettings::instance())
{
    connect(m_deviceSettings, &DeviceSettings::sgDefaultDisplayDeviceChanged, this,
            &BaseDisplayMeasurementView::onDefaultDisplayDeviceChanged);
}

BaseDisplayMeasurementView::~BaseDisplayMeasurementView()
{
    if (m_deviceSettings)
        disconnect(m_deviceSettings, nullptr, this, nullptr);
    // Inside a destructor the virtual disconnectMeasurementWidget resolves to the base version, so
    // a page's override no longer runs here. Qt drops the panel's remaining connections when the
    // panel is deleted.
    deleteMeasurementWidget();
}

void BaseDisplayMeasurementView::setShown()
{
    m_shown = true;
}

void BaseDisplayMeasurementView::setHidden()
{
    m_shown = false;
}

void BaseDisplayMeasurementView::connectMeasurementWidget()
{
    // A filled handle means the panel is connected already; a second connection would deliver each
    // mode change twice.
    if (!m_measurementWidget || m_modeConnection)
        return;
    m_modeConnection = connect(m_measurementWidget, &DeviceDisplayMeasurementBase::sgDeviceModeChanged, this,
                               &BaseDisplayMeasurementView::onDeviceModeChanged);
}

void BaseDisplayMeasurementView::disconnectMeasurementWidget()
{
    if (m_modeConnection)
        disconnect(m_modeConnection);
    m_modeConnection = {};
}

void BaseDisplayMeasurementView::dropPanelConnections(QList<QMetaObject::Connection>& connections)
{
    // The panel lets go of the instrument while the page still hears it: what the panel no longer
    // offers (its Calibrate) is no longer offered on the page either.
    const bool wasConnected = !connections.isEmpty();
    if (wasConnected && measurementWidget())
        measurementWidget()->disconnectDevice();
    for (const QMetaObject::Connection& c : connections)
        disconnect(c);
    connections.clear();
    // Called by its qualified name because a page's override calls this method: a virtual call
    // would enter that override again.
    BaseDisplayMeasurementView::disconnectMeasurementWidget();
}

void BaseDisplayMeasurementView::onDeviceModeChanged(const QString&) {}

void BaseDisplayMeasurementView::applyAcceleratedMode(const std::string& deviceMode, bool accelerated)
{
    // Narrower than isSpectrelType: type 1 belongs to the same family but is turned away here.
    if (m_deviceSettings->defaultDisplayDeviceType() != 0)
        return;
    auto* gen2 = dynamic_cast<TorvaneDevice::SpectrelGen2DeviceController*>(
        TorvaneDevice::DeviceController::sharedControllerForDevice(DeviceConstants::kKvDeviceIdentifierSpectrel));
    if (!gen2 || deviceMode != DeviceConstants::kKvDeviceModeSpotEmission)
        return;
    if (gen2->isAcceleratedMode() != accelerated)
        gen2->setAcceleratedMode(accelerated);
}

void BaseDisplayMeasurementView::setMeasurementContainers(QWidget* statusContainer, QWidget* widgetContainer,
                                                          bool showCancelDeviceConnection)
{
    m_statusContainer = statusContainer;
    m_widgetContainer = widgetContainer;
    m_showCancelDeviceConnection = showCancelDeviceConnection;
    rebuildMeasurementWidget();
}

void BaseDisplayMeasurementView::deleteMeasurementWidget()
{
    // Must come before the delete, as a page's override may still use the panel. It also empties
    // m_modeConnection; with a stale handle connectMeasurementWidget would take the next panel for
    // connected.
    disconnectMeasurementWidget();
    delete m_measurementWidget;   // its status panel is its own child or goes with it
    m_measurementWidget = nullptr;
}

void BaseDisplayMeasurementView::rebuildMeasurementWidget()
{
    if (m_measurementWidget) {
        if (QLayout* layout = layoutOf(m_statusContainer); layout && m_measurementWidget->statusPanel())
            layout->removeWidget(m_measurementWidget->statusPanel());
        if (QLayout* layout = layoutOf(m_widgetContainer))
            layout->removeWidget(m_measurementWidget);
        deleteMeasurementWidget();
    }
    const int type = m_deviceSettings->defaultDisplayDeviceType();
    const bool spectrophotometer = isSpectrelType(type);
    // Type 1 gives a panel with the spectrophotometer widgets shown, type 11 a panel with them
    // hidden. Type 5 does not reach the maker, so the pointer stays null and the branch below logs
    // it, as it does when the maker returns null.
    if ((spectrophotometer || type == 11) && panelMaker())
        m_measurementWidget = panelMaker()(type);
    if (!m_measurementWidget) {
        logUnsupported(LOG_HERE, type);
        for (QWidget* only : spectrophotometerOnlyWidgets())
            only->setVisible(false);
        return;
    }
    for (QWidget* only : spectrophotometerOnlyWidgets())
        only->setVisible(spectrophotometer);
    if (m_measurementWidget->cancelDeviceConnectionButton)
        m_measurementWidget->cancelDeviceConnectionButton->setVisible(m_showCancelDeviceConnection);
    if (QLayout* layout = layoutOf(m_statusContainer); layout && m_measurementWidget->statusPanel())
        layout->addWidget(m_measurementWidget->statusPanel());
    // Adding the panel to the layout makes the container its parent.
    if (QLayout* layout = layoutOf(m_widgetContainer))
        layout->addWidget(m_measurementWidget);
    // A page in view goes on hearing the instrument through the new panel.
    if (m_shown)
        connectMeasurementWidget();
}

void BaseDisplayMeasurementView::refreshDeviceState()
{
    const int type = m_deviceSettings->defaultDisplayDeviceType();
    TorvaneDevice::DeviceController* controller = TorvaneDevice::DeviceController::sharedControllerForDevice(
        m_deviceSettings->displayDeviceFamily().toStdString());
    if (isSpectrelType(type)) {
        // The cast gives null for a missing controller as well as for one of another class; in
        // both cases nothing is announced.
        if (auto* spectrel = dynamic_cast<TorvaneDevice::SpectrelDeviceController*>(controller))
            spectrel->announceConnectionState();
    } else if (type == 11) {
        if (auto* glimra = dynamic_cast<TorvaneDevice::Glimra3DeviceController*>(controller))
            glimra->announceConnectionState();
    } else {
        logUnsupported(LOG_HERE, type);
    }
}

void BaseDisplayMeasurementView::onDefaultDisplayDeviceChanged()
{
    rebuildMeasurementWidget();
}

void BaseDisplayMeasurementView::followApplicationFocus(bool on)
{
    if (on && !m_focusConnection) {
        m_focusConnection =
            connect(qApp, &QApplication::focusChanged, this, &BaseDisplayMeasurementView::onFocusChanged);
    } else if (!on && m_focusConnection) {
        disconnect(m_focusConnection);
        m_focusConnection = {};
        // The next show starts following afresh, without what was noted about the focus before.
        m_focus.reset();
    }
}

void BaseDisplayMeasurementView::onFocusChanged(QWidget* oldWidget, QWidget* newWidget)
{
    // Only a return after another application had the focus reconnects and refreshes: a first
    // focus (a window of the program coming up) finds the panel still connected.
    m_focus.follow(
        oldWidget, newWidget,
        [this] {
            // Connect first: the announcement goes to the controller's listeners, and a panel not
            // yet listening would miss it.
            connectMeasurementWidget();
            refreshDeviceState();
        },
        [this] { disconnectMeasurementWidget(); });
}
