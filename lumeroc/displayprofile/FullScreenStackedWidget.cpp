/*
 * Runs a full-screen measurement as a chain of pages, where a page answers through a signal and
 * the connected slot picks the next one. startMeasurement chooses the first page from the workflow
 * type and the options; fetch finds a page and connectPage wires its answer. m_pages and
 * m_connections remember the page and connection last used for a step, so fetch has to come before
 * connectPage. A uniformity step can interrupt a run by overriding the workflow type and starting
 * again. finish ends a run with a plain success flag; a failed calibration can instead be reported
 * with its own codes.
 */
#include "FullScreenStackedWidget.h"

#include "DisplayLutRestore.h"
#include "DisplayProjectorAngleFinderPageModel.h"
#include "DisplayProjectorAngleFinderPageView.h"
#include "Glimra3DisplayProjectorAngleFinderPageView.h"
#include "DisplayWhitePointModel.h"
#include "DisplayWhitePointView.h"
#include "WhiteBalanceIndicators.h"

#include "BaseDeviceView.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DeviceSettings.h"
#include "DisplayAmbientPageView.h"
#include "DisplayContrastClipTestView.h"
#include "DisplayDDCPageView.h"
#include "DisplayDeviceFactory.h"
#include "DisplayFlarePageView.h"
#include "DisplayInstructionPageView.h"
#include "DisplayLog.h"
#include "DisplayMaxContrastPageView.h"
#include "DisplayMeasurePreCalBrightnessView.h"
#include "DisplayMeasurePreCalContrastView.h"
#include "DisplayMeasureTestPatchesView.h"
#include "DisplayMeasurementSequence.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "Utilities.h"
#include "WorkflowModel.h"

#include <QMetaMethod>
#include <QTimer>

namespace {

// The angle finder of the instrument family: the gen-3 colorimeter measures projectors with its
// projector key; the other families use the generic page.
std::unique_ptr<QWidget> makeAngleFinderPage(DisplayProjectorAngleFinderPageModel* model, const std::string& family)
{
    if (family == DeviceConstants::kGlimra3FamilyName)
        return std::make_unique<Glimra3DisplayProjectorAngleFinderPageView>(model, family);
    return std::make_unique<DisplayProjectorAngleFinderPageView>(model, family);
}

constexpr int kEndDelayMs = 500;
constexpr int kResumeDelayMs = 250;

bool isProfiling(eWorkflowType type)
{
    return type == WorkflowDisplayProfile || type == WorkflowEasyDisplayProfile;
}

bool isProjector(eWorkflowType type)
{
    return type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile;
}

// A page that does not offer the member is left alone.
bool hasMethod(QObject* object, const char* signature)
{
    // The lookup covers signals, slots and invokable methods, inherited ones included. Asking
    // first keeps the string-based connects below from being tried on a page that lacks the
    // member, which Qt would answer with a runtime warning.
    return object->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(signature).constData()) >= 0;
}

bool isQA(eWorkflowType type)
{
    return type == WorkflowDisplayQA || type == WorkflowProjectorQA;
}

QString pageName(FullScreenPage page)
{
    // There is no default label, so a compiler can warn when a new page is added without a name.
    // The texts are written to fit into log sentences such as "The white point page cannot be
    // started."
    switch (page) {
    case FullScreenPage::Ambient: return QStringLiteral("ambient light");
    case FullScreenPage::Flare: return QStringLiteral("flare");
    case FullScreenPage::Instruction: return QStringLiteral("instruction");
    case FullScreenPage::HardwareCalibration: return QStringLiteral("hardware calibration");
    case FullScreenPage::ContrastClipTest: return QStringLiteral("contrast clip test");
    case FullScreenPage::MaxContrast: return QStringLiteral("maximum contrast");
    case FullScreenPage::PreCalContrast: return QStringLiteral("pre-calibration contrast");
    case FullScreenPage::WhitePoint: return QStringLiteral("white point");
    case FullScreenPage::PreCalBrightness: return QStringLiteral("pre-calibration brightness");
    case FullScreenPage::AngleFinder: return QStringLiteral("projector angle finder");
    case FullScreenPage::TestPatches: return QStringLiteral("test patch");
    case FullScreenPage::QAPatches: return QStringLiteral("QA patch");
    case FullScreenPage::Uniformity: return QStringLiteral("uniformity");
    case FullScreenPage::DiffuserInstruction: return QStringLiteral("diffuser instruction");
    }
    return QStringLiteral("unknown");
}

