/*
 * Runs the full-screen patch page as a loop: paint a colour, wait, ask the instrument for a
 * reading, and let the answer of the model's processMeasurement choose the next step. Three
 * single-shot timers carry control from one step to the next, and the last of them limits the wait
 * for a reading. Once the patches are read the profile is built, and the build's result code leads
 * on to the white patch. With the uniformity correction inside the run, another patch pass, a
 * hidden page and a luminance adjustment come before the white. m_running, m_awaitingReading and
 * m_profilingCode are the shared state that tells late timers, readings and build results from
 * expected ones; hidePage clears the first two and leaves the build code as it is.
 */
#include "DisplayMeasureTestPatchesView.h"

#include "DisplayMeasureTestPatchesModel.h"
#include "DisplayPacing.h"
#include "DisplayPageIndicator.h"
#include "ScreenPatchesPainter.h"
#include "UniformityColorSource.h"

#include "BaseDisplayController.h"

#include "ColorValue.h"
#include "Customization.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"
#include "Utilities.h"

#include "Corvex.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Takes the caller's log context, so that the entry carries the place where the failure was found
// and not this helper.
void logError(const QMessageLogContext& where, const QString& message)
{
    displayLog()->error(where, message);
}

} // namespace

DisplayMeasureTestPatchesView::DisplayMeasureTestPatchesView(DisplayMeasureTestPatchesModel* model,
                                                             std::string deviceFamily, QWidget* parent)
    : BaseDeviceView(nullptr, std::move(deviceFamily), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayMeasureTestPatchesView"));
    auto* painter = new ScreenPatchesPainter(this);
    setPatchPainter(painter);

    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setMinimumWidth(width() / 2);
    m_patchCounter = new QLabel(this);
    m_patchCounter->setObjectName(QStringLiteral("patchCounter"));
    m_patchCounter->hide();
    m_statusLine = new QLabel(this);
    m_statusLine->setObjectName(QStringLiteral("statusLine"));
    m_busy = new QProgressBar(this);
    // A range of 0 to 0 makes Qt draw a moving busy indicator instead of a percentage.
    m_busy->setRange(0, 0);
    m_busy->setMaximumWidth(width() / 2);
    m_busy->hide();

    setAutoFillBackground(true);
    setPalette(blackPalette(palette()));
    m_statusLine->setPalette(blackPalette(m_statusLine->palette()));
    m_patchCounter->setPalette(blackPalette(m_patchCounter->palette()));

    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    bar->setPalette(blackPalette(bar->palette()));
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    row->addSpacing(20);
    // This expanding spacer and its twin at the end of the row share the spare width, which keeps
    // the controls in the middle of the bar.
    row->addSpacerItem(new QSpacerItem(20, 5, QSizePolicy::Expanding, QSizePolicy::Fixed));
    row->addWidget(m_cancelButton);
    row->addSpacing(50);
    row->addWidget(m_patchCounter);
    row->addSpacing(30);
    row->addWidget(m_statusLine);
    row->addWidget(m_busy);
    row->addSpacerItem(new QSpacerItem(20, 5, QSizePolicy::Expanding, QSizePolicy::Fixed));
    row->addSpacing(20);
    auto* barLayout = new QVBoxLayout(bar);
    barLayout->setContentsMargins(0, 0, 0, 0);
    barLayout->addLayout(row);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With stretch 1 against 0 the painter takes all the spare height, and the bar keeps just the
    // height its controls need.
    layout->addWidget(painter, 1);
    layout->addWidget(bar, 0);

    // Single-shot, so that one start gives one step: a repeating measure timer would send further
    // commands while a reading is still awaited.
    for (QTimer* timer : {&m_firstPatchTimer, &m_measureTimer, &m_readingTimer})
        timer->setSingleShot(true);
    connect(m_cancelButton, &QPushButton::clicked, this, &DisplayMeasureTestPatchesView::onCancel);
    connect(m_model, &DisplayMeasureTestPatchesModel::sgStatusMessage, this,
            &DisplayMeasureTestPatchesView::onStatusMessage);
    connect(m_model, &DisplayMeasureTestPatchesModel::sgProfilingDone, this,
            &DisplayMeasureTestPatchesView::onProfilingDone);
    connect(m_model, &DisplayMeasureTestPatchesModel::sgPatchProgress, this,
            &DisplayMeasureTestPatchesView::onPatchProgress);
    connect(&m_cursorTimer, &QTimer::timeout, this, &DisplayMeasureTestPatchesView::hideCursor);
    connect(&m_firstPatchTimer, &QTimer::timeout, this, &DisplayMeasureTestPatchesView::onMeasureNextPatch);
    connect(&m_measureTimer, &QTimer::timeout, this, &DisplayMeasureTestPatchesView::onDelayedMeasureNextPatch);
    connect(&m_readingTimer, &QTimer::timeout, this, &DisplayMeasureTestPatchesView::onReadingTimedOut);
    // From here on there is a source at all times: setUniformityColorSource ignores null, so the
    // other methods use the pointer without a test.
    m_uniformitySource = std::make_unique<UniformityColorSource>();
}

