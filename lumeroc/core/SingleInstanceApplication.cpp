/*
 * Decides at construction whether this process is the first in the session: the one that gets the
 * lock file listens on a local socket, a later one just sets m_running. Both derive lock and
 * socket from socketPath(), so they meet without any other arrangement. A message goes from
 * sendMessage() in the later process to onConnection() in the first, which emits messageReceived
 * and then, if asked to, raises the window. The receiving side runs on the event loop.
 */
#include "SingleInstanceApplication.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

#include <unistd.h>

SingleInstanceApplication::SingleInstanceApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    const QString path = socketPath();
    m_lock = new QLockFile(path + QStringLiteral(".lock"));
    m_lock->setStaleLockTime(0);        // a lock is stale only when its process is gone
    // Zero means no waiting: a held lock makes this process a client at once, and m_server stays
    // null.
    if (!m_lock->tryLock(0)) {
        m_running = true;
        return;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Comes after the lock is won, so the removed socket cannot belong to an instance that still
    // holds it.
    QLocalServer::removeServer(path);   // a socket left behind by a crashed instance
    if (m_server->listen(path))
        connect(m_server, &QLocalServer::newConnection, this, &SingleInstanceApplication::onConnection);
    else
        qWarning("single instance: cannot listen on %s: %s", qPrintable(path), qPrintable(m_server->errorString()));
}

SingleInstanceApplication::~SingleInstanceApplication()
{
    // The server closes before the lock goes: a successor listens on the same path once it has the
    // lock, and a later close here could remove its socket file.
    if (m_server)
        m_server->close();
    delete m_lock;
}

QString SingleInstanceApplication::socketPath()
{
    QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::tempPath();
    const QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    // Twelve hex digits keep the path short, as local socket paths have a small length limit, and
    // hold no slash.
    const QString identity = QString::fromLatin1(QCryptographicHash::hash(program, QCryptographicHash::Sha1).toHex().left(12));
    return QDir(folder).filePath(QStringLiteral("lumeroc-%1-%2").arg(::getuid()).arg(identity));
}

bool SingleInstanceApplication::sendMessage(const QString& message, int timeoutMs)
{
    if (!m_running)
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    // The running instance may hold the lock a moment before it listens.
    while (true) {
        QLocalSocket socket;
        socket.connectToServer(socketPath());
        // At least 1 ms, so that a spent deadline still gives one attempt; Qt takes -1 as no
        // limit.
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime())))) {
            // At most 4095 bytes of text plus the newline make 4096, the receiver's limit. The
            // newline tells it the message is complete.
            socket.write(message.toUtf8().left(kMaxMessageBytes - 1) + '\n');
            const bool sent = socket.waitForBytesWritten(int(qMax<qint64>(1, deadline.remainingTime())));
            socket.disconnectFromServer();
            return sent;
        }
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

void SingleInstanceApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    m_window = window;
    m_activateOnMessage = activateOnMessage;
}

void SingleInstanceApplication::activateWindow()
{
    if (!m_window)
        return;
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    m_window->setWindowState(m_window->windowState() & ~Qt::WindowMinimized);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void SingleInstanceApplication::onConnection()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Text may arrive in pieces: wait for a whole line, or for 4096 bytes without one.
            if (!socket->canReadLine() && socket->bytesAvailable() < kMaxMessageBytes)
                return;
            const QString message = QString::fromUtf8(socket->readLine(kMaxMessageBytes)).trimmed();
            // One message per connection: later readyRead signals no longer get here, while the
            // deleteLater connection, whose receiver is the socket, stays.
            socket->disconnect(this);
            socket->disconnectFromServer();
            emit messageReceived(message);
            if (m_activateOnMessage)
                activateWindow();
        });
    }
}