// The sequencer as the display measurement page sees it (the page's layer cannot name the
// sequencer's class).
class MeasurementSequenceFace : public DisplayMeasurementSequence
{
public:
    explicit MeasurementSequenceFace(FullScreenStackedWidget* sequencer)
        : DisplayMeasurementSequence(sequencer)
        , m_sequencer(sequencer)
    {
        // Both signals are overloaded, hence the explicit signatures. They are passed on
        // unchanged: the bool one comes from finish, the two-number one from
        // finishWithCalibrationResult.
        connect(sequencer, QOverload<bool>::of(&FullScreenStackedWidget::sgMeasurementsDone), this,
                QOverload<bool>::of(&DisplayMeasurementSequence::sgMeasurementsDone));
        connect(sequencer, QOverload<int, int>::of(&FullScreenStackedWidget::sgMeasurementsDone), this,
                QOverload<int, int>::of(&DisplayMeasurementSequence::sgMeasurementsDone));
    }

    // The display to measure is already in the shared options.
    void startSequence(int) override { m_sequencer->startMeasurement(); }
    void startSequenceWithCalibration(bool ddc, bool preCalibration) override
    {
        m_sequencer->startMeasurement(ddc, preCalibration);
    }
    void onCalibrationDone(int result, int statusCode) override { m_sequencer->onCalibrationDone(result, statusCode); }

private:
    FullScreenStackedWidget* m_sequencer;
};

} // namespace

// The sequence face connects to this object from within the initialiser list; that works because
// the QStackedWidget base is already constructed by then.
FullScreenStackedWidget::FullScreenStackedWidget(DisplayProfileOptionsInfo* options, DisplayDeviceFactory* factory,
                                                 QWidget* parent)
    : QStackedWidget(parent)
    , m_options(options)
    , m_deviceFactory(factory)
    , m_sequence(new MeasurementSequenceFace(this))
    , m_lutKeeper(std::make_unique<DisplayLutKeeper>())
{
}

FullScreenStackedWidget::~FullScreenStackedWidget() = default;

// A later source for the same page replaces the earlier one. Storing an empty function amounts to
// having no source, since fetch tests the function before calling it.
void FullScreenStackedWidget::setPageSource(FullScreenPage page, PageSource source)
{
    m_sources[page] = std::move(source);
}

// Either query may be left empty. The callers test before calling: without the first, uniformity
// counts as switched off; without the second, the phase counts as 0.
void FullScreenStackedWidget::setUniformityQueries(std::function<bool()> enabled, std::function<int()> phase)
{
    m_uniformityEnabled = std::move(enabled);
    m_uniformityPhase = std::move(phase);
}

// The override wins while a uniformity step is in progress, so the slots that branch on the type
// treat the run as a uniformity run although the selected workflow is unchanged. WorkflowUnknown
// means no override.
eWorkflowType FullScreenStackedWidget::workflowType() const
{
    return m_workflowTypeOverride != WorkflowUnknown ? m_workflowTypeOverride : WorkflowModel::currentWorkflowType();
}

void FullScreenStackedWidget::log(const QString& text, bool error) const
{
    Logger* logger = displayLog();
    if (error)
        logger->error(LOG_HERE, text);
    else
        logger->info(text);
}

// Returns the default display family only if one of the connected controllers belongs to it,
// otherwise an empty string. An empty setting never matches, not even a controller whose own
// family name is empty.
std::string FullScreenStackedWidget::connectedDisplayFamily() const
{
    if (!m_deviceFactory || !m_options)
        return {};
    const std::string wanted = DeviceSettings::instance()->displayDeviceFamily().toStdString();
    for (TorvaneDevice::DeviceController* controller : m_deviceFactory->connectedControllers())
        if (!wanted.empty() && controller->familyName() == wanted)
            return wanted;
    return {};
}

// The white point and angle finder pages belong with the device factory's pages; until the factory
// makes them they are made here, like the factory's, for the default display instrument when that
// one is connected.
QWidget* FullScreenStackedWidget::whitePointPage()
{
    // The connection is checked on every call, so an already built page is withheld while its
    // instrument is unplugged.
    const std::string family = connectedDisplayFamily();
    if (family.empty())
        return nullptr;
    // Built on first use and then kept. The order matters: the model takes the indicators and the
    // view takes the model, so each must exist before the next is made.
    if (!m_whitePointView) {
        m_whiteBalance = std::make_unique<WhiteBalanceIndicators>(m_options);
        m_whitePointModel = std::make_unique<DisplayWhitePointModel>(m_options, m_whiteBalance.get());
        m_whitePointView = std::make_unique<DisplayWhitePointView>(m_whitePointModel.get(), family);
    }
    return m_whitePointView.get();
}

QWidget* FullScreenStackedWidget::angleFinderPage()
{
    // Follows the same rules as whitePointPage: no connected default instrument means no page, and
    // the page is built once.
    const std::string family = connectedDisplayFamily();
    if (family.empty())
        return nullptr;
    if (!m_angleFinderView) {
        m_angleFinderModel = std::make_unique<DisplayProjectorAngleFinderPageModel>(m_options);
        m_angleFinderView = makeAngleFinderPage(m_angleFinderModel.get(), family);
    }
    return m_angleFinderView.get();
}