DisplayMeasureTestPatchesView::~DisplayMeasureTestPatchesView()
{
    stopTimers();
}

// Chooses between the two shapes of a run. When true, the end of the test patches leads to the
// uniformity pass and the page is hidden during the build; when false, the build follows at once
// with the page still up.
bool DisplayMeasureTestPatchesView::uniformityInsideRun() const
{
    return m_uniformityInside && m_model->isUniformityRequested();
}

void DisplayMeasureTestPatchesView::setUniformityColorSource(std::unique_ptr<UniformityColorSource> source)
{
    if (source)
        m_uniformitySource = std::move(source);
}

QString DisplayMeasureTestPatchesView::statusText() const
{
    return m_statusLine->text();
}

// Asks isHidden, not isVisible: the label counts as hidden only when it was hidden itself, so the
// text can also be read while the page around it is not on screen.
QString DisplayMeasureTestPatchesView::patchCounterText() const
{
    return m_patchCounter->isHidden() ? QString() : m_patchCounter->text();
}

// Brings the page back to its starting look, since onCancel leaves the button disabled and with
// another text, and then starts a run unless m_startOnShow was cleared beforehand.
void DisplayMeasureTestPatchesView::showPage()
{
    BaseDeviceView::showPage(PageActionNext);
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setEnabled(true);
    m_cancelButton->show();
    onStatusMessage(QString());
    m_patchCounter->hide();
    coverMainScreen();
    setAutoFillBackground(true);
    m_displayIndex = m_model->displayIndex();
    m_uniformitySource->reset();
    showPageOnly();
    // The cleared flag holds for one call only. Returning here also keeps m_profilingCode, so
    // startLuminanceAdjustment can still see the result of a build that ended while the page was
    // hidden.
    if (!m_startOnShow) {
        m_startOnShow = true;
        return;
    }
    m_running = true;
    m_awaitingReading = false;
    // -1 stands for a build that has not answered yet; 0 is success and the other codes are
    // failures. A code left from the run before would let the luminance or white step go ahead
    // without waiting for this run's build.
    m_profilingCode = -1;
    // The model prepares its run before the timer starts, because onMeasureNextPatch asks it for
    // the current patch colour.
    m_model->onPageShown();
    m_firstPatchTimer.start(DisplayPacing::current().firstPatchMs);
}

void DisplayMeasureTestPatchesView::showPageOnly()
{
    showFullScreenOnTop();
    // Without tracking, Qt reports mouse moves only while a button is held, and mouseMoveEvent
    // could not bring the cursor back on a plain move.
    setMouseTracking(true);
    show();
}

// Takes the full way through hidePage, so timers, a current run and a luminance adjustment end
// here too.
void DisplayMeasureTestPatchesView::hidePageOnly()
{
    hidePage();
}

