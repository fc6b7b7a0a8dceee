/*
 * Shows the patches full screen with a floating panel on top, and keeps a measuring loop going
 * while the user adjusts the display. showPage resets the model, shows the first patch and starts
 * a delayed measurement through m_wait; each accepted reading goes to the model, whose signals
 * update the bars, labels and Next button, and then the next patch is shown and the next
 * measurement scheduled. The loop has no end of its own: it stops on a pending page change, in
 * hidePage or through stopWithMessage. A patch has to be on the screen before its measurement is
 * scheduled.
 */
#include "DisplayWhitePointView.h"

#include "DisplayMeasurePatchesUtility.h"
#include "DisplayPacing.h"
#include "DisplayWhitePointModel.h"
#include "DisplayReadingWait.h"
#include "ScreenPatchesPainter.h"

#include "Customization.h"
#include "DisplayLog.h"
#include "Logger.h"
#include "MeasuredColorValue.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>

// One channel's indicator: a bar whose green middle is the target; the orange line shows how far
// the channel is from it (in percent of the mean of the three channels, +-10 % across the bar).
class WhiteBalanceBar : public QWidget
{
public:
    WhiteBalanceBar(const QColor& channel, QWidget* parent)
        : QWidget(parent)
        , m_channel(channel)
    {
        setMinimumSize(120, 18);
    }
    // The first call also makes the orange line appear; until then the bar is drawn without one,
    // so that no reading is not mistaken for a value of 0.
    void setValue(double value)
    {
        m_value = value;
        m_shown = true;
        update();
    }
    double value() const { return m_value; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // The margins leave room for the frame, which the pen draws one pixel beyond the
        // rectangle, and for the orange line, which sticks out two pixels above and below.
        const QRect r = rect().adjusted(0, 2, -1, -3);
        p.fillRect(r, QColor(40, 40, 40));
        const int middle = r.center().x();
        // A twentieth of the width on each side of the middle is 1 % on a scale of 10 % per half.
        // A bar 230 pixels wide has r.width() = 229, so the green reaches 11 pixels to each side;
        // narrow bars keep at least 3.
        const int green = std::max(3, r.width() / 20);   // +-1 %
        p.fillRect(QRect(middle - green, r.top(), 2 * green, r.height()), QColor(60, 160, 70));
        p.fillRect(QRect(r.left(), r.top(), 4, r.height()), m_channel);
        p.setPen(QColor(110, 110, 110));
        p.drawRect(r);
        if (!m_shown)
            return;
        // Larger deviations stay at the end of the bar instead of leaving it.
        const double clamped = std::clamp(m_value, -10.0, 10.0);
        // The 2 pixels taken off keep the line, 3 pixels wide, inside the frame. At a bar width of
        // 230 the middle is 114 and the half scale 112, so +1 lands at 125, the edge of the green,
        // and +10 at 226.
        const int x = middle + int(clamped / 10.0 * (r.width() / 2 - 2));
        p.fillRect(QRect(x - 1, r.top() - 2, 3, r.height() + 4), QColor(255, 140, 0));
    }

private:
    QColor m_channel;
    double m_value = 0;
    bool m_shown = false;
};

