#include "IMeasureObserver.h"

#include "CalibrateThread.h"
#include "Logger.h"

IMeasureObserver::IMeasureObserver(QObject* parent)
    : QObject(parent)
{
}

bool IMeasureObserver::target(CVAL::RgbColorValue& value) const
{
    std::lock_guard<std::mutex> guard(m_lock);
    value = m_target;
    return true;
}

void IMeasureObserver::setTarget(const CVAL::RgbColorValue& target)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_target = target;
}

void IMeasureObserver::setMeasurement(CVAL::YxyColorValue* slot)
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_measurement = slot;
}

void IMeasureObserver::setThread(caldrake::CalibrateThread* thread)
{
    m_thread = thread;
}

bool IMeasureObserver::done(CVAL::YxyColorValue& value)
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_thread || !m_measurement)
            return false;
        // A cancelled run takes no more values; it ends by itself, once.
        if (m_thread->isCanceled())
            return true;
        *m_measurement = value;
        m_measurement = nullptr;
    }
    emit sgRefreshMonitor();
    return m_thread->measurementDone();
}

void IMeasureObserver::cancel(unsigned int code)
{
    if (!m_thread) {
        caldrake::Logger::instance()->error(CALDRAKE_HERE, QStringLiteral("No thread connection."));
        return;
    }
    m_thread->cancel(int(code));
}