// The common end of a run, also called when none is active. It leaves m_profilingCode alone,
// because a build may go on behind the hidden page and its result is needed on the way back.
void DisplayMeasureTestPatchesView::hidePage()
{
    // A run that ends in the luminance adjustment (Cancel, an error, a lost instrument) ends the
    // controller's search too.
    if (m_inLuminanceStep) {
        m_inLuminanceStep = false;
        if (BaseDisplayController* controller = m_model ? m_model->displayController() : nullptr) {
            // The handler is taken off before the cancel, so that a completion reported by
            // cancelCalibration cannot come back into this view while it is closing.
            controller->setLuminanceCompletionHandler(nullptr);
            controller->cancelCalibration();
        }
        // Otherwise deviceControllerDidReceiveMeasurement and onProfilingDone would still take the
        // model to be in the luminance step.
        if (m_model->status() == PreCalStatus_UniformitySetLuminance)
            m_model->setStatus(PreCalStatus_None);
    }
    stopTimers();
    m_running = false;
    m_awaitingReading = false;
    m_luminanceAfterBuild = false;
    if (patchPainter())
        patchPainter()->setActive(false);
    onStatusMessage(QString());
    m_patchCounter->hide();
    setCursor(Qt::ArrowCursor);
    hide();
}

void DisplayMeasureTestPatchesView::stopTimers()
{
    m_cursorTimer.stop();
    m_firstPatchTimer.stop();
    m_measureTimer.stop();
    m_readingTimer.stop();
}

void DisplayMeasureTestPatchesView::showPatchColor(const QColor& color)
{
    // The uniformity primaries are made by the monitor: white (or black) painted, the monitor's
    // uniformity grid scaled to the colour.
    if (m_model->uniformityPhase() == 1) {
        QColor paint;
        m_uniformitySource->colorToPaint(color, paint);
        displayPatchColor(paint);
        return;
    }
    displayPatchColor(color);
}

// The wait lies between painting and the measure command, so that the display has time to show the
// patch. Starting the timer again while it runs only restarts the wait, so two commands are never
// pending from it.
void DisplayMeasureTestPatchesView::measureAfterDelay()
{
    m_measureTimer.start(DisplayPacing::current().measureDelayMs);
}

void DisplayMeasureTestPatchesView::onMeasureNextPatch()
{
    // hidePage stops the timer and clears m_running; the test covers a call that still comes in
    // after the run has ended.
    if (!m_running)
        return;
    hideCursor();
    showPatchColor(m_model->currentPatchColor());
    measureAfterDelay();
}

void DisplayMeasureTestPatchesView::onDelayedMeasureNextPatch()
{
    if (!m_running)
        return;
    // Every measure command has a time limit: a reply that never comes ends the run.
    m_awaitingReading = true;
    if (takeMeasurement()) {
        m_readingTimer.start(DisplayPacing::current().readingTimeoutMs);
    } else {
        m_awaitingReading = false;
        onMeasurementsFinished(false, tr("No instrument is available to measure the display. Please connect it and "
                                         "start over..."));
    }
}

void DisplayMeasureTestPatchesView::onReadingTimedOut()
{
    if (!m_running || !m_awaitingReading)
        return;
    // Cleared first, so that a reply coming after the time limit is dropped as a late one and the
    // run is not continued.
    m_awaitingReading = false;
    logError(LOG_HERE, QStringLiteral("No reading arrived within %1 ms.").arg(DisplayPacing::current().readingTimeoutMs));
    onMeasurementsFinished(false, tr("The instrument did not answer. Please make sure that it is connected and "
                                     "start over..."));
}

