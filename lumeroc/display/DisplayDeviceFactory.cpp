/*
 * Creates the display workflow's device pages on demand, in the variant for the chosen and
 * connected device family, and keeps them for later requests. It listens to the shared controllers
 * of two families and records which of them are connected; the page getters use that record and
 * return null where a page needs a device that is not there. Most getters also make their page the
 * current one. Controller notifications are queued to this object's thread and passed to whichever
 * page is current when they are delivered, so pages need not register with a controller
 * themselves.
 */
#include "DisplayDeviceFactory.h"
#include "DisplayUniformityPageView.h"
#include "DisplayUniformityMeasurementView.h"
#include "DisplayUniformitySelectView.h"

#include "DisplayControllerTable.h"
#include "DisplayDDCPageModel.h"
#include "DisplayDDCPageView.h"

#include "BaseDeviceView.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurePreCalBrightnessView.h"
#include "DisplayMeasurePreCalContrastView.h"
#include "DisplayContrastClipTestView.h"
#include "DisplayFlarePageView.h"
#include "DisplayMaxContrastPageView.h"
#include "DisplayModelFactory.h"
#include "DisplayMeasureQAPatchesView.h"
#include "Glimra3DisplayFlarePageView.h"
#include "Glimra3DisplayInstructionAmbientView.h"
#include "Glimra3DisplayInstructionPageView.h"
#include "Glimra3DisplayMeasureTestPatchesView.h"
#include "SpectrelDisplayFlarePageView.h"
#include "SpectrelDisplayInstructionPageView.h"

#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DeviceSettings.h"

#include "CxfWrapper.h"
#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayQAMeasurementModel.h"
#include "DisplayQAMeasurementView.h"
#include "DisplayQAReferenceView.h"
#include <QMetaObject>

#include "Glimra3DisplayAmbientPageView.h"
#include "SpectrelDisplayAmbientPageView.h"
#include "Glimra3DisplayUniformityPageView.h"
#include "SpectrelDisplayUniformityPageView.h"

// Common path of the family-dependent getters: find the family, make the page if the slot is
// empty, and make it current. &*slot turns an owning or a guarded slot alike into a plain pointer.
// Without a connected family it returns null and leaves the current page as it was.
template <class Slot, class Make>
auto DisplayDeviceFactory::familyPage(Slot& slot, Make make, bool againForAnotherFamily) -> decltype(&*slot)
{
    std::string family;
    if (!connectedFamily(family))
        return nullptr;
    // With againForAnotherFamily a page made for one family is replaced when the other is chosen.
    // Pass true just for unique_ptr slots: assigning to them deletes the old page, while another
    // pointer type would merely forget it.
    if (!slot || (againForAnotherFamily && slot->deviceFamily() != family))
        slot = make(family);
    m_current = &*slot;
    return &*slot;
}

// Registers with the controllers of both families, whichever is chosen in the settings, so a later
// change of the default device finds the connection record up to date.
DisplayDeviceFactory::DisplayDeviceFactory(DisplayModelFactory* models)
    : m_models(models)
{
    connect(DeviceSettings::instance(), &DeviceSettings::sgDefaultDisplayDeviceChanged, this,
            &DisplayDeviceFactory::onDefaultDisplayDeviceChanged);
    for (const std::string& family : {DeviceConstants::kKvDeviceIdentifierSpectrel, DeviceConstants::kGlimra3FamilyName}) {
        TorvaneDevice::DeviceController* controller =
            TorvaneDevice::DeviceController::sharedControllerForDevice(family);
        if (controller) {
            controller->addListener(this);
            // Remembered apart from m_connected because the destructor has to leave every
            // controller it joined, connected or not.
            m_listenedTo.append(controller);
        }
    }
}

DisplayDeviceFactory::~DisplayDeviceFactory()
{
    // No callback may reach this object once it is gone: leave the controllers first. Queued calls
    // still pending are discarded with this object.
    for (TorvaneDevice::DeviceController* controller : m_listenedTo)
        controller->removeListener(this);
    // Cleared before the pages go, so that no page under destruction is still the current one.
    // Pages held by unique_ptr follow after this body.
    m_current = nullptr;
    delete m_measureTestPatchesView;
    delete m_flarePageView;
    delete m_contrastClipTestView;
    delete m_maxContrastPageView;
    delete m_instructionPageView;
    delete m_diffuserPageView;
    // These two pages may belong to the step page parent. A page with a parent is left to it, and
    // one the parent has already deleted reads as null here. The casts give the two page types one
    // element type for the list.
    for (QWidget* page : {static_cast<QWidget*>(m_qaReferenceView.data()), static_cast<QWidget*>(m_qaMeasurementView.data())})
        if (page && !page->parent())
            delete page;
}

