#include "PrecalMessageObserver.h"

#include <QMetaObject>

std::atomic<int> PrecalMessageObserver::s_progress{0};

void PrecalMessageObserver::setReceiver(QObject* receiver)
{
    m_target = dynamic_cast<PrecalStatusReceiver*>(receiver);
    m_receiver = m_target ? receiver : nullptr;
    s_progress = 0;
}

void PrecalMessageObserver::update(const std::string&)
{
}

void PrecalMessageObserver::statusUpdate(int code)
{
    QObject* receiver = m_receiver.data();
    PrecalStatusReceiver* target = m_target;
    if (!receiver || !target)
        return;
    const int progress = code == 9 ? s_progress.fetch_add(1) : -1;
    // The context object drops the call when the page is destroyed before it runs.
    QMetaObject::invokeMethod(
        receiver,
        [target, code, progress] {
            target->onCalibrationStatus(code);
            if (progress >= 0)
                target->setCalibrationProgress(progress);
        },
        Qt::QueuedConnection);
}
