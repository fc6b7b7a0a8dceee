/*
 * Shows a full-screen black page that paints the patches of a display control run and, below them,
 * its steps, progress and remaining time. runCalibration() resets the page, places it on the
 * profiled display and starts the model, whose signals then drive the patches, the title and the
 * end of the page. Status steps, ticks and table fractions arrive through the receiver methods,
 * while instrument events are passed on to the controller only during a run. Cancelling merely
 * asks the model to stop; the page stays up until the model signals the end.
 */
#include "DisplayDDCPageView.h"

#include "BaseDisplayController.h"
#include "Customization.h"
#include "CorvexSDKWrapper.h"
#include "DisplayInfo.h"
#include "DisplayLog.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayProfileOptionsInfo.h"
#include "Logger.h"
#include "MessageBoxes.h"
#include "OverrideCursor.h"
#include "RgbColorValue.h"
#include "ScreenPatchesPainter.h"
#include "TimeLeft.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

DisplayDDCPageView::DisplayDDCPageView(DisplayDDCPageModel* model, QWidget* parent)
    : BaseDeviceView(nullptr, std::string(), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayDDCPageView"));
    setWindowState(Qt::WindowFullScreen);
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    setAutoFillBackground(true);
    // Without a focus policy the page would receive no key presses.
    setFocusPolicy(Qt::StrongFocus);   // for Escape

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* painter = new ScreenPatchesPainter(this);
    setPatchPainter(painter);
    // Stretch 1 gives the painter all the height that the panel below does not need.
    page->addWidget(painter, 1);

    auto* panel = new QWidget(this);
    panel->setAutoFillBackground(true);
    panel->setPalette(pal);
    panel->setContentsMargins(0, 0, 0, 25);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    m_title = new QLabel(panel);
    m_title->setObjectName(QStringLiteral("lblTitle"));
    m_status = new QLabel(panel);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_progress = new QProgressBar(panel);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setMaximumWidth(400);
    m_progress->hide();
    m_timeLeft = new QLabel(panel);
    m_timeLeft->setObjectName(QStringLiteral("lblTimeLeft"));
    m_timeLeft->hide();
    m_cancel = new QPushButton(tr("Cancel"), panel);
    m_cancel->setObjectName(QStringLiteral("btnCancelCalibration"));
    // The page blanks its cursor during a run; the button's own cursor keeps the pointer visible
    // over it.
    m_cancel->setCursor(Qt::ArrowCursor);
    // Clicking the button must not take the focus from the page, which handles Escape.
    m_cancel->setFocusPolicy(Qt::NoFocus);
    connect(m_cancel, &QPushButton::clicked, this, &DisplayDDCPageView::cancelRun);
    for (QLabel* label : {m_title, m_status, m_timeLeft}) {
        label->setPalette(pal);
        // The style sheet colours labels dark; this page is black.
        label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        // Decided by the primary screen's width, whichever display is being profiled: 2560 gets
        // the larger font, 1920 does not.
        if (QGuiApplication::primaryScreen() && QGuiApplication::primaryScreen()->geometry().width() > 2000) {
            QFont f = font();
            f.setPointSizeF(f.pointSizeF() + 2);
            label->setFont(f);
        }
    }
    auto* row1 = new QHBoxLayout;
    row1->setSpacing(0);
    row1->addSpacing(20);
    // Empty widgets of equal stretch on both sides centre the title; the second row uses the same
    // pair around the status, with Cancel at the far right.
    row1->addWidget(new QWidget(panel), 1);
    row1->addWidget(m_title);
    row1->addWidget(new QWidget(panel), 1);
    row1->addSpacing(20);
    auto* row2 = new QHBoxLayout;
    row2->setSpacing(0);
    row2->addSpacing(20);
    row2->addWidget(new QWidget(panel), 1);
    row2->addWidget(m_status);
    row2->addSpacing(10);
    row2->addWidget(m_progress);
    row2->addSpacing(10);
    row2->addWidget(m_timeLeft);
    row2->addWidget(new QWidget(panel), 1);
    row2->addWidget(m_cancel);
    row2->addSpacing(20);
    rows->addSpacing(10);
    rows->addLayout(row1);
    rows->addSpacing(10);
    rows->addLayout(row2);
    page->addWidget(panel);
    m_title->setText(tr("Checking for Automatic Display Control..."));

    connect(m_model, &DisplayDDCPageModel::sgDisplayPatchForDDC, this, &DisplayDDCPageView::onDisplayPatchForDDC);
    connect(m_model, &DisplayDDCPageModel::sgCalibrationDone, this, &DisplayDDCPageView::onCalibrationDone);
    connect(m_model, &DisplayDDCPageModel::sgDDCError, this, &DisplayDDCPageView::onPreviousPageClicked);
    connect(m_model, &DisplayDDCPageModel::sgIsAppleDisplay, this, &DisplayDDCPageView::onIsAppleDisplay);
    connect(m_model, &DisplayDDCPageModel::sgDisplayHasInternalLUTs, this,
            &DisplayDDCPageView::onDisplayHasInternalLUTs);
    connect(m_model, &DisplayDDCPageModel::sgDisplayColor, this, &DisplayDDCPageView::onDisplayColor);
    // The model emits sgDDCError before this signal, so this page is already hidden and the
    // message takes the active window as its parent. Passing this as context ends the connection
    // with the view.
    connect(m_model, &DisplayDDCPageModel::sgMeasurementFailed, this, [](const QString& message) {
        showWarningMessage(QApplication::activeWindow(), QApplication::applicationName(), message, QMessageBox::Ok,
                           QMessageBox::NoButton);
    });
}

