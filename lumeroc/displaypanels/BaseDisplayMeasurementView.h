#pragma once

#include "ApplicationFocusReturn.h"
#include "DeviceDisplayMeasurementBase.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>

class DeviceSettings;

// The base of the measurement set-up pages that start a display measurement run (display
// profiling, display QA, uniformity): it embeds the instrument panel of the default display
// instrument's family (its status panel in one container of the page, the panel in another),
// replaces it when the default instrument changes, has the instrument announce its state again,
// and switches the accelerated mode of the second-generation spectrophotometer.
//
// The family panels (the spectrophotometer's and the gen-3 colorimeter's set-up panels) are made
// by the panel maker (setPanelMaker), which the program installs with those classes: without one,
// or for another instrument type, the page has no panel and logs "Unsupported default display
// device: %1". While a page is shown it holds the instrument only as long as the program is the
// active application (followApplicationFocus). GUI thread only.
class BaseDisplayMeasurementView : public QWidget
{
    Q_OBJECT

public:
    // Makes the panel for a default display instrument type (0 or 1 the spectrophotometer family,
    // 11 the gen-3 colorimeter); null for a type it does not know.
    using PanelMaker = std::function<DeviceDisplayMeasurementBase*(int deviceType)>;
    static void setPanelMaker(PanelMaker maker);

    explicit BaseDisplayMeasurementView(QWidget* parent = nullptr);
    ~BaseDisplayMeasurementView() override;

    virtual void setShown();
    virtual void setHidden();
    virtual void connectMeasurementWidget();
    virtual void disconnectMeasurementWidget();
    // A page's disconnectMeasurementWidget: drops the page's own connections to the instrument
    // panel, then the base's, and lets the panel go of the instrument when it had been connected.
    void dropPanelConnections(QList<QMetaObject::Connection>& connections);
    // A page's connectMeasurementWidget, after any connections of its own: the panel's online and
    // calibration states to the page's handlers (kept in `connections`), then the base's, and the
    // panel listens to its instrument, which reports its state at once.
    template <class Page>
    void connectPanel(DeviceDisplayMeasurementBase* panel, QList<QMetaObject::Connection>& connections,
                      void (Page::*online)(bool), void (Page::*calibration)(bool))
    {
        auto* page = static_cast<Page*>(this);
        connections << connect(panel, &DeviceDisplayMeasurementBase::sgDeviceOnline, page, online)
                    << connect(panel, &DeviceDisplayMeasurementBase::sgDeviceCalibrationChanged, page, calibration);
        BaseDisplayMeasurementView::connectMeasurementWidget();
        panel->connectDevice();
    }
    // Only for the second-generation spectrophotometer as the default instrument in the spot
    // emission mode, and only when its setting differs.
    virtual void applyAcceleratedMode(const std::string& deviceMode, bool accelerated);
    // The page's widgets that are shown only for the spectrophotometer family (its accelerated mode,
    // its Re-calibrate): shown or hidden whenever the default instrument's panel is made.
    virtual QList<QWidget*> spectrophotometerOnlyWidgets() = 0;

    void setMeasurementContainers(QWidget* statusContainer, QWidget* widgetContainer,
                                  bool showCancelDeviceConnection);
    void rebuildMeasurementWidget();
    // Has the default instrument's controller announce its connection state to its listeners.
    void refreshDeviceState();
    void deleteMeasurementWidget();

    DeviceDisplayMeasurementBase* measurementWidget() const { return m_measurementWidget; }
    bool isShownPage() const { return m_shown; }

public slots:
    virtual void onDeviceModeChanged(const QString& deviceMode);

protected:
    // The pages follow the application's focus while they are shown: on from their show handling,
    // off from their hide handling. Losing the focus to another application lets the panel go
    // (disconnectMeasurementWidget); regaining it connects the panel again and has the instrument
    // announce its state (refreshDeviceState). Focus moves inside the program change nothing.
    void followApplicationFocus(bool on);

protected slots:
    // The arguments of QApplication::focusChanged.
    void onFocusChanged(QWidget* oldWidget, QWidget* newWidget);

private slots:
    void onDefaultDisplayDeviceChanged();

private:
    DeviceDisplayMeasurementBase* m_measurementWidget = nullptr;
    QPointer<DeviceSettings> m_deviceSettings;   // cleared when the settings go away first
    QPointer<QWidget> m_statusContainer;
    QPointer<QWidget> m_widgetContainer;
    bool m_shown = false;
    bool m_showCancelDeviceConnection = true;
    QMetaObject::Connection m_modeConnection;
    QMetaObject::Connection m_focusConnection;
    ApplicationFocusReturn m_focus;
};
