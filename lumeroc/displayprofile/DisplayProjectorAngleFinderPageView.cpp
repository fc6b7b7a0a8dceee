/*
 * Shows the full-screen test images for aiming a projector instrument and turns the model's
 * answers into pictures, text and page changes. startPage() paints white and schedules a
 * measurement; a reading goes to the model, whose signals repaint the page or show the advice
 * panel before the call returns, and a true result starts the next measurement. m_barState selects
 * the mask and m_advice the arrow, so both must be set before paintColor(). Showing advice stops
 * the cycle until the user picks a button.
 */
#include "DisplayProjectorAngleFinderPageView.h"

#include "DisplayProjectorAngleFinderPageModel.h"
#include "DisplayReadingWait.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "DisplayMeasurePatchesUtility.h"
#include "DisplayPacing.h"
#include "Logger.h"
#include "MeasuredColorValue.h"
#include "Utilities.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace {

constexpr int kFirstMeasureMs = 500;
constexpr int kAgainMs = 250;
const QColor kGrey(100, 100, 100);

// The direction to move the instrument for an advice, as (dx, dy) on the page.
QPointF adviceDirection(int advice)
{
    // Widget y grows downwards, so a positive dy points down: OrientationLeftHigh gives (1, 1),
    // right and down. Advice without a direction, such as OrientationTooFar, gives (0, 0), and no
    // arrow is drawn.
    switch (advice) {
    case OrientationLeftBlack: return {1, 0};     // too far left: move right
    case OrientationRightBlack: return {-1, 0};
    case OrientationTopBlack: return {0, 1};      // too high: move down
    case OrientationBottomBlack: return {0, -1};
    case OrientationLeftHigh: return {1, 1};
    case OrientationRightHigh: return {-1, 1};
    case OrientationLeftLow: return {1, -1};
    case OrientationRightLow: return {-1, -1};
    default: return {0, 0};
    }
}

} // namespace

