#include "Socket.h"

#include "KvLog.h"
#include "KvRunLoop.h"
#include "RunLoop.h"
#include "RunLoopTimer.h"
#include "SocketData.h"

#include <arpa/inet.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Networking {

namespace {

void makeNonBlocking(int fd)
{
    int flags = ::fcntl(fd, F_GETFL, 0);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

// A numeric IPv4 or IPv6 address and a port as a socket address; false for anything else.
bool socketAddress(const char* text, uint16_t port, sockaddr_storage& out, socklen_t& length)
{
    out = {};
    auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
    if (::inet_pton(AF_INET, text, &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        length = sizeof(sockaddr_in);
        return true;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
    if (::inet_pton(AF_INET6, text, &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        length = sizeof(sockaddr_in6);
        return true;
    }
    return false;
}

} // namespace

std::string Socket::numericAddress(const sockaddr_storage& address)
{
    char text[INET6_ADDRSTRLEN] = "";
    if (address.ss_family == AF_INET) {
        ::inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(address).sin_addr, text, sizeof text);
    } else if (address.ss_family == AF_INET6) {
        const in6_addr& a = reinterpret_cast<const sockaddr_in6&>(address).sin6_addr;
        // An IPv4 peer of a socket that serves both families: named by its IPv4 address.
        if (IN6_IS_ADDR_V4MAPPED(&a))
            ::inet_ntop(AF_INET, a.s6_addr + 12, text, sizeof text);
        else
            ::inet_ntop(AF_INET6, &a, text, sizeof text);
    }
    return text;
}

std::string Socket::canonicalAddress(const std::string& text)
{
    sockaddr_storage address{};
    socklen_t length = 0;
    return socketAddress(text.c_str(), 0, address, length) ? numericAddress(address) : std::string();
}

bool Socket::isLoopbackAddress(const std::string& text)
{
    return text.rfind("127.", 0) == 0 || text == "::1";
}

Socket::Socket(kv::RunLoop* loop, int fd) : m_loop(loop), m_fd(fd)
{
    if (m_fd >= 0) {
        makeNonBlocking(m_fd);
        int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
}

Socket::~Socket()
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    closeLocked();
}

bool Socket::connectTo(const char* address, uint16_t port)
{
    sockaddr_storage sa{};
    socklen_t length = 0;
    if (!socketAddress(address ? address : "127.0.0.1", port, sa, length))
        return false;
    int fd = ::socket(sa.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&sa), length) != 0) {
        ::close(fd);
        return false;
    }
    makeNonBlocking(fd);
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    std::lock_guard<std::mutex> guard(m_writeLock);
    closeLocked();
    m_fd = fd;
    m_listening = false;
    return true;
}

bool Socket::serve(const char* address, uint16_t port)
{
    // No address: every interface of both families (one IPv6 socket that also takes IPv4 peers),
    // or of IPv4 alone where the system has no IPv6.
    sockaddr_storage sa{};
    socklen_t length = 0;
    if (!socketAddress(address ? address : "::", port, sa, length))
        return false;
    int fd = ::socket(sa.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 && !address && (errno == EAFNOSUPPORT || errno == EPROTONOSUPPORT)) {
        socketAddress("0.0.0.0", port, sa, length);
        fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    }
    if (fd < 0)
        return false;
    int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (sa.ss_family == AF_INET6) {
        // An IPv6 address alone, unless every interface was asked for.
        int v6only = address ? 1 : 0;
        ::setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &v6only, sizeof v6only);
    }
    // The kernel's largest queue of connections waiting to be taken: with a short one, a burst of
    // clients overflows it, and a client whose handshake the kernel then drops retries only after
    // a second or more (its first packet can then come after the daemon's idle time-out).
    if (::bind(fd, reinterpret_cast<sockaddr*>(&sa), length) != 0 || ::listen(fd, SOMAXCONN) != 0) {
        KvLogError("[Socket::serve] - cannot listen on %s:%u: %s\n", address ? address : "*", port, std::strerror(errno));
        ::close(fd);
        return false;
    }
    makeNonBlocking(fd);
    std::lock_guard<std::mutex> guard(m_writeLock);
    closeLocked();
    m_fd = fd;
    m_listening = true;
    return true;
}