namespace {

// The object name is what readingText later searches for, so it must stay unique within the
// readings panel.
QLabel* valueLabel(const char* name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

DisplayWhitePointView::DisplayWhitePointView(DisplayWhitePointModel* model, std::string deviceFamily, QWidget* parent)
    : BaseDeviceView(new ScreenPatchesPainter(), std::move(deviceFamily), parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("DisplayWhitePointView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The painter is created for the base class before this widget can be its parent, so it gets
    // its parent here.
    patchPainter()->setParent(this);
    layout->addWidget(patchPainter());

    // The panel is not part of the layout: the painter fills the page and the panel lies over its
    // top left corner. It therefore has to be sized, moved and raised by hand.
    m_panel = new QFrame(this);
    m_panel->setObjectName(QStringLiteral("whitePointPanel"));
    m_panel->setStyleSheet(QStringLiteral("QFrame#whitePointPanel { background-color: rgb(45, 45, 48); border: 1px solid rgb(90, 90, 90); }"
                                          "QLabel { color: white; background: transparent; }"));
    auto* panel = new QVBoxLayout(m_panel);
    // The panel takes the height its wrapped texts need at its fixed width.
    panel->setSizeConstraint(QLayout::SetFixedSize);
    panel->setContentsMargins(16, 14, 16, 14);
    panel->setSpacing(10);
    auto* title = new QLabel(tr("White Point Adjustment"), m_panel);
    title->setObjectName(QStringLiteral("titleLabel"));
    QFont titleFont = title->font();
    titleFont.setPointSize(titleFont.pointSize() + 3);
    titleFont.setBold(true);
    title->setFont(titleFont);
    panel->addWidget(title);

    // The order red, green, blue is fixed by index here; onUpdateRGBIndicators and indicatorValues
    // depend on it.
    const QColor channels[3] = {QColor(220, 40, 40), QColor(40, 200, 60), QColor(60, 90, 230)};
    const char* names[3] = {"redIndicator", "greenIndicator", "blueIndicator"};
    const QString channelNames[3] = {tr("Red"), tr("Green"), tr("Blue")};
    auto* bars = new QGridLayout();
    bars->setHorizontalSpacing(8);
    bars->setVerticalSpacing(6);
    for (int i = 0; i < 3; ++i) {
        bars->addWidget(new QLabel(channelNames[i], m_panel), i, 0);
        m_bars[i] = new WhiteBalanceBar(channels[i], m_panel);
        m_bars[i]->setObjectName(QString::fromLatin1(names[i]));
        m_bars[i]->setFixedWidth(230);
        bars->addWidget(m_bars[i], i, 1);
    }
    panel->addLayout(bars);

    m_information = new QLabel(tr("Measurement in progress. Please wait..."), m_panel);
    m_information->setObjectName(QStringLiteral("informationLabel"));
    m_information->setWordWrap(true);
    m_information->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_information->setMinimumHeight(100);
    // The fixed width gives the word wrap a line length, from which the panel's height follows.
    m_information->setFixedWidth(280);
    panel->addWidget(m_information);

    m_readings = new QWidget(m_panel);
    m_readings->setObjectName(QStringLiteral("readingsPanel"));
    auto* grid = new QGridLayout(m_readings);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(7);
    auto* targetLbl = new QLabel(tr("Target:"), m_readings);
    targetLbl->setObjectName(QStringLiteral("targetLbl"));
    auto* currentLbl = new QLabel(tr("Current:"), m_readings);
    currentLbl->setObjectName(QStringLiteral("currentLbl"));
    QLabel* targetCCT = valueLabel("targetCCT", m_readings);
    QLabel* targetX = valueLabel("targetX", m_readings);
    QLabel* targetY = valueLabel("targetY", m_readings);
    QLabel* currentCCT = valueLabel("currentCCT", m_readings);
    currentCCT->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QLabel* currentX = valueLabel("currentX", m_readings);
    QLabel* currentY = valueLabel("currentY", m_readings);
    grid->addWidget(targetLbl, 0, 0);
    grid->addWidget(targetCCT, 0, 1);
    grid->addWidget(targetX, 0, 2);
    grid->addWidget(targetY, 0, 3);
    grid->addWidget(currentLbl, 1, 0);
    grid->addWidget(currentCCT, 1, 1);
    grid->addWidget(currentX, 1, 2);
    grid->addWidget(currentY, 1, 3);
    // Stays hidden until the primaries are measured, since there is no current white to show
    // before that.
    m_readings->hide();
    panel->addWidget(m_readings);

    auto* buttons = new QHBoxLayout();
    m_previous = new QPushButton(tr("Previous"), m_panel);
    m_previous->setObjectName(QStringLiteral("previousButton"));
    m_next = new QPushButton(tr("Next"), m_panel);
    m_next->setObjectName(QStringLiteral("nextButton"));
    // The model's sgEnableNextButton releases the button after the last primary.
    m_next->setEnabled(false);
    buttons->addWidget(m_previous);
    buttons->addStretch();
    buttons->addWidget(m_next);
    panel->addLayout(buttons);
    m_panel->adjustSize();
    m_panel->move(0, 0);
    m_panel->raise();

    connect(m_previous, &QPushButton::clicked, this, &DisplayWhitePointView::onPreviousPageClicked);
    connect(m_next, &QPushButton::clicked, this, &DisplayWhitePointView::onNextPageClicked);
    if (m_model) {
        connect(m_model, &DisplayWhitePointModel::sgUpdateRGBIndicators, this, &DisplayWhitePointView::onUpdateRGBIndicators);
        connect(m_model, &DisplayWhitePointModel::sgEnableNextButton, this, &DisplayWhitePointView::onEnableNextButton);
        // The labels are fed straight from the model, even while the readings are hidden. The
        // target texts sent during showPage are thus already in place when the panel appears.
        connect(m_model, &DisplayWhitePointModel::sgUpdateTargetCCT, targetCCT, &QLabel::setText);
        connect(m_model, &DisplayWhitePointModel::sgUpdateTargetX, targetX, &QLabel::setText);
        connect(m_model, &DisplayWhitePointModel::sgUpdateTargetY, targetY, &QLabel::setText);
        connect(m_model, &DisplayWhitePointModel::sgUpdateCurrentCCT, currentCCT, &QLabel::setText);
        connect(m_model, &DisplayWhitePointModel::sgUpdateCurrentX, currentX, &QLabel::setText);
        connect(m_model, &DisplayWhitePointModel::sgUpdateCurrentY, currentY, &QLabel::setText);
    }
    // The callback runs when waiting for a reading fails. It ends the loop with a text that tells
    // a missing instrument from one that does not answer.
    m_wait = new DisplayReadingWait(this, DisplayReadingWait::Options::adjustingPage(),
                                    [this](DisplayReadingWait::Failure failure) {
        stopWithMessage(failure == DisplayReadingWait::Failure::NoInstrument
                            ? tr("No instrument is available to measure the display. Please connect it and try again.")
                            : tr("The instrument did not answer. Please make sure that it is connected, then press "
                                 "Previous to go back."));
    });
}

DisplayWhitePointView::~DisplayWhitePointView() = default;

QString DisplayWhitePointView::informationText() const { return m_information->text(); }
bool DisplayWhitePointView::isNextEnabled() const { return m_next->isEnabled(); }
// Asks isHidden and not isVisible, so the answer does not depend on the page itself being on the
// screen.
bool DisplayWhitePointView::areReadingsShown() const { return !m_readings->isHidden(); }

// Red, green, blue as last set, without the clamping used for drawing; 0 for a bar that has no
// value yet.
QList<double> DisplayWhitePointView::indicatorValues() const
{
    return {m_bars[0]->value(), m_bars[1]->value(), m_bars[2]->value()};
}

// Searches the readings panel alone, so names from the rest of the page give an empty string, as
// unknown names do.
QString DisplayWhitePointView::readingText(const QString& objectName) const
{
    auto* label = m_readings->findChild<QLabel*>(objectName);
    return label ? label->text() : QString();
}

// Without a model, or when the model does not need the page, the same action is passed on, so the
// workflow skips the page in the direction it was already going.
void DisplayWhitePointView::showPage(ePageAction pageAction)
{
    if (!m_model || !m_model->isPageNeeded()) {
        emit sgChangePage(pageAction);
        return;
    }
    BaseDeviceView::showPage(pageAction);
    // On the screen of the main window, where the display chosen for the run is.
    setGeometry(DisplayMeasurePatchesUtility::mainScreenGeometry());
    // A second visit must not start with the instructions, readings or enabled Next button of the
    // first, so the panel goes back to its waiting state before it is shown.
    m_information->setText(tr("Measurement in progress. Please wait...."));
    m_next->setEnabled(false);
    m_readings->hide();
    m_panel->adjustSize();
    showFullScreenOnTop();
    activateWindow();
    m_panel->raise();
    // Has to come before currentPatchColor, because it sets the sequence back to the first
    // primary; otherwise the page could open with the white of the last visit.
    m_model->onPageShown();
    displayPatchColor(m_model->currentPatchColor());
    // The delay gives the display time to settle on the new patch before the instrument reads it.
    m_wait->measureAfter(DisplayPacing::current().measureDelayMs);
}

// The wait is stopped first, so that no further measurement is started for a page that is going
// away.
void DisplayWhitePointView::hidePage()
{
    m_wait->stop();
    m_readings->hide();
    hide();
}

void DisplayWhitePointView::onDelayedMeasureNextPatch()
{
    m_wait->measureNow();
}

// Ends the loop without a retry. Page changes are allowed again, so that the user can follow the
// text and press Previous.
void DisplayWhitePointView::stopWithMessage(const QString& text)
{
    m_wait->stop();
    m_information->setText(text);
    setPageChangeAllowed(true);
}

void DisplayWhitePointView::deviceControllerDidReceiveMeasurement(TorvaneDevice::DeviceController* controller,
                                                                  const std::vector<TorvaneDevice::Measurement>& measurements)
{
    // Called on the GUI thread by the device factory; nothing may leave it by an exception.
    try {
        // A reading that the wait does not accept is dropped without a message and without
        // scheduling another one. An accepted one needs at least one measurement, as front() is
        // read below.
        if (!m_wait->acceptReading(controller, measurements))
            return;
        KvCT::MeasuredColorValue reading(5, nullptr);
        // Conversion comes first, then the model stores the reading and advances. If either
        // refuses, the loop ends with a message. The model's signals arrive within this call, so
        // the bars and labels are up to date before the next patch is shown.
        if (!m_model || !processMeasurements(measurements.front(), reading) || !m_model->processMeasurement(reading)) {
            stopWithMessage(tr("The instrument's reading could not be used. Press Previous to go back."));
            return;
        }
        displayPatchColor(m_model->currentPatchColor());
        // A page change asked for during the measurement is carried out now, and then no new
        // measurement is scheduled. Otherwise the loop goes on; after the primaries it shows the
        // same white each time.
        if (!handlePendingPageChange())
            m_wait->measureAfter(DisplayPacing::current().measureDelayMs);
    } catch (const std::exception& e) {
        displayLog()->error(LOG_HERE, QString::fromLocal8Bit(e.what()));
        stopWithMessage(tr("The measurement failed. Press Previous to go back."));
    }
}

void DisplayWhitePointView::onUpdateRGBIndicators(double red, double green, double blue)
{
    m_bars[0]->setValue(red);
    m_bars[1]->setValue(green);
    m_bars[2]->setValue(blue);
}

// The model sends this once per run, after the last primary. It switches the panel from waiting to
// adjusting: the instructions and readings appear whatever the argument is, which decides just the
// Next button.
void DisplayWhitePointView::onEnableNextButton(bool enabled)
{
    m_information->setText(
        tr("Adjust your display's Red, Green and Blue controls until the orange lines are placed in the middle of the "
           "green areas. If your display cannot be adjusted, %1 will automatically match the target white point when "
           "building the profile.  When you are finished making adjustments (or if your display does not have RGB "
           "controls), press \"Next\" to continue.")
            .arg(Customization::instance()->applicationName()));
    m_readings->show();
    // The longer text and the readings change the size the panel needs. It lies outside any
    // layout, so it has to be resized here or its contents would be cut off.
    m_panel->adjustSize();
    m_panel->update();
    m_next->setEnabled(enabled);
}