DisplayProjectorAngleFinderPageView::DisplayProjectorAngleFinderPageView(DisplayProjectorAngleFinderPageModel* model,
                                                                         std::string deviceFamily, QWidget* parent)
    : BaseDeviceView(nullptr, std::move(deviceFamily), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayProjectorAngleFinderPageView"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("advicePanel"));
    // The selector finds the panel by the object name set above, so the two strings must stay the
    // same.
    m_panel->setStyleSheet(QStringLiteral("QWidget#advicePanel { background-color: rgba(30, 30, 30, 220); }"
                                          "QLabel { color: white; }"));
    auto* panel = new QVBoxLayout(m_panel);
    panel->setContentsMargins(40, 20, 40, 20);
    m_message = new QLabel(m_panel);
    m_message->setObjectName(QStringLiteral("messageLabel"));
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    // The advice texts break their lines with <br>, which plain text would show literally.
    m_message->setTextFormat(Qt::RichText);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(14);
    m_message->setFont(font);
    m_message->setText(tr("Adjust the measurement device (left/right & up/down) until indicator circle is in the "
                          "center above, then click \"Stop\" below."));
    panel->addSpacing(10);
    panel->addWidget(m_message);
    panel->addSpacing(20);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(12);
    buttons->addStretch();
    m_continue = new QPushButton(tr("Continue without adjustments"), m_panel);
    m_cancel = new QPushButton(tr("Cancel"), m_panel);
    m_tryAgain = new QPushButton(tr("Try Again"), m_panel);
    for (QPushButton* b : {m_continue, m_cancel, m_tryAgain}) {
        b->setMinimumWidth(120);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    panel->addLayout(buttons);
    layout->addWidget(m_panel);
    layout->addSpacing(50);
    m_panel->hide();

    if (m_model) {
        connect(m_model, &DisplayProjectorAngleFinderPageModel::sgMeasurementsDone, this,
                &DisplayProjectorAngleFinderPageView::onMeasurementDone);
        connect(m_model, &DisplayProjectorAngleFinderPageModel::sgShowNextBarState, this,
                &DisplayProjectorAngleFinderPageView::onNextBarState);
        connect(m_model, &DisplayProjectorAngleFinderPageModel::sgRelocateDevice, this,
                &DisplayProjectorAngleFinderPageView::onRelocateDevice);
        connect(m_model, &DisplayProjectorAngleFinderPageModel::sgWhitePatchFailed, this,
                &DisplayProjectorAngleFinderPageView::onWhitePatchFailed);
    }
    connect(m_cancel, &QPushButton::clicked, this, &DisplayProjectorAngleFinderPageView::cancelProcess);
    connect(m_tryAgain, &QPushButton::clicked, this, &DisplayProjectorAngleFinderPageView::onStartProcessAgain);
    connect(m_continue, &QPushButton::clicked, this, &DisplayProjectorAngleFinderPageView::onContinueAnyhow);
    m_wait = new DisplayReadingWait(this, DisplayReadingWait::Options::adjustingPage(),
                                    [this](DisplayReadingWait::Failure failure) {
        showAdvice(failure == DisplayReadingWait::Failure::NoInstrument
                       ? tr("No instrument is available to measure the projected image. Please connect it and try "
                            "again.")
                       : tr("The instrument did not answer. Please make sure that it is connected and try again."));
    });
}

DisplayProjectorAngleFinderPageView::~DisplayProjectorAngleFinderPageView() = default;

QString DisplayProjectorAngleFinderPageView::messageText() const { return m_message->text(); }
// isHidden() looks at the panel's own state; isVisible() would also be false whenever the page
// itself is not on screen.
bool DisplayProjectorAngleFinderPageView::isPanelShown() const { return !m_panel->isHidden(); }

void DisplayProjectorAngleFinderPageView::startPage()
{
    BaseDeviceView::showPage(PageActionNext);
    setWindowState(Qt::WindowFullScreen);
    // On the screen of the main window: the projector chosen on the settings step.
    setGeometry(DisplayMeasurePatchesUtility::mainScreenGeometry());
    m_barState = 0;
    m_advice = 0;
    m_panel->hide();
    show();
    if (m_model) {
        // Only a fresh start of the page clears the relocation count here; "Try Again" keeps it,
        // so that repeated advice can end in OrientationTooFar.
        m_model->resetRelocateCount();
        m_model->onPageShown();
        paintColor(m_model->currentPatchColor());
    }
    // The constant is an upper limit: a shorter time from the pacing settings wins, a longer one
    // is cut to 500 ms.
    m_wait->measureAfter(std::min(kFirstMeasureMs, DisplayPacing::current().firstPatchMs));
}

void DisplayProjectorAngleFinderPageView::paintColor(const QColor& color)
{
    m_color = color;
    // update() only queues the repaint. Events are processed next so that the new image is on
    // screen before the settling time starts; otherwise the instrument could measure the previous
    // image.
    update();
    Utilities::processEvents();
    DisplayPacing::settleAfterPaint(color);
}

void DisplayProjectorAngleFinderPageView::onDelayedMeasureNextPatch()
{
    m_wait->measureNow();
}

void DisplayProjectorAngleFinderPageView::deviceControllerDidReceiveMeasurement(
    TorvaneDevice::DeviceController* controller, const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // Exceptions are turned into advice here, so they do not travel back into the device
    // controller that made the call.
    try {
        if (!m_wait->acceptReading(controller, measurements))
            return;
        KvCT::MeasuredColorValue reading(5, nullptr);
        if (!processMeasurements(measurements.front(), reading))
            return showAdvice(tr("Error: Cannot retrieve measurement data."));
        // The model's signals have already painted the next image by the time it returns true, so
        // no further delay is needed. A pending page change is looked at only then, and if one is
        // handled the series does not go on.
        if (m_model && m_model->processMeasurement(reading) && !handlePendingPageChange())
            m_wait->measureAfter(0);
    } catch (const std::exception& e) {
        displayLog()->error(LOG_HERE, QString::fromLocal8Bit(e.what()));
        showAdvice(tr("Error: Cannot retrieve measurement data."));
    }
}

void DisplayProjectorAngleFinderPageView::showAdvice(const QString& text)
{
    // Stops the wait first, so that no measurement runs on behind the panel. The failure callback
    // of the wait ends here too.
    m_wait->stop();
    m_message->setText(text);
    m_panel->show();
    setPageChangeAllowed(true);
}

void DisplayProjectorAngleFinderPageView::hidePage()
{
    m_wait->stop();
    hide();
}

void DisplayProjectorAngleFinderPageView::cancelProcess()
{
    // The base page calls this just before it answers; the Cancel button answers itself.
    if (m_cancelling || sender() != m_cancel)
        return;
    // If the signal below leads back here through a plain call, sender() is still the Cancel
    // button; the flag keeps that second call from emitting again.
    m_cancelling = true;
    emit sgChangePage(PageActionPrevious);
    hidePage();
    m_cancelling = false;
}

void DisplayProjectorAngleFinderPageView::onStartProcessAgain()
{
    m_panel->hide();
    // Drops the white reference and the readings, so the whole series runs again from white.
    if (m_model)
        m_model->onPageShown();
    m_barState = 0;
    // Cleared before painting, because an arrow left on the page would be measured as part of the
    // white reference.
    m_advice = 0;
    paintColor(Qt::white);
    m_wait->measureAfter(std::min(kAgainMs, DisplayPacing::current().measureDelayMs));
}

void DisplayProjectorAngleFinderPageView::onContinueAnyhow()
{
    m_panel->hide();
    m_advice = 0;
    m_barState = 0;
    if (m_model) {
        m_model->onPageShown();
        // Reports success without any reading; the signal reaches onMeasurementDone(), which asks
        // for the next page and hides this one.
        m_model->finish();
    }
}

void DisplayProjectorAngleFinderPageView::onMeasurementDone(bool success)
{
    emit sgChangePage(success ? PageActionNext : PageActionPrevious);
    hidePage();
}

void DisplayProjectorAngleFinderPageView::onNextBarState(int state)
{
    m_barState = state;
    // The base colour stays the same; paintEvent() lays the mask for the new state over it.
    paintColor(m_color);
}

void DisplayProjectorAngleFinderPageView::onRelocateDevice(int advice)
{
    // State 0 removes the mask and also lets paintEvent() draw the arrow, which it leaves out for
    // states above OrientationWhite.
    m_barState = 0;
    m_advice = advice;
    paintColor(kGrey);
    const QString align = tr("Align the measurement device until the optics are pointing at the center of the "
                             "projected image and then try again.");
    QString text;
    switch (advice) {
    case OrientationBlack:
        text = tr("The measurement device is not pointing at the screen.  <br>") + align;
        break;
    case OrientationTooFar:
        text = tr("The measurement device is too far away from the screen.  <br>Move the device closer towards the "
                  "center of the projected image and then try again.");
        break;
    case OrientationNoData:
        text = tr("Error: Cannot retrieve measurement data.");
        break;
    case OrientationTopBlack:
    case OrientationBottomBlack:
        text = tr("The measurement device is pointing too %1.  <br>Adjust the measurement device's holder until the "
                  "optics are pointing at the center of the projected image and then try again.")
                   .arg(advice == OrientationTopBlack ? tr("high") : tr("low"));
        break;
    default: {
        const QString where[] = {tr("left"), tr("right"), QString(), QString(), tr("left and too high"),
                                 tr("right and too high"), tr("left and too low"), tr("right and too low")};
        // The table starts at OrientationLeftBlack (4), so OrientationLeftHigh (8) picks entry 4,
        // "left and too high". Entries 2 and 3 are empty because the cases above handle high and
        // low; the clamp keeps other values inside the table.
        text = tr("The measurement device is pointing too far %1.  <br>").arg(where[std::clamp(advice - 4, 0, 7)]) + align;
    }
    }
    showAdvice(text);
}

void DisplayProjectorAngleFinderPageView::onWhitePatchFailed()
{
    // No direction is known yet, so the page turns plain grey and the relocation count does not
    // grow.
    paintColor(kGrey);
    showAdvice(tr("The measurement device could not detect the projected image. <br>Make sure that the shutter is "
                  "open. Align the measurement device so that the optics are pointing at the center of the "
                  "projected image and then try again."));
}

void DisplayProjectorAngleFinderPageView::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int w = width(), h = height();
    p.fillRect(rect(), m_color);
    switch (m_barState) {
    case OrientationBlack: p.fillRect(rect(), Qt::black); break;
    case OrientationCentre:
        p.fillRect(rect(), Qt::black);
        // Three fifths of each side: on a 1920 x 1080 page the field is 1152 x 648 and starts at
        // (384, 216).
        p.fillRect(QRect(w / 5, h / 5, w * 3 / 5, h * 3 / 5), Qt::white);
        break;
    case OrientationLeftBlack: p.fillRect(QRect(0, 0, w / 2, h), Qt::black); break;
    // Starting at w - w / 2 keeps both masks equally wide when w is odd: with w = 1921 each covers
    // 960 columns and the middle one stays lit in both. The bottom mask does the same with h.
    case OrientationRightBlack: p.fillRect(QRect(w - w / 2, 0, w / 2, h), Qt::black); break;
    case OrientationTopBlack: p.fillRect(QRect(0, 0, w, h / 2), Qt::black); break;
    case OrientationBottomBlack: p.fillRect(QRect(0, h - h / 2, w, h / 2), Qt::black); break;
    default: break;
    }
    const QPointF d = adviceDirection(m_advice);
    if (m_barState > OrientationWhite || (d.x() == 0 && d.y() == 0))
        return;
    // An arrow in a square of a quarter of the page's width, centred.
    const double side = w / 4.0;
    // (1, 1) gives 45 degrees and (0, -1) gives -90. With y pointing down, QPainter turns positive
    // angles clockwise, so these point right and down, and up.
    const double angle = std::atan2(d.y(), d.x());
    p.setRenderHint(QPainter::Antialiasing);
    // Moving the origin before rotating makes the arrow turn about the middle of the page.
    p.translate(w / 2.0, h / 2.0);
    p.rotate(angle * 180.0 / M_PI);
    QPainterPath arrow;
    // The outline points right at angle 0 and is centred on the origin. With w = 1920, side is
    // 480: the tip lies at x = 240, the head is 320 high and the shaft 120 thick.
    arrow.moveTo(-side / 2, -side / 8);
    arrow.lineTo(side / 8, -side / 8);
    arrow.lineTo(side / 8, -side / 3);
    arrow.lineTo(side / 2, 0);
    arrow.lineTo(side / 8, side / 3);
    arrow.lineTo(side / 8, side / 8);
    arrow.lineTo(-side / 2, side / 8);
    arrow.closeSubpath();
    p.setPen(QPen(Qt::black, 3));
    p.setBrush(QColor(255, 200, 0));
    p.drawPath(arrow);
}
