/*
 * Finds a job's title in two independent ways: from the scheduler's list of a queue's active jobs,
 * or from the header comments of the spooled file. Both answer any failure with an empty string,
 * so a caller can try one after the other.
 */
#include "JobTitle.h"

#include "QueueJobs.h"

#include <QFile>

#include <cups/cups.h>

namespace virtualprinter {

QString JobTitle::fromScheduler(const QString& queue, int timeoutMs)
{
    if (queue.isEmpty())
        return {};
    http_t* http = connectScheduler(timeoutMs);
    if (!http)
        return {};
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    QString title;
    for (int i = 0; i < count; ++i)
        if (jobs[i].state == IPP_JSTATE_PROCESSING && jobs[i].title)
            title = QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return title;
}

QString JobTitle::fromDocument(const QString& jobFile)
{
    QFile file(jobFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(64 * 1024);
    for (const QByteArray& line : head.split('\n')) {
        if (line.startsWith("%%EndComments"))
            break;
        if (line.startsWith("%%Title:")) {
            // The key is eight characters long: "%%Title: (Chart 1)" leaves "(Chart 1)" here, and
            // "Chart 1" once the PostScript string's parentheses go.
            QByteArray title = line.mid(8).trimmed();
            if (title.startsWith('(') && title.endsWith(')'))
                title = title.mid(1, title.size() - 2);
            return QString::fromUtf8(title.left(256));
        }
    }
    return {};
}

} // namespace virtualprinter
