/*
 * Fetches one page from a printer and hands on the values found in it. requestPage checks the
 * host, builds the URL and starts the GET; the reply's finished signal leads to parsePage, which
 * emits sgDoneParsing or sgFailed. The timer and the size check do not report by themselves: they
 * set a flag and abort the reply, and parsePage turns the flag into the reason. m_reply marks a
 * query under way, so it is cleared before either signal goes out.
 */
#include "HTTPHandler.h"

#include <QHostAddress>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kNameOpen = QStringLiteral("<value syntax=\"name\">");
const QString kValueClose = QStringLiteral("</value>");

} // namespace

HTTPHandler::HTTPHandler() : m_network(new QNetworkAccessManager(this))
{
    m_timer.setSingleShot(true);
    // A coarse timer may be off by 5 percent, which is 250 ms of the 5000.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // The flag goes first, because abort() can emit finished before it returns, and parsePage
        // then reads it.
        m_timedOut = true;
        if (m_reply)
            m_reply->abort();
    });
}

HTTPHandler::~HTTPHandler()
{
    if (m_reply) {
        QNetworkReply* reply = m_reply;
        // m_reply is cleared and the connections are cut before abort(), so that finished does not
        // reach parsePage of an object being destroyed.
        m_reply = nullptr;
        reply->disconnect(this);
        reply->abort();
        reply->deleteLater();
    }
}

bool HTTPHandler::isPlainHost(const QString& host)
{
    // Labels of 1 to 63 characters with no hyphen at either end, then an optional port:
    // "printer-1.local:8080" fits, "printer_1" does not.
    static const QRegularExpression name(
        QStringLiteral("^(?:[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)(?:\\.[A-Za-z0-9](?:[A-Za-z0-9-]{0,61}[A-Za-z0-9])?)*"
                       "(?::[0-9]{1,5})?$"));
    static const QRegularExpression bracketed(QStringLiteral("^\\[([0-9A-Fa-f:.]+)\\](?::[0-9]{1,5})?$"));
    if (host.size() > 260)
        return false;
    if (name.match(host).hasMatch())
        return true;
    const QRegularExpressionMatch m = bracketed.match(host);
    return m.hasMatch() && !QHostAddress(m.captured(1)).isNull();
}

bool HTTPHandler::requestPage(const QString& pathAndQuery, const QString& host)
{
    if (busy() || !isPlainHost(host) || !pathAndQuery.startsWith(QLatin1Char('/')))
        return false;
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    const int colon = host.lastIndexOf(QLatin1Char(':'));
    // Tells a port's colon from those inside an IPv6 address: in "[fe80::1]:8080" the bracket at 8
    // lies before the last colon at 9; in "[fe80::1]" it lies after the last colon at 6, so there
    // is no port.
    if (colon > 0 && host.indexOf(QLatin1Char(']')) < colon) {
        url.setHost(host.left(colon).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
        const int port = host.mid(colon + 1).toInt();
        // The pattern lets five digits through, so 70000 is stopped here.
        if (port < 1 || port > 65535)
            return false;
        url.setPort(port);
    } else {
        url.setHost(QString(host).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
    }
    const int question = pathAndQuery.indexOf(QLatin1Char('?'));
    // setPath would encode a '?' as part of the path, so the query is split off and set by itself.
    url.setPath(question < 0 ? pathAndQuery : pathAndQuery.left(question));
    if (question >= 0)
        url.setQuery(pathAndQuery.mid(question + 1));
    if (!url.isValid())
        return false;
    QNetworkRequest request(url);
    // A redirect is not followed; its 3xx status fails the test for 200 in parsePage.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    m_tooLarge = false;
    m_timedOut = false;
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::finished, this, &HTTPHandler::parsePage);
    connect(m_reply, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
        if ((received > kMaxBytes || total > kMaxBytes) && m_reply) {
            m_tooLarge = true;
            m_reply->abort();
        }
    });
    m_timer.start(m_timeoutMs);
    return true;
}

bool HTTPHandler::mentionsCmykText(const QString& page)
{
    return page.contains(QLatin1String("undefined-source-cmyk-text-supported"));
}

QStringList HTTPHandler::nameValues(const QString& page)
{
    // Every name value from its opening tag to the next closing tag, the first one included.
    QStringList values;
    int from = 0;
    while (true) {
        const int open = page.indexOf(kNameOpen, from);
        if (open < 0)
            break;
        const int start = open + kNameOpen.size();
        const int close = page.indexOf(kValueClose, start);
        if (close < 0)
            break;
        const QString value = page.mid(start, close - start);
        // A value holding a tag is not a plain name value.
        if (!value.contains(QLatin1Char('<')) && !value.contains(QLatin1Char('>')))
            values.append(value);
        from = close + kValueClose.size();
    }
    return values;
}

void HTTPHandler::parsePage()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    m_timer.stop();
    QString failure;
    // An aborted reply carries an error of its own, so the two flags are asked before error().
    if (m_timedOut)
        failure = tr("The printer did not answer within %1 seconds.").arg(m_timeoutMs / 1000.0);
    else if (m_tooLarge)
        failure = tr("The printer's page is larger than %1 bytes.").arg(kMaxBytes);
    else if (reply->error() != QNetworkReply::NoError)
        failure = reply->errorString();
    else if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        failure = tr("The printer answered with status %1.")
                      .arg(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    QString page;
    if (failure.isEmpty()) {
        // One byte beyond the limit is asked for: 1048576 bytes pass, 1048577 show that the page
        // is too large.
        const QByteArray body = reply->read(kMaxBytes + 1);
        if (body.size() > kMaxBytes)
            failure = tr("The printer's page is larger than %1 bytes.").arg(kMaxBytes);
        else
            page = QString::fromUtf8(body);
    }
    m_reply = nullptr;
    reply->deleteLater();
    if (!failure.isEmpty()) {
        emit sgFailed(failure);
        return;
    }
    emit sgDoneParsing(nameValues(page), mentionsCmykText(page));
}