// Turns one reading into one next step. For example, with uniformity inside the run,
// TestPatchesDone sets phase 1 and fetches another target list, MeasureTestPatches repeats for its
// patches, and UniformityDone sets phase 2 and starts the build. Without it, TestPatchesDone
// starts the build directly.
void DisplayMeasureTestPatchesView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // A call without a controller or without measurements is taken as having no device: the stored
    // pointer is dropped and the run state stays untouched.
    if (!controller || measurements.empty()) {
        m_deviceController = nullptr;
        return;
    }
    m_deviceController = controller;
    // A reading that no command of this run asked for (a late one after Cancel, or one from the
    // instrument's button) is dropped; during the luminance adjustment the display's calibration
    // controller asks for the readings.
    const bool luminanceStep = m_model->status() == PreCalStatus_UniformitySetLuminance;
    if (!m_running || (!m_awaitingReading && !luminanceStep))
        return;
    // The reading has arrived, so the time limit is lifted before the model works on it; the next
    // measure command sets a new one.
    m_awaitingReading = false;
    m_readingTimer.stop();
    KvCT::MeasuredColorValue reading(5, nullptr);
    if (!processMeasurements(measurements.front(), reading))
        return;
    const int status = m_model->processMeasurement(reading);
    switch (status) {
    case PreCalStatus_MeasureTestPatches:
        showPatchColor(m_model->currentPatchColor());
        measureAfterDelay();
        break;
    case PreCalStatus_MeasureWhite:
        // With uniformity inside the run the white is not started from here: onMeasureWhitePatch
        // does it once the luminance has been adjusted.
        if (!uniformityInsideRun()) {
            showPatchColor(Qt::white);
            measureAfterDelay();
        }
        break;
    case PreCalStatus_MeasureBlack:
        showPatchColor(Qt::black);
        measureAfterDelay();
        break;
    case PreCalStatus_TestPatchesDone:
        if (uniformityInsideRun()) {
            // The phase must be set before showPatchColor, which picks the monitor-made primaries
            // by it, and the new list fetched before its first colour is asked for.
            m_model->setUniformityPhase(1);
            m_model->fetchNextTargetList();
            showPatchColor(m_model->currentPatchColor());
            measureAfterDelay();
        } else {
            onMeasurementsFinished(true, QString());
        }
        break;
    case PreCalStatus_UniformityDone:
        displayLogInfo(QStringLiteral("Uniformity Measurements complete. Next step is to display the uniformity grid."));
        m_model->setUniformityPhase(2);
        // The grid is measured as the panel is, without the monitor's uniformity correction.
        m_uniformitySource->setUniformityEnabled(false);
        // This hides the page and starts the build before the signal goes out, so the full-screen
        // patch page is no longer in front when the uniformity grid is to be shown.
        onMeasurementsFinished(true, QString());
        emit sgGetUniformityMeasurements();
        break;
    case PreCalStatus_UniformitySetLuminance:
        break;
    case PreCalStatus_ResultsDone:
        // The run is complete: the display's calibration controller keeps what the monitor's own
        // calibration applied and lets go of the monitor's connection.
        if (BaseDisplayController* calibration = m_model->displayController()) {
            calibration->finalizeCalibration();
            calibration->closeDisplay();
        }
        hidePage();
        emit sgMeasurementsDone(true);
        break;
    case PreCalStatus_NoXYZData:
        logError(LOG_HERE, QStringLiteral("XYZ data not available: %1").arg(status));
        break;
    case PreCalStatus_SetMeasureError:
        logError(LOG_HERE, QStringLiteral("PreCalStatus_SetMeasureError detected."));
        onMeasurementsFinished(false, QString());
        break;
    case PreCalStatus_SetTargetError:
        logError(LOG_HERE, QStringLiteral("PreCalStatus_SetTargetError detected."));
        onMeasurementsFinished(false, QString());
        break;
    default:
        logError(LOG_HERE, QStringLiteral("Unhandled status detected: %1").arg(status));
        onMeasurementsFinished(false, QString());
        break;
    }
}

