#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include <sys/socket.h>

namespace kv {
class RunLoop;
}

namespace Networking {

class SocketData;

// A non-blocking TCP socket whose events are delivered on a run loop: a connection (outgoing or
// accepted) or a listening socket. Writes may come from any thread; bytes the kernel does not take
// at once are queued and sent when the socket is writable. Subclasses override the events.
class Socket
{
public:
    explicit Socket(kv::RunLoop* loop, int fd = -1);
    virtual ~Socket();
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    // Connects to address:port, a numeric IPv4 or IPv6 address (blocking, for loopback peers);
    // false when nobody listens.
    bool connectTo(const char* address, uint16_t port);
    // Listens on address, numeric IPv4 or IPv6 (null: every interface of both families), and port
    // (0: any free port).
    bool serve(const char* address, uint16_t port);
    uint16_t localPort() const;
    // The peer's numeric address ("127.0.0.1", "::1"), or "" when unknown.
    std::string peerAddress() const;
    // The numeric address of a connected descriptor's peer, or "": an IPv4 peer of a socket that
    // serves both families by its IPv4 address.
    static std::string peerAddressOf(int fd);
    // A numeric address in the form peerAddressOf gives ("" for anything else).
    static std::string canonicalAddress(const std::string& text);
    // 127.0.0.0/8 or ::1.
    static bool isLoopbackAddress(const std::string& text);
    bool isOpen() const;
    int handle() const { return m_fd; }
    kv::RunLoop* runLoop() const { return m_loop; }

    bool write(const void* bytes, size_t n);
    // Queues without sending yet; flush() sends what is queued (many small packets, few system calls).
    bool queue(const void* bytes, size_t n);
    // One packet given in two pieces (a header and its payload), queued together and written as
    // write() writes unless `queueOnly`: the payload is copied once, into the queue.
    bool write(const void* head, size_t headLength, const void* body, size_t bodyLength, bool queueOnly);
    void flush();
    // Reads what is available, at most `limit` bytes, into `data`; false when the peer has gone.
    bool readAvailable(SocketData& data, size_t limit);
    // Closes at once; socketDisconnected is not called.
    void forceDisconnect();
    // Closes and reports the end through socketDisconnected (for a read that found the peer gone).
    void closeAndNotify();
    // Starts delivering events (call once the object is fully built).
    void attach();

    virtual void socketConnected() {}
    virtual void socketDisconnected() {}
    virtual void socketDataAvailable() {}
    // A listening socket's new connection: return the object that serves it (or null to refuse:
    // the caller then closes the handle, so an override that refuses must not close it).
    virtual Socket* socketCreateNewClientSocket(int fd);
    virtual void socketAccepted(Socket* /*client*/) {}
    // A listening socket could not take a connection because this process (or the system) ran out
    // of descriptors or memory: it stops accepting for kAcceptPause seconds instead of trying again
    // at once (the connection waits in the kernel's queue meanwhile).
    virtual void socketAcceptPaused(int /*error*/) {}
    static constexpr double kAcceptPause = 0.25;
    // Stops accepting for kAcceptPause seconds (also for a subclass that cannot serve a connection
    // it took for want of descriptors).
    void pauseAccepting(int error);

    // Bytes written but not yet taken by the kernel.
    size_t queuedBytes();

    // Largest amount of unsent bytes kept for a peer that does not read; beyond it the connection
    // is closed (a stalled peer must not make this process hold unbounded memory).
    static constexpr size_t kMaxQueuedBytes = 64u << 20;

private:
    static std::string numericAddress(const sockaddr_storage& address);
    void handleEvents(short revents);
    bool appendLocked(const void* bytes, size_t n, const void* more = nullptr, size_t moreLength = 0);
    void flushLocked();
    void closeLocked();
    static void resumeAccepting(void* timer, void* socket);

    kv::RunLoop* m_loop;
    int m_fd;
    bool m_listening = false;
    bool m_attached = false;
    std::mutex m_writeLock;
    std::vector<unsigned char> m_out;
    size_t m_outSent = 0;   // bytes at the front of m_out the kernel has taken already
    void* m_acceptPause = nullptr;   // the run-loop timer that resumes accepting, while paused
};

} // namespace Networking