// Finds the page for a step and makes it the current one. This is more than a lookup: it updates
// m_pages and redirects the instrument callbacks, so slots that only need a page already in use
// read m_pages instead.
QWidget* FullScreenStackedWidget::fetch(FullScreenPage page)
{
    QWidget* widget = nullptr;
    // A registered source has priority over the factory, and its answer is final: if it returns
    // null, the factory is not asked. Pages without a branch here, such as the instruction,
    // uniformity and QA pages, can come only from a source.
    if (m_sources.contains(page) && m_sources.value(page))
        widget = m_sources.value(page)();
    else if (page == FullScreenPage::TestPatches && m_deviceFactory)
        widget = m_deviceFactory->measureTestPatchesView();
    else if (page == FullScreenPage::Flare && m_deviceFactory)
        widget = m_deviceFactory->flarePageView();
    else if (page == FullScreenPage::ContrastClipTest && m_deviceFactory)
        widget = m_deviceFactory->contrastClipTestView();
    else if (page == FullScreenPage::MaxContrast && m_deviceFactory)
        widget = m_deviceFactory->maxContrastPageView();
    else if (page == FullScreenPage::PreCalContrast && m_deviceFactory)
        widget = m_deviceFactory->preCalContrastView();
    else if (page == FullScreenPage::PreCalBrightness && m_deviceFactory)
        widget = m_deviceFactory->preCalBrightnessView();
    else if (page == FullScreenPage::WhitePoint)
        widget = whitePointPage();
    else if (page == FullScreenPage::AngleFinder)
        widget = angleFinderPage();
    else if (page == FullScreenPage::Ambient && m_deviceFactory)
        widget = m_deviceFactory->ambientPageView();
    // Leaves before m_pages is touched, so a failed fetch keeps whatever entry was there.
    if (!widget)
        return nullptr;
    m_pages[page] = widget;
    // Instrument callbacks go to the page in front.
    if (auto* deviceView = qobject_cast<BaseDeviceView*>(widget); deviceView && m_deviceFactory)
        m_deviceFactory->makeCurrent(deviceView);
    return widget;
}

// Tries the signatures in the given order and keeps the first that connects, which lets pages with
// differently shaped signals answer the same slot. A slot taking one int can serve
// sgChangePage(int,int), because Qt drops the surplus arguments.
bool FullScreenStackedWidget::connectPage(FullScreenPage page, std::initializer_list<const char*> signatures,
                                          const char* slot)
{
    // Dropping the old connection first means a page entered twice still answers once.
    disconnectPage(page);
    QWidget* widget = m_pages.value(page);
    if (!widget)
        return false;
    for (const char* signal : signatures) {
        const QByteArray normalized = QMetaObject::normalizedSignature(signal);
        const int index = widget->metaObject()->indexOfSignal(normalized.constData());
        if (index < 0)
            continue;
        // Connects through the meta-objects because the page's class is not known here. If the
        // slot name does not resolve or the argument types do not fit, the connection is invalid
        // and the next signature is tried.
        QMetaObject::Connection connection =
            connect(widget, widget->metaObject()->method(index), this,
                    metaObject()->method(metaObject()->indexOfSlot(QMetaObject::normalizedSignature(slot).constData())));
        if (connection) {
            m_connections[page] = connection;
            return true;
        }
    }
    log(QStringLiteral("The %1 page cannot answer the sequencer.").arg(pageName(page)), true);
    return false;
}

void FullScreenStackedWidget::disconnectPage(FullScreenPage page)
{
    // take() also removes the entry, so a second call for the same page does nothing.
    if (m_connections.contains(page))
        disconnect(m_connections.take(page));
}

// Starts the page types known at compile time through direct calls, since their entry points have
// different names. False means the type is not listed and the caller has to start the page by
// another way.
bool FullScreenStackedWidget::enterKnownPage(QWidget* widget)
{
    if (auto* ambient = qobject_cast<DisplayAmbientPageView*>(widget))
        ambient->showFullScreenPage();
    else if (auto* flare = qobject_cast<DisplayFlarePageView*>(widget))
        flare->showPage();
    else if (auto* clipTest = qobject_cast<DisplayContrastClipTestView*>(widget))
        clipTest->initializePage(PageActionNext);
    else if (auto* maxContrast = qobject_cast<DisplayMaxContrastPageView*>(widget))
        maxContrast->initializePage(PageActionNext);
    else if (auto* testPatches = qobject_cast<DisplayMeasureTestPatchesView*>(widget))
        testPatches->showPage();
    else
        return false;
    return true;
}