// Succeeds when the family chosen in the settings is also connected. With Glimra3 chosen and just
// a Spectrel connected it returns false, as it does when no family is chosen. The output argument
// is written on success alone.
bool DisplayDeviceFactory::connectedFamily(std::string& family) const
{
    const std::string wanted = DeviceSettings::instance()->displayDeviceFamily().toStdString();
    if (wanted.empty())
        return false;
    for (TorvaneDevice::DeviceController* controller : m_connected) {
        if (controller->familyName() == wanted) {
            family = controller->familyName();
            return true;
        }
    }
    return false;
}

DisplayMeasureTestPatchesView* DisplayDeviceFactory::measureTestPatchesView()
{
    return familyPage(m_measureTestPatchesView, [this](const std::string& family) {
        return family == DeviceConstants::kGlimra3FamilyName
                   ? new Glimra3DisplayMeasureTestPatchesView(m_models->measureTestPatchesModel(), family)
                   : new DisplayMeasureTestPatchesView(m_models->measureTestPatchesModel(), family);
    });
}

DisplayFlarePageView* DisplayDeviceFactory::flarePageView()
{
    // The cast gives both branches of the conditional one type; pointers to two different derived
    // classes would not combine.
    return familyPage(m_flarePageView, [this](const std::string& family) {
        return family == DeviceConstants::kGlimra3FamilyName
                   ? static_cast<DisplayFlarePageView*>(
                         new Glimra3DisplayFlarePageView(m_models->flarePageModel(), nullptr, family))
                   : new SpectrelDisplayFlarePageView(m_models->flarePageModel(), nullptr, family);
    });
}

DisplayContrastClipTestView* DisplayDeviceFactory::contrastClipTestView()
{
    // One class serves both families and is told which by its constructor argument, so it is
    // discarded when the default device changes.
    return familyPage(m_contrastClipTestView, [this](const std::string& family) {
        return new DisplayContrastClipTestView(m_models->contrastClipTestModel(), nullptr, family);
    });
}

// This page is not discarded in onDefaultDisplayDeviceChanged(); passing true has its family
// compared at the next request instead.
DisplayUniformityPageView* DisplayDeviceFactory::uniformityPageView()
{
    return familyPage(
        m_uniformityPageView, [this](const std::string& family) { return makeUniformityPageView(family); }, true);
}

// Any connected controller is enough here, even one that is not of the family chosen in the
// settings, so this getter does not go through familyPage().
DisplayMaxContrastPageView* DisplayDeviceFactory::maxContrastPageView()
{
    if (m_connected.isEmpty())
        return nullptr;
    if (!m_maxContrastPageView)
        m_maxContrastPageView = new DisplayMaxContrastPageView(m_models->maxContrastPageModel(), nullptr);
    m_current = m_maxContrastPageView;
    return m_maxContrastPageView;
}

void DisplayDeviceFactory::onDefaultDisplayDeviceChanged()
{
    // Until a getter is called again, notifications reach no page, though the connection record is
    // still kept.
    m_current = nullptr;
    // Pages that measure with the family they were made for are made again for the new one.
    delete m_contrastClipTestView;
    // The slot must be null after the delete, as familyPage() makes a new page just for an empty
    // one. Pointers that callers got earlier for the pages deleted here are dead; they have to ask
    // again.
    m_contrastClipTestView = nullptr;
    delete m_flarePageView;
    m_flarePageView = nullptr;
    m_measureQAPatchesView.reset();
    delete m_instructionPageView;
    m_instructionPageView = nullptr;
    delete m_diffuserPageView;
    m_diffuserPageView = nullptr;
}

DisplayInstructionPageView* DisplayDeviceFactory::instructionPageView()
{
    // The explicit return type is needed because the two returns yield different classes, which
    // deduction would reject.
    return familyPage(m_instructionPageView, [this](const std::string& family) -> DisplayInstructionPageView* {
        if (family == DeviceConstants::kGlimra3FamilyName)
            return new Glimra3DisplayInstructionPageView(m_models->instructionPageModel(), nullptr, family);
        return new SpectrelDisplayInstructionPageView(m_models->instructionPageModel(), nullptr, family);
    });
}

