#pragma once

#include <QByteArray>
#include <QMap>
#include <QTcpServer>
#include <QUrl>

// A small HTTP server on 127.0.0.1 (a free port) for the update check: fixed documents by path,
// one endless-looking large document streamed in pieces, and a path that never answers.
class FeedServer : public QTcpServer
{
    Q_OBJECT

public:
    FeedServer();

    void addDocument(const QString& path, const QByteArray& body) { m_documents.insert(path, body); }
    // A document of the given size streamed in 64 KiB pieces; announced with its length or not.
    void addLargeDocument(const QString& path, qint64 bytes, bool announceLength);
    // Requests for this path get no answer at all.
    void addSilentPath(const QString& path) { m_silent.insert(path, true); }

    QUrl url(const QString& path) const;
    qint64 bytesStreamed() const { return m_streamed; }    // of the large documents, so far
    int requests() const { return m_requests; }

private:
    void onConnection();

    struct Large {
        qint64 bytes;
        bool announce;
    };
    QMap<QString, QByteArray> m_documents;
    QMap<QString, Large> m_large;
    QMap<QString, bool> m_silent;
    qint64 m_streamed = 0;
    int m_requests = 0;
};
