#pragma once

#include <QApplication>
#include <QLockFile>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLocalServer;

// The single-instance application object: the first instance of the program in a user session
// holds a lock file and listens on a local socket in $XDG_RUNTIME_DIR (else the temporary folder);
// a later start finds the lock held, is a client (isRunning), and may send the running instance one
// line of text, which raises and activates its activation window. The identity comes from the
// program file's path and the user id, so two builds in different folders do not meet.
class SingleInstanceApplication : public QApplication
{
    Q_OBJECT

public:
    static constexpr int kMaxMessageBytes = 4096;

    SingleInstanceApplication(int& argc, char** argv);
    ~SingleInstanceApplication() override;

    // True when another instance of this program runs in the session.
    bool isRunning() const { return m_running; }
    // Sends one line to the running instance, trying for at most timeoutMs. False when none answered.
    bool sendMessage(const QString& message, int timeoutMs = 3000);

    void setActivationWindow(QWidget* window, bool activateOnMessage = true);
    QWidget* activationWindow() const { return m_window; }
    // Restores the activation window from the minimised state, raises and activates it.
    void activateWindow();

    // The local socket's path for this program and user.
    static QString socketPath();

signals:
    void messageReceived(const QString& message);

private:
    void onConnection();

    bool m_running = false;
    QLockFile* m_lock = nullptr;
    QLocalServer* m_server = nullptr;
    QPointer<QWidget> m_window;
    bool m_activateOnMessage = false;
};