// Exists for Glimra3 alone; callers get null for another family and have to expect it. It shares
// its model with the instruction page.
DisplayInstructionPageView* DisplayDeviceFactory::diffuserPageView()
{
    std::string family;
    if (!connectedFamily(family) || family != DeviceConstants::kGlimra3FamilyName)
        return nullptr;
    if (!m_diffuserPageView)
        m_diffuserPageView = new Glimra3DisplayInstructionAmbientView(m_models->instructionPageModel(), nullptr, family);
    m_current = m_diffuserPageView;
    return m_diffuserPageView;
}

// Controllers may call from their own thread, and the queued call moves the work to this object's
// thread, where widgets may be touched. The current page is read on delivery, not when the
// notification came in: after a page change the new page receives it, and if the page has been
// deleted it is dropped.
void DisplayDeviceFactory::toCurrentPage(std::function<void(BaseDeviceView*)> call)
{
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)] {
            if (BaseDeviceView* page = m_current.data())
                call(page);
        },
        Qt::QueuedConnection);
}

// Does not use toCurrentPage() because the connection record has to be updated even when there is
// no current page. Doing so inside the queued call also keeps the change on the thread that runs
// the page callbacks.
void DisplayDeviceFactory::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    QMetaObject::invokeMethod(
        this,
        [this, controller, state] {
            // A controller announces its current step to a new listener: one that is ready to
            // measure (state 3 or 4) when this factory is made is connected as well.
            const bool connected = state == 1 || ((state == 3 || state == 4) && controller->isConnected());
            // State 0 removes the controller and state 1 adds it; states 3 and 4 add it just if it
            // reports itself connected, and other states leave the list alone. The contains() test
            // matters because removeOne() takes out a single entry: a controller going through 1,
            // 3, 4 would otherwise stay listed after 0.
            if (state == 0)
                m_connected.removeOne(controller);
            else if (connected && !m_connected.contains(controller))
                m_connected.append(controller);
            // Told after the list is updated, so a page that reacts by asking for another one
            // meets the new connection state.
            if (BaseDeviceView* page = m_current.data())
                page->deviceControllerDidChangeState(controller, state);
        },
        Qt::QueuedConnection);
}

void DisplayDeviceFactory::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The measurements are captured by value, since the caller's vector may be gone by the time
    // the queued call runs.
    toCurrentPage([controller, measurements](BaseDeviceView* page) {
        page->deviceControllerDidReceiveMeasurement(controller, measurements);
    });
}

void DisplayDeviceFactory::deviceControllerDidBeginCalibration(TorvaneDevice::DeviceController* controller)
{
    toCurrentPage([controller](BaseDeviceView* page) { page->deviceControllerDidBeginCalibration(controller); });
}

void DisplayDeviceFactory::deviceControllerDidCalibrate(TorvaneDevice::DeviceController* controller, bool fromButton,
                                                        int errorCode)
{
    toCurrentPage([=](BaseDeviceView* page) { page->deviceControllerDidCalibrate(controller, fromButton, errorCode); });
}

void DisplayDeviceFactory::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode)
{
    // The mode string is copied into the call for the same reason; the controller is captured as a
    // plain pointer and must still exist on delivery.
    toCurrentPage([controller, mode](BaseDeviceView* page) { page->deviceControllerDidChangeMode(controller, mode); });
}

void DisplayDeviceFactory::deviceControllerDidChangeCalibrationStatus(TorvaneDevice::DeviceController* controller,
                                                                      int status)
{
    toCurrentPage([=](BaseDeviceView* page) { page->deviceControllerDidChangeCalibrationStatus(controller, status); });
}

void DisplayDeviceFactory::deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode)
{
    toCurrentPage([=](BaseDeviceView* page) { page->deviceControllerDidFail(controller, errorCode); });
}

void DisplayDeviceFactory::deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController* controller,
                                                               bool fromButton)
{
    toCurrentPage([=](BaseDeviceView* page) { page->deviceControllerDidBeginMeasurement(controller, fromButton); });
}

DisplayMeasurePreCalBrightnessView* DisplayDeviceFactory::preCalBrightnessView()
{
    return familyPage(m_preCalBrightnessView, [this](const std::string& family) {
        return std::make_unique<DisplayMeasurePreCalBrightnessView>(m_models->preCalBrightnessModel(), family);
    });
}

DisplayMeasurePreCalContrastView* DisplayDeviceFactory::preCalContrastView()
{
    return familyPage(m_preCalContrastView, [this](const std::string& family) {
        return std::make_unique<DisplayMeasurePreCalContrastView>(m_models->preCalContrastModel(), family);
    });
}

