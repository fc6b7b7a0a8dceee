// Helpers of the document tests: a log stream that keeps what it is told.
#pragma once

#include "ILogMessageObserver.h"
#include "LogStream.h"

#include <QString>
#include <QStringList>

namespace cxftest {

class RecordingLog : public ILogMessageObserver
{
public:
    RecordingLog() : stream(QStringLiteral("cxf-test")) { stream.addObserver(this); }
    ~RecordingLog() override { stream.removeObserver(this); }
    void update(const std::string& message) override { lines << QString::fromStdString(message); }
    void statusUpdate(int) override {}
    bool contains(const QString& part) const
    {
        for (const QString& line : lines)
            if (line.contains(part))
                return true;
        return false;
    }

    LogStream stream;
    QStringList lines;
};

} // namespace cxftest
