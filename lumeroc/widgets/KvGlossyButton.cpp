/*
 * Paints the button in layers, from the background up to the badge, out of fields that the
 * setters, slots and timer ticks change. Two property animations write iconCheckSize and
 * backColorLimit through their Qt properties, so those setters run at each animation step and
 * request the repaint. The spinner and the update wheel each have a timer of their own, created at
 * the start of a run and retired at its end, so both can run at once.
 */
#include "KvGlossyButton.h"

#include "Customization.h"
#include "WidgetResources.h"

#include <QIcon>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {
const char* const kPushedPicture = ":/oxelg2style/glossybutton/Button-pushed.png";
const char* const kEnabledPicture = ":/oxelg2style/glossybutton/Button-enabled.png";
const char* const kSpinnerPrefix = ":/oxelg2style/glossybutton/spinwheel/progressImage_";
const char* const kWheelPrefix = ":/oxelg2style/glossybutton/updatewheel/image";
const char* const kMarkPicture = ":/glossycheckred.png";
const char* const kBadgePicture = ":/oxelg2style/glossybutton/Number-Badge-5-44x18.png";
const int kTickMilliseconds = 100;
const int kSpinnerFrames = 12;
} // namespace

KvGlossyButton::KvGlossyButton(QWidget* parent)
    : QAbstractButton(parent)
    , m_markAnimation(new QPropertyAnimation(this, "iconCheckSize", nullptr))
    , m_hoverAnimation(new QPropertyAnimation(this, "backColorLimit", nullptr))
{
    initWidgetResources();
    setAttribute(Qt::WA_Hover);

    m_markAnimation->setDuration(300);
    m_markAnimation->setStartValue(0.0);
    m_markAnimation->setEndValue(28.0);
    // InBack first swings a little below the start value, so the size can be briefly negative
    // before it grows to 28.
    m_markAnimation->setEasingCurve(QEasingCurve::InBack);
    m_markAnimation->start();

    // No start value is set: each run then begins at the current backColorLimit, so leaving the
    // button halfway through a fade turns it round without a jump.
    m_hoverAnimation->setDuration(300);
    m_hoverAnimation->setEasingCurve(QEasingCurve::Linear);
}

KvGlossyButton::~KvGlossyButton()
{
    // The animations were made without a parent, so they are freed here; the timers are children
    // of the button and go with it.
    m_markAnimation->stop();
    m_hoverAnimation->stop();
    delete m_markAnimation;
    delete m_hoverAnimation;
}

void KvGlossyButton::setColor(const QColor& color)
{
    m_color = color;
    updateGeometry();
    update();
}

void KvGlossyButton::setBackColorLimit(double limit)
{
    m_backColorLimit = limit;
    update();
}

void KvGlossyButton::setMarkFlag(bool* flag, bool value)
{
    // Setting the same value again must not restart the mark's growth.
    if (value == *flag)
        return;
    *flag = value;
    updateGeometry();
    update();
    // The attention mark grows again from nothing whenever one of its two flags changes.
    m_markAnimation->stop();
    // start does nothing on a running animation, so without the stop a change within the 300 ms
    // would not begin the growth again.
    m_markAnimation->start();
}

void KvGlossyButton::setUseCheck(bool use)
{
    setMarkFlag(&m_useCheck, use);
}

void KvGlossyButton::setIsGreen(bool green)
{
    setMarkFlag(&m_isGreen, green);
}

void KvGlossyButton::setDoMouseHover(bool hover)
{
    m_doMouseHover = hover;
}

void KvGlossyButton::setIconCheckSize(double size)
{
    m_iconCheckSize = size;
    updateGeometry();
    update();
}

void KvGlossyButton::setShowMetaInfo(bool show)
{
    m_showMetaInfo = show;
    update();
}

void KvGlossyButton::retire(QPointer<QTimer>& timer)
{
    if (!timer)
        return;
    timer->stop();
    timer->deleteLater();
    // Cleared at once, because the timer lives on until the event loop deletes it and a new run
    // must not find it here.
    timer = nullptr;
}

void KvGlossyButton::animateUpdate(int milliseconds)
{
    m_wheelRunning = true;
    // A call during a run replaces the timer and starts the full duration afresh.
    retire(m_wheelTimer);
    m_wheelTimer = new QTimer(this);
    connect(m_wheelTimer, &QTimer::timeout, this, &KvGlossyButton::timesupForUpdateTimer);
    m_wheelTimer->start(kTickMilliseconds);
    m_wheelTicks = 0;
    m_wheelDuration = milliseconds;
    update();
}

