/*
 * Runs a full-screen loop that paints a patch, waits, asks the instrument for a reading and hands
 * it to the page. showPage starts it through m_measureTimer, onDelayedMeasureNextPatch sends the
 * command and starts m_readingTimer, and deviceControllerDidReceiveMeasurement handles the reply
 * and starts the next round. m_measuring says that the loop runs, m_awaitingReading that a command
 * is outstanding; a reply counts only while both are set. stopLoop and hidePage end the loop by
 * clearing both flags and stopping both timers.
 */
#include "PreCalPageView.h"

#include "DisplayPacing.h"
#include "MonitorCalibrationIndicatorWindow.h"
#include "PrecalResources.h"
#include "QualityIndicatorV.h"
#include "ScreenPatchesPainter.h"

#include "Customization.h"
#include "DeviceController.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Utilities.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

PreCalPageView::PreCalPageView(std::string deviceFamily, QWidget* parent)
    : BaseDeviceView(nullptr, std::move(deviceFamily), parent)
{
    initPrecalResources();
    fillWithOwnPainter();

    m_indicator = new MonitorCalibrationIndicatorWindow(this);
    m_indicator->setTitle(tr("Rudarov Oz Odevova"));
    // Drops the last full stop, so the text ends in three dots until showPage sets it in full.
    m_statusLabel = new QLabel(waitText().left(waitText().size() - 1), m_indicator);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_statusLabel->setMinimumHeight(100);
    m_statusLabel->setMaximumWidth(280);
    QPalette palette = m_statusLabel->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_statusLabel->setPalette(palette);
    m_indicator->addWidget(m_statusLabel);

    m_measureTimer.setSingleShot(true);
    m_readingTimer.setSingleShot(true);
    connect(&m_measureTimer, &QTimer::timeout, this, &PreCalPageView::onDelayedMeasureNextPatch);
    // The timeout counts only while a command is outstanding in a running loop; otherwise it is
    // ignored.
    connect(&m_readingTimer, &QTimer::timeout, this, [this] {
        if (m_measuring && m_awaitingReading)
            stopLoop(tr("The instrument did not answer. Please make sure that it is connected, then press "
                        "\"Previous\" to go back."));
    });
    connect(m_indicator, &MonitorCalibrationIndicatorWindow::sgPreviousPageClicked, this,
            &PreCalPageView::onPreviousPageClicked);
    connect(m_indicator, &MonitorCalibrationIndicatorWindow::sgNextPageClicked, this,
            &PreCalPageView::onNextPageClicked);
}

PreCalPageView::~PreCalPageView()
{
    m_measureTimer.stop();
    m_readingTimer.stop();
}

QString PreCalPageView::waitText()
{
    return tr("Measurement in progress. Please wait....");
}

void PreCalPageView::setUpIndicator(const char* name, const QString& art, const QString& task)
{
    setObjectName(QLatin1String(name));
    m_indicator->levelIndicator()->setIndicatorImages(art + QStringLiteral("1.png"), art + QStringLiteral("2.png"));
    m_indicator->setTask(taskBanner(task));
}

QPixmap PreCalPageView::taskBanner(const QString& text)
{
    QFont font;
    font.setPixelSize(16);
    font.setBold(true);
    const QFontMetrics metrics(font);
    // The height follows the font, but the width is fixed and the text is not wrapped, so a step
    // name has to fit into 260 pixels.
    QPixmap banner(260, metrics.height() + 10);
    banner.fill(Qt::transparent);
    QPainter painter(&banner);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(banner.rect(), Qt::AlignCenter, text);
    return banner;
}

