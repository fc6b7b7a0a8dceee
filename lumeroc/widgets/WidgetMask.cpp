/*
 * Fades a dark veil in and out by animating the opacity property, whose setter repaints. Both
 * fades end in finishAnimation(), which reads the final opacity to decide whether the veil stays
 * or collapses. A separate timer advances the bars of the wait indicator, and updateTimer() must
 * run after each change to the flag or to the presence that it depends on.
 */
#include "WidgetMask.h"

#include "AssetDrop.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>

namespace {
const int kMaskRepaintMilliseconds = 75;
}

WidgetMask::WidgetMask(QWidget* parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
    , m_animation(this, "opacity", this)
{
    m_timer->setInterval(kMaskRepaintMilliseconds);
    connect(m_timer, SIGNAL(timeout()), this, SLOT(timesup()));
    m_animation.setDuration(250);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, SIGNAL(finished()), this, SLOT(finishAnimation()));
    setAcceptDrops(true);
    AssetDrop::forwardDrops(this, [this](QDropEvent* event) { emit sgDropFile(event); });
}

WidgetMask::~WidgetMask()
{
    m_timer->stop();
    m_animation.stop();
}

void WidgetMask::setOpacity(int opacity)
{
    m_opacity = opacity;
    update();
}

void WidgetMask::setShowWaitCursor(bool show)
{
    m_showWaitCursor = show;
    updateTimer();
}

bool WidgetMask::isTimerRunning() const
{
    return m_timer->isActive();
}

void WidgetMask::updateTimer()
{
    const bool wanted = m_showWaitCursor && m_present;
    if (wanted && !m_timer->isActive())
        m_timer->start(kMaskRepaintMilliseconds);
    else if (!wanted)
        m_timer->stop();
}

void WidgetMask::fadeIn(const QRect& geometry)
{
    // Geometry and stacking are set before the fade starts, since a finished fade-out has left the
    // mask at zero size.
    setGeometry(geometry);
    raise();
    m_present = true;
    updateTimer();
    m_animation.setEndValue(kFullStrength);
    // A fade already running only gets a new end value and goes on. KeepWhenStopped is needed
    // because the animation is a member and must not be deleted by Qt.
    if (m_animation.state() != QAbstractAnimation::Running)
        m_animation.start(QAbstractAnimation::KeepWhenStopped);
}

void WidgetMask::fadeOut()
{
    m_animation.setEndValue(0);
    if (m_animation.state() != QAbstractAnimation::Running)
        m_animation.start(QAbstractAnimation::KeepWhenStopped);
}

void WidgetMask::finishAnimation()
{
    if (m_opacity > 0) {
        m_step = 0;
        if (m_timer->isActive())
            m_timer->start(kMaskRepaintMilliseconds);
    } else {
        // A mask of zero size covers nothing and so takes no more drops from the widgets below.
        setGeometry(0, 0, 0, 0);
        m_present = false;
    }
    updateTimer();
}

void WidgetMask::timesup()
{
    ++m_step;
    // Step 16 gives the same greys as step 0, so going on to 1 keeps the rotation even: one turn
    // takes 16 ticks of 75 ms, 1.2 seconds.
    if (m_step > m_segments)
        m_step = 1;
    update();
}

int WidgetMask::barGrey(int step, int bar)
{
    // Adding 16 keeps the dividend positive for bars beyond the step. At step 0, bar 1 gives 0 and
    // is white (255), bar 0 gives 1 and 240, and bar 2 gives 15 and 16.
    return 255 - ((16 + step - bar + 1) % 16) * 255 / 16;
}

void WidgetMask::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(0, 0, 0, qBound(0, m_opacity, 255)));
    if (!m_showWaitCursor)
        return;
    painter.translate(event->rect().center());
    for (int i = 0; i < m_segments; ++i) {
        const int g = barGrey(m_step, i);
        // Each bar reaches from 45 to 20 pixels above the centre; the rotation of the painter
        // places it on the circle.
        painter.fillRect(QRect(-3, -45, 6, 25), QColor(g, g, g));
        painter.rotate(360 / m_segments);
    }
}
