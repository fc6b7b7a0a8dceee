#include "PrecalMessageObserver.h"

#include "Velmire.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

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
    int progress = -1;
    float fraction = -1.0f;
    if (code == 9) {
        // The library reports each table block it sent; the bar shows the share of all blocks.
        const int counted = s_progress.fetch_add(1);
        const int ticks = PrecalStatusReceiver::kTableUploadTicks;
        if (Velmire::getInstance()->lutProgress(fraction) && fraction >= 0.0f)
            progress = std::min(ticks, int(std::floor(fraction * ticks)));
        else
            progress = std::min(ticks, counted);
    }
    // The context object drops the call when the page is destroyed before it runs.
    QMetaObject::invokeMethod(
        receiver,
        [target, code, progress, fraction] {
            target->onCalibrationStatus(code);
            if (progress >= 0)
                target->setCalibrationProgress(progress);
            if (fraction >= 0.0f)
                target->setTableFraction(fraction);
        },
        Qt::QueuedConnection);
}
