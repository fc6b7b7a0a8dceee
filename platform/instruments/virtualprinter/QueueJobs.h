#pragma once

#include <QString>

typedef struct _http_s http_t;

namespace virtualprinter {

// The scheduler that feeds the device (CUPS_SERVER, else the system's), connected within timeoutMs;
// null when none answers. The caller closes it with httpClose.
http_t* connectScheduler(int timeoutMs);

// Cancels the jobs of the queue that the scheduler stopped: a job whose filters failed stays on its
// queue, stopped, whatever the queue's error policy, and would be printed again by a restart. Returns
// how many it cancelled (0 also when no scheduler answers).
int cancelStoppedJobs(const QString& queue, int timeoutMs);

} // namespace virtualprinter
