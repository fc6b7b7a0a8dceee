#pragma once

#include "BaseDeviceView.h"
#include "SpectrelDeviceControllerListener.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class DisplayMeasureTestPatchesView;
class DisplayContrastClipTestView;
class DisplayFlarePageView;
class DisplayMeasureQAPatchesView;
class DisplayMaxContrastPageView;
class DisplayModelFactory;
class DisplayMeasurePreCalBrightnessView;
class DisplayMeasurePreCalContrastView;
class DisplayUniformityPageView;
class DisplayUniformitySelectView;
class DisplayUniformityMeasurementView;
class DisplayMeasurementSequence;
class DisplayInstructionPageView;
class DisplayDDCPageView;
class DisplayAmbientPageView;
class DisplayMeasurementSequence;
class DisplayQAMeasurementView;
class DisplayQAReferenceView;

// Creates and keeps the full-screen pages of the display measurement sequence for the default
// display instrument, and stands between the instrument controllers and those pages: it listens to
// the controllers of both display instrument families and passes each callback to the page in
// front. Callbacks arrive on the device library's threads; every one is queued to the GUI thread
// (this object's thread) before the connected list or a page is touched, and a callback for a page
// that has gone or been forgotten in the meantime is dropped.
//
// Destroy it before the model factory: its pages point into that factory's models.
class DisplayDeviceFactory : public QObject, public TorvaneDevice::SpectrelDeviceControllerListener
{
    Q_OBJECT

public:
    explicit DisplayDeviceFactory(DisplayModelFactory* models);
    ~DisplayDeviceFactory() override;

    // The test-patch page for the default display instrument, made the page in front; null when no
    // instrument of that family is connected.
    DisplayMeasureTestPatchesView* measureTestPatchesView();
    // The pre-calibration brightness and contrast pages, made the page in front; null when no
    // instrument of the default family is connected.
    DisplayMeasurePreCalBrightnessView* preCalBrightnessView();
    DisplayMeasurePreCalContrastView* preCalContrastView();
    // The flare and contrast clip test pages of the default display instrument, made the page in
    // front; null when no instrument of that family is connected. The maximum contrast page (it
    // never measures) while any instrument is connected.
    DisplayFlarePageView* flarePageView();
    DisplayContrastClipTestView* contrastClipTestView();
    DisplayMaxContrastPageView* maxContrastPageView();
    // The QA patch page of the default display instrument, made the page in front; null when no
    // instrument of that family is connected or the model factory has no QA reference record.
    DisplayMeasureQAPatchesView* measureQAPatchesView();
    // The uniformity grid page of the default display instrument, made the page in front; null
    // when no instrument of that family is connected.
    DisplayUniformityPageView* uniformityPageView();
    // The instruction page of the default display instrument's family and, for the gen-3
    // colorimeter only, its diffuser page; made the page in front; null when no instrument of the
    // default family is connected (or, for the diffuser page, the family has none).
    DisplayInstructionPageView* instructionPageView();
    DisplayInstructionPageView* diffuserPageView();
    // The automatic display control page, made the page in front, with the hardware-calibration
    // controller of the display being profiled (DisplayControllerTable) given to its model.
    DisplayDDCPageView* ddcPageView();
    // Screen uniformity's step pages (not full-screen; made once, kept): the grid selection page and
    // the measurement page, which starts its runs through the given sequence (the window's one).
    DisplayUniformitySelectView* uniformitySelectView();
    DisplayUniformityMeasurementView* uniformityMeasurementView(DisplayMeasurementSequence* sequencer);
    // The ambient light page of the default display instrument's family, made the page in front;
    // null when no instrument of that family is connected. Made again for another family.
    DisplayAmbientPageView* ambientPageView();
    // The family's uniformity grid page (uniformityPageView hands it out).
    std::unique_ptr<DisplayUniformityPageView> makeUniformityPageView(const std::string& family);
    // The set-up pages of the display and projector QA steps (not full-screen; the window puts them
    // in its page stack and may own them from then on): the reference page (step 26 or 34) and the
    // measurement page (step 27 or 35), whose Start runs the given sequence (the full-screen
    // sequencer's measurementSequence(); the sequence of the first call stays). Made on the first
    // call, the same page afterwards; never null.
    DisplayQAReferenceView* qaReferenceView();
    DisplayQAMeasurementView* qaMeasurementView(DisplayMeasurementSequence* sequence);
    // The widget the step pages above (uniformity and QA set-up) are made in: the window's page
    // host, which then shows them without giving them a new parent. Set before the first of them
    // is made; the factory, which deletes the uniformity pages, must go before that widget.
    void setStepPageParent(QWidget* parent) { m_stepPageParent = parent; }
    void forgetCurrentPage() { m_current = nullptr; }
    // Puts a page in front that the factory did not make (a page of another owner in the sequence).
    void makeCurrent(BaseDeviceView* page) { m_current = page; }
    BaseDeviceView* currentPage() const { return m_current; }
    QList<TorvaneDevice::DeviceController*> connectedControllers() const { return m_connected; }

