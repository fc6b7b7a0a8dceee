#pragma once

#include <QObject>
#include <QString>
#include <QTcpSocket>
#include <QTimer>

// Sends a text to a printer's raw print port (9100 unless the host says "host:port") and reports
// when the printer has taken it and the connection is closed, or why it failed: a host that does not
// resolve, a refused or broken connection, and a printer that takes no bytes or does not close within
// the time-outs ("PartnerPrinterConnectTimeout" and "PartnerPrinterSendTimeout", milliseconds).
class PrintSender : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kDefaultPort = 9100;
    static constexpr int kDoneWait = 4000;

    PrintSender();
    ~PrintSender() override;

    // Starts the send and returns at once; false, and nothing sent, while an earlier send is still
    // under way or for a host that is not a host name or address (with an optional port).
    bool send(const QString& host, const QString& text);
    bool busy() const;
    // Time-outs in milliseconds in place of the settings (tests); 0 keeps the setting.
    void setTimeouts(int connectMs, int sendMs);

signals:
    void sgDone(int wait);
    void sgFailed(const QString& reason);

private slots:
    void on__socket_connected();
    void sendDone();

private:
    void fail(const QString& reason);
    void onBytesWritten();
    int connectTimeout() const;
    int sendTimeout() const;

    QTcpSocket* m_socket;
    QTimer m_timer;
    QString m_text;
    bool m_busy = false;
    bool m_written = false;
    int m_connectMs = 0;
    int m_sendMs = 0;
};
