/*
 * Shows the clip test's patches full screen and measures them one after the other without user
 * action. initializePage starts a loop in which paintAndMeasure paints the model's current patch
 * and arms the wait, and the arriving measurement goes to the model, which asks for another round
 * or signals completion. Completion leaves forwards; Previous, a lost instrument, a mode change or
 * a device failure all leave through onPreviousPageClicked. m_measuring gates readings and wait
 * failures, while m_shown keeps a hidden page from changing pages.
 */
#include "DisplayContrastClipTestView.h"

#include "DisplayContrastClipTestModel.h"
#include "DisplayInstrumentState.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayPageIndicator.h"
#include "DisplayReadingWait.h"
#include "ScreenPatchesPainter.h"

#include "Customization.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"

#include <QLabel>

DisplayContrastClipTestView::DisplayContrastClipTestView(DisplayContrastClipTestModel* model, ScreenPatchesPainter*,
                                                         std::string deviceFamily, QWidget* parent)
    : BaseDeviceView(nullptr, std::move(deviceFamily), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayContrastClipTestView"));
    fillWithOwnPainter();

    m_indicator = new DisplayPageIndicator(this);
    m_indicator->setTitle(QStringLiteral("Rudarov Oz Odevova"));
    m_indicator->setTaskBanner(DisplayMeasurePatchesUtility::instance()->taskBanner(tr("Contrast Test")));
    m_statusLabel = indicatorTextLabel(tr("Measurement in progress. Please wait..."), m_indicator);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_indicator->addWidget(m_statusLabel);

    m_wait = new DisplayReadingWait(this);
    connect(m_wait, &DisplayReadingWait::sgFailed, this, [this](const QString& message) {
        // A failure reported after the measuring has ended must not replace the status text.
        if (m_measuring)
            stopWithMessage(message);
    });
    connect(m_indicator, &DisplayPageIndicator::sgPreviousPageClicked, this,
            &DisplayContrastClipTestView::onPreviousPageClicked);
    connect(m_model, &DisplayContrastClipTestModel::sgClipTestComplete, this,
            &DisplayContrastClipTestView::onClipTestComplete);
}

DisplayContrastClipTestView::~DisplayContrastClipTestView() = default;

QString DisplayContrastClipTestView::statusText() const
{
    return m_statusLabel->text();
}

void DisplayContrastClipTestView::initializePage(int pageAction)
{
    // The incoming action is passed on unchanged, so a skipped page is passed in the direction of
    // travel: the user going back lands on the page before it, not on the one just left.
    if (!m_model->isPageNeeded()) {
        emit sgChangePage(pageAction);
        return;
    }
    BaseDeviceView::showPage(PageActionNext);
    coverMainScreen();
    m_displayIndex = m_model->displayIndex();
    m_indicator->setImage(DisplayMeasurePatchesUtility::instance()->monitorImage());
    // Next stays disabled for the whole visit, also after a failed reading, since the page moves
    // on by itself once the test is decided.
    m_indicator->setNextEnabled(false);
    m_indicator->setPreviousEnabled(true);
    m_statusLabel->setText(tr("Measurement in progress. Please wait..."));
    showFullScreenOnTop();
    activateWindow();
    m_indicator->showOnScreen(m_displayIndex);
    m_shown = true;
    m_measuring = true;
    // Resets the model to the first patch, so it must precede paintAndMeasure, which reads the
    // current colour. m_measuring must be set by then too, or the patch would be painted with no
    // reading requested.
    m_model->onPageShown();
    paintAndMeasure();
}

void DisplayContrastClipTestView::hidePage()
{
    m_wait->stop();
    m_shown = false;
    m_measuring = false;
    // There may be no painter, hence the test.
    if (patchPainter())
        patchPainter()->setActive(false);
    hide();
}

void DisplayContrastClipTestView::paintAndMeasure()
{
    // The colour goes up before the delay starts, which gives the display time to settle on the
    // new patch before it is measured.
    displayPatchColor(m_model->currentPatchColor());
    if (m_measuring)
        m_wait->measureAfterDelay();
}

// Ends the run but leaves the page up with the message. Previous is then the way out, and coming
// back through initializePage starts again at the first patch.
void DisplayContrastClipTestView::stopWithMessage(const QString& message)
{
    m_wait->stop();
    m_measuring = false;
    m_statusLabel->setText(message);
    m_indicator->setPreviousEnabled(true);
    // The message can be longer than the progress text it replaces, so the indicator is resized
    // after the text is set.
    m_indicator->adjustSize();
}

void DisplayContrastClipTestView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // The order matters: takeReading is reached only while the page is measuring, so a stray
    // measurement does not use up the wait.
    if (!controller || measurements.empty() || !m_measuring || !m_wait->takeReading())
        return;
    // The 5 is the same value under which the model's emissiveLuminance looks up the stored
    // readings; the two have to agree.
    KvCT::MeasuredColorValue reading(5, nullptr);
    if (!processMeasurements(measurements.front(), reading)) {
        stopWithMessage(tr("The instrument's reading could not be used. Please go back and try again."));
        return;
    }
    // True means the model has already moved to the next patch, so painting now shows the new
    // colour.
    if (m_model->processMeasurement(reading)) {
        paintAndMeasure();
        return;
    }
    // Complete (onClipTestComplete has left the page) or a reading without colour data.
    if (m_measuring)
        stopWithMessage(tr("The instrument's reading could not be used. Please go back and try again."));
}

void DisplayContrastClipTestView::onClipTestComplete()
{
    // The measuring ends in any case, but a page already hidden must not send the sequence on.
    const bool shown = m_shown;
    m_measuring = false;
    if (!shown)
        return;
    emit sgChangePage(PageActionNext);
    hidePage();
}

void DisplayContrastClipTestView::onPreviousPageClicked()
{
    // Several device callbacks can lead here for one event. Once hidePage has cleared m_shown, a
    // further call just stops the wait and does not go back another page.
    const bool shown = m_shown;
    m_wait->stop();
    m_measuring = false;
    if (!shown)
        return;
    cancelProcess();
    leaveBackwards();
}

void DisplayContrastClipTestView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller,
                                                                 int state)
{
    if (controller && DisplayInstrumentState::isLost(state) && m_shown)
        displayLogInfo(QStringLiteral("The instrument was lost during the clip test (state %1).").arg(state));
    DisplayInstrumentState::follow(controller, state, [this] { onPreviousPageClicked(); });
}

void DisplayContrastClipTestView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string)
{
    // The remaining patches would be read in another mode than the first ones, so a shown page
    // gives up the run instead of continuing it.
    displayLogInfo(QStringLiteral("Device mode changed"));
    if (m_shown)
        onPreviousPageClicked();
}

void DisplayContrastClipTestView::deviceControllerDidFail(TorvaneDevice::DeviceController*, int errorCode)
{
    displayLogInfo(QStringLiteral("Error measuring with device. Error code : [%1]").arg(errorCode));
    setPatchColorValue(Qt::white);
    onPreviousPageClicked();
}
