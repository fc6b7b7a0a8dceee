/*
 * Runs the flare readings from the user's start to the page change. startReadings arms the wait,
 * each accepted reading goes to the model, and the model's answer selects what follows: measure
 * again, stop with a message, or hide and go on. The model's two signals move the progress bar and
 * the cursor from inside processMeasurement, before that answer is looked at. m_measuring, the
 * wait, the instrument's mode and m_ignoreReadings together decide whether an arriving reading
 * counts. The blank cursor applies to the whole application, so leaving a run has to include
 * restoreCursor.
 */
#include "DisplayFlarePageView.h"

#include "DisplayFlarePageModel.h"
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

#include <QApplication>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

DisplayFlarePageView::DisplayFlarePageView(DisplayFlarePageModel* model, ScreenPatchesPainter* painter,
                                           std::string deviceFamily, QWidget* parent)
    : DisplayReadingPageView(painter, std::move(deviceFamily), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayFlarePageView"));
    // Black under the program's style sheet as well.
    paintPageBlack(this);

    m_pictureLabel = new QLabel(this);
    m_pictureLabel->setObjectName(QStringLiteral("pictureLabel"));
    m_progressBar = new QProgressBar(this);
    m_progressBar->setFixedSize(200, 25);
    m_progressBar->hide();

    auto* layout = new QVBoxLayout(this);
    addCentred(layout, m_pictureLabel);
    auto* progress = new QHBoxLayout;
    progress->setSpacing(0);
    progress->addSpacing(20);
    progress->addStretch(1);
    progress->addWidget(m_progressBar);
    progress->addStretch(1);
    progress->addSpacing(20);
    layout->addLayout(progress);
    layout->addSpacing(10);

    auto* indicator = new DisplayPageIndicator(this);
    setUpIndicator(indicator, DisplayMeasurePatchesUtility::instance()->taskBanner(QStringLiteral("Veilgard\u2122")));
    connect(m_model, &DisplayFlarePageModel::sgMeasureInProgress, this,
            &DisplayFlarePageView::onFlareMeasurementPartiallyComplete);
    connect(m_model, &DisplayFlarePageModel::sgFlareMeasurementCompleted, this,
            &DisplayFlarePageView::onFlareMeasurementCompleted);
}

DisplayFlarePageView::~DisplayFlarePageView()
{
    // An override cursor belongs to the application, not to this widget: a page destroyed during
    // its readings would otherwise leave the pointer invisible in the other windows too.
    restoreCursor();
}

void DisplayFlarePageView::showPage()
{
    BaseDeviceView::showPage(PageActionNext);
    m_indicator->setPreviousEnabled(true);
    m_indicator->setNextEnabled(true);
    coverMainScreen();
    m_displayIndex = m_model->displayIndex();
    m_indicator->setTitle(QStringLiteral("Rudarov Oz Odevova"));
    m_indicator->setImage(DisplayMeasurePatchesUtility::instance()->monitorImage());
    m_instructionLabel->setText(instructionText());
    // The instrument families' variants choose their own picture in onDeviceMode.
    m_pictureLabel->setPixmap(DisplayMeasurePatchesUtility::instance()->monitorImage());
    m_messageLabel->clear();
    m_messageLabel->hide();
    m_progressBar->reset();
    m_progressBar->hide();
    // Comes after the default picture is set, so that an override of onDeviceMode can replace it.
    // Without a controller the default stays.
    if (TorvaneDevice::DeviceController* controller =
            TorvaneDevice::DeviceController::sharedControllerForDevice(deviceFamily()))
        onDeviceMode(controller, controller->mode());
    showFullScreenOnTop();
    m_pictureLabel->show();
    activateWindow();
    m_indicator->showOnScreen(m_displayIndex);
    m_model->reset();
    m_shown = true;
    m_measuring = false;
    setFocusPolicy(Qt::StrongFocus);
    setFocus();
    // Key presses reach this page even when the indicator window has the focus, which lets any key
    // start the readings. hidePage gives the keyboard back.
    grabKeyboard();
    setMouseTracking(true);
}

QString DisplayFlarePageView::instructionWith(const QString& accessory)
{
    QString holding = tr("Pull the instrument 12 inches (30cm) away from the surface of your display. At eye level, aim "
                         "your instrument optics at the center of your display.");
    if (!accessory.isEmpty())
        holding += QLatin1Char(' ') + accessory;
    // Both strings go into one arg() call, which fills the two places in a single pass; a percent
    // sign followed by a digit inside the text is not taken for a place marker.
    return QStringLiteral("<p>%1</p><p>%2</p>").arg(holding, tr("Click \"Next\" when you are ready."));
}

QString DisplayFlarePageView::instructionText() const
{
    return instructionWith(QString());
}

void DisplayFlarePageView::onDeviceMode(TorvaneDevice::DeviceController*, const std::string&) {}

