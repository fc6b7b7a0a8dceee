#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QNetworkReply>
#include <QPointer>
#include <QStringList>
#include <QTimer>

class QNetworkReply;

// One query of a network printer's attribute page over HTTP: the values written with the name syntax
// and whether the page mentions "undefined-source-cmyk-text-supported". The answer is bounded (5 s,
// 1 MiB) and the host must be a host name or address (with an optional port); a failed, refused or
// stalled query ends in sgFailed with the reason, never in an empty success.
class HTTPHandler : public QObject
{
    Q_OBJECT

public:
    static constexpr int kTimeoutMs = 5000;
    static constexpr qint64 kMaxBytes = 1 << 20;

    HTTPHandler();
    ~HTTPHandler() override;

    // Starts the GET of pathAndQuery from host; false (nothing sent) for a host that is not a plain host
    // name or address, or while a query is still under way.
    bool requestPage(const QString& pathAndQuery, const QString& host);
    bool busy() const { return m_reply != nullptr; }
    // A shorter limit for tests; 0 or less keeps 5 s. A request under way gets the new limit from
    // now on.
    void setTimeout(int ms)
    {
        m_timeoutMs = ms > 0 ? ms : kTimeoutMs;
        if (m_timer.isActive())
            m_timer.start(m_timeoutMs);
    }

    // The parse of one page (the name values in page order, and the flag).
    static QStringList nameValues(const QString& page);
    static bool mentionsCmykText(const QString& page);
    static bool isPlainHost(const QString& host);

signals:
    void sgDoneParsing(const QStringList& values, bool cmykText);
    void sgFailed(const QString& reason);

private slots:
    void parsePage();

private:
    void finish(const QString& failure);

    QNetworkAccessManager* m_network;
    QPointer<QNetworkReply> m_reply;
    QTimer m_timer;
    bool m_tooLarge = false;
    bool m_timedOut = false;
    int m_timeoutMs = kTimeoutMs;
};
