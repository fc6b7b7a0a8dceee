#pragma once

// Helpers of the widget tests: a test animation clock, a paint counter and pixel reading.
#include <QAbstractAnimation>
#include <QAnimationDriver>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

namespace widgetstest {

// Replaces Qt's animation timer for its lifetime: animations move only when the test advances the
// clock, by whole frames of 16 ms, with posted events handled before and after each frame (new
// animations join Qt's timer through a posted call). An endless animation of its own keeps the
// driver running from construction on: Qt adds the wall-clock time between a stop and a restart of
// the driver to its first frame, which would make a test's timing depend on the machine.
class TestAnimationClock : public QAnimationDriver
{
public:
    TestAnimationClock()
    {
        install();
        m_keepRunning.setStartValue(0.0);
        m_keepRunning.setEndValue(1.0);
        m_keepRunning.setDuration(1000);
        m_keepRunning.setLoopCount(-1);
        m_keepRunning.start();
        QCoreApplication::processEvents();
    }
    ~TestAnimationClock() override
    {
        m_keepRunning.stop();
        QCoreApplication::processEvents();
        uninstall();
    }

    qint64 elapsed() const override { return m_now; }

    void advanceBy(int milliseconds)
    {
        const qint64 end = m_now + milliseconds;
        while (m_now < end) {
            QCoreApplication::processEvents();
            m_now = qMin(end, m_now + 16);
            advance();
            QCoreApplication::processEvents();
        }
    }

    // Advances until the condition holds, at most the given time; true when it holds.
    bool advanceUntil(const std::function<bool()>& done, int limitMilliseconds = 5000)
    {
        const qint64 end = m_now + limitMilliseconds;
        while (!done() && m_now < end)
            advanceBy(16);
        return done();
    }

private:
    qint64 m_now = 0;
    QVariantAnimation m_keepRunning;
};

// Counts the events of one type (paint events unless told) that the given widgets receive.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QWidget* widget, QEvent::Type type = QEvent::Paint) : m_type(type) { watch(widget); }
    void watch(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    QEvent::Type m_type;
};

// Handles posted events (updates and deferred deletions included) a number of rounds.
inline void settle(int rounds = 20)
{
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// The widget painted (with its children) into an image of its size, over a transparent or a given
// background.
inline QImage renderOf(QWidget* widget, const QColor& background = Qt::transparent)
{
    QImage image(widget->size(), QImage::Format_ARGB32);
    image.fill(background);
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

} // namespace widgetstest
