/*
 * Answers HTTP requests on the loopback address so that the update check can be tested without a
 * network. Paths are registered first, url() turns a path into an address, and onConnection()
 * answers from the event loop, so a test must let events run while it waits. A path is looked up
 * among the silent ones, then the large ones, then the fixed documents; one found nowhere gets a
 * 404.
 */
#include "FeedServer.h"

#include <QHostAddress>
#include <QTcpSocket>

FeedServer::FeedServer()
{
    // Port 0 lets the system pick a free port, which url() reads back through serverPort().
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, &FeedServer::onConnection);
}

void FeedServer::addLargeDocument(const QString& path, qint64 bytes, bool announceLength)
{
    m_large.insert(path, Large{bytes, announceLength});
}

QUrl FeedServer::url(const QString& path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path));
}

void FeedServer::onConnection()
{
    while (QTcpSocket* socket = nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // The header may arrive over several readyRead signals, so the bytes gather in a buffer
        // that is freed with the socket.
        auto* request = new QByteArray;
        connect(socket, &QObject::destroyed, [request] { delete request; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, request] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n") || request->isEmpty() || request->startsWith(' '))
                return;
            if (request->startsWith('*'))
                return;
            const QList<QByteArray> line = request->left(request->indexOf("\r\n")).split(' ');
            // With this mark in front, later readyRead calls return early, so further data is
            // neither counted nor answered again.
            request->prepend('*');              // answered once
            ++m_requests;
            const QString path = line.size() > 1 ? QString::fromLatin1(line[1]) : QString();
            if (m_silent.contains(path))
                return;
            if (m_large.contains(path)) {
                const Large large = m_large.value(path);
                QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\nConnection: close\r\n";
                if (large.announce)
                    head += "Content-Length: " + QByteArray::number(large.bytes) + "\r\n";
                socket->write(head + "\r\n");
                auto* left = new qint64(large.bytes);
                connect(socket, &QObject::destroyed, [left] { delete left; });
                auto pump = [this, socket, left] {
                    // Keep a little in flight; stop when the client went away.
                    if (*left <= 0 || socket->state() != QAbstractSocket::ConnectedState)
                        return;
                    // The bytesWritten signal calls this again as the queue drains; without the
                    // limit a slow client would let the document pile up in memory.
                    if (socket->bytesToWrite() > 256 * 1024)
                        return;
                    const qint64 piece = qMin<qint64>(*left, 64 * 1024);
                    QByteArray chunk(int(piece), ' ');
                    if (m_streamed == 0)
                        chunk.replace(0, 38, "<?xml version=\"1.0\"?><rss><channel>  ");
                    socket->write(chunk);
                    *left -= piece;
                    m_streamed += piece;
                    // Bytes still queued go out before the socket closes, and for an unannounced
                    // length the close marks the end of the body.
                    if (*left <= 0)
                        socket->disconnectFromHost();
                };
                connect(socket, &QTcpSocket::bytesWritten, this, pump);
                pump();
                return;
            }
            const bool known = m_documents.contains(path);
            const QByteArray body = known ? m_documents.value(path) : QByteArray("not here");
            socket->write((known ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n")
                          + QByteArray("Content-Type: application/xml\r\nConnection: close\r\nContent-Length: ")
                          + QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    }
}