uint16_t Socket::localPort() const
{
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    if (m_fd < 0 || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return 0;
    if (sa.ss_family == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6&>(sa).sin6_port);
    return sa.ss_family == AF_INET ? ntohs(reinterpret_cast<const sockaddr_in&>(sa).sin_port) : 0;
}

std::string Socket::peerAddress() const
{
    return peerAddressOf(m_fd);
}

std::string Socket::peerAddressOf(int fd)
{
    sockaddr_storage sa{};
    socklen_t len = sizeof sa;
    if (fd < 0 || ::getpeername(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
        return {};
    return numericAddress(sa);
}

bool Socket::isOpen() const
{
    return m_fd >= 0;
}

void Socket::attach()
{
    bool listening;
    {
        // Under the write lock: a writer on another thread either finds the source registered (and
        // asks for POLLOUT when the kernel did not take everything) or left its bytes queued, and
        // then the source is registered waiting for POLLOUT.
        std::lock_guard<std::mutex> guard(m_writeLock);
        if (m_fd < 0 || m_attached)
            return;
        m_attached = true;
        m_loop->addSource(m_fd, m_out.empty() ? POLLIN : (POLLIN | POLLOUT), [this](short revents) { handleEvents(revents); });
        listening = m_listening;
    }
    if (!listening)
        socketConnected();
}

bool Socket::write(const void* bytes, size_t n)
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    if (!appendLocked(bytes, n))
        return false;
    flushLocked();
    return true;
}

bool Socket::queue(const void* bytes, size_t n)
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    return appendLocked(bytes, n);
}

bool Socket::write(const void* head, size_t headLength, const void* body, size_t bodyLength, bool queueOnly)
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    if (!appendLocked(head, headLength, body, bodyLength))
        return false;
    if (!queueOnly)
        flushLocked();
    return true;
}

void Socket::flush()
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    if (m_fd >= 0 && !m_listening)
        flushLocked();
}

bool Socket::appendLocked(const void* bytes, size_t n, const void* more, size_t moreLength)
{
    if (m_fd < 0 || m_listening)
        return false;
    if (m_out.size() - m_outSent + n + moreLength > kMaxQueuedBytes) {
        KvLogError("[Socket::write] - peer does not read; closing the connection\n");
        ::shutdown(m_fd, SHUT_RDWR);   // the run loop then reports the disconnection
        return false;
    }
    // What the kernel has taken goes once it is half the queue, not on every partial send: a
    // peer that reads slowly would otherwise have the whole rest moved each time.
    if (m_outSent > 0 && m_outSent >= m_out.size() / 2) {
        m_out.erase(m_out.begin(), m_out.begin() + static_cast<long>(m_outSent));
        m_outSent = 0;
    }
    auto* p = static_cast<const unsigned char*>(bytes);
    m_out.insert(m_out.end(), p, p + n);
    if (moreLength > 0) {
        auto* q = static_cast<const unsigned char*>(more);
        m_out.insert(m_out.end(), q, q + moreLength);
    }
    return true;
}

