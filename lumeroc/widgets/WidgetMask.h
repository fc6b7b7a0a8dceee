#pragma once

#include <QPropertyAnimation>
#include <QWidget>

class QDropEvent;
class QTimer;

// The translucent black veil that the workflow view lays over itself while an asset is dragged: it
// fades in to a fixed darkness over a given rectangle, takes local files and asset drags and hands
// each drop to its owner, and collapses to 0 x 0 when it has faded out. It can draw a rotating wait
// indicator of 16 bars; its repaint timer runs only while that indicator shows.
class WidgetMask : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(bool showWaitCursor READ showWaitCursor WRITE setShowWaitCursor)

public:
    static const int kFullStrength = 150;

    explicit WidgetMask(QWidget* parent = nullptr);
    ~WidgetMask() override;

    int opacity() const { return m_opacity; }
    void setOpacity(int opacity);
    bool showWaitCursor() const { return m_showWaitCursor; }
    // Stores the flag; the indicator shows at the next timer tick or paint.
    void setShowWaitCursor(bool show);

    void fadeIn(const QRect& geometry);
    void fadeOut();

    int step() const { return m_step; }
    bool isTimerRunning() const;
    // The grey of bar i of the wait indicator with its head at the step.
    static int barGrey(int step, int bar);

signals:
    void sgDropFile(QDropEvent* event);

public slots:
    void finishAnimation();
    void timesup();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Runs the repaint timer while the indicator is wanted on a mask that is there.
    void updateTimer();

    int m_opacity = 0;
    QTimer* m_timer;
    int m_step = 0;
    bool m_showWaitCursor = false;
    bool m_present = false;
    const int m_segments = 16;
    QPropertyAnimation m_animation;
};