// Also needs the QA patches model, which can be absent, so it makes its own checks instead of
// using familyPage(). The page is discarded when the default device changes and made again here.
DisplayMeasureQAPatchesView* DisplayDeviceFactory::measureQAPatchesView()
{
    std::string family;
    if (!connectedFamily(family) || !m_models->measureQAPatchesModel())
        return nullptr;
    if (!m_measureQAPatchesView)
        m_measureQAPatchesView =
            std::make_unique<DisplayMeasureQAPatchesView>(m_models->measureQAPatchesModel(), nullptr, family);
    m_current = m_measureQAPatchesView.get();
    return m_measureQAPatchesView.get();
}

// Needs no connected measuring device and so does not return null for lack of one. More than a
// getter: each call hands the model a controller again.
DisplayDDCPageView* DisplayDeviceFactory::ddcPageView()
{
    if (!m_ddcPageView)
        m_ddcPageView = std::make_unique<DisplayDDCPageView>(m_models->ddcPageModel(), nullptr);
    // A hardware calibration starts here: the controller of the display's route as it is now.
    DisplayControllerTable& controllers = DisplayControllerTable::instance();
    // Routes are followed before the controller is fetched, so the model gets the one for the
    // present route. While a calibration is running the table is left as it is.
    if (!m_models->ddcPageModel()->isRunning())
        controllers.followRoutes();
    m_models->ddcPageModel()->setController(controllers.displayController());
    m_current = m_ddcPageView.get();
    return m_ddcPageView.get();
}

// Does not change the current page: notifications keep going to the page that was current before.
// The same holds for the uniformity measurement page and the two QA pages below.
DisplayUniformitySelectView* DisplayDeviceFactory::uniformitySelectView()
{
    if (!m_uniformitySelectView)
        m_uniformitySelectView = std::make_unique<DisplayUniformitySelectView>(m_models->uniformitySelectModel(), m_stepPageParent);
    return m_uniformitySelectView.get();
}

// The sequencer is used when the page is first made; later calls return that page and ignore the
// argument.
DisplayUniformityMeasurementView* DisplayDeviceFactory::uniformityMeasurementView(DisplayMeasurementSequence* sequencer)
{
    if (!m_uniformityMeasurementView)
        m_uniformityMeasurementView =
            std::make_unique<DisplayUniformityMeasurementView>(m_models->uniformityMeasurementModel(), sequencer,
                                                               m_stepPageParent);
    return m_uniformityMeasurementView.get();
}

DisplayAmbientPageView* DisplayDeviceFactory::ambientPageView()
{
    return familyPage(
        m_ambientPageView,
        [this](const std::string& family) -> std::unique_ptr<DisplayAmbientPageView> {
            // The explicit return type above lets both branches convert to the base class pointer.
            if (family == DeviceConstants::kGlimra3FamilyName)
                return std::make_unique<Glimra3DisplayAmbientPageView>(m_models->ambientPageModel(), family);
            return std::make_unique<SpectrelDisplayAmbientPageView>(m_models->ambientPageModel(), family);
        },
        true);
}

// Every family other than Glimra3 gets the Spectrel page. The constructor listens to just these
// two, so a third family would need a branch here and in the other getters that choose by family.
std::unique_ptr<DisplayUniformityPageView> DisplayDeviceFactory::makeUniformityPageView(const std::string& family)
{
    if (family == DeviceConstants::kGlimra3FamilyName)
        return std::make_unique<Glimra3DisplayUniformityPageView>(m_models->uniformityPageModel(), family);
    return std::make_unique<SpectrelDisplayUniformityPageView>(m_models->uniformityPageModel(), family);
}

// The slot is a guarded pointer: if the parent deletes the page, it turns null and the next call
// makes a new one.
DisplayQAReferenceView* DisplayDeviceFactory::qaReferenceView()
{
    if (!m_qaReferenceView)
        m_qaReferenceView = new DisplayQAReferenceView(m_models->qaReferenceModel(), CxfWrapper::instance(), m_stepPageParent);
    return m_qaReferenceView;
}

// As with the uniformity measurement page, the sequence argument counts just when the page is
// made.
DisplayQAMeasurementView* DisplayDeviceFactory::qaMeasurementView(DisplayMeasurementSequence* sequence)
{
    if (!m_qaMeasurementView) {
        m_qaMeasurementView = new DisplayQAMeasurementView(m_models->qaMeasurementModel(), sequence, m_stepPageParent);
        // The end of a QA patch run reaches the model before the sequencer ends the run.
        connect(m_models->measureQAPatchesModel(), &DisplayMeasureQAPatchesModel::sgMeasurementsDone,
                m_models->qaMeasurementModel(), &DisplayQAMeasurementModel::onMeasurementsDone);
    }
    return m_qaMeasurementView;
}