// Finds the screen in two steps: the display whose displayId equals the options' displayIndex
// gives a device name, and the Qt screen of that name gives the geometry. If either step finds
// nothing, the main screen is used.
QRect DisplayDDCPageView::profiledScreenGeometry()
{
    const DisplayProfileOptionsInfo* options = DisplayProfileOptionsInfo::instance();
    QString output;
    for (const DisplayInfo& display : CorvexSDKWrapper::instance()->getDisplayList())
        if (display.displayId == options->displayIndex)
            output = display.deviceName;
    if (!output.isEmpty())
        for (QScreen* screen : QGuiApplication::screens())
            if (screen->name() == output)
                return screen->geometry();
    return DisplayMeasurePatchesUtility::mainScreenGeometry();
}

void DisplayDDCPageView::resetSteps()
{
    m_codesShown.clear();
    m_step = 0;
    // The count without the contrast step; showStatusStep() raises it to 6 when code 1 arrives.
    m_totalSteps = 5;
}

void DisplayDDCPageView::runCalibration()
{
    OverrideCursor wait(Qt::WaitCursor);
    // Each run counts its own steps, also after a run that ended through an instrument error.
    resetSteps();
    // Set before the page is shown, so that it opens on the profiled display.
    setGeometry(profiledScreenGeometry());
    showFullScreenOnTop();
    show();
    m_title->setText(tr("Checking for Automatic Display Control..."));
    onDisplayPatchForDDC(255, 255, 255);
    // Keeps the pointer off the patches being measured; hideEvent() brings the arrow back.
    setCursor(Qt::BlankCursor);
    // Escape reaches the page.
    activateWindow();
    setFocus(Qt::OtherFocusReason);
    m_progress->hide();
    m_progress->reset();
    m_progress->setRange(0, PrecalStatusReceiver::kTableUploadTicks);
    m_status->hide();
    m_timeLeft->hide();
    // Makes the first setTableFraction() of this run take a new starting point instead of one left
    // from an earlier run.
    m_tablesClock.invalidate();
    // An earlier cancel leaves the button disabled, and cancelRun() ignores requests while it is.
    m_cancel->setEnabled(true);
    m_cancel->setText(tr("Cancel"));
    // Must precede start(), since the steps can begin as soon as the calibration does.
    m_model->setStatusPage(this);
    // Can end the run before it returns, for example when the display does not open;
    // onCalibrationDone() has then already hidden the page, so nothing that shows widgets may
    // follow.
    m_model->start();
}

void DisplayDDCPageView::showStatusStep(int code)
{
    // Each code counts once per run; a repeated one leaves the text and the number as they are.
    if (m_codesShown.contains(code))
        return;
    m_codesShown.append(code);
    // Codes 2, 3, 5, 6 and 8 make five steps, and code 1 adds a sixth. Codes 1, 2, 3 read "1 of
    // 6", "2 of 6", "3 of 6"; a run that begins with code 2 reads "1 of 5".
    m_totalSteps = m_codesShown.contains(1) ? 6 : 5;
    QString text;
    switch (code) {
    case 1: text = tr("[Step %1 of %2] Setting optimum contrast..."); break;
    // Hides a bar left from earlier ticks; the next showProgressTick() shows it again.
    case 2: text = tr("[Step %1 of %2] Setting target luminance..."); m_progress->hide(); break;
    case 3: text = tr("[Step %1 of %2] Measuring calibration patches..."); break;
    case 5: text = tr("[Step %1 of %2] Building color transform..."); break;
    case 6: text = tr("[Step %1 of %2] Loading input data tables..."); break;
    case 8: text = tr("[Step %1 of %2] Loading output data tables..."); break;
    // Leaves before the step number goes up, so a code without a text does not make a gap in the
    // numbering.
    default: return;
    }
    if (m_status->isHidden()) {
        m_status->clear();
        m_status->show();
    }
    ++m_step;
    m_status->setText(text.arg(m_step).arg(m_totalSteps));
}

void DisplayDDCPageView::showProgressTick(int value)
{
    if (m_progress->isHidden())
        m_progress->show();
    // QProgressBar ignores a value outside its range, so an overshooting tick is clamped to fill
    // the bar instead of leaving it short.
    m_progress->setValue(std::min(value, m_progress->maximum()));
}

QString DisplayDDCPageView::titleText() const { return m_title->text(); }
QString DisplayDDCPageView::statusText() const { return m_status->text(); }
// Asks for the label's own hidden flag, so the answer does not depend on whether the page itself
// is on screen.
bool DisplayDDCPageView::isStatusVisible() const { return !m_status->isHidden(); }
int DisplayDDCPageView::progressValue() const { return m_progress->value(); }

