/*
 * Shows the placement instructions on a white full-screen page with a floating indicator window,
 * and runs the instrument-on-screen test when the user presses Next. The test is a chain of
 * events: paint a patch, wait out the delay, ask for a reading, wait for it under a time limit,
 * and pass it to the model, which asks for the next patch or signals its verdict to
 * onDeviceOnScreen. m_testing covers the whole chain and m_awaitingReading only the stretch
 * between command and reading; callbacks outside them are ignored. In workflows that offer monitor
 * controls the indicator also carries check boxes, whose changes go through the model to the
 * display's record.
 */
#include "DisplayInstructionPageView.h"

#include "DisplayInstructionPageModel.h"
#include "DisplayInstrumentState.h"
#include "DisplayPacing.h"
#include "DisplayProfileOptionsInfo.h"
#include "ScreenPatchesPainter.h"

#include "CurrentWorkflow.h"
#include "Customization.h"
#include "DeviceConstants.h"
#include "DeviceController.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Utilities.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Only marked for translation here; tr(kNotDetected) looks the text up when it is shown. The
// context string has to equal the class name, or that lookup finds no translation.
const char* const kNotDetected = QT_TRANSLATE_NOOP("DisplayInstructionPageView",
                                                   "Device not detected!!!\nEnsure that device is positioned correctly.");

// The screen of the main window; the primary screen when there is no main window (whose fallback
// geometry is a token rectangle).
QRect pageGeometry()
{
    if (Utilities::findMainWindow())
        return Utilities::mainWindowScreenGeometry();
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
}

} // namespace

// The painter argument is left unused. The base class starts with a null painter because the
// page's own one is a child of this widget and can only be made once the base is constructed.
DisplayInstructionPageView::DisplayInstructionPageView(DisplayInstructionPageModel* model, ScreenPatchesPainter*,
                                                       std::string deviceFamily, QWidget* parent)
    : BaseDeviceView(nullptr, std::move(deviceFamily), parent)
    , m_model(model)
{
    // The page paints with a painter of its own: its only child, with the picture centred on it.
    m_ownPainter = new ScreenPatchesPainter(this);
    setPatchPainter(m_ownPainter);
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    pageLayout->addWidget(m_ownPainter);
    m_pictureLabel = new QLabel(m_ownPainter);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(m_pictureLabel);
    row->addStretch();
    auto* column = new QVBoxLayout(m_ownPainter);
    column->addStretch();
    column->addLayout(row);
    column->addStretch();

    // The panels belong to the indicator from the start; they are placed in it when shown.
    buildIndicator();
    m_checkBoxPanel = new QWidget(m_indicator);
    m_checkBoxPanel->hide();
    auto* boxes = new QVBoxLayout(m_checkBoxPanel);
    boxes->setContentsMargins(10, 10, 10, 10);
    m_stepTextPanel = new QWidget(m_indicator);
    m_stepTextPanel->hide();
    new QVBoxLayout(m_stepTextPanel);
    m_stepTextPanel->layout()->setContentsMargins(0, 0, 0, 0);
    // The two labels and the three boxes have a parent but no place in a layout yet;
    // setMonitorControlTexts and showPage add them when the workflow offers monitor controls.
    m_step2Label = new QLabel(m_stepTextPanel);
    m_step3Label = new QLabel(m_stepTextPanel);
    m_brightnessBox = new QCheckBox(m_checkBoxPanel);
    m_contrastBox = new QCheckBox(m_checkBoxPanel);
    m_rgbBox = new QCheckBox(m_checkBoxPanel);
    connect(m_brightnessBox, &QCheckBox::toggled, this, &DisplayInstructionPageView::onBrightnessChecked);
    connect(m_contrastBox, &QCheckBox::toggled, this, &DisplayInstructionPageView::onContrastChecked);
    connect(m_rgbBox, &QCheckBox::toggled, this, &DisplayInstructionPageView::onRGBChecked);

    // Model and page live in the GUI thread, so this slot runs inside the model's
    // processMeasurement, before that call returns. deviceControllerDidReceiveMeasurement relies
    // on it.
    connect(m_model, &DisplayInstructionPageModel::sgDeviceOnScreen, this, &DisplayInstructionPageView::onDeviceOnScreen);
    connect(m_nextButton, &QPushButton::clicked, this, &DisplayInstructionPageView::onNextPageClicked);
    connect(m_previousButton, &QPushButton::clicked, this, &DisplayInstructionPageView::onPreviousPageClicked);
    // Both timers fire once per start: the first gives the delay before a measurement, the second
    // the time limit for its reading. The chain starts them anew for each patch.
    m_measureTimer.setSingleShot(true);
    m_readingTimer.setSingleShot(true);
    connect(&m_measureTimer, &QTimer::timeout, this, &DisplayInstructionPageView::onDelayedMeasureNextPatch);
    connect(&m_readingTimer, &QTimer::timeout, this, &DisplayInstructionPageView::onReadingTimedOut);
    showWhite();
}