// Used when a step cannot go on for lack of a usable page. The run is ended as failed, so whoever
// waits for sgMeasurementsDone still gets an answer.
void FullScreenStackedWidget::endWithoutPage(FullScreenPage page)
{
    log(QStringLiteral("FullScreenStackedWidget: no %1 page can be supplied (no instrument of the default display "
                       "family, or none of this kind in this build); the run ends.")
            .arg(pageName(page)),
        true);
    finish(false);
}

void FullScreenStackedWidget::enterOrEnd(FullScreenPage page, const char* slot, bool startPage)
{
    if (!enter(page, slot, startPage))
        endWithoutPage(page);
}

// Fetches, connects and then starts a page. The connection is made before the start, so an answer
// given while the page is still starting is not lost. False leaves the choice to the caller: the
// ambient step is skipped, other steps end the run.
bool FullScreenStackedWidget::enter(FullScreenPage page, const char* slot, bool startPage)
{
    QWidget* widget = fetch(page);
    if (!widget || !connectPage(page, {"sgChangePage(int)", "sgChangePage(int,eWorkflowType)", "sgChangePage(int,int)"}, slot))
        return false;
    // Pages of a known type return here, so startPage matters only for the remaining ones: true
    // calls their startPage by name, false their showPage.
    if (enterKnownPage(widget))
        return true;
    if (startPage) {
        if (!QMetaObject::invokeMethod(widget, "startPage")) {
            log(QStringLiteral("The %1 page cannot be started.").arg(pageName(page)), true);
            // A page that did not start must not be able to move the run on later.
            disconnectPage(page);
            return false;
        }
    } else if (auto* deviceView = qobject_cast<BaseDeviceView*>(widget)) {
        deviceView->showPage(PageActionNext);
    } else if (!QMetaObject::invokeMethod(widget, "showPage", Q_ARG(int, 0))) {
        disconnectPage(page);
        return false;
    }
    return true;
}

// Starts the main patch measurement, the point where the calibration, manual adjustment and
// projector routes meet. When no page can be had it has already ended the run itself, so callers
// need not react to false.
bool FullScreenStackedWidget::startTestPatches(bool uniformityInside)
{
    QWidget* widget = fetch(FullScreenPage::TestPatches);
    if (!widget || !connectPage(FullScreenPage::TestPatches, {"sgMeasurementsDone(bool)"}, "onMeasureTestPatchesDone(bool)")) {
        endWithoutPage(FullScreenPage::TestPatches);
        return false;
    }
    // Tells the page before it starts whether uniformity belongs to this run; a page without that
    // method is started just the same.
    if (hasMethod(widget, "setUniformityInsideRun(bool)"))
        QMetaObject::invokeMethod(widget, "setUniformityInsideRun", Q_ARG(bool, uniformityInside));
    if (!enterKnownPage(widget))
        QMetaObject::invokeMethod(widget, "startPage");
    return true;
}

void FullScreenStackedWidget::startMeasurement()
{
    // Also the way back in for the uniformity step, which thereby clears both calibration flags.
    startMeasurement(false, false);
}

void FullScreenStackedWidget::startMeasurement(bool hardwareCalibration, bool preCalibration)
{
    m_hardwareCalibration = hardwareCalibration;
    m_preCalibration = preCalibration;
    // startMeasurement is entered a second time when a uniformity step begins. The isKeeping test
    // leaves what was kept at the start of the run in place until finish hands the result to the
    // keeper.
    if (m_options && !m_lutKeeper->isKeeping())
        m_lutKeeper->keep(m_options->displayIndex);
    const eWorkflowType type = workflowType();
    if (type == WorkflowDisplayUniformity) {
        QWidget* uniformity = fetch(FullScreenPage::Uniformity);
        if (!uniformity)
            return endWithoutPage(FullScreenPage::Uniformity);
        // Connections from an earlier pass are removed first; otherwise one correction signal
        // would call its slot twice.
        for (const QMetaObject::Connection& c : m_uniformityConnections)
            disconnect(c);
        m_uniformityConnections.clear();
        if (hasMethod(uniformity, "sgUniformityCorrectionStart()"))
            m_uniformityConnections.append(
                connect(uniformity, SIGNAL(sgUniformityCorrectionStart()), this, SLOT(onUniformityCorrectionStart())));
        if (hasMethod(uniformity, "sgUniformityCorrectionComplete(bool)"))
            m_uniformityConnections.append(connect(uniformity, SIGNAL(sgUniformityCorrectionComplete(bool)), this,
                                                   SLOT(onUniformityCorrectionComplete(bool))));
        // The uniformity page answers to the instruction page's slot, which is why that slot looks
        // at the workflow type to decide which connection to drop.
        if (connectPage(FullScreenPage::Uniformity, {"sgChangePage(int,eWorkflowType)", "sgChangePage(int,int)", "sgChangePage(int)"},
                        "onInstructionPageChangePage(int)")) {
            if (auto* deviceView = qobject_cast<BaseDeviceView*>(uniformity))
                deviceView->showPage(PageActionNext);
            else
                QMetaObject::invokeMethod(uniformity, "showPage", Q_ARG(int, 0));
        } else {
            endWithoutPage(FullScreenPage::Uniformity);
        }
        return;
    }
    if (isQA(type)) {
        showInstructionPageView();
        return;
    }
    // The ambient step is optional: if its page cannot be entered, the run carries on below with
    // the flare page instead of ending.
    if (isAmbientPageNeeded()) {
        if (enter(FullScreenPage::Ambient, "onAmbientMeasurementDone(int)", true))
            return;
        log(QStringLiteral("FullScreenStackedWidget: no ambient light page; the ambient step is skipped."), true);
    }
    if (m_options && m_options->veilmend) {
        enterFlarePage();
        return;
    }
    showInstructionPageView();
}

