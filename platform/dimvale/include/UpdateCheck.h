#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;
class QTimer;

namespace dimvale {

// The newest item of an appcast feed.
struct AppcastItem {
    QString version;        // enclosure's sparkle:version (or sparkle:shortVersionString)
    QString downloadPage;   // the item's link, else the enclosure's url; http or https only
};

// Reads the first item of an appcast. False, with a reason, when the text is not a well-formed
// RSS document or its first item has no usable version or http(s) address.
bool parseAppcast(const QByteArray& feed, AppcastItem* item, QString* reason);

// Compares dotted version numbers part by part (missing parts count as 0): <0, 0 or >0. A
// version that is not a dotted list of numbers is invalid: valid is set false and 0 returned.
int compareVersions(const QString& a, const QString& b, bool* valid = nullptr);

// One fetch of a feed, bounded in size and time, answered by finished() on the calling thread's
// event loop. Nothing is ever downloaded apart from the feed.
class UpdateCheck : public QObject
{
    Q_OBJECT

public:
    enum Outcome { UpdateAvailable, UpToDate, Malformed, TooLarge, NetworkError, TimedOut, BadAddress };
    Q_ENUM(Outcome)

    static constexpr qint64 kMaxFeedBytes = 1 << 20;    // 1 MiB: an appcast is a few kilobytes
    static constexpr int kTimeoutMs = 10000;

    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Starts fetching the feed; the answer comes through finished(). False when a fetch is still
    // running or the address is not http(s) (finished() then reports BadAddress).
    bool start(const QUrl& feed, const QString& currentVersion);
    bool isRunning() const { return m_reply != nullptr; }

    void setMaxFeedBytes(qint64 bytes) { m_maxBytes = bytes; }
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

signals:
    // item is filled for UpdateAvailable and UpToDate; detail says what went wrong otherwise.
    void finished(dimvale::UpdateCheck::Outcome outcome, const dimvale::AppcastItem& item, const QString& detail);

private:
    void onMetaData();
    void onData();
    void onFinished();
    void onTimeout();
    void stop(Outcome outcome, const QString& detail);

    QNetworkAccessManager* m_network;
    QNetworkReply* m_reply = nullptr;
    QTimer* m_timer;
    QByteArray m_body;
    QString m_currentVersion;
    qint64 m_maxBytes = kMaxFeedBytes;
    int m_timeoutMs = kTimeoutMs;
};

} // namespace dimvale

Q_DECLARE_METATYPE(dimvale::AppcastItem)