DisplayInstructionPageView::~DisplayInstructionPageView()
{
    m_measureTimer.stop();
    m_readingTimer.stop();
    // The indicator is a top-level window without a parent, so nothing else deletes it. The
    // panels, labels, boxes and buttons inside go with it.
    delete m_indicator;
}

void DisplayInstructionPageView::buildIndicator()
{
    // The floating window beside the full-screen page: title, picture, task banner, the page's texts
    // and Previous and Next.
    m_indicator = new QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_indicator->setObjectName(QStringLiteral("instructionIndicator"));
    // The selector works through the object name set above: the dark background applies to the
    // indicator window itself, the white text to the labels and check boxes in it.
    m_indicator->setStyleSheet(QStringLiteral("QWidget#instructionIndicator { background-color: rgb(40, 40, 40); }"
                                              "QLabel, QCheckBox { color: white; }"));
    auto* layout = new QVBoxLayout(m_indicator);
    auto* top = new QHBoxLayout;
    m_imageLabel = new QLabel(m_indicator);
    m_imageLabel->setFixedSize(48, 48);
    m_imageLabel->setScaledContents(true);
    top->addWidget(m_imageLabel);
    m_titleLabel = new QLabel(m_indicator);
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    m_titleLabel->setFont(bold);
    top->addWidget(m_titleLabel, 1);
    layout->addLayout(top);
    m_bannerLabel = new QLabel(tr("Instruction Page"), m_indicator);
    m_bannerLabel->setStyleSheet(QStringLiteral("background-color: rgb(70, 110, 160); padding: 3px;"));
    layout->addWidget(m_bannerLabel);
    // A nested layout of its own, so that widgets added later by showPage land below the texts but
    // still above the stretch and the buttons.
    m_indicatorBody = new QVBoxLayout;
    layout->addLayout(m_indicatorBody);
    m_instructionLabel = new QLabel(m_indicator);
    m_instructionLabel->setWordWrap(true);
    m_instructionLabel->setStyleSheet(QStringLiteral("color: white;"));
    m_indicatorBody->addWidget(m_instructionLabel);
    m_warningLabel = new QLabel(tr(kNotDetected) + QLatin1Char('\n'), m_indicator);
    m_warningLabel->setWordWrap(true);
    m_warningLabel->setProperty("class", QStringLiteral("warning_bold"));
    m_warningLabel->setStyleSheet(QStringLiteral("color: yellow;"));
    m_warningLabel->setAlignment(Qt::AlignCenter);
    m_indicatorBody->addWidget(m_warningLabel);
    m_spacerLabel = new QLabel(m_indicator);
    m_spacerLabel->setFixedSize(10, 5);
    m_indicatorBody->addWidget(m_spacerLabel);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    m_previousButton = new QPushButton(tr("Previous"), m_indicator);
    m_nextButton = new QPushButton(tr("Next"), m_indicator);
    buttons->addStretch();
    buttons->addWidget(m_previousButton);
    buttons->addWidget(m_nextButton);
    layout->addLayout(buttons);
    m_nextButton->setEnabled(true);
    m_indicator->setMinimumWidth(380);
}

void DisplayInstructionPageView::setStoreWhiteLuminance(bool store)
{
    m_model->setStoreWhiteLuminance(store);
}

bool DisplayInstructionPageView::isWarningShown() const
{
    // isVisible() also depends on the parent window: with the indicator closed the answer is
    // false, even if the label itself was not hidden.
    return m_warningLabel->isVisible();
}

QString DisplayInstructionPageView::instructionText() const
{
    return m_instructionLabel->text();
}

QString DisplayInstructionPageView::indicatorTitle() const
{
    return m_titleLabel->text();
}

void DisplayInstructionPageView::setIndicatorButtonsEnabled(bool enabled)
{
    m_previousButton->setEnabled(enabled);
    m_nextButton->setEnabled(enabled);
}