QSize KvGlossyButton::sizeHint() const
{
    return QSize(100, 100);
}

void KvGlossyButton::onRunProgressTimer(bool run)
{
    m_spinnerRunning = run;
    if (run) {
        retire(m_spinnerTimer);
        m_spinnerTimer = new QTimer(this);
        connect(m_spinnerTimer, &QTimer::timeout, this, &KvGlossyButton::timesupForProgressTimer);
        m_spinnerTimer->start(kTickMilliseconds);
    } else {
        // Ending a run also empties the badge text. The frame number is kept, so the next run goes
        // on from there.
        m_metaInfo.clear();
        retire(m_spinnerTimer);
    }
}

void KvGlossyButton::onUpdateMetaInfo(QString metaInfoStr)
{
    m_metaInfo = metaInfoStr;
    update();
}

void KvGlossyButton::onUpdateProgressValue(int value)
{
    m_progressValue = value;
    // Values below -1 are stored without a repaint; -1 repaints with no bar, and 150 is held at
    // 100.
    if (value < -1)
        return;
    if (value > 100)
        m_progressValue = 100;
    update();
}

void KvGlossyButton::timesupForProgressTimer()
{
    // Frames run from 0 to 11 and wrap, matching the numbers in the picture names.
    m_spinnerFrame = (m_spinnerFrame + 1) % kSpinnerFrames;
    update();
}

void KvGlossyButton::timesupForUpdateTimer()
{
    // The test comes before the count: for 500 ms, six time-outs raise the ticks to 6, and the
    // seventh finds 600 > 500 and ends the run after about 700 ms.
    if (m_wheelTicks * kTickMilliseconds > m_wheelDuration) {
        m_wheelTicks = 0;
        m_wheelRunning = false;
        retire(m_wheelTimer); // we are inside its time-out: freed later
    } else {
        ++m_wheelTicks;
    }
    update();
}

void KvGlossyButton::animateHover(double endValue)
{
    if (!m_doMouseHover)
        return;
    // The animation takes its start value from the property only when it leaves the stopped state,
    // so it is stopped before each new run.
    m_hoverAnimation->stop();
    m_hoverAnimation->setEndValue(endValue);
    m_hoverAnimation->start();
}

void KvGlossyButton::enterEvent(QEvent*)
{
    animateHover(1.0);
}

void KvGlossyButton::leaveEvent(QEvent*)
{
    animateHover(0.0);
}

void KvGlossyButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font;
    font.setPixelSize(11);
    painter.setFont(font);

    const double W = width();
    const double H = height();
    const double b = m_backColorLimit;
    const QRect R(0, 0, width(), height());

    QPainterPath gloss;
    // An ellipse twice the button's width, centred on the middle of the top edge. On a 100 x 100
    // button its lower edge is at y = 50 in the middle and about 43 at the sides, which gives the
    // gloss its curve.
    gloss.addEllipse(QRectF(-W / 2, -H / 2, 2 * W, H));
    QPainterPath body;
    // With the switch on, the path stays empty, and background, body, outline and gloss all draw
    // nothing; text, icon and overlays remain.
    if (!Customization::editionSwitchA())
        body.addRoundedRect(QRectF(8, 8, W - 16, H - 16), W / 10, W / 10, Qt::AbsoluteSize);

    // Background: the pushed picture, the raised picture, or a drop shadow for small buttons.
    if (!body.isEmpty()) {
        if (isChecked()) {
            painter.drawPixmap(R, QPixmap(kPushedPicture));
        } else if (W > 70) {
            painter.drawPixmap(R, QPixmap(kEnabledPicture));
        } else {
            painter.setPen(Qt::NoPen);
            const int alphas[3] = {50, 100, 200};
            // Three copies offset by 11, 10 and 9 px, the faintest first, so the shadow darkens
            // towards the body, which starts at 8 px.
            for (int i = 0; i < 3; ++i) {
                const double at = 11 - i;
                painter.setBrush(QColor(0, 0, 0, alphas[i]));
                painter.drawRoundedRect(QRectF(at, at, W - 16, H - 16), W / 10, W / 10, Qt::AbsoluteSize);
            }
        }
    }

    // Body.
    QLinearGradient bodyGradient(0, 0, 0, H);
    if (isEnabled()) {
        bodyGradient.setColorAt(0, m_color);
        // As the hover value goes from 0 to 1, the end of the solid colour moves from 0.35 to 0.15
        // and the start of pure white from 0.95 to 0.85. The bounds matter because a gradient
        // rejects positions outside 0 to 1.
        bodyGradient.setColorAt(qBound(0.0, 0.35 - 0.2 * b, 1.0), m_color);
        bodyGradient.setColorAt(qBound(0.0, 0.95 - 0.1 * b, 1.0), Qt::white);
    } else {
        const QColor grey(180, 180, 180);
        bodyGradient.setColorAt(0.95, grey);
        bodyGradient.setColorAt(0.35, grey);
        bodyGradient.setColorAt(0, grey);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(bodyGradient);
    painter.drawPath(body);

    // Outline.
    painter.setPen(QPen(Qt::gray, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(body);

    // Text and icon.
    painter.setPen(m_color.lightness() >= 100 ? Qt::black : Qt::white);
    const bool hasIcon = !icon().isNull();
    if (!text().isEmpty()) {
        // Beside an icon the text is centred in the right two thirds: on a 100 px button, from x =
        // 33 over 66 px.
        if (hasIcon)
            painter.drawText(QRect(R.x() + R.width() / 3, R.top(), R.width() * 2 / 3, R.height()), Qt::AlignCenter, text());
        else
            painter.drawText(R, Qt::AlignCenter, text());
    }
    if (hasIcon) {
        const QPixmap pixmap = icon().pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled, QIcon::Off);
        // The pixmap may be smaller than iconSize, so centring uses its real size.
        const int pw = pixmap.width();
        const int ph = pixmap.height();
        const int y = int((H - ph) / 2);
        // Next to text the icon is centred in the left third, moved 8 px right: with W = 100 and a
        // 32 px icon, x is 8.
        const int x = text().isEmpty() ? int((W - pw) / 2) : int(W / 6 - pw / 2 + 8);
        painter.drawPixmap(x, y, pixmap);
    }

    // Gloss over the top of the body.
    QLinearGradient glossGradient(0, 0, 0, H / 2);
    glossGradient.setColorAt(0, QColor(255, 255, 255, 200));
    glossGradient.setColorAt(1, QColor(255, 255, 255, 75));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glossGradient);
    painter.drawPath(gloss.intersected(body));

    // Spinner.
    if (m_spinnerRunning)
        painter.drawPixmap(8, 8, QPixmap(kSpinnerPrefix + QString::number(m_spinnerFrame) + ".png"));

    // Progress bar.
    if (m_progressValue >= 0 && m_progressValue <= 100) {
        // The bar has fixed coordinates that suit the 100 x 100 size hint. It is drawn without an
        // outline because the gloss's NoPen still holds.
        QLinearGradient track(0, 68, 0, 76);
        track.setColorAt(0, QColor(128, 128, 128));
        track.setColorAt(0.5, Qt::white);
        track.setColorAt(1, Qt::white);
        painter.setBrush(track);
        painter.drawRoundedRect(QRect(10, 68, 60, 8), 3, 3);
        QLinearGradient fill(0, 68, 0, 76);
        fill.setColorAt(0, QColor(153, 174, 230));
        fill.setColorAt(0.49, QColor(153, 174, 230));
        fill.setColorAt(0.51, QColor(74, 95, 218));
        fill.setColorAt(1, QColor(74, 95, 218));
        painter.setBrush(fill);
        // Whole pixels of a 60 px track: a value of 45 gives 27.
        painter.drawRoundedRect(QRect(10, 68, 60 * m_progressValue / 100, 10), 3, 3);
    }

    // Corner: the update wheel, else the attention mark.
    if (m_wheelRunning) {
        // Ticks 0 to 5 show images 1 to 6, then tick 6 starts again at image 1.
        const QPixmap wheel(kWheelPrefix + QString::number(m_wheelTicks % 6 + 1) + ".png");
        painter.drawPixmap(int(W - wheel.width()), int(H - wheel.height()), wheel);
    } else if (m_useCheck && !m_isGreen) {
        const QPixmap mark(kMarkPicture);
        const int s = int(m_iconCheckSize);
        // The centre stays 14 px from the right and bottom edges while the mark grows. With W =
        // 100, size 14 starts at x = 79 and the full 28 at x = 72, where it reaches the corner.
        const QRect target(int(W - m_iconCheckSize / 2 - 14), int(H - m_iconCheckSize / 2 - 14), s, s);
        painter.drawPixmap(target, mark, mark.rect());
    }

    // Badge.
    if (m_showMetaInfo && !m_metaInfo.isEmpty()) {
        painter.setPen(QColor(250, 250, 250));
        const QRect badge(43, 0, 44, 18);
        painter.drawPixmap(badge.topLeft(), QPixmap(kBadgePicture));
        painter.drawText(badge, Qt::AlignCenter, m_metaInfo);
    }
}
