#include "SlidingStackedWidget.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

SlidingStackedWidget::SlidingStackedWidget(QWidget* parent)
    : QStackedWidget(parent)
{
}

SlidingStackedWidget::~SlidingStackedWidget()
{
    // A slide still running belongs to this stack (its parent) and goes with it; stop it first so
    // that it does not write the positions of pages being destroyed.
    if (m_group) {
        m_group->disconnect(this);
        m_group->stop();
    }
    setActive(false);
}

void SlidingStackedWidget::setSpeed(int speed)
{
    m_speed = speed;
}

void SlidingStackedWidget::setAnimation(QEasingCurve::Type animationtype)
{
    m_animationType = animationtype;
}

void SlidingStackedWidget::setVerticalMode(bool vertical)
{
    m_vertical = vertical;
}

void SlidingStackedWidget::setWrap(bool wrap)
{
    m_wrap = wrap;
}

void SlidingStackedWidget::slideInNext()
{
    const int c = currentIndex();
    if (m_wrap || c < count() - 1)
        slideInIdx(c + 1, Automatic);
}

void SlidingStackedWidget::slideInPrev()
{
    const int c = currentIndex();
    if (m_wrap || c > 0)
        slideInIdx(c - 1, Automatic);
}

namespace {
int g_sliding = 0;   // stacks whose slide runs (GUI thread only)
} // namespace

int SlidingStackedWidget::slidingCount()
{
    return g_sliding;
}

void SlidingStackedWidget::setActive(bool active)
{
    if (active != m_active)
        g_sliding += active ? 1 : -1;
    m_active = active;
}

void SlidingStackedWidget::slideInIdx(int idx, t_direction direction)
{
    const int n = count();
    // An empty stack has no page to slide to, and an index below -count() names none either.
    if (n == 0 || idx < -n)
        return;
    if (idx > n - 1) {
        direction = m_vertical ? TopToBottom : RightToLeft;
        idx = idx % n;
    } else if (idx < 0) {
        direction = m_vertical ? BottomToTop : LeftToRight;
        idx = (idx + n) % n;
    }
    if (m_active) {
        // Kept for the end of the running slide; a later request replaces it.
        m_hasPending = true;
        m_pendingIndex = idx;
        m_pendingDirection = direction;
        return;
    }
    slideInWidget(widget(idx), direction);
}

void SlidingStackedWidget::slideInWidget(QWidget* widget, t_direction direction)
{
    if (m_active)
        return;
    setActive(true);

    const int now = currentIndex();
    const int next = indexOf(widget);
    if (now == next || next < 0 || now < 0) {
        setActive(false);
        return;
    }

    const t_direction automatic = now < next ? (m_vertical ? TopToBottom : RightToLeft)
                                             : (m_vertical ? BottomToTop : LeftToRight);
    if (direction == Automatic)
        direction = automatic;

    int dx = frameRect().width();
    int dy = frameRect().height();
    QWidget* incoming = widget;
    QWidget* outgoing = this->widget(now);
    incoming->setGeometry(0, 0, dx, dy);

    QPoint offset;
    switch (direction) {
    case BottomToTop:
        offset = QPoint(0, -dy);
        break;
    case TopToBottom:
        offset = QPoint(0, dy);
        break;
    case RightToLeft:
        offset = QPoint(-dx, 0);
        break;
    case LeftToRight:
    case Automatic:
        offset = QPoint(dx, 0);
        break;
    }

    const QPoint pnext = incoming->pos();
    const QPoint p0 = outgoing->pos();
    m_savedPosition = p0;

    incoming->move(pnext - offset);
    incoming->show();
    incoming->raise();

    auto* outAnimation = new QPropertyAnimation(outgoing, "pos");
    outAnimation->setDuration(m_speed);
    outAnimation->setEasingCurve(m_animationType);
    outAnimation->setStartValue(p0);
    outAnimation->setEndValue(p0 + offset);

    auto* inAnimation = new QPropertyAnimation(incoming, "pos");
    inAnimation->setDuration(m_speed);
    inAnimation->setEasingCurve(m_animationType);
    inAnimation->setStartValue(pnext - offset);
    inAnimation->setEndValue(pnext);

    // The group belongs to the stack and is freed when it stops, with its two animations.
    m_group = new QParallelAnimationGroup(this);
    m_group->addAnimation(outAnimation);
    m_group->addAnimation(inAnimation);
    connect(m_group, SIGNAL(finished()), this, SLOT(animationDoneSlot()));

    m_next = next;
    m_now = now;
    setActive(true);
    m_group->start(QAbstractAnimation::DeleteWhenStopped);
}

void SlidingStackedWidget::animationDoneSlot()
{
    m_group = nullptr; // deleted by its stop policy
    setCurrentIndex(m_next);
    if (QWidget* outgoing = widget(m_now)) {
        outgoing->hide();
        outgoing->move(m_savedPosition);
    }
    setActive(false);
    emit animationFinished();

    if (m_hasPending) {
        m_hasPending = false;
        slideInIdx(m_pendingIndex, m_pendingDirection);
    }
}
