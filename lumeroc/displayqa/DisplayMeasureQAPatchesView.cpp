/*
 * Runs the patch loop on a full screen: paint a colour, wait, measure, pass the reading to the
 * model, repeat. showPage() starts a single-shot timer whose slot, onMeasureNextPatch(), paints
 * the first patch; after that each accepted reading leads to the next patch inside
 * deviceControllerDidReceiveMeasurement(). m_running marks a run in progress. The last reading,
 * Cancel, a failed wait and the instrument's callbacks all end in finish(), which clears that flag
 * first, so whatever arrives later finds no run to end.
 */
#include "DisplayMeasureQAPatchesView.h"

#include "DisplayMeasureQAPatchesModel.h"
#include "DisplayPacing.h"
#include "DisplayPageIndicator.h"
#include "DisplayReadingWait.h"
#include "ScreenPatchesPainter.h"

#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "MessageBoxes.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// The painter passed in is not used: the page paints with its own.
DisplayMeasureQAPatchesView::DisplayMeasureQAPatchesView(DisplayMeasureQAPatchesModel* model, ScreenPatchesPainter*,
                                                         std::string deviceFamily, QWidget* parent)
    : BaseDeviceView(nullptr, std::move(deviceFamily), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayMeasureQAPatchesView"));
    auto* painter = new ScreenPatchesPainter(this);
    // The base class was constructed with a null painter; from here on patchPainter() gives this
    // page's own.
    setPatchPainter(painter);

    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setPalette(blackPalette(m_statusLabel->palette()));
    m_statusLabel->setStyleSheet(QStringLiteral("color: white;"));
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The virtual geometry spans all the screens of the desktop, so two 1920-pixel screens side by
    // side count as 3840 and get the larger font too.
    if (screen && screen->virtualGeometry().width() > 2000) {
        for (QWidget* w : {static_cast<QWidget*>(m_cancelButton), static_cast<QWidget*>(m_statusLabel)}) {
            QFont font = w->font();
            font.setPointSizeF(font.pointSizeF() + 2);
            w->setFont(font);
        }
    }

    setAutoFillBackground(true);
    setPalette(blackPalette(palette()));
    auto* bar = new QWidget(this);
    bar->setAutoFillBackground(true);
    bar->setPalette(blackPalette(bar->palette()));
    auto* row = new QHBoxLayout(bar);
    row->setSpacing(0);
    row->addSpacing(20);
    row->addWidget(new QWidget(bar));
    row->addWidget(m_cancelButton);
    row->addSpacerItem(new QSpacerItem(50, 5, QSizePolicy::Fixed, QSizePolicy::Fixed));
    row->addWidget(m_statusLabel);
    row->addSpacing(20);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // With stretch 1 against 0 the painter takes all the spare height and the bar keeps its own.
    layout->addWidget(painter, 1);
    layout->addWidget(bar, 0);

    m_wait = new DisplayReadingWait(this);
    // A failure reported after the run has ended is ignored, so one run is not finished twice.
    connect(m_wait, &DisplayReadingWait::sgFailed, this, [this](const QString& message) {
        if (m_running)
            finish(false, message);
    });
    m_firstPatchTimer.setSingleShot(true);
    connect(&m_firstPatchTimer, &QTimer::timeout, this, &DisplayMeasureQAPatchesView::onMeasureNextPatch);
    // This timer repeats, unlike the one for the first patch. Hiding a hidden cursor again changes
    // nothing, and the next mouse move restarts the count.
    connect(&m_cursorTimer, &QTimer::timeout, this, &DisplayMeasureQAPatchesView::hideCursor);
    connect(m_cancelButton, &QPushButton::clicked, this, &DisplayMeasureQAPatchesView::cancelProcess);
    connect(m_model, &DisplayMeasureQAPatchesModel::sgStatusMessage, this,
            &DisplayMeasureQAPatchesView::onStatusMessage);
}

DisplayMeasureQAPatchesView::~DisplayMeasureQAPatchesView()
{
    // m_wait is a child object and still exists here, because children are deleted later, in the
    // base destructor.
    m_wait->stop();
    m_cursorTimer.stop();
    m_firstPatchTimer.stop();
}

QString DisplayMeasureQAPatchesView::statusText() const
{
    return m_statusLabel->text();
}

void DisplayMeasureQAPatchesView::startPage()
{
    showPage();
}

void DisplayMeasureQAPatchesView::showPage()
{
    BaseDeviceView::showPage(PageActionNext);
    // Cancel leaves the button disabled and with another text, so both are restored for every new
    // run.
    m_cancelButton->setText(tr("Cancel"));
    m_cancelButton->setEnabled(true);
    coverMainScreen();
    m_displayIndex = m_model->displayIndex();
    showFullScreenOnTop();
    setMouseTracking(true);
    show();
    // The model has to rebuild its patch list before the timer fires, as onMeasureNextPatch()
    // reads the patch count and the first colour from it.
    m_model->onPageShown();
    onStatusMessage(QString());
    // Set before the timer starts, since onMeasureNextPatch() returns at once when no run is
    // marked.
    m_running = true;
    m_firstPatchTimer.start(DisplayPacing::current().firstPatchMs);
}