bool FullScreenStackedWidget::isAmbientPageNeeded() const
{
    // The record keeps one flag for the ambient-light work of a profile: flare compensation.
    if (!m_options || !m_options->veilmend)
        return false;
    // A negative illuminance counts as not yet measured and asks for the page whatever the other
    // choices are. For example, -1.0 with whitePointKind 5 gives true.
    if (m_options->ambientIlluminance < 0.0)
        return true;
    const int kind = m_options->whitePointKind;
    const int source = m_options->luminanceChoice;
    // With a value already present, the page is asked for again only if neither choice is on the
    // list. An illuminance of 40.0 with kind 1 and source 1 gives true; changing kind to 5 or
    // source to 2 gives false.
    return kind != 5 && kind != 6 && source != 2 && source != 4 && source != 5;
}

void FullScreenStackedWidget::enterFlarePage()
{
    enterOrEnd(FullScreenPage::Flare, "onFlarePageChange(int)", true);
}

// Serves two situations. In a normal run it leads to onInstructionPageChangePage; during a
// uniformity step it leads to measureWhiteAndBlackPoint, which resumes the paused patch page.
void FullScreenStackedWidget::showInstructionPageView()
{
    log(QStringLiteral("FullScreenStackedWidget::showInstructionPageView()"));
    QWidget* instruction = fetch(FullScreenPage::Instruction);
    if (!instruction)
        return endWithoutPage(FullScreenPage::Instruction);
    // The type is read through the override. In a uniformity step the page is told not to store
    // the luminance it measures; in other runs it is told to store it.
    const eWorkflowType type = workflowType();
    if (auto* page = qobject_cast<DisplayInstructionPageView*>(instruction))
        page->setStoreWhiteLuminance(type != WorkflowDisplayUniformity);
    else if (hasMethod(instruction, "setStoreMeasuredLuminance(bool)"))
        QMetaObject::invokeMethod(instruction, "setStoreMeasuredLuminance", Q_ARG(bool, type != WorkflowDisplayUniformity));
    const char* slot = type == WorkflowDisplayUniformity ? "measureWhiteAndBlackPoint(int)" : "onInstructionPageChangePage(int)";
    if (!connectPage(FullScreenPage::Instruction, {"sgChangePage(int,eWorkflowType)", "sgChangePage(int,int)", "sgChangePage(int)"}, slot))
        return endWithoutPage(FullScreenPage::Instruction);
    // The flare page may still be showing from the step before; m_pages is read directly so that
    // the page is not made current again.
    if (QWidget* flare = m_pages.value(FullScreenPage::Flare))
        flare->hide();
    if (auto* deviceView = qobject_cast<BaseDeviceView*>(instruction))
        deviceView->showPage(PageActionNext);
    else
        QMetaObject::invokeMethod(instruction, "showPage", Q_ARG(int, 0));
}

