#pragma once

#include <QString>

namespace virtualprinter {

// The title of the job the device is receiving. An AppSocket stream carries no title, so the
// device asks the scheduler that feeds it (CUPS_SERVER, else the system's) for the job its queue
// is printing now; without an answer it takes the PostScript title comment of the job itself.
class JobTitle
{
public:
    // The title of the job the queue is printing, empty when there is none or no scheduler
    // answers within timeoutMs.
    static QString fromScheduler(const QString& queue, int timeoutMs);
    // The "%%Title:" comment among the first 64 KiB of a PostScript job, empty without one.
    static QString fromDocument(const QString& jobFile);
};

} // namespace virtualprinter