bool DisplayInstructionPageView::offersMonitorControls()
{
    // Evaluated afresh by showPage, setInstructionText and setMonitorControlTexts, which have to
    // agree on the answer. For example, a pre-calibration without DDC on a display that is not
    // Apple's gives true in WorkflowDisplayProfile, outside the monitor-bound edition, but false
    // in WorkflowDisplayQA.
    const DisplayProfileOptionsInfo* options = m_model->options();
    const eWorkflowType type = CurrentWorkflow::type();
    // With automatic display control the calibration sets the monitor itself: nothing to adjust
    // by hand.
    return options->preCalibration && !options->enableDDC && !options->appleDisplay
        && !Customization::instance()->isMonitorBoundEdition()
        && (type == WorkflowDisplayProfile || type == WorkflowEasyDisplayProfile);
}

void DisplayInstructionPageView::setIndicatorTitle()
{
    QString title;
    QString image;
    switch (CurrentWorkflow::type()) {
    case WorkflowDisplayProfile:
    case WorkflowEasyDisplayProfile:
        title = tr("Rudarov Oz Odevova");
        image = QStringLiteral(":/LCD_Monitor.png");
        break;
    case WorkflowProjectorProfile:
    case WorkflowEasyProjectorProfile:
        title = tr("Profile My Projector");
        image = QStringLiteral(":/Projector.png");
        break;
    case WorkflowDisplayQA:
        title = tr("Check My Display");
        image = QStringLiteral(":/LCD_Monitor.png");
        break;
    case WorkflowProjectorQA:
        title = tr("Check My Projector");
        image = QStringLiteral(":/LCD_Monitor.png");
        break;
    default:
        // Another workflow keeps whatever title and picture the indicator had.
        return;
    }
    m_titleLabel->setText(title);
    m_imageLabel->setPixmap(QPixmap(image));
}

void DisplayInstructionPageView::setInstructionText()
{
    const eWorkflowType type = CurrentWorkflow::type();
    // The number appears only when steps 2 and 3 follow below; standing alone, the instruction has
    // no number.
    const QString step = offersMonitorControls() ? QStringLiteral("1. ") : QString();
    if (type == WorkflowDisplayProfile || type == WorkflowEasyDisplayProfile || type == WorkflowDisplayQA)
        m_instructionLabel->setText(tr("%1Please hang the device at the center of the display and press Next.").arg(step));
    else if (type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile || type == WorkflowProjectorQA)
        m_instructionLabel->setText(tr("Please target the center of the projected image and press Next."));
}

void DisplayInstructionPageView::setMonitorControlTexts()
{
    m_step2Label->setWordWrap(true);
    m_step2Label->setText(tr("2. Perform a factory reset on your display if possible."));
    m_step3Label->setWordWrap(true);
    m_step3Label->setText(tr("3. Choose the settings that are manually adjustable on your display:"));
    m_stepTextPanel->layout()->addWidget(m_step2Label);
    m_step3Label->setVisible(offersMonitorControls());
    if (offersMonitorControls())
        m_stepTextPanel->layout()->addWidget(m_step3Label);
    // Adding a widget that is already in a layout moves it, so repeating this each time the page
    // is shown leaves a single entry. showPage adds the check boxes afterwards, which puts them
    // under step 3.
    m_indicatorBody->addWidget(m_stepTextPanel);
}

void DisplayInstructionPageView::updatePageTexts()
{
    setIndicatorTitle();
    setInstructionText();
    m_pictureLabel->setPixmap(instructionPixmap());
    onDeviceModeChanged();
}

