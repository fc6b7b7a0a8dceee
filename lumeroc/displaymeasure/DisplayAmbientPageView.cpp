/*
 * Runs one ambient light reading from a full-screen page. showFullScreenPage resets the page and
 * lets the instrument family adapt it to the current mode; a key or Next then enters
 * startReadings, which arms the reading wait. The arriving measurement passes the mode check, is
 * converted, has its illuminance filled in and goes to the model, after which the page asks for
 * the next one and hides. m_measuring tells whether a reading is expected and m_shown whether the
 * page is up; hidePage clears both, so callbacks arriving later find nothing to do.
 */
#include "DisplayAmbientPageView.h"

#include "DisplayAmbientPageModel.h"
#include "DisplayInstrumentState.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayPageIndicator.h"
#include "DisplayReadingWait.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "SpectralColorValue.h"

#include "Corvex.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace {

// The reading's illuminance: the instrument's own "LUX" value first, else computed from the
// spectrum; -1 when it has neither.
double readingLux(const TorvaneDevice::Measurement& measurement, const KvCT::MeasuredColorValue& value)
{
    // An instrument value wins even when a spectrum is there too: with "LUX" listed and values of
    // {320.0} the result is 320.0. A listed "LUX" with no values falls through to the spectrum.
    const std::vector<std::string> spaces = measurement.availableColorspaceRepresentations();
    if (std::find(spaces.begin(), spaces.end(), "LUX") != spaces.end()) {
        const std::vector<double> values = measurement.representationForColorspace("LUX").values();
        if (!values.empty())
            return values.front();
    }
    KvCT::ColorValue* held = nullptr;
    KvCT::SpectralColorValue* spectrum = nullptr;
    // Each step fills a pointer that the next one uses, so both the returned flag and the pointer
    // are tested before going on.
    if (value.colorValue(KV_CS_SPECTRAL, held) && held && held->asSpectral(spectrum) && spectrum)
        return spectrum->lux();
    return -1;
}

} // namespace

DisplayAmbientPageView::DisplayAmbientPageView(DisplayAmbientPageModel* model, std::string deviceFamily,
                                               QWidget* parent)
    : DisplayReadingPageView(nullptr, std::move(deviceFamily), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayAmbientPageView"));
    // Black under the program's style sheet as well.
    paintPageBlack(this);

    auto* indicator = new DisplayPageIndicator(this);
    m_deviceImageLabel = new QLabel(this);
    m_deviceImageLabel->setObjectName(QStringLiteral("deviceImageLabel"));
    auto* layout = new QVBoxLayout(this);
    auto* column = new QVBoxLayout;
    addCentred(column, m_deviceImageLabel);
    layout->addLayout(column);

    // The instruction text is not set here: instructionText() is pure virtual and can't be called
    // before the derived class exists, so showFullScreenPage fetches it.
    setUpIndicator(indicator, DisplayMeasurePatchesUtility::instance()->taskBanner(tr("Ambient Measurement Page")));
}

DisplayAmbientPageView::~DisplayAmbientPageView()
{
    m_wait->stop();
}

void DisplayAmbientPageView::showFullScreenPage()
{
    // The page can be shown again after an earlier visit, so a wait still running from then is
    // ended before the state is reset.
    m_wait->stop();
    m_measuring = false;
    m_indicator->setPreviousEnabled(true);
    m_indicator->setNextEnabled(true);
    coverMainScreen();
    m_indicator->setTitle(tr("Rudarov Oz Odevova"));
    m_indicator->setImage(DisplayMeasurePatchesUtility::instance()->monitorImage());
    m_instructionLabel->setText(instructionText());
    m_messageLabel->clear();
    m_messageLabel->hide();
    // Must follow the default picture and enabled buttons set above, because updateForDeviceMode
    // may replace them for the current mode; run earlier, its changes would be overwritten.
    checkDeviceMode();
    showFullScreen();
    m_indicator->showOnScreen(0);
    m_deviceImageLabel->show();
    activateWindow();
    raise();
    m_shown = true;
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    // With the keyboard grabbed, key presses reach this widget even when another widget of the
    // program has the focus. hidePage must release it again, or the following pages would get no
    // keys.
    grabKeyboard();
    setMouseTracking(true);
}

