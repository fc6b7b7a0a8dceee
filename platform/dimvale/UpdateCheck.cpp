/*
 * Fetches a feed into memory under a size and a time limit, reads its first item and compares that
 * version with the running one. start() sends the request, the reply's signals fill the buffer,
 * and onFinished() parses it once it is complete. A non-null m_reply means that a fetch is
 * running; the slots test it because an earlier step may already have ended the fetch. A started
 * fetch ends either in stop() or at the end of onFinished(), and both clear m_reply before they
 * emit the outcome.
 */
#include "UpdateCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringList>
#include <QTimer>
#include <QXmlStreamReader>

namespace dimvale {

namespace {

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

// "version" and "shortVersionString" in the sparkle namespace, whatever its prefix.
bool isVersionName(const QStringRef& name)
{
    return name == QLatin1String("version");
}

bool isShortVersionName(const QStringRef& name)
{
    return name == QLatin1String("shortVersionString");
}

} // namespace

bool parseAppcast(const QByteArray& feed, AppcastItem* item, QString* reason)
{
    QXmlStreamReader xml(feed);
    bool inItem = false;
    bool itemDone = false;
    QString version;
    QString shortVersion;
    QString link;
    QString enclosure;
    bool sawRss = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (!sawRss) {
                if (xml.name() != QLatin1String("rss")) {
                    *reason = QStringLiteral("not an RSS document (root element '%1')").arg(xml.name().toString());
                    return false;
                }
                sawRss = true;
                continue;
            }
            // Reading goes on after the first item only so that a syntax error further down still
            // rejects the feed.
            if (itemDone)
                continue;
            if (xml.name() == QLatin1String("item") && !inItem) {
                inItem = true;
            } else if (inItem && xml.name() == QLatin1String("enclosure")) {
                // name() leaves out the prefix, so the namespace test is what tells a prefixed
                // version attribute from a plain one. If the item also has a version element,
                // whichever comes later in the document wins.
                for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                    if (attribute.name() == QLatin1String("url"))
                        enclosure = attribute.value().toString().trimmed();
                    else if (isVersionName(attribute.name()) && !attribute.namespaceUri().isEmpty())
                        version = attribute.value().toString().trimmed();
                    else if (isShortVersionName(attribute.name()))
                        shortVersion = attribute.value().toString().trimmed();
                }
            } else if (inItem && xml.name() == QLatin1String("link")) {
                // readElementText() stops on the closing tag of this element, so the loop carries
                // on with the next sibling.
                link = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            } else if (inItem && isVersionName(xml.name()) && !xml.namespaceUri().isEmpty()) {
                version = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            } else if (inItem && isShortVersionName(xml.name())) {
                shortVersion = xml.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
            }
        } else if (xml.isEndElement() && inItem && xml.name() == QLatin1String("item")) {
            inItem = false;
            itemDone = true;        // only the first (newest) item counts; the rest is checked for form
        }
    }
    if (xml.hasError()) {
        *reason = QStringLiteral("not well-formed XML at line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    if (!itemDone) {
        *reason = QStringLiteral("the feed holds no item");
        return false;
    }
    // The short version only fills in for an absent one. A version that is present but unreadable,
    // such as "2.1b", is not replaced and fails the test below.
    if (version.isEmpty())
        version = shortVersion;
    bool valid = false;
    // Comparing the version with itself serves only to check its form; an empty string fails as
    // well.
    compareVersions(version, version, &valid);
    if (!valid) {
        *reason = QStringLiteral("the newest item has no readable version ('%1')").arg(version.left(64));
        return false;
    }
    // The link is preferred. One that is missing, relative or of another scheme gives way to the
    // enclosure's address.
    QString page = link;
    if (!isWebAddress(QUrl(page, QUrl::StrictMode)))
        page = enclosure;
    if (!isWebAddress(QUrl(page, QUrl::StrictMode))) {
        *reason = QStringLiteral("the newest item has no http(s) download address");
        return false;
    }
    // The item is written only here, so a caller's item is unchanged when parsing fails.
    item->version = version;
    item->downloadPage = page;
    return true;
}

int compareVersions(const QString& a, const QString& b, bool* valid)
{
    // One to eight parts of one to nine digits each, so that every part fits a long long and
    // toLongLong() cannot overflow.
    static const QRegularExpression form(QStringLiteral("^\\d{1,9}(\\.\\d{1,9}){0,7}$"));
    const bool ok = form.match(a).hasMatch() && form.match(b).hasMatch();
    if (valid)
        *valid = ok;
    if (!ok)
        return 0;
    const QStringList left = a.split(QLatin1Char('.'));
    const QStringList right = b.split(QLatin1Char('.'));
    for (int i = 0; i < qMax(left.size(), right.size()); ++i) {
        const long long l = i < left.size() ? left[i].toLongLong() : 0;
        const long long r = i < right.size() ? right[i].toLongLong() : 0;
        if (l != r)
            return l < r ? -1 : 1;
    }
    return 0;
}