void DisplayMeasureQAPatchesView::onMeasureNextPatch()
{
    if (!m_running)
        return;
    if (!m_model) {
        finish(false);   // the model went first: the run ends here
        return;
    }
    // Without this test an empty list would have the fallback black painted and measured.
    if (m_model->patchCount() == 0) {
        finish(false, tr("There are no QA patches to measure."));
        return;
    }
    hideCursor();
    // The colour is painted before the wait begins, so the delay runs with the new patch already
    // on screen.
    displayPatchColor(m_model->currentPatchColor());
    m_wait->measureAfterDelay();
}

void DisplayMeasureQAPatchesView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    if (!controller || measurements.empty())
        return;
    // Only the reading this page asked for: after Cancel or a time-out a late one is dropped.
    if (!m_running || !m_wait->isAwaiting())
        return;
    m_wait->takeReading();
    // The model and the patch grid look a reading up with this same 5; change it in all of them
    // together.
    KvCT::MeasuredColorValue reading(5, nullptr);
    // Only the first measurement of a delivery is used.
    if (!processMeasurements(measurements.front(), reading)) {
        finish(false, tr("The instrument's reading could not be used. Please try again."));
        return;
    }
    if (!m_model) {
        finish(false);
        return;
    }
    // True means the model has moved its index on, so currentPatchColor() already gives the next
    // patch.
    if (m_model->processMeasurement(reading)) {
        displayPatchColor(m_model->currentPatchColor());
        m_wait->measureAfterDelay();
        return;
    }
    // False only says that no patch is left; whether the profile was read and the conversion
    // worked is known from failed().
    if (m_model->failed())
        finish(false, m_model->failureMessage());
    else
        finish(true);
}

void DisplayMeasureQAPatchesView::cancelProcess()
{
    if (!m_running)
        return;
    onStatusMessage(QString());
    m_cancelButton->setText(tr("Canceling...."));
    m_cancelButton->setEnabled(false);
    m_cursorTimer.stop();
    setCursor(Qt::ArrowCursor);
    // No message is passed, so a cancelled run shows no box and does not emit sgMeasurementFailed.
    finish(false);
}

// The page hides and reports; a failure with a message is shown to the user first and handed on.
void DisplayMeasureQAPatchesView::finish(bool success, const QString& message)
{
    // The run is closed and the full-screen page hidden before the message appears. The page would
    // otherwise lie on top of it, and an instrument callback arriving meanwhile could end the run
    // a second time.
    m_running = false;
    hidePage();
    if (!message.isEmpty()) {
        displayLogInfo(QStringLiteral("QA patch measurement failed: %1").arg(message));
        showCriticalMessage(nullptr, QCoreApplication::applicationName(), message, QMessageBox::Ok);
        emit sgMeasurementFailed(message);
    }
    // Tested only now because the model may have been destroyed since the run began. Its signal
    // goes out before the page's own.
    if (m_model)
        m_model->notifyMeasurementsDone(success);
    emit sgMeasurementsDone(success);
}

// Stops the timers and the wait and hides the page but emits no signal of its own; a run that has
// to be reported must end through finish().
void DisplayMeasureQAPatchesView::hidePage()
{
    m_wait->stop();
    m_firstPatchTimer.stop();
    m_cursorTimer.stop();
    m_running = false;
    if (patchPainter())
        patchPainter()->setActive(false);
    onStatusMessage(QString());
    setCursor(Qt::ArrowCursor);
    hide();
}

void DisplayMeasureQAPatchesView::hideCursor()
{
    setCursor(Qt::BlankCursor);
}

void DisplayMeasureQAPatchesView::onStatusMessage(const QString& text)
{
    m_statusLabel->setText(text);
}

void DisplayMeasureQAPatchesView::mouseMoveEvent(QMouseEvent* event)
{
    // Each move starts the delay afresh, so the cursor disappears only after the mouse has rested
    // for the full cursorHideMs.
    m_cursorTimer.stop();
    setCursor(Qt::ArrowCursor);
    m_cursorTimer.start(DisplayPacing::current().cursorHideMs);
    BaseDeviceView::mouseMoveEvent(event);
}

void DisplayMeasureQAPatchesView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller,
                                                                 int state)
{
    if (!controller)
        return;
    // States 0 and 6 both end a run as a disconnection; outside a run they are ignored. State 1
    // only makes the controller update its state.
    if (state == 0 || state == 6) {
        if (m_running)
            finish(false, tr("The instrument was disconnected. Please connect it and measure again."));
    } else if (state == 1) {
        controller->updateState();
    }
}

void DisplayMeasureQAPatchesView::deviceControllerDidFail(TorvaneDevice::DeviceController*, int errorCode)
{
    if (m_running)
        finish(false, tr("The instrument reported an error (%1). Please measure again.").arg(errorCode));
}

void DisplayMeasureQAPatchesView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string mode)
{
    // Patches are read in spot emission mode, so a change to any other mode during a run ends it
    // as failed.
    if (m_running && mode != DeviceConstants::kKvDeviceModeSpotEmission)
        finish(false, tr("The instrument left the display measuring mode. Please measure again."));
}