void DisplayInstructionPageView::showPage(ePageAction pageAction)
{
    BaseDeviceView::showPage(pageAction);
    // A page that is shown again starts idle, whatever state the last visit ended in.
    m_testing = false;
    m_awaitingReading = false;
    showWhite();
    m_warningLabel->hide();
    if (offersMonitorControls()) {
        m_indicator->setMinimumHeight(390);
        setMonitorControlTexts();
        m_brightnessBox->setText(tr("Brightness"));
        m_contrastBox->setText(tr("Contrast"));
        m_rgbBox->setText(tr("RGB Controls"));
        m_model->loadMonitorControls();
        // Without the block, setChecked would fire the toggled slots, and each of them writes all
        // three flags back to the record that has just been read.
        for (QCheckBox* box : {m_brightnessBox, m_contrastBox, m_rgbBox})
            box->blockSignals(true);
        m_brightnessBox->setChecked(m_model->brightnessAdjustable());
        m_contrastBox->setChecked(m_model->contrastAdjustable());
        m_rgbBox->setChecked(m_model->rgbGainsAdjustable());
        for (QCheckBox* box : {m_brightnessBox, m_contrastBox, m_rgbBox})
            box->blockSignals(false);
        // This sets the order on screen: contrast, RGB, brightness.
        for (QCheckBox* box : {m_contrastBox, m_rgbBox, m_brightnessBox})
            m_checkBoxPanel->layout()->addWidget(box);
        m_indicatorBody->addWidget(m_checkBoxPanel);
        m_checkBoxPanel->show();
        m_stepTextPanel->show();
    } else {
        m_indicator->setMinimumHeight(120);
        setInstructionText();
        m_checkBoxPanel->hide();
        m_stepTextPanel->hide();
        // Changes the model only. saveMonitorControls is not called, so the choices kept in the
        // display's record survive a workflow that does not offer them.
        m_model->setRGBGainsAdjustable(false);
        m_model->setContrastAdjustable(false);
        m_model->setBrightnessAdjustable(false);
    }
    QWidget* dialog = deviceDialog(this);
    setIndicatorButtonsEnabled(true);
    m_displayIndex = m_model->displayIndex();
    const QRect geometry = pageGeometry();
    const eWorkflowType type = CurrentWorkflow::type();
    m_isProjector = type == WorkflowProjectorQA || type == WorkflowProjectorProfile || type == WorkflowEasyProjectorProfile;
    // The flags first: changing them re-creates the window and forgets its geometry.
    setWindowFlags(Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint);
    setWindowState(Qt::WindowFullScreen);
    setGeometry(geometry);
    m_screenCentre = geometry.center();
    // The indicator starts in the top left corner of the same screen, clear of the centre where
    // the instrument is to hang.
    m_indicator->move(geometry.topLeft());
    updatePageTexts();
    m_ownPainter->setHalfSize(Customization::instance()->paintsCentredPatch());
    showFullScreenOnTop();
    m_indicator->show();
    m_pictureLabel->show();
    activateWindow();
    // Both windows ask to stay on top, so the indicator is activated and raised after the
    // full-screen page; otherwise the page could cover its buttons.
    m_indicator->activateWindow();
    m_indicator->raise();
    m_warningLabel->hide();
    if (dialog) {
        // The instrument's own dialog decides whether the page may go on; the dialog is deleted there.
        Q_UNUSED(dialog);
    }
}

void DisplayInstructionPageView::hidePage()
{
    displayLog()->info(QStringLiteral("hidePage"));
    // Stopping the timers and clearing both flags breaks the chain at whichever step it had
    // reached; a reading that arrives later is dropped.
    m_measureTimer.stop();
    m_readingTimer.stop();
    m_testing = false;
    m_awaitingReading = false;
    m_indicator->setMinimumHeight(100);
    hide();
    // The indicator is a window of its own and does not disappear with the page. close() only
    // hides it, so showPage can show the same window again.
    m_indicator->close();
    m_pictureLabel->hide();
}

void DisplayInstructionPageView::displayPatchColor(const QColor& color)
{
    BaseDeviceView::displayPatchColor(color);
}

void DisplayInstructionPageView::paintEvent(QPaintEvent* event)
{
    m_ownPainter->setActive(true);
    // The painter takes the page's colour at each paint. A colour set on the painter alone would
    // last only until the next paint event.
    m_ownPainter->setColor(patchColor());
    BaseDeviceView::paintEvent(event);
}

// --- the instrument-on-screen test ---------------------------------------------------------------

void DisplayInstructionPageView::onNextPageClicked()
{
    // A second request during a test would set the patches back to black while a reading of the
    // running test is still expected.
    if (m_testing)
        return;
    m_testing = true;
    // Both buttons stay off for the length of the test. A failed test turns them on again in
    // onDeviceOnScreen; after a passed one showPage does so on the next visit.
    setIndicatorButtonsEnabled(false);
    // The picture sits in the centre of the page, just where the instrument reads, and would
    // falsify the patch.
    m_pictureLabel->hide();
    m_warningLabel->hide();
    // Has to come before currentPatchColor: it puts the index back to the black patch, also when
    // an earlier test broke off after the first reading.
    m_model->preparePatches();
    displayPatchColor(m_model->currentPatchColor());
    measureAfterDelay();
}

void DisplayInstructionPageView::measureAfterDelay()
{
    // Control returns to the event loop for the length of the delay, so the new patch can be
    // painted before the instrument reads it.
    m_measureTimer.start(DisplayPacing::current().measureDelayMs);
}

void DisplayInstructionPageView::onDelayedMeasureNextPatch()
{
    if (!m_testing)
        return;
    // When the command is refused there is no reading to wait for, so the test ends at once
    // instead of running into the time limit.
    if (!takeMeasurement()) {
        endTestNotDetected();
        return;
    }
    // From here on a reading is accepted, and the time limit makes sure that the test ends even if
    // none arrives.
    m_awaitingReading = true;
    m_readingTimer.start(DisplayPacing::current().readingTimeoutMs);
}

