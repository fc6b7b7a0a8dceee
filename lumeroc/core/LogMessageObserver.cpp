/*
 * Copies a delivered text to Qt's debug output and, when a logger was given, to its file as an
 * INFO line; status codes are dropped.
 */
#include "LogMessageObserver.h"

#include "Logger.h"

#include <QDebug>

LogMessageObserver::LogMessageObserver(Logger* logger)
    : m_logger(logger)
{
}

LogMessageObserver::~LogMessageObserver() = default;

void LogMessageObserver::update(const std::string& message)
{
    qDebug().noquote() << "LogMessageObserver::update = " << QString::fromStdString(message);
    if (m_logger != nullptr)
        m_logger->info(QString::fromStdString(message));
}

void LogMessageObserver::statusUpdate(int)
{
}