void DisplayFlarePageView::hidePage()
{
    // With the wait stopped and m_measuring false, a reading that is still on its way fails the
    // checks in deviceControllerDidReceiveMeasurement and is dropped.
    m_wait->stop();
    m_measuring = false;
    m_shown = false;
    restoreCursor();
    releaseKeyboard();
    hide();
    m_pictureLabel->hide();
}

void DisplayFlarePageView::keyPressEvent(QKeyEvent* event)
{
    // During a run keys go to the base class instead, so a second key press cannot reset the model
    // halfway through.
    if (m_shown && !m_measuring) {
        startReadings();
        return;
    }
    BaseDeviceView::keyPressEvent(event);
}

void DisplayFlarePageView::paintEvent(QPaintEvent* event)
{
    // The picture is hidden for the readings, and the base class's painting is skipped with it
    // until stopWithMessage or showPage brings the picture back.
    if (m_pictureLabel->isVisible())
        BaseDeviceView::paintEvent(event);
}

void DisplayFlarePageView::startReadings()
{
    m_ignoreReadings = false;
    beginReadings();
    // A retry after a message starts again at zero; readings left over from the run that broke off
    // are deleted here.
    m_model->reset();
    moveCursorAway();
    m_pictureLabel->hide();
    m_progressBar->reset();
    m_progressBar->show();
    m_wait->measureAfterDelay();
}

void DisplayFlarePageView::stopWithMessage(const QString& message)
{
    restoreCursor();
    m_progressBar->hide();
    m_pictureLabel->show();
    endReadingsWith(message);
    update();
    emit sgMeasurementFailed(message);
}

void DisplayFlarePageView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    if (!controller || measurements.empty() || m_ignoreReadings)
        return;
    // Only the readings this page asked for, in emission mode.
    if (!m_measuring || !m_wait->isAwaiting() || controller->mode() != DeviceConstants::kKvDeviceModeSpotEmission)
        return;
    m_wait->takeReading();
    KvCT::MeasuredColorValue reading(5, nullptr);
    if (!processMeasurements(measurements.front(), reading)) {
        stopWithMessage(tr("The instrument's reading could not be used. Please try again."));
        return;
    }
    // The first five readings answer true and each arms the next measurement. The sixth answers
    // false, and failed() then separates a refused run from a completed one.
    if (m_model->processMeasurement(reading)) {
        m_wait->measureAfterDelay();
        return;
    }
    if (m_model->failed()) {
        stopWithMessage(tr("The flare readings could not be used for the profile. Please check the instrument "
                           "and try again."));
        return;
    }
    hidePage();
    emit sgChangePage(PageActionNext);
}

void DisplayFlarePageView::onFlareMeasurementPartiallyComplete(int value, int maximum)
{
    // The model reports 0 to 4 of 5, so the bar stands at 0, 20, 40, 60 and 80 percent; the step
    // to 100 comes from onFlareMeasurementCompleted.
    m_progressBar->setMaximum(maximum);
    m_progressBar->setValue(value);
    if (value < maximum)
        moveCursorAway();
}

void DisplayFlarePageView::onFlareMeasurementCompleted(bool ok)
{
    if (ok)
        m_progressBar->setValue(m_progressBar->maximum());
    restoreCursor();
}

void DisplayFlarePageView::moveCursorAway()
{
    // Override cursors stack up. This runs again for each reading, so a blank cursor is pushed
    // only when the top one is not blank already.
    if (!QApplication::overrideCursor() || QApplication::overrideCursor()->shape() != Qt::BlankCursor)
        QApplication::setOverrideCursor(Qt::BlankCursor);
    QCursor::setPos(mapToGlobal(rect().bottomRight() - QPoint(100, 100)));
}

void DisplayFlarePageView::restoreCursor()
{
    // Stops at the first cursor of another shape, so an override set elsewhere survives. Calling
    // it again is harmless, as happens when a completed run goes on to hidePage.
    while (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BlankCursor)
        QApplication::restoreOverrideCursor();
}

void DisplayFlarePageView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    if (controller && DisplayInstrumentState::isLost(state) && m_measuring)
        displayLogInfo(QStringLiteral("The instrument was lost during the flare readings (state %1).").arg(state));
    DisplayInstrumentState::follow(controller, state, [this] { onPreviousPageClicked(); });
}

void DisplayFlarePageView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode)
{
    if (controller)
        onDeviceMode(controller, mode);
}

void DisplayFlarePageView::deviceControllerDidFail(TorvaneDevice::DeviceController*, int errorCode)
{
    displayLogInfo(QStringLiteral("Error measuring with device. Error code : [%1]").arg(errorCode));
    setPatchColorValue(Qt::white);
    onPreviousPageClicked();
}

void DisplayFlarePageView::deviceControllerDidBeginMeasurement(TorvaneDevice::DeviceController*, bool fromButton)
{
    // A measurement begun with the instrument's button raises the flag, and its result is dropped
    // before it touches the wait. The next begin that is not from the button, or a new start of
    // the readings, lowers it.
    m_ignoreReadings = fromButton;
}