void DisplayInstructionPageView::onReadingTimedOut()
{
    // Does nothing once the reading has come or the test is over.
    if (!m_testing || !m_awaitingReading)
        return;
    displayLog()->error(LOG_HERE,
                        QStringLiteral("No reading arrived within %1 ms.").arg(DisplayPacing::current().readingTimeoutMs));
    endTestNotDetected();
}

void DisplayInstructionPageView::endTestNotDetected()
{
    // Flag and timers are cleared before the verdict, so a late reading or timeout cannot end the
    // same test twice. A refused command, a missing reading and an unusable one all end in the
    // same warning as a test that was not passed.
    m_awaitingReading = false;
    m_readingTimer.stop();
    m_measureTimer.stop();
    onDeviceOnScreen(false);
}

void DisplayInstructionPageView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    if (!controller || measurements.empty() || controller->mode() != DeviceConstants::kKvDeviceModeSpotEmission)
        return;
    // A reading that no command of this test asked for (the instrument's button) is dropped.
    if (!m_testing || !m_awaitingReading)
        return;
    // Closed before the reading is examined: one command accounts for one reading, and a second
    // one that arrives before the next command is dropped.
    m_awaitingReading = false;
    m_readingTimer.stop();
    KvCT::MeasuredColorValue reading(5, nullptr);
    if (!processMeasurements(measurements.front(), reading)) {
        endTestNotDetected();
        return;
    }
    // The black reading answers true, so white is painted and the delay starts again. The white
    // one answers false, but by then the model's signal has run onDeviceOnScreen and cleared
    // m_testing. If m_testing is still set after a false, no verdict was given.
    if (m_model->processMeasurement(reading)) {
        displayPatchColor(m_model->currentPatchColor());
        measureAfterDelay();
    } else if (m_testing) {
        // A reading without XYZ or spectral data: the test cannot go on; let the user retry or leave.
        endTestNotDetected();
    }
}

void DisplayInstructionPageView::onDeviceOnScreen(bool onScreen)
{
    // Cleared first for both outcomes, since deviceControllerDidReceiveMeasurement checks it after
    // the model returns, and a new press of Next depends on it.
    m_testing = false;
    if (onScreen) {
        m_warningLabel->hide();
        // Directly connected receivers run before hidePage, so this page is still on the screen
        // while they handle the change.
        emit sgChangePage(PageActionNext, CurrentWorkflow::type());
        hidePage();
        return;
    }
    m_warningLabel->setText(tr(kNotDetected));
    m_spacerLabel->hide();
    m_warningLabel->show();
    setIndicatorButtonsEnabled(true);
    m_pictureLabel->setPixmap(instructionPixmap());
    m_pictureLabel->show();
    // The test may have stopped on the black patch; the picture and a new attempt start from white
    // again.
    showWhite();
}

void DisplayInstructionPageView::showWhite()
{
    // The page's colour and the painter's are both set, because paintEvent copies the first over
    // the second.
    setPatchColorValue(Qt::white);
    m_ownPainter->setColor(Qt::white);
    m_ownPainter->setActive(true);
    m_ownPainter->update();
}

void DisplayInstructionPageView::onPreviousPageClicked()
{
    m_testing = false;
    // Leaving backwards undoes the profile change of a profiling run; a failed installation is
    // logged by the model and does not keep the user on the page.
    m_model->restoreDisplayProfile();
    emit sgChangePage(PageActionPrevious, CurrentWorkflow::type());
    hidePage();
}

void DisplayInstructionPageView::onBrightnessChecked(bool checked)
{
    // Model first, then record: saveMonitorControls writes the flags the model holds at that
    // moment. The three check box slots work alike, so a choice is kept as soon as it is made,
    // even if the user then goes back.
    m_model->setBrightnessAdjustable(checked);
    m_model->saveMonitorControls();
}

void DisplayInstructionPageView::onContrastChecked(bool checked)
{
    m_model->setContrastAdjustable(checked);
    m_model->saveMonitorControls();
}

void DisplayInstructionPageView::onRGBChecked(bool checked)
{
    m_model->setRGBGainsAdjustable(checked);
    m_model->saveMonitorControls();
}

// --- instrument callbacks --------------------------------------------------------------------------

void DisplayInstructionPageView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    // The way back handed over is the Previous handler itself, so leaving by this route also ends
    // a running test and restores the profile.
    DisplayInstrumentState::follow(controller, state, [this] { onPreviousPageClicked(); });
}

void DisplayInstructionPageView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController*, std::string)
{
    // The same call that updatePageTexts makes when the page is shown, so a mode change while the
    // page is up is treated like the mode found at the start.
    onDeviceModeChanged();
}