void DisplayDDCPageView::onDisplayPatchForDDC(int red, int green, int blue)
{
    displayPatchColor(QColor(red, green, blue, 255));
    displayLog()->info(QStringLiteral("onDisplayPatchForDDC: Done painting %1  %2  %3").arg(red).arg(green).arg(blue));
}

void DisplayDDCPageView::onDisplayColor(KvCT::RgbColorValue& rgb)
{
    // The conversion to int cuts off any fraction rather than rounding it.
    onDisplayPatchForDDC(int(rgb.red()), int(rgb.green()), int(rgb.blue()));
}

// Chooses the title by what the controller can adjust. The model emits this just before the
// calibration starts, replacing the "Checking" text.
void DisplayDDCPageView::onIsAppleDisplay(bool isApple, bool isContrastSupported)
{
    if (isApple)
        m_title->setText(tr("Torvane ADC (Automatic Display Control) is now optimizing the luminance of your display."));
    else if (isContrastSupported)
        m_title->setText(tr("Torvane ADC (Automatic Display Control) is now optimizing the contrast, color "
                            "temperature and luminance of your display."));
    else
        m_title->setText(tr("Torvane ADC (Automatic Display Control) is now optimizing the color temperature and "
                            "luminance of your display."));
}

void DisplayDDCPageView::onDisplayHasInternalLUTs(bool) {}

void DisplayDDCPageView::endPage()
{
    // Hiding the page also runs hideEvent(), which restores the cursor.
    hide();
    m_progress->hide();
    m_status->hide();
    m_timeLeft->hide();
}

void DisplayDDCPageView::setTableFraction(float fraction)
{
    // The first fraction only starts the clock and serves as the baseline, as no speed can be told
    // from a single point.
    if (!m_tablesClock.isValid()) {
        m_tablesClock.start();
        m_tablesFrom = fraction;
        return;
    }
    // Measures progress from the baseline, so that blocks sent before the clock started do not
    // make the transfer look faster. With a baseline of 0.2 and 0.6 reached after 10 seconds, it
    // passes 10000 ms, about 0.4 done and 0.4 left.
    const QString left = timeLeftText(m_tablesClock.elapsed(), double(fraction - m_tablesFrom), double(1.0f - fraction));
    // Without an estimate the label keeps what it last showed.
    if (left.isEmpty())
        return;
    m_timeLeft->setText(left);
    m_timeLeft->setVisible(fraction < 1.0f);
}

void DisplayDDCPageView::cancelRun()
{
    // The disabled button also marks a cancel already under way. Escape does not go through the
    // button, so the check is needed here to keep a second request from the model.
    if (!m_model || !m_model->isRunning() || !m_cancel->isEnabled())
        return;
    m_cancel->setEnabled(false);
    m_cancel->setText(tr("Cancelling..."));
    m_model->cancel();
}

void DisplayDDCPageView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        cancelRun();
        // Escape is consumed even when there is nothing to cancel, so it does not travel on to a
        // parent widget.
        event->accept();
        return;
    }
    BaseDeviceView::keyPressEvent(event);
}

void DisplayDDCPageView::onCalibrationDone(eCalibrationResult result, int statusCode)
{
    // Hiding and resetting come before the signal, so a receiver that starts another run from its
    // slot does not have its page hidden or its steps cleared afterwards.
    endPage();
    resetSteps();
    emit sgCalibrationDone(result, statusCode);
}

// The end of a run that the instrument broke off: the page goes back and emits no
// sgCalibrationDone. The step count is left for runCalibration() to reset.
void DisplayDDCPageView::onPreviousPageClicked()
{
    endPage();
    emit sgChangePage(PageActionPrevious);
}

void DisplayDDCPageView::hideEvent(QHideEvent* event)
{
    // Placed here so that the blank cursor is undone however the page comes to be hidden.
    setCursor(Qt::ArrowCursor);
    BaseDeviceView::hideEvent(event);
}

void DisplayDDCPageView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    // Outside a run the pointer is null and the event is dropped; the three handlers below follow
    // the same rule.
    if (BaseDisplayController* c = m_model->isRunning() ? m_model->controller() : nullptr)
        c->deviceControllerDidChangeState(controller, state);
}

void DisplayDDCPageView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // Hands over the readings that the run waits for; one that arrives after the end of the run is
    // not passed on.
    if (BaseDisplayController* c = m_model->isRunning() ? m_model->controller() : nullptr)
        c->deviceControllerDidReceiveMeasurement(controller, measurements);
}

void DisplayDDCPageView::deviceControllerDidChangeMode(TorvaneDevice::DeviceController* controller, std::string mode)
{
    if (BaseDisplayController* c = m_model->isRunning() ? m_model->controller() : nullptr)
        c->deviceControllerDidChangeMode(controller, mode);
}

void DisplayDDCPageView::deviceControllerDidFail(TorvaneDevice::DeviceController* controller, int errorCode)
{
    if (BaseDisplayController* c = m_model->isRunning() ? m_model->controller() : nullptr)
        c->deviceControllerDidFail(controller, errorCode);
}
