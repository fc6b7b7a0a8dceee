/*
 * Accepts print jobs over TCP and takes them one at a time through spooling, rendering and placing
 * in the tray. listen must succeed before serve, whose loop hands each accepted connection to
 * handle; handle calls receive to spool the stream, then the RIP, then the tray. The stop flag is
 * passed down through all of these, so a shutdown also ends a transfer or a rendering under way.
 * Failures travel back as the error text of an Outcome, which serve logs before it waits for the
 * next connection.
 */
#include "PrintServer.h"

#include "JobTitle.h"
#include "PaperTray.h"
#include "QueueJobs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace virtualprinter {

using Clock = std::chrono::steady_clock;

// The RIP's settings are read from m_settings because the parameter has been moved from by then;
// this relies on m_settings being declared before m_rip. The tray is kept by reference and must
// outlive the server.
PrintServer::PrintServer(Settings settings, const virtuallab::PaperTray& tray, QStringList colorants)
    : m_settings(std::move(settings)), m_tray(tray), m_rip(m_settings.rip, std::move(colorants)),
      m_log([](const QString& line) { std::fprintf(stderr, "lumeroc-virtual-printer: %s\n", qPrintable(line)); })
{
}

PrintServer::~PrintServer()
{
    if (m_listener >= 0)
        ::close(m_listener);
}

bool PrintServer::listen(QString* error)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(quint16(m_settings.port));
    if (inet_pton(AF_INET, m_settings.address.toLatin1().constData(), &address.sin_addr) != 1) {
        *error = QStringLiteral("%1 is not an IPv4 address").arg(m_settings.address);
        return false;
    }
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (m_listener < 0 || bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0) {
        *error = QStringLiteral("cannot listen on %1:%2: %3").arg(m_settings.address).arg(m_settings.port).arg(QString::fromLocal8Bit(strerror(errno)));
        return false;
    }
    // With port 0 the kernel picks a free port at bind, so the number is read back from the socket
    // for port() to report.
    socklen_t length = sizeof address;
    getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    return true;
}

void PrintServer::serve(const std::atomic<bool>& stop)
{
    int idlePolls = 0;
    while (!stop) {
        pollfd p{m_listener, POLLIN, 0};
        // The 200 ms timeout brings the loop back to the stop flag when nobody connects; five such
        // timeouts make up the second between two clean-ups of the queue.
        if (poll(&p, 1, 200) <= 0) {
            // Between jobs, about once a second: a job of the queue whose filters failed never
            // reached the printer; it is cancelled so that the queue keeps nothing it cannot print.
            if (++idlePolls % 5 == 0) {
                const int cancelled = cancelStoppedJobs(m_settings.queue, m_settings.titleTimeoutMs);
                if (cancelled > 0)
                    m_log(QStringLiteral("cancelled %1 job(s) the queue's filters could not convert").arg(cancelled));
            }
            continue;
        }
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // handle closes the connection on every path. The next one is accepted only after it
        // returns, so further senders wait in the listen backlog meanwhile.
        const Outcome outcome = handle(connection, stop);
        m_log(outcome.placed ? QStringLiteral("placed %1").arg(outcome.chart) : QStringLiteral("refused a job: %1").arg(outcome.error));
    }
}

