/*
 * Drives one raw print at a time over a single reused socket, entirely through signals. send()
 * checks the host and starts connecting; once connected, the text is written and the socket told
 * to close, and that closing ends the send. m_busy marks a send under way, m_written that its text
 * was handed to the socket. One timer serves both phases, and sendDone() and fail() clear m_busy
 * before they emit, so a send reports a single result.
 */
#include "PrintSender.h"

#include "QuorlenSettings.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

// A host name, an IPv4 address or a bracketed IPv6 address, with an optional port.
bool splitHost(const QString& text, QString& host, quint16& port)
{
    static const QRegularExpression form(
        QStringLiteral("^(?:\\[([0-9A-Fa-f:.]+)\\]|([A-Za-z0-9](?:[A-Za-z0-9.-]{0,252}))|([0-9A-Fa-f:]*:[0-9A-Fa-f:.]*))"
                       "(?::([0-9]{1,5}))?$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch())
        return false;
    // For "[fe80::1]:9101" group 1 holds fe80::1 and group 4 holds 9101; "printer:9101" fills
    // group 2 instead, and a bare fe80::1 fills group 3.
    host = !m.captured(1).isEmpty() ? m.captured(1) : !m.captured(2).isEmpty() ? m.captured(2) : m.captured(3);
    if (!m.captured(3).isEmpty() && !m.captured(4).isEmpty())
        return false; // a bare IPv6 address with a port must be bracketed
    port = PrintSender::kDefaultPort;
    if (!m.captured(4).isEmpty()) {
        const int value = m.captured(4).toInt();
        // Five digits allow 70000, which would wrap in a quint16, so the range is checked before
        // the cast.
        if (value < 1 || value > 65535)
            return false;
        port = quint16(value);
    }
    // The pattern only checks which characters an IPv6 address uses, so QHostAddress decides
    // whether it parses; a name is left for the socket to look up.
    if (!m.captured(1).isEmpty() || !m.captured(3).isEmpty())
        return !QHostAddress(host).isNull();
    return true;
}

int settingMs(const char* key, int fallback)
{
    bool ok = false;
    const int value = QuorlenSettings::instance()->value(QString::fromLatin1(key), fallback).toInt(&ok);
    return ok && value > 0 && value <= 600000 ? value : fallback;
}

} // namespace

PrintSender::PrintSender() : m_socket(new QTcpSocket(this))
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        fail(m_written ? tr("The printer did not take the data in time.") : tr("The printer did not answer in time."));
    });
    connect(m_socket, &QTcpSocket::connected, this, &PrintSender::on__socket_connected);
    connect(m_socket, &QTcpSocket::disconnected, this, &PrintSender::sendDone);
    connect(m_socket, &QTcpSocket::bytesWritten, this, &PrintSender::onBytesWritten);
    // After the ignored close, the socket's disconnected signal still follows and ends the send
    // through sendDone().
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QAbstractSocket::error), this,
            [this](QAbstractSocket::SocketError error) {
                // The peer closing after everything was written is how a send ends.
                if (error == QAbstractSocket::RemoteHostClosedError && m_written && m_socket->bytesToWrite() == 0)
                    return;
                fail(m_socket->errorString());
            });
}

PrintSender::~PrintSender()
{
    // With m_busy cleared, a disconnected signal raised by abort() passes through sendDone()
    // without emitting anything.
    m_busy = false;
    m_socket->abort();
}

int PrintSender::connectTimeout() const
{
    return m_connectMs > 0 ? m_connectMs : settingMs("PartnerPrinterConnectTimeout", 5000);
}

int PrintSender::sendTimeout() const
{
    return m_sendMs > 0 ? m_sendMs : settingMs("PartnerPrinterSendTimeout", 30000);
}

void PrintSender::setTimeouts(int connectMs, int sendMs)
{
    m_connectMs = connectMs;
    m_sendMs = sendMs;
}

bool PrintSender::busy() const
{
    return m_busy;
}

bool PrintSender::send(const QString& host, const QString& text)
{
    if (m_busy)
        return false;
    QString name;
    quint16 port = kDefaultPort;
    if (!splitHost(host, name, port))
        return false;
    // Drops what is left of the last connection while m_busy is still false, so a disconnected
    // signal from it is not taken for the end of this send.
    m_socket->abort();
    m_text = text;
    m_busy = true;
    m_written = false;
    m_timer.start(connectTimeout());
    m_socket->connectToHost(name, port, QIODevice::ReadWrite, QAbstractSocket::AnyIPProtocol);
    return true;
}

void PrintSender::on__socket_connected()
{
    if (!m_busy)
        return;
    m_written = true;
    m_socket->write(m_text.toLatin1());
    m_timer.start(sendTimeout());
    // Closes once every pending byte is out; the printer taking none keeps it open until the time-out.
    m_socket->disconnectFromHost();
}

void PrintSender::onBytesWritten()
{
    // Progress: the printer takes data, so the time-out starts again.
    if (m_busy && m_written)
        m_timer.start(sendTimeout());
}

void PrintSender::sendDone()
{
    if (!m_busy)
        return;
    m_busy = false;
    m_timer.stop();
    emit sgDone(kDoneWait);
}

void PrintSender::fail(const QString& reason)
{
    if (!m_busy)
        return;
    // Must come before abort(), whose disconnected signal would otherwise make sendDone() report
    // success.
    m_busy = false;
    m_timer.stop();
    m_socket->abort();
    emit sgFailed(reason);
}