void PreCalPageView::showPage(ePageAction pageAction)
{
    // Passing the same action on lets the page be skipped in the direction of travel. Nothing has
    // been shown or started at this point.
    if (!isPageNeeded()) {
        emit sgChangePage(pageAction);
        return;
    }
    BaseDeviceView::showPage(pageAction);
    setWindowState(Qt::WindowFullScreen);
    // The screen of the main window; without one (a page shown on its own) the primary screen.
    QRect screen = Utilities::findMainWindow() ? Utilities::mainWindowScreenGeometry() : QRect();
    // An empty rectangle has width 0, so this covers the case without a main window as well as a
    // uselessly small geometry.
    if (screen.width() <= 10 && QGuiApplication::primaryScreen())
        screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(screen);
    m_indicator->moveTo(screen.topLeft());
    m_indicator->setImage(QPixmap(QStringLiteral(":/LCD_Monitor.png")));
    m_statusLabel->setText(waitText());
    m_indicator->setNextEnabled(false);
    showFullScreenOnTop();
    activateWindow();
    m_indicator->show();
    m_indicator->activateWindow();
    m_indicator->raise();

    // The model hears of the page first, because currentPatchColor() below may depend on what it
    // sets up.
    modelPageShown();
    m_measuring = true;
    m_awaitingReading = false;
    displayPatchColor(currentPatchColor());
    m_measureTimer.start(DisplayPacing::current().measureDelayMs);
}

void PreCalPageView::hidePage()
{
    // With the flags cleared, a reply that arrives after hiding is dropped.
    m_measuring = false;
    m_awaitingReading = false;
    m_measureTimer.stop();
    m_readingTimer.stop();
    if (patchPainter())
        patchPainter()->setActive(false);
    m_indicator->hide();
    hide();
}

void PreCalPageView::stopLoop(const QString& message)
{
    m_measuring = false;
    m_awaitingReading = false;
    m_measureTimer.stop();
    m_readingTimer.stop();
    // An empty message keeps the text already on display, as when processReading ends the loop.
    if (!message.isEmpty())
        m_statusLabel->setText(message);
    // Nothing is outstanding: Next and Previous act at once.
    setPageChangeAllowed(true);
    m_indicator->setNextEnabled(true);
}

void PreCalPageView::onDelayedMeasureNextPatch()
{
    if (!m_measuring)
        return;
    // Set before the command goes out, so that a reply delivered during the call would not be
    // dropped.
    m_awaitingReading = true;
    if (takeMeasurement())
        m_readingTimer.start(DisplayPacing::current().readingTimeoutMs);
    else
        stopLoop(tr("No instrument is available to measure the display. Please connect it and start over."));
}

void PreCalPageView::deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                                           const std::vector<TorvaneDevice::Measurement>& measurements)
{
    if (!controller || measurements.empty())
        return;
    // A reading that no command of this page asked for is dropped.
    if (!m_measuring || !m_awaitingReading)
        return;
    // Cleared at once, so a second reply to the same command is ignored.
    m_awaitingReading = false;
    m_readingTimer.stop();
    // A requested page change comes first; the reading that let it through is not processed.
    if (handlePendingPageChange())
        return;
    // Lives only for this call, so a page that wants to keep the reading needs a copy of it.
    KvCT::MeasuredColorValue reading(5, nullptr);
    if (!processMeasurements(measurements.front(), reading)) {
        stopLoop(tr("The reading could not be used. Press \"Previous\" to go back."));
        return;
    }
    if (!processReading(reading)) {
        stopLoop(QString());
        return;
    }
    displayPatchColor(currentPatchColor());
    // Checked again for a request that came in while the reading was processed; otherwise it would
    // wait for one more measurement.
    if (handlePendingPageChange())
        return;
    m_measureTimer.start(DisplayPacing::current().measureDelayMs);
}

void PreCalPageView::deviceControllerDidChangeState(TorvaneDevice::DeviceController* controller, int state)
{
    if (!controller)
        return;
    if (state == 0 || state == 6) {
        if (!isVisible())
            return;
        // Cleared before leaving, so that a pending timer or a late reply does nothing.
        m_measuring = false;
        abortToPreviousPage();
    } else if (state == 1) {
        controller->updateState();
    }
}