// The main branching point after the instructions: QA goes to its patches, uniformity ends with
// success, projectors go to the angle finder, and display profiling goes to calibration, manual
// adjustment or straight to the patches.
void FullScreenStackedWidget::onInstructionPageChangePage(int action)
{
    const eWorkflowType type = workflowType();
    disconnectPage(type == WorkflowDisplayUniformity ? FullScreenPage::Uniformity : FullScreenPage::Instruction);
    // Any answer other than Next ends the run without a result. The end is delayed by 500 ms, so
    // this slot returns to the page that sent the signal before finish runs.
    if (action != PageActionNext) {
        QTimer::singleShot(kEndDelayMs, this, &FullScreenStackedWidget::onDelayedMeasurementFalse);
        return;
    }
    if (isQA(type)) {
        // The order of the two tests matters: connectPage looks the page up in m_pages, which
        // fetch has just filled.
        if (!fetch(FullScreenPage::QAPatches)
            || !connectPage(FullScreenPage::QAPatches, {"sgMeasurementsDone(bool)"}, "onMeasureQAPatchesDone(bool)")) {
            endWithoutPage(FullScreenPage::QAPatches);
        } else if (!QMetaObject::invokeMethod(m_pages.value(FullScreenPage::QAPatches), "startPage")) {
            disconnectPage(FullScreenPage::QAPatches);
            endWithoutPage(FullScreenPage::QAPatches);
        }
    } else if (type == WorkflowDisplayUniformity) {
        QTimer::singleShot(kEndDelayMs, this, &FullScreenStackedWidget::onDelayedMeasurementTrue);
    } else if (isProjector(type)) {
        enterOrEnd(FullScreenPage::AngleFinder, "onProjectorAngleChangePage(int)", true);
    } else if (isProfiling(type)) {
        // A missing calibration page is not fatal: calibration stays null and the last two
        // branches decide. With m_hardwareCalibration true and m_preCalibration false, the run
        // goes straight to the test patches.
        QWidget* calibration = m_hardwareCalibration ? fetch(FullScreenPage::HardwareCalibration) : nullptr;
        if (m_hardwareCalibration && !calibration)
            log(QStringLiteral("FullScreenStackedWidget: no hardware calibration page; the run goes on without it."),
                true);
        if (auto* ddc = qobject_cast<DisplayDDCPageView*>(calibration)) {
            // The program's automatic display control page: its result is an eCalibrationResult,
            // its entry point runCalibration.
            disconnectPage(FullScreenPage::HardwareCalibration);
            // The signal carries an enum, so a lambda converts it to the int that
            // onCalibrationDone takes. The connection is stored like the others, so disconnectPage
            // can end it, and it is made before runCalibration so that an early result is not
            // missed.
            m_connections[FullScreenPage::HardwareCalibration] =
                connect(ddc, &DisplayDDCPageView::sgCalibrationDone, this,
                        [this](eCalibrationResult result, int statusCode) { onCalibrationDone(int(result), statusCode); });
            ddc->runCalibration();
        } else if (calibration) {
            if (!connectPage(FullScreenPage::HardwareCalibration, {"sgCalibrationDone(int,int)"}, "onCalibrationDone(int,int)")) {
                endWithoutPage(FullScreenPage::HardwareCalibration);
            } else if (!QMetaObject::invokeMethod(calibration, "startCalibration")) {
                disconnectPage(FullScreenPage::HardwareCalibration);
                endWithoutPage(FullScreenPage::HardwareCalibration);
            }
        } else if (m_preCalibration) {
            // First of the manual pages. Each Next leads on: contrast clip test, maximum contrast,
            // pre-calibration contrast, white point, pre-calibration brightness, then the test
            // patches.
            enterOrEnd(FullScreenPage::ContrastClipTest, "onContrastClipTestChangePage(int)", false);
        } else {
            startTestPatches();
        }
    }
}

// Result 1 leads to the test patches. Any other value either ends the run with the codes, if
// m_stopAfterFailedCalibration is set, or falls back to the manual adjustment pages.
void FullScreenStackedWidget::onCalibrationDone(int result, int statusCode)
{
    log(QStringLiteral("FullScreenStackedWidget::onCalibrationDone(%1, %2) ==============").arg(result).arg(statusCode));
    if (result == 1) {
        disconnectPage(FullScreenPage::HardwareCalibration);
        // Both pages are fetched up front because they are wired to each other below. The test
        // patch page comes second, so it is the one left current for instrument callbacks.
        QWidget* uniformity = fetch(FullScreenPage::Uniformity);
        QWidget* testPatches = fetch(FullScreenPage::TestPatches);
        // Connected before the page starts: the grid request comes from inside the run.
        for (const QMetaObject::Connection& c : m_insideRunConnections)
            disconnect(c);
        m_insideRunConnections.clear();
        if (testPatches && hasMethod(testPatches, "sgGetUniformityMeasurements()"))
            m_insideRunConnections.append(connect(testPatches, SIGNAL(sgGetUniformityMeasurements()), this,
                                                   SLOT(onGetUniformityMeasurements())));
        // During the run the uniformity page's messages are shown by the test patch page, provided
        // both offer the needed members.
        if (testPatches && uniformity && hasMethod(uniformity, "sgShowMessage(QString)")
            && hasMethod(testPatches, "onShowMessage(QString)")) {
            m_insideRunConnections.append(
                connect(uniformity, SIGNAL(sgShowMessage(QString)), testPatches, SLOT(onShowMessage(QString))));
            m_insideRunConnections.append(connect(uniformity, SIGNAL(sgHideMessage()), testPatches, SLOT(onHideMessage())));
        }
        // The query is tested before it is called, as an empty std::function would throw.
        startTestPatches(m_uniformityEnabled && m_uniformityEnabled());
        return;
    }
    if (m_stopAfterFailedCalibration) {
        finishWithCalibrationResult(result, statusCode);
        return;
    }
    disconnectPage(FullScreenPage::HardwareCalibration);
    if (!enter(FullScreenPage::ContrastClipTest, "onContrastClipTestChangePage(int)", false)) {
        log(QStringLiteral("onCalibrationDone == error ======"), true);
        finish(false);
    }
}