    // The listener callbacks (on the device-services thread). Each listener restates the
    // callbacks it handles; what each does is its own:
    // here each goes on to the full-screen page in front, queued to the GUI thread (a state also
    // keeps the list of connected controllers).
    void deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state) override;
    void deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                               const std::vector<TorvaneDevice::Measurement>& measurements) override;
    void deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller) override;
    void deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                      int errorCode) override;
    void deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode) override;
    void deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller, int status) override;
    void deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode) override;
    void deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller, bool fromButton) override;

public slots:
    void onDefaultDisplayDeviceChanged();

private:
    // The page in `slot` for the default instrument's family, made by `make(family)` when there is
    // none yet (or, with `againForAnotherFamily`, none of that family), and put in front; null
    // while no instrument of the default family is connected.
    template <class Slot, class Make>
    auto familyPage(Slot& slot, Make make, bool againForAnotherFamily = false) -> decltype(&*slot);
    // Runs `call` on the GUI thread with the page in front, if there still is one then.
    void toCurrentPage(std::function<void(BaseDeviceView*)> call);
    // The family name of the default display instrument when a controller of it is connected.
    bool connectedFamily(std::string& family) const;

    DisplayModelFactory* m_models;
    DisplayMeasureTestPatchesView* m_measureTestPatchesView = nullptr;
    DisplayFlarePageView* m_flarePageView = nullptr;
    DisplayContrastClipTestView* m_contrastClipTestView = nullptr;
    DisplayMaxContrastPageView* m_maxContrastPageView = nullptr;
    QList<TorvaneDevice::DeviceController*> m_connected;
    QPointer<BaseDeviceView> m_current;
    QList<TorvaneDevice::DeviceController*> m_listenedTo;
    // Pre-calibration pages (destroyed after the controllers have been left).
    std::unique_ptr<DisplayMeasurePreCalBrightnessView> m_preCalBrightnessView;
    std::unique_ptr<DisplayMeasurePreCalContrastView> m_preCalContrastView;
    // Display QA (made anew for a new default instrument; destroyed after the controllers were left).
    std::unique_ptr<DisplayMeasureQAPatchesView> m_measureQAPatchesView;
    // Screen uniformity.
    std::unique_ptr<DisplayUniformityPageView> m_uniformityPageView;
    // The instruction and diffuser pages, made for the family of their time.
    DisplayInstructionPageView* m_instructionPageView = nullptr;
    DisplayInstructionPageView* m_diffuserPageView = nullptr;
    std::unique_ptr<DisplayDDCPageView> m_ddcPageView;
    // Screen uniformity's step pages.
    std::unique_ptr<DisplayUniformitySelectView> m_uniformitySelectView;
    std::unique_ptr<DisplayUniformityMeasurementView> m_uniformityMeasurementView;
    // The ambient light page, made for the family of its time.
    std::unique_ptr<DisplayAmbientPageView> m_ambientPageView;
    // The QA set-up pages; deleted here unless a parent took them.
    QPointer<DisplayQAReferenceView> m_qaReferenceView;
    QPointer<DisplayQAMeasurementView> m_qaMeasurementView;
    QPointer<QWidget> m_stepPageParent;
};
