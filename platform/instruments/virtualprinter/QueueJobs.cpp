/*
 * Connects to the CUPS scheduler and clears a queue of its stopped jobs, over a fresh connection
 * for each call.
 */
#include "QueueJobs.h"

#include <cups/cups.h>

namespace virtualprinter {

http_t* connectScheduler(int timeoutMs)
{
    // A server name starting with '/' is the path of a local socket, which has no port.
    const char* server = cupsServer();
    http_t* http = httpConnect2(server, server && server[0] == '/' ? 0 : ippPort(), nullptr, AF_UNSPEC,
                                HTTP_ENCRYPTION_IF_REQUESTED, 1, timeoutMs, nullptr);
    if (http)
        httpSetTimeout(http, timeoutMs / 1000.0, nullptr, nullptr);
    return http;
}

int cancelStoppedJobs(const QString& queue, int timeoutMs)
{
    if (queue.isEmpty())
        return 0;
    http_t* http = connectScheduler(timeoutMs);
    if (!http)
        return 0;
    const QByteArray name = queue.toUtf8();
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(http, &jobs, name.constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    int cancelled = 0;
    // The active jobs also include waiting, held and printing ones, which must be left alone.
    for (int i = 0; i < count; ++i)
        if (jobs[i].state == IPP_JSTATE_STOPPED && cupsCancelJob2(http, name.constData(), jobs[i].id, 0) == IPP_STATUS_OK)
            ++cancelled;
    cupsFreeJobs(count, jobs);
    httpClose(http);
    return cancelled;
}

} // namespace virtualprinter
