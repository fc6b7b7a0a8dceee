#pragma once

#include "SpectrelDeviceControllerListener.h"

#include <QColor>
#include <QWidget>

#include <string>

class ScreenPatchesPainter;

namespace KvCT {
class MeasuredColorValue;
}

// The direction a full-screen page reports to the page sequencer.
enum ePageAction : int { PageActionNext = 0, PageActionPrevious = 1 };

// The base of every full-screen page of the display measurement sequence: a frameless, stay-on-top,
// full-screen window that paints a patch colour and measures it with the shared controller of its
// instrument family. Instrument callbacks reach it through the display device factory, which hands
// them to the GUI thread first: every listener operation here runs on the GUI thread.
//
// Page moves: a Next or Previous request while a measurement is outstanding is only recorded; the
// page performs it from its measurement callback (handlePendingPageChange).
class BaseDeviceView : public QWidget, public TorvaneDevice::SpectrelDeviceControllerListener
{
    Q_OBJECT

public:
    BaseDeviceView(ScreenPatchesPainter* painter, std::string deviceFamily, QWidget* parent = nullptr);
    ~BaseDeviceView() override;

    virtual void showPage(ePageAction pageAction);
    // Paints the colour, processes pending events and lets it settle (DisplayPacing); nothing
    // without a painter.
    virtual void displayPatchColor(const QColor& color);
    virtual bool handlePendingPageChange();
    virtual void cancelProcess() {}
    virtual void hidePage() {}
    // Asks the shared controller of the family to measure; false (logged) without one.
    virtual bool takeMeasurement();
    virtual void abortToPreviousPage();

    // Fills `value` from one instrument measurement and completes XYZ and Lab from a spectrum.
    bool processMeasurements(const TorvaneDevice::Measurement& measurement, KvCT::MeasuredColorValue& value);

    QColor patchColor() const { return m_patchColor; }
    const std::string& deviceFamily() const { return m_deviceFamily; }
    ScreenPatchesPainter* patchPainter() const { return m_patchPainter; }
    bool isPageChangeAllowed() const { return m_pageChangeAllowed; }

    // Listener operations (GUI thread).
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;

signals:
    void sgChangePage(int pageAction);

protected slots:
    virtual void onPreviousPageClicked();
    virtual void onNextPageClicked();

protected:
    // The page left backwards: sgChangePage(PageActionPrevious), then hidePage().
    void leaveBackwards();
    // A page change asked for: marked pending, and (the running process cancelled) to be made now
    // unless the page holds page changes back.
    bool mayChangePage(bool& pending);
    // Full screen and above the program's window, also where no window manager keeps stay-on-top
    // windows on top.
    void showFullScreenOnTop()
    {
        showFullScreen();
        raise();
    }
    // Full screen, frameless and on top over the main window's screen (without one, a page shown on
    // its own, the primary screen). The geometry is set as well as the full-screen state: without a
    // window manager nobody honours that state.
    void coverMainScreen();
    void setPatchPainter(ScreenPatchesPainter* painter) { m_patchPainter = painter; }
    // Paints the page's patches with a painter of its own that fills the whole page.
    void fillWithOwnPainter();
    void setPatchColorValue(const QColor& color) { m_patchColor = color; }
    void setPageChangeAllowed(bool allowed) { m_pageChangeAllowed = allowed; }

private:
    ScreenPatchesPainter* m_patchPainter;
    QColor m_patchColor;
    std::string m_deviceFamily;
    bool m_pageChangeAllowed = false;
    bool m_nextPending = false;
    bool m_previousPending = false;
};