// Spools the stream into jobFile until the sender ends it, and keeps up to the first 1024 bytes in
// head for telling the job's language. Here placed means only that the job arrived whole. The
// connection stays open for the caller to close.
PrintServer::Outcome PrintServer::receive(int connection, const QString& jobFile, QByteArray* head,
                                          const std::atomic<bool>& stop) const
{
    Outcome outcome;
    QFile file(jobFile);
    if (!file.open(QIODevice::WriteOnly)) {
        outcome.error = QStringLiteral("cannot spool the job: %1").arg(file.errorString());
        return outcome;
    }
    const auto start = Clock::now();
    auto lastData = start;
    qint64 total = 0;
    bool tooLarge = false;
    std::vector<char> buffer(1 << 16);
    for (;;) {
        const auto now = Clock::now();
        if (stop) {
            outcome.error = QStringLiteral("the printer is shutting down");
            return outcome;
        }
        // Counted from the start whatever arrives: with the default limits, a sender giving one
        // byte every 20 s never meets the 30 s idle limit, but is cut off here after 30 minutes.
        if (now - start >= m_settings.receiveLimit) {
            outcome.error = QStringLiteral("the job took longer than %1 s to arrive")
                                .arg(std::chrono::duration_cast<std::chrono::seconds>(m_settings.receiveLimit).count());
            return outcome;
        }
        if (now - lastData >= m_settings.idleLimit) {
            outcome.error = QStringLiteral("the job stopped arriving for %1 ms").arg(m_settings.idleLimit.count());
            return outcome;
        }
        // Waiting at most 200 ms before each read keeps a silent sender from blocking the checks
        // above.
        pollfd p{connection, POLLIN, 0};
        if (poll(&p, 1, 200) <= 0)
            continue;
        const ssize_t n = ::read(connection, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            outcome.error = QStringLiteral("the connection failed");
            return outcome;
        }
        // A raw stream has no end mark of its own: the sender closing its side is the end of the
        // job.
        if (n == 0)
            break;
        lastData = Clock::now();
        total += n;
        // An oversize job is read to its end and dropped: the sender sees its job delivered, so the
        // scheduler neither sends it again nor keeps it queued.
        if (total > m_settings.maxJobBytes) {
            // The partial spool file goes at once, on the first read past the limit; later reads
            // are only counted, and the time limits still hold for them.
            if (!tooLarge) {
                tooLarge = true;
                file.close();
                file.remove();
            }
            continue;
        }
        // Reads may be short, so the head is filled across several: after a first read of 700
        // bytes, the second adds at most 324.
        if (head->size() < 1024)
            head->append(buffer.data(), int(std::min<qint64>(n, 1024 - head->size())));
        if (file.write(buffer.data(), n) != n) {
            outcome.error = QStringLiteral("cannot spool the job: %1").arg(file.errorString());
            return outcome;
        }
    }
    if (tooLarge) {
        outcome.error = QStringLiteral("the job is larger than %1 MiB (read to its end and dropped)")
                            .arg(m_settings.maxJobBytes / (1024 * 1024));
        return outcome;
    }
    if (total == 0) {
        outcome.error = QStringLiteral("the connection carried no job");
        return outcome;
    }
    // QFile buffers its writes, so a full disk may show only when the last bytes are flushed.
    if (!file.flush()) {
        outcome.error = QStringLiteral("cannot spool the job: %1").arg(file.errorString());
        return outcome;
    }
    outcome.placed = true;   // received whole
    return outcome;
}

PrintServer::Outcome PrintServer::handle(int connection, const std::atomic<bool>& stop)
{
    // The queue printing now is the one sending this job: ask for its title before anything else.
    QString title = JobTitle::fromScheduler(m_settings.queue, m_settings.titleTimeoutMs);

    Outcome outcome;
    // The folder gets a unique name and is deleted with all its contents when this function
    // returns, on failure as well as on success.
    QTemporaryDir job(QDir(m_settings.workFolder).filePath(QStringLiteral("job-XXXXXX")));
    if (!job.isValid()) {
        ::close(connection);
        outcome.error = QStringLiteral("cannot make a work folder in %1").arg(m_settings.workFolder);
        return outcome;
    }
    const QString jobFile = job.filePath(QStringLiteral("job"));
    QByteArray head;
    outcome = receive(connection, jobFile, &head, stop);
    if (outcome.placed) {
        // From here on placed means laid in the tray, so the mark set by receive is taken back
        // until that is done.
        outcome.placed = false;
        const JobLanguage language = sniffLanguage(head);
        if (title.isEmpty() && language == JobLanguage::PostScript)
            title = JobTitle::fromDocument(jobFile);
        // A folder of their own for the pages: the RIP adds up the file sizes in it against its
        // work limit and looks for its page files there, so the spooled job beside it is not
        // counted.
        const QString pages = job.filePath(QStringLiteral("pages"));
        QDir().mkpath(pages);
        const Rip::Result rendered = m_rip.render(jobFile, language, pages, &stop);
        if (!rendered.ok) {
            outcome.error = rendered.error;
        } else {
            // An empty chart name is the tray's sign of failure; the reason is then in
            // outcome.error.
            outcome.chart = m_tray.placeSheets(title, rendered.sheets, rendered.colorSpace, m_settings.paper, &outcome.error);
            outcome.placed = !outcome.chart.isEmpty();
        }
    }
    // Closed only now: a scheduler waiting for the end of the job sees it done once it is placed.
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
    return outcome;
}

} // namespace virtualprinter
