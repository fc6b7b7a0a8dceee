#pragma once

#include <QEasingCurve>
#include <QPoint>
#include <QStackedWidget>

class QParallelAnimationGroup;

// A stacked widget that changes its page by sliding: the shown page moves out of the frame while
// the chosen page moves in beside it. currentIndex() changes (and currentChanged is emitted) when
// the slide ends. A request that arrives while a slide runs is kept (the latest one wins) and run
// when the slide ends, so the stack always ends on the page asked for last.
class SlidingStackedWidget : public QStackedWidget
{
    Q_OBJECT

public:
    enum t_direction { LeftToRight, RightToLeft, TopToBottom, BottomToTop, Automatic };
    Q_ENUM(t_direction)

    explicit SlidingStackedWidget(QWidget* parent = nullptr);
    ~SlidingStackedWidget() override;

    // Whether a slide runs.
    bool isSliding() const { return m_active; }
    // How many stacks of the program are sliding now (whoever waits for the window to stand still
    // asks this once instead of walking every widget).
    static int slidingCount();

signals:
    void animationFinished();

public slots:
    void setSpeed(int speed);
    void setAnimation(QEasingCurve::Type animationtype);
    void setVerticalMode(bool vertical = true);
    void setWrap(bool wrap);
    void slideInNext();
    void slideInPrev();
    void slideInIdx(int idx, t_direction direction = Automatic);

protected slots:
    void animationDoneSlot();

protected:
    void slideInWidget(QWidget* widget, t_direction direction);

private:
    void setActive(bool active);

private:
    int m_speed = 500;
    QEasingCurve::Type m_animationType = QEasingCurve::OutBack;
    bool m_vertical = false;
    int m_now = 0;
    int m_next = 0;
    bool m_wrap = false;
    QPoint m_savedPosition;
    bool m_active = false;
    // The request that arrived during the running slide, run when it ends.
    bool m_hasPending = false;
    int m_pendingIndex = 0;
    t_direction m_pendingDirection = Automatic;
    QParallelAnimationGroup* m_group = nullptr;
};
