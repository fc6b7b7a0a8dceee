#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <sys/types.h>

namespace lumeroc::test {

// A private CUPS scheduler for tests: its own "cupsd -f" with every folder in a temporary folder
// (its ServerBin links the system's backend, filter and daemon folders), listening on a free
// loopback port, with CUPS_SERVER pointing this process (and the programs it starts) at it. No
// system scheduler and no root are needed: as root the scheduler runs its filters and backends
// as "lp", as anyone else as that user. The scheduler ends with this object, also when a test
// fails; one that is still running when this process dies is ended by the kernel.
class PrivateCups
{
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Writes the configuration, starts the scheduler and waits until it answers (30 s at most).
    bool start(QString* error);
    // Ends the scheduler (SIGTERM, SIGKILL after 10 s) and reaps it; CUPS_SERVER is put back.
    void stop();
    bool running() const;
    pid_t pid() const { return m_pid; }

    // "127.0.0.1:PORT", what CUPS_SERVER holds while it runs.
    QString server() const;
    QString folder() const { return m_dir.path(); }

    // A PPD of a raster printer (the CUPS raster filter, A4) written at `path`, for a raster queue:
    // the plain one, or with `cmyk` the ink raster printer whose default colour space is CMYK.
    // Answers `path`.
    static QString writeRasterPpd(const QString& path, bool cmyk);

    // Adds an enabled queue through lpadmin -h: with a PPD file, or a raw queue without one.
    bool addQueue(const QString& name, const QString& deviceUri, const QString& ppd, QString* error) const;
    // cupsaccept or cupsreject -h ... queue: whether the queue takes new jobs (refused with the reason).
    bool setAccepting(const QString& queue, bool accepting, const QString& reason, QString* error) const;
    // lp -h ... -d queue [options] file; the request id ("QUEUE-N"), empty with the reason on failure.
    QString print(const QString& queue, const QString& file, const QStringList& options, QString* error) const;
    // Whether every job of the scheduler has ended (none pending, held or processing).
    bool idle() const;
    // Whether the queue is enabled (not stopped by a job that failed).
    bool enabled(const QString& queue) const;
    // The destinations as "lpstat -h ... -e" lists them, in its order (its standard output only).
    QStringList destinations() const;
    // The scheduler's error log (for a failing test's message).
    QString errorLog() const;

private:
    bool run(const QString& program, const QStringList& arguments, QString* output) const;

    QTemporaryDir m_dir;
    int m_port = 0;
    pid_t m_pid = -1;
    QByteArray m_previousServer;
    bool m_hadServer = false;
};

} // namespace lumeroc::test
