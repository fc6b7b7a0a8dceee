#include "QueuedDeviceListener.h"

#include <QThread>

QueuedDelivery::QueuedDelivery(QObject* alive)
    : m_alive(alive)
{
    if (alive)
        moveToThread(alive->thread());
}

void QueuedDelivery::deliver(std::function<void()> call)
{
    if (QThread::currentThread() == thread()) {
        // The page's own thread: at once, also inside another callback (a page that asks its
        // controller for the next step hears the new state before it goes on).
        run(call);
        drain();
        return;
    }
    // Queued events to one receiver keep their order; the receiver's end drops them.
    QMetaObject::invokeMethod(
        this,
        [this, call = std::move(call)]() mutable {
            m_waiting.push_back(std::move(call));
            drain();
        },
        Qt::QueuedConnection);
}

void QueuedDelivery::run(std::function<void()>& call)
{
    if (!m_alive)
        return;
    ++m_depth;
    call();
    --m_depth;
}

void QueuedDelivery::drain()
{
    // Inside a running callback the queued ones wait: the outermost call runs them when it returns.
    while (m_depth == 0 && !m_waiting.empty()) {
        std::function<void()> next = std::move(m_waiting.front());
        m_waiting.pop_front();
        run(next);
    }
}