UpdateCheck::UpdateCheck(QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_timer(new QTimer(this))
{
    // Qt has to know both types by name to carry finished() through a queued connection.
    qRegisterMetaType<dimvale::AppcastItem>();
    qRegisterMetaType<dimvale::UpdateCheck::Outcome>();
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, &UpdateCheck::onTimeout);
}

UpdateCheck::~UpdateCheck()
{
    if (m_reply) {
        // Disconnected first, since abort() makes the reply emit finished(), which would call back
        // into an object being destroyed.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
}

bool UpdateCheck::start(const QUrl& feed, const QString& currentVersion)
{
    // Returns without a signal, so the running fetch still delivers its own single outcome.
    if (m_reply)
        return false;
    if (!isWebAddress(feed)) {
        // Emitted before start() returns, so whatever the handler reads has to be set up before
        // the call.
        emit finished(BadAddress, AppcastItem(), QStringLiteral("the feed address is not an http(s) address"));
        return false;
    }
    m_body.clear();
    m_currentVersion = currentVersion;
    QNetworkRequest request(feed);
    // Never from https to http on a redirect, and at most a few of them.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(5);
    request.setRawHeader("Accept", "application/rss+xml, application/xml, text/xml");
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &UpdateCheck::onMetaData);
    connect(m_reply, &QNetworkReply::readyRead, this, &UpdateCheck::onData);
    connect(m_reply, &QNetworkReply::finished, this, &UpdateCheck::onFinished);
    // Nothing restarts the timer, so the limit covers the whole fetch, redirects included, and not
    // just a pause between two pieces of data.
    m_timer->start(m_timeoutMs);
    return true;
}

void UpdateCheck::onMetaData()
{
    if (!m_reply)
        return;
    // Refuses an oversized feed before its body is read. A server may leave the length out, so
    // onData() also counts the bytes that arrive.
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes)
        stop(TooLarge, QStringLiteral("the server announces %1 bytes, more than the %2 a feed may have")
                           .arg(length.toLongLong()).arg(m_maxBytes));
}

void UpdateCheck::onData()
{
    if (!m_reply)
        return;
    // With a limit of 1048576 and 1048000 bytes held, room is 576 and up to 577 bytes are read. A
    // body of exactly the limit is accepted; one byte more ends the fetch.
    const qint64 room = m_maxBytes - m_body.size();
    m_body += m_reply->read(room + 1);      // one byte more than fits tells that it does not
    if (m_body.size() > m_maxBytes)
        stop(TooLarge, QStringLiteral("the feed is larger than %1 bytes").arg(m_maxBytes));
}

void UpdateCheck::onFinished()
{
    if (!m_reply)
        return;
    // Collects what has arrived since the last readyRead. This may exceed the limit and end the
    // fetch, which is why m_reply is tested again.
    onData();
    if (!m_reply)
        return;
    if (m_reply->error() != QNetworkReply::NoError) {
        stop(NetworkError, m_reply->errorString());
        return;
    }
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status is 0 when the reply carries no such attribute. Any other code than 200, for
    // example 204, counts as a failure even if Qt reports no error.
    if (status != 0 && status != 200) {
        stop(NetworkError, QStringLiteral("the server answered HTTP %1").arg(status));
        return;
    }
    AppcastItem item;
    QString reason;
    if (!parseAppcast(m_body, &item, &reason)) {
        stop(Malformed, reason);
        return;
    }
    bool valid = false;
    const int order = compareVersions(item.version, m_currentVersion, &valid);
    m_timer->stop();
    // The reply is let go before the signal, so a handler can start the next check at once. It is
    // deleted later because this slot runs inside one of its own signals.
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    // parseAppcast() has already accepted the item's version, so an invalid comparison can only
    // come from the running version.
    if (!valid)
        emit finished(Malformed, item, QStringLiteral("the running version '%1' cannot be compared").arg(m_currentVersion));
    else
        emit finished(order > 0 ? UpdateAvailable : UpToDate, item, QString());
}

void UpdateCheck::onTimeout()
{
    stop(TimedOut, QStringLiteral("no complete answer within %1 ms").arg(m_timeoutMs));
}

// Common end for a fetch that failed, was refused or timed out: one outcome with an empty item. It
// can run inside a signal of the reply, hence deleteLater().
void UpdateCheck::stop(Outcome outcome, const QString& detail)
{
    m_timer->stop();
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    if (reply) {
        // abort() emits finished() itself; cutting the connection beforehand keeps onFinished()
        // from being entered for a fetch that has already been given up.
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
    m_body.clear();
    emit finished(outcome, AppcastItem(), detail);
}

} // namespace dimvale