// A page left with Previous or Cancel ends the run as a failure: the run did not measure what it
// was started for.
bool FullScreenStackedWidget::answeredNext(FullScreenPage page, int action)
{
    // Disconnecting first means a repeated answer from the same page cannot advance the run twice.
    // When this returns false the run is already finished, so the caller must simply return.
    disconnectPage(page);
    if (action == PageActionNext)
        return true;
    finish(false);
    return false;
}

void FullScreenStackedWidget::onContrastClipTestChangePage(int action)
{
    if (!answeredNext(FullScreenPage::ContrastClipTest, action))
        return;
    enterOrEnd(FullScreenPage::MaxContrast, "onMaxContrastChangePage(int)", false);
}

void FullScreenStackedWidget::onMaxContrastChangePage(int action)
{
    if (!answeredNext(FullScreenPage::MaxContrast, action))
        return;
    if (!enter(FullScreenPage::PreCalContrast, "onPreCalContrastChangePage(int)", false)) {
        hide();
        endWithoutPage(FullScreenPage::PreCalContrast);
    }
}

void FullScreenStackedWidget::onPreCalContrastChangePage(int action)
{
    if (!answeredNext(FullScreenPage::PreCalContrast, action))
        return;
    enterOrEnd(FullScreenPage::WhitePoint, "onWhitePointChangePage(int)", false);
}

void FullScreenStackedWidget::onWhitePointChangePage(int action)
{
    if (!answeredNext(FullScreenPage::WhitePoint, action))
        return;
    enterOrEnd(FullScreenPage::PreCalBrightness, "onPreCalBrightnessChangePage(int)", false);
}

void FullScreenStackedWidget::onPreCalBrightnessChangePage(int action)
{
    if (!answeredNext(FullScreenPage::PreCalBrightness, action))
        return;
    startTestPatches();
}

void FullScreenStackedWidget::onProjectorAngleChangePage(int action)
{
    if (!answeredNext(FullScreenPage::AngleFinder, action))
        return;
    startTestPatches();
}

void FullScreenStackedWidget::onAmbientMeasurementDone(int action)
{
    if (!answeredNext(FullScreenPage::Ambient, action))
        return;
    // Looks at the option again, as startMeasurement does, so the flare page comes between the
    // ambient and instruction pages when flare compensation is on.
    if (m_options && m_options->veilmend)
        enterFlarePage();
    else
        showInstructionPageView();
}

void FullScreenStackedWidget::onFlarePageChange(int action)
{
    if (!answeredNext(FullScreenPage::Flare, action))
        return;
    showInstructionPageView();
}

// Called when the patch page is done. A failure ends the run at once; a success may still be
// followed by a uniformity step or the diffuser instructions.
void FullScreenStackedWidget::onMeasureTestPatchesDone(bool success)
{
    disconnectPage(FullScreenPage::TestPatches);
    log(QStringLiteral("FullScreenStackedWidget::onMeasureTestPatchesDone(%1) ==============").arg(int(success)));
    if (!success)
        return finish(false);
    const bool uniformity = m_uniformityEnabled && m_uniformityEnabled();
    const int phase = m_uniformityPhase ? m_uniformityPhase() : 0;
    // Any phase other than 2 sends the run back through startMeasurement as a uniformity run. With
    // uniformity on and no phase query the phase is 0, so this branch is taken.
    if (uniformity && phase != 2) {
        m_workflowTypeOverride = WorkflowDisplayUniformity;
        startMeasurement();
        return;
    }
    // The diffuser page is an extra after complete measurements, so its absence, or a page that
    // cannot answer, still ends the run as a success.
    QWidget* diffuser = fetch(FullScreenPage::DiffuserInstruction);
    if (!diffuser)
        return finish(true);
    m_pages[FullScreenPage::Instruction] = diffuser;
    if (!connectPage(FullScreenPage::DiffuserInstruction, {"sgChangePage(int,eWorkflowType)", "sgChangePage(int,int)", "sgChangePage(int)"},
                     "onDiffuserInstructionsNext(int)"))
        return finish(true);
    if (auto* deviceView = qobject_cast<BaseDeviceView*>(diffuser))
        deviceView->showPage(PageActionNext);
    else
        QMetaObject::invokeMethod(diffuser, "showPage", Q_ARG(int, 0));
}

void FullScreenStackedWidget::onDiffuserInstructionsNext(int action)
{
    disconnectPage(FullScreenPage::DiffuserInstruction);
    // Previous on the last page of a finished run still ends it: the measurements are complete.
    finish(true);
    Q_UNUSED(action)
}