// Success starts the profile build and leaves the run open until onProfilingDone; failure ends the
// run, and an empty message gets the general text.
void DisplayMeasureTestPatchesView::onMeasurementsFinished(bool ok, const QString& message)
{
    if (ok) {
        // Hidden before the build starts: with m_running false, onProfilingDone only stores the
        // code, and onShowDummyPatches returns at once.
        if (uniformityInsideRun())
            hidePage();
        m_model->startProfilingThread();
        m_dummyPatchIndex = 0;
        onShowDummyPatches();
        return;
    }
    emit sgMeasurementsDone(false);
    hidePage();
    const QString text = message.isEmpty()
        ? QObject::tr("Quorlen detected an error in measurements. Start Over...")
        : message;
    // Shown last, when the run is over and the full-screen page no longer covers the message.
    showCriticalMessage(QApplication::activeWindow(), QObject::tr("Application Error"), text, QMessageBox::Ok);
}

// Puts a target colour on the screen while the build runs; nothing is measured from it. The Cancel
// button is taken away for this time and showPage brings it back.
void DisplayMeasureTestPatchesView::onShowDummyPatches()
{
    // Nothing to show while the build runs behind the uniformity grid.
    if (m_model->isProfilingDone() || isHidden())
        return;
    hideCursor();
    m_cancelButton->hide();
    m_patchCounter->hide();
    onStatusMessage(tr("Verifying..."));
    const PatchList_t& targets = m_model->currentTargets();
    // The index moves before it is used: from the 0 set by onMeasurementsFinished it goes to 1,
    // the second target. With a single target, 1 is past the end and wraps to 0; with an empty
    // list the colour stays black.
    ++m_dummyPatchIndex;
    if (m_dummyPatchIndex > targets.size() - 1)
        m_dummyPatchIndex = 0;
    QColor colour(Qt::black);
    KvCT::ColorValue* value = nullptr;
    if (m_dummyPatchIndex < targets.size() && targets[m_dummyPatchIndex].targetColorValue(KV_CS_RGB, value) && value
        && value->coordinates().size() >= 3) {
        const QVector<double>& rgb = value->coordinates();
        // The fraction is cut off before the limits apply: 254.9 gives 254, 300 gives 255 and -3
        // gives 0, so QColor gets valid components.
        colour = QColor(qBound(0, int(rgb[0]), 255), qBound(0, int(rgb[1]), 255), qBound(0, int(rgb[2]), 255), 255);
    }
    showPatchColor(colour);
}

// Stores the code first, then decides whether this page acts on it now. onMeasureWhitePatch also
// calls it with a stored failure code, to get the matching message.
void DisplayMeasureTestPatchesView::onProfilingDone(int code)
{
    m_profilingCode = code;
    if (!m_running)
        return;   // a build that ends during the uniformity grid is looked at on the way back
    // Set when startLuminanceAdjustment had to wait for the build. Code 0 lets the adjustment
    // begin; a failure such as 82 falls through to the switch, which ends the run with its
    // message.
    if (m_luminanceAfterBuild) {
        m_luminanceAfterBuild = false;
        if (code == 0) {
            adjustLuminanceAfterDelay();
            return;
        }
    }
    // The white point follows the luminance adjustment, not the build.
    if (code == 0 && m_model->status() == PreCalStatus_UniformitySetLuminance)
        return;
    switch (code) {
    case 0:
        showPatchColor(Qt::white);
        measureAfterDelay();
        break;
    case 12:
        onMeasurementsFinished(false, tr("%Failed to process measurements. Please make sure that the device is "
                                         "properly hanging on the display and try again."));
        break;
    case 82:
        onMeasurementsFinished(false, tr("Failed to apply video LUTs. This may be due to error during measurements. "
                                         "Please start over..."));
        break;
    case 125:
        onMeasurementsFinished(false, tr("Failed to apply display LUTs. This may be due to error during "
                                         "measurements. Please start over..."));
        break;
    default:
        onMeasurementsFinished(false, tr("Failed to verify the profile. This may be due to error during "
                                         "measurements. Please start over..."));
        break;
    }
}

void DisplayMeasureTestPatchesView::onCancel()
{
    onStatusMessage(QString());
    m_cancelButton->setText(tr("Canceling...."));
    m_cancelButton->setEnabled(false);
    m_cursorTimer.stop();
    setCursor(Qt::ArrowCursor);
    // In phase 1 the patches are made with the monitor's uniformity grid, so an abandoned pass
    // switches it off.
    if (m_model->uniformityPhase() == 1)
        m_uniformitySource->setUniformityEnabled(false);
    hidePage();
    emit sgMeasurementsDone(false);
}