void DisplayAmbientPageView::checkDeviceMode()
{
    // The controller pointer is null when there is none for this family; the page then keeps its
    // defaults until deviceControllerDidChangeMode reports a mode.
    if (TorvaneDevice::DeviceController* controller =
            TorvaneDevice::DeviceController::sharedControllerForDevice(deviceFamily()))
        updateForDeviceMode(controller, controller->mode());
}

// Does nothing by default; a family overrides it. It is reached both from checkDeviceMode and from
// every mode change, the latter without a test of m_shown, so an override can run while the page
// is hidden.
void DisplayAmbientPageView::updateForDeviceMode(TorvaneDevice::DeviceController*, const std::string&) {}

void DisplayAmbientPageView::hidePage()
{
    displayLogInfo(QStringLiteral("hidePage"));
    m_wait->stop();
    m_measuring = false;
    m_shown = false;
    releaseKeyboard();
    hide();
    m_deviceImageLabel->hide();
}

// Any key starts a reading, as Next does; while one is awaited a key asks again.
void DisplayAmbientPageView::keyPressEvent(QKeyEvent* event)
{
    // m_shown rather than visibility decides, so a key arriving after hidePage starts no reading.
    if (!m_shown) {
        BaseDeviceView::keyPressEvent(event);
        return;
    }
    startReadings();
}

void DisplayAmbientPageView::startReadings()
{
    beginReadings();
    // Previous stays: the user can always leave, also while the reading is on its way.
    m_indicator->setPreviousEnabled(true);
    m_deviceImageLabel->hide();
    // A key pressed during a pending reading comes through here again; stopping first drops the
    // old wait, so that just one is running.
    m_wait->stop();
    m_wait->measureAfterDelay();
}

void DisplayAmbientPageView::stopWithMessage(const QString& message)
{
    // Brings back the picture that startReadings hid, so the page looks as it did before the
    // attempt and the user can try again.
    m_deviceImageLabel->show();
    endReadingsWith(message);
}

void DisplayAmbientPageView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    DisplayInstrumentState::follow(controller, state, [this] { onPreviousPageClicked(); });
}

void DisplayAmbientPageView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // takeReading stands last so that it is asked only when a reading is expected; measurements
    // arriving at other times leave the wait untouched.
    if (!controller || measurements.empty() || !m_measuring || !m_wait->takeReading())
        return;   // not a reading this page asked for
    if (controller->mode() != DeviceConstants::kKvDeviceModeSpotAmbientLight) {
        stopWithMessage(tr("The instrument is not set to measure ambient light. Please set it to ambient light "
                           "and try again."));
        return;
    }
    KvCT::MeasuredColorValue reading(5, nullptr);
    double lux = -1;
    try {
        // A false result is turned into an exception so that it ends in the same handler, with the
        // same message, as one thrown by the library.
        if (!processMeasurements(measurements.front(), reading))
            throw std::runtime_error("unusable reading");
        lux = readingLux(measurements.front(), reading);
    } catch (const std::exception& e) {
        // The device library's wrappers throw on a reading they cannot read.
        displayLogInfo(QStringLiteral("DisplayAmbientPageView: %1").arg(QString::fromUtf8(e.what())));
        stopWithMessage(tr("The instrument's reading could not be used. Please try again."));
        return;
    }
    // Zero is a valid illuminance in full darkness and is stored; only the -1 of readingLux,
    // meaning no value found, is held back.
    if (lux >= 0)
        reading.setLux(lux);
    m_model->storeMeasuredAmbient(&reading);
    // Cleared before the signal, so a measurement delivered while its receivers run is ignored.
    m_measuring = false;
    emit sgChangePage(PageActionNext);
    hidePage();
}

void DisplayAmbientPageView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller,
                                                           std::string mode)
{
    updateForDeviceMode(controller, mode);
}