void FullScreenStackedWidget::onMeasureQAPatchesDone(bool success)
{
    disconnectPage(FullScreenPage::QAPatches);
    // QA has no steps after its patches, so the page's own result becomes the result of the run.
    finish(success);
}

void FullScreenStackedWidget::onDelayedMeasurementTrue()
{
    finish(true);
}

void FullScreenStackedWidget::onDelayedMeasurementFalse()
{
    // The user left the instruction page (Back, Cancel): no failure.
    log(QStringLiteral("The instruction page was left: the measurement ends without a result."), false);
    finish(false);
}

// The test patch page asks for the uniformity grid in the middle of its run. The request switches
// the type to uniformity and enters startMeasurement again while the patch page waits in m_pages.
void FullScreenStackedWidget::onGetUniformityMeasurements()
{
    log(QStringLiteral("FullScreenStackedWidget::onGetUniformityMeasurements"));
    QWidget* testPatches = m_pages.value(FullScreenPage::TestPatches);
    // The request is answered once; onCalibrationDone sets up the connection again for a later
    // run.
    if (testPatches)
        disconnect(testPatches, SIGNAL(sgGetUniformityMeasurements()), this, SLOT(onGetUniformityMeasurements()));
    m_workflowTypeOverride = WorkflowDisplayUniformity;
    startMeasurement();
}

void FullScreenStackedWidget::onUniformityCorrectionStart()
{
    if (QWidget* uniformity = m_pages.value(FullScreenPage::Uniformity))
        disconnect(uniformity, SIGNAL(sgUniformityCorrectionStart()), this, SLOT(onUniformityCorrectionStart()));
    // Brings the patch page forward through m_pages, not fetch, so the instrument callbacks stay
    // with the page that is current now.
    if (QWidget* testPatches = m_pages.value(FullScreenPage::TestPatches))
        QMetaObject::invokeMethod(testPatches, "showPageOnly");
}

// The flag is ignored, so the run continues the same way whether or not the correction succeeded.
void FullScreenStackedWidget::onUniformityCorrectionComplete(bool)
{
    QWidget* uniformity = m_pages.value(FullScreenPage::Uniformity);
    if (uniformity) {
        disconnect(uniformity, SIGNAL(sgUniformityCorrectionComplete(bool)), this, SLOT(onUniformityCorrectionComplete(bool)));
        QMetaObject::invokeMethod(uniformity, "showUniformityMessage", Q_ARG(bool, false));
        if (QWidget* testPatches = m_pages.value(FullScreenPage::TestPatches)) {
            disconnect(uniformity, SIGNAL(sgShowMessage(QString)), testPatches, SLOT(onShowMessage(QString)));
            disconnect(uniformity, SIGNAL(sgHideMessage()), testPatches, SLOT(onHideMessage()));
        }
    }
    // The override is still set at this point, so after 250 ms the instruction page opens in its
    // uniformity form and its answer goes to measureWhiteAndBlackPoint.
    QTimer::singleShot(kResumeDelayMs, this, &FullScreenStackedWidget::showInstructionPageView);
}

// The answer's value is not looked at: Next and Previous both resume the patch page.
void FullScreenStackedWidget::measureWhiteAndBlackPoint(int)
{
    disconnectPage(FullScreenPage::Instruction);
    // fetch is used here on purpose, since it also makes the patch page current again for
    // instrument callbacks. If the grid was requested from inside the run, the connection made by
    // startTestPatches still stands and delivers the final result.
    QWidget* testPatches = fetch(FullScreenPage::TestPatches);
    if (testPatches)
        QMetaObject::invokeMethod(testPatches, "resumeAfterUniformity");
}

void FullScreenStackedWidget::finish(bool success)
{
    if (m_deviceFactory)
        m_deviceFactory->forgetCurrentPage();
    // The lookup table keeper hears the result before the signal goes out, so listeners run after
    // it has dealt with the end of the run.
    m_lutKeeper->onRunFinished(success);
    emit sgMeasurementsDone(success);
    Utilities::instance()->setDwmComposition(true);
    // The override is cleared after sgMeasurementsDone, so directly connected listeners still run
    // under the uniformity type, and before sgProcessComplete, whose listeners find the selected
    // workflow again.
    if (m_uniformityEnabled && m_uniformityEnabled())
        m_workflowTypeOverride = WorkflowUnknown;
    emit sgProcessComplete();
}

void FullScreenStackedWidget::finishWithCalibrationResult(int result, int statusCode)
{
    if (m_deviceFactory)
        m_deviceFactory->forgetCurrentPage();
    // The two-number signal lets the listener see the calibration result and status code, which
    // the bool version could not carry.
    emit sgMeasurementsDone(result, statusCode);
    Utilities::instance()->setDwmComposition(true);
}