// --- after the uniformity correction -------------------------------------------------------------

void DisplayMeasureTestPatchesView::resumeAfterUniformity()
{
    startLuminanceAdjustment();
}

void DisplayMeasureTestPatchesView::startLuminanceAdjustment()
{
    // White is set before the page is shown, so that it does not come up with the last patch of
    // the earlier pass.
    showPatchColor(Qt::white);
    m_startOnShow = false;
    showPage();   // shows the page and starts nothing
    // showPage returned early because m_startOnShow was false, and hidePage had cleared m_running,
    // so the run is taken up again here. Without this, onSetTargetLuminance and onProfilingDone
    // would return without doing anything.
    m_running = true;
    m_awaitingReading = false;
    m_cancelButton->show();
    // The monitor takes the profile's tables into itself when the build ends; the luminance is
    // adjusted on the white those tables make, so a build still running is waited for.
    if (m_profilingCode < 0) {
        m_luminanceAfterBuild = true;
        onStatusMessage(tr("Verifying..."));
        return;
    }
    adjustLuminanceAfterDelay();
}

void DisplayMeasureTestPatchesView::adjustLuminanceAfterDelay()
{
    QTimer::singleShot(DisplayPacing::current().measureDelayMs, this, &DisplayMeasureTestPatchesView::onSetTargetLuminance);
}

void DisplayMeasureTestPatchesView::onSetTargetLuminance()
{
    // stopTimers does not reach the single shot of adjustLuminanceAfterDelay, so this test is what
    // drops one that fires after the page was hidden.
    if (!m_running)
        return;
    BaseDisplayController* controller = m_model->displayController();
    if (!controller) {
        logError(LOG_HERE, QStringLiteral("No calibration controller for the luminance adjustment."));
        onMeasurementsFinished(false, tr("The display's luminance could not be adjusted after the uniformity "
                                         "correction. Please start over..."));
        return;
    }
    displayLogInfo(QStringLiteral("Adjusting the luminance to %1 cd/m2 after the uniformity correction.")
                .arg(m_model->targetLuminance()));
    // Status, flag and handler are in place before the controller starts: readings pass the filter
    // in deviceControllerDidReceiveMeasurement only with this status, and onLuminanceComplete
    // ignores a completion without it.
    m_model->setStatus(PreCalStatus_UniformitySetLuminance);
    m_inLuminanceStep = true;
    controller->setLuminanceCompletionHandler(this);
    controller->startLuminanceCalibration(m_model->targetLuminance());
}

void DisplayMeasureTestPatchesView::onLuminanceCalibrationComplete(int status)
{
    onLuminanceComplete(status);
}

void DisplayMeasureTestPatchesView::onLuminanceComplete(int status)
{
    m_inLuminanceStep = false;
    if (BaseDisplayController* controller = m_model->displayController())
        controller->setLuminanceCompletionHandler(nullptr);
    // A completion that comes after the run ended, or after the status moved on, must not start
    // the white measurement.
    if (!m_running || m_model->status() != PreCalStatus_UniformitySetLuminance)
        return;
    displayLogInfo(QStringLiteral("Luminance adjustment done: status %1.").arg(status));
    onMeasureWhitePatch();
}

void DisplayMeasureTestPatchesView::onMeasureWhitePatch()
{
    if (!m_running)
        return;
    // Set before the build code is looked at, because onProfilingDone does nothing on code 0 while
    // the status is still UniformitySetLuminance. With m_profilingCode at -1 the white waits for
    // that call, at 0 it is measured now, and at 82 the failure message ends the run.
    m_model->setStatus(PreCalStatus_MeasureWhite);
    if (m_profilingCode < 0)
        return;   // the build answers later, and its code 0 measures the white
    if (m_profilingCode != 0) {
        onProfilingDone(m_profilingCode);
        return;
    }
    showPatchColor(Qt::white);
    measureAfterDelay();
}