void Socket::flushLocked()
{
    while (m_outSent < m_out.size()) {
        ssize_t sent = ::send(m_fd, m_out.data() + m_outSent, m_out.size() - m_outSent, MSG_NOSIGNAL);
        if (sent > 0) {
            m_outSent += static_cast<size_t>(sent);
            if (m_outSent == m_out.size()) {
                m_out.clear();
                m_outSent = 0;
            }
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        break;   // EAGAIN (wait for POLLOUT) or an error (the read side reports it)
    }
    if (m_attached)
        m_loop->setSourceEvents(m_fd, m_out.empty() ? POLLIN : (POLLIN | POLLOUT));
}

bool Socket::readAvailable(SocketData& data, size_t limit)
{
    unsigned char buffer[65536];
    size_t total = 0;
    while (total < limit) {
        size_t want = std::min(sizeof buffer, limit - total);
        ssize_t n = ::recv(m_fd, buffer, want, 0);
        if (n > 0) {
            data.append(buffer, static_cast<size_t>(n));
            total += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            return true;
        return total > 0;   // 0: orderly end; report it on the next call when data came first
    }
    return true;
}

void Socket::forceDisconnect()
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    closeLocked();
}

void Socket::closeAndNotify()
{
    {
        std::lock_guard<std::mutex> guard(m_writeLock);
        if (m_fd < 0)
            return;
        closeLocked();
    }
    socketDisconnected();
}

size_t Socket::queuedBytes()
{
    std::lock_guard<std::mutex> guard(m_writeLock);
    return m_out.size() - m_outSent;
}

void Socket::closeLocked()
{
    if (m_acceptPause) {
        auto timer = static_cast<CFRunLoopTimerRef>(m_acceptPause);
        CFRunLoopTimerInvalidate(timer);
        CFRelease(timer);
        m_acceptPause = nullptr;
    }
    if (m_fd < 0)
        return;
    if (m_attached)
        m_loop->removeSource(m_fd);
    ::close(m_fd);
    m_fd = -1;
    m_attached = false;
    m_out.clear();
    m_outSent = 0;
}

Socket* Socket::socketCreateNewClientSocket(int fd)
{
    return new Socket(m_loop, fd);
}

void Socket::handleEvents(short revents)
{
    if (m_listening) {
        while (true) {
            int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) {
                // The queue is empty, or the connection cannot be taken now. Out of descriptors
                // or memory the socket stays readable: trying again at once would spin.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    pauseAccepting(errno);
                return;
            }
            Socket* client = socketCreateNewClientSocket(fd);
            if (!client) {
                ::close(fd);
                if (m_acceptPause)
                    return;   // the refusal paused accepting
                continue;
            }
            socketAccepted(client);
        }
    }
    if (revents & POLLOUT) {
        std::lock_guard<std::mutex> guard(m_writeLock);
        if (m_fd >= 0)
            flushLocked();
    }
    if (revents & (POLLIN | POLLHUP | POLLERR)) {
        if (revents & POLLIN) {
            socketDataAvailable();   // the subclass reads; a read of 0 bytes means the peer left
            return;
        }
        closeAndNotify();
    }
}

void Socket::pauseAccepting(int error)
{
    {
        std::lock_guard<std::mutex> guard(m_writeLock);
        if (m_fd < 0 || m_acceptPause)
            return;
        m_loop->setSourceEvents(m_fd, 0);
        CFRunLoopTimerContext context{0, this, nullptr, nullptr, nullptr};
        CFRunLoopTimerRef timer = CFRunLoopTimerCreate(kAcceptPause, 0,
            [](CFRunLoopTimerRef t, void* socket) { resumeAccepting(t, socket); }, &context);
        m_loop->addTimer(kv::as<kv::RunLoopTimer>(timer));
        m_acceptPause = timer;
    }
    socketAcceptPaused(error);
}

void Socket::resumeAccepting(void*, void* socket)
{
    auto* self = static_cast<Socket*>(socket);
    std::lock_guard<std::mutex> guard(self->m_writeLock);
    if (self->m_acceptPause) {
        auto timer = static_cast<CFRunLoopTimerRef>(self->m_acceptPause);
        CFRunLoopTimerInvalidate(timer);
        CFRelease(timer);
        self->m_acceptPause = nullptr;
    }
    if (self->m_fd >= 0 && self->m_listening)
        self->m_loop->setSourceEvents(self->m_fd, POLLIN);
}

} // namespace Networking