void DisplayMeasureTestPatchesView::hideCursor()
{
    setCursor(Qt::BlankCursor);
}

// Each move shows the cursor and starts the waiting time afresh, so it disappears only after the
// mouse has rested that long.
void DisplayMeasureTestPatchesView::mouseMoveEvent(QMouseEvent* event)
{
    m_cursorTimer.stop();
    setCursor(Qt::ArrowCursor);
    m_cursorTimer.start(DisplayPacing::current().cursorHideMs);
    BaseDeviceView::mouseMoveEvent(event);
}

// The status line and the busy indicator take turns: an empty text hides the line and shows the
// indicator, any other text does the reverse.
void DisplayMeasureTestPatchesView::onStatusMessage(const QString& text)
{
    m_statusLine->setText(text);
    m_statusLine->setVisible(!text.isEmpty());
    m_busy->setVisible(text.isEmpty());
}

// The counter stays hidden from showPage until the first progress signal, so no count of an
// earlier run is seen.
void DisplayMeasureTestPatchesView::onPatchProgress(int patch, int total)
{
    m_patchCounter->setText(tr("Patch %1 of %2").arg(patch).arg(total));
    m_patchCounter->show();
}

void DisplayMeasureTestPatchesView::onShowMessage(const QString& text)
{
    // Another page's message (the uniformity correction's) on the page shown behind it: nothing of
    // a run of this page to cancel meanwhile.
    if (!m_running) {
        m_cancelButton->hide();
        m_patchCounter->hide();
    }
    if (patchPainter()) {
        patchPainter()->setActive(true);
        patchPainter()->setCaption(text);
    }
    // repaint() draws at once, where update() would wait for the event loop, so the caption does
    // not depend on the caller returning to it soon.
    repaint();
}

// Only the caption goes; the painter stays active until hidePage turns it off.
void DisplayMeasureTestPatchesView::onHideMessage()
{
    if (patchPainter())
        patchPainter()->setCaption(QString());
    repaint();
}

void DisplayMeasureTestPatchesView::endWithDeviceError()
{
    // Remembered because hidePage clears m_running; sgMeasurementsDone is to be sent only if a run
    // was really cut short.
    const bool wasRunning = m_running;
    setPatchColorValue(Qt::white);
    abortToPreviousPage();   // emits sgChangePage(previous) and hides the page
    hidePage();
    if (wasRunning)
        emit sgMeasurementsDone(false);
}

// States 0 and 6 end a run and go back to the previous page; outside a run they are ignored here.
// State 1 only asks the controller to update its state.
void DisplayMeasureTestPatchesView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller,
                                                                   int state)
{
    if (!controller) {
        m_deviceController = nullptr;
        return;
    }
    m_deviceController = controller;
    if (state == 1) {
        controller->updateState();
    } else if ((state == 0 || state == 6) && m_running) {
        logError(LOG_HERE, QStringLiteral("The instrument was lost during the measurement (state %1).").arg(state));
        endWithDeviceError();
    }
}

// During a run a device error ends it and returns to the previous page; at other times the base
// class handles it.
void DisplayMeasureTestPatchesView::deviceControllerDidFail(TorvaneDevice::DeviceController* controller,
                                                            int errorCode)
{
    if (!m_running) {
        BaseDeviceView::deviceControllerDidFail(controller, errorCode);
        return;
    }
    displayLog()->info(QStringLiteral("Error measuring with device. Error code : [%1]").arg(errorCode));
    endWithDeviceError();
}

void DisplayMeasureTestPatchesView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller,
                                                                  std::string mode)
{
    if (!m_running) {
        BaseDeviceView::deviceControllerDidChangeMode(controller, mode);
        return;
    }
    // Another mode mid-run: the readings would no longer be emission readings.
    displayLog()->info(QStringLiteral("Device mode changed"));
    endWithDeviceError();
}
