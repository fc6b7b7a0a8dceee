/*
 * Finds out which user, and where possible which process, is at the other end of a connected
 * socket. For a Unix socket the kernel tells both directly. For a loopback TCP connection the
 * peer's own socket is looked up in the kernel's tables, first through socket diagnostics and then
 * through /proc/net, which gives its user and inode; belongsTo() later looks for that inode among
 * a process's open descriptors. The two group functions at the end answer from the user and group
 * databases and share no state with the rest.
 */
#include "PeerCredentials.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <grp.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

namespace {

// One end of a TCP connection: its family, its address as the kernel's tables hold it (four
// 32-bit words as in memory; IPv4 in the first) and its port in network order.
struct Endpoint
{
    int family = 0;
    uint32_t address[4] = {0, 0, 0, 0};
    uint16_t port = 0;
};

bool endpoint(const sockaddr_storage& in, Endpoint& out)
{
    if (in.ss_family == AF_INET) {
        const auto& a = reinterpret_cast<const sockaddr_in&>(in);
        out.family = AF_INET;
        out.address[0] = a.sin_addr.s_addr;
        out.port = a.sin_port;
        return true;
    }
    if (in.ss_family == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6&>(in);
        out.family = AF_INET6;
        std::memcpy(out.address, &a.sin6_addr, sizeof out.address);
        out.port = a.sin6_port;
        return true;
    }
    return false;
}

// Both ends are needed for the lookup; false when either call fails or an end is neither IPv4 nor
// IPv6.
bool endpoints(int fd, Endpoint& local, Endpoint& peer)
{
    sockaddr_storage a{}, b{};
    socklen_t n = sizeof a;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0 || !endpoint(a, local))
        return false;
    n = sizeof b;
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&b), &n) == 0 && endpoint(b, peer);
}

// An IPv4 address on a socket of both families (::ffff:a.b.c.d), as the IPv4 socket at the other
// end holds it.
Endpoint unmapped(const Endpoint& e)
{
    const auto* words = reinterpret_cast<const in6_addr*>(e.address);
    if (e.family != AF_INET6 || !IN6_IS_ADDR_V4MAPPED(words))
        return e;
    Endpoint v4;
    v4.family = AF_INET;
    v4.address[0] = e.address[3];
    v4.port = e.port;
    return v4;
}

bool isLoopback(const Endpoint& e)
{
    if (e.family == AF_INET)
        return (ntohl(e.address[0]) >> 24) == 127;
    return e.family == AF_INET6 && IN6_IS_ADDR_LOOPBACK(reinterpret_cast<const in6_addr*>(e.address));
}

// The peer socket as the kernel's socket diagnostics find it: the socket whose own address is the
// peer's and whose remote address is ours, in the family given.
bool fromSocketDiagnostics(const Endpoint& local, const Endpoint& peer, PeerCredentials& out)
{
    const int nl = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (nl < 0) {
        out.error = errno;
        return false;
    }
    // Without an answer within a second, recv() fails and the caller goes on to the /proc table.
    timeval wait{1, 0};
    ::setsockopt(nl, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST;
    message.request.sdiag_family = static_cast<uint8_t>(peer.family);
    message.request.sdiag_protocol = IPPROTO_TCP;
    // One bit for each TCP state: a peer that has begun to close is looked for too.
    message.request.idiag_states = ~0u;
    message.request.id.idiag_sport = peer.port;
    message.request.id.idiag_dport = local.port;
    std::memcpy(message.request.id.idiag_src, peer.address, sizeof peer.address);
    std::memcpy(message.request.id.idiag_dst, local.address, sizeof local.address);
    // Tells the kernel to match by addresses and ports alone, without its identifying cookie for
    // the socket.
    message.request.id.idiag_cookie[0] = INET_DIAG_NOCOOKIE;
    message.request.id.idiag_cookie[1] = INET_DIAG_NOCOOKIE;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    bool found = false;
    if (::sendto(nl, &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) == sizeof message) {
        alignas(nlmsghdr) char buffer[8192];
        const ssize_t n = ::recv(nl, buffer, sizeof buffer, 0);
        if (n > 0) {
            auto* h = reinterpret_cast<nlmsghdr*>(buffer);
            for (size_t left = static_cast<size_t>(n); NLMSG_OK(h, left); h = NLMSG_NEXT(h, left)) {
                // An error reply, as for a socket that does not exist, has another type and ends
                // the search with nothing found.
                if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY || h->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                    break;
                const auto* m = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
                // The lookup can also end at a listening socket, whose remote port is 0; only the
                // connection with both ports is taken.
                if (m->id.idiag_sport != peer.port || m->id.idiag_dport != local.port)
                    continue;
                out.uid = m->idiag_uid;
                out.inode = m->idiag_inode;
                found = true;
                break;
            }
        }
    }
    ::close(nl);
    return found;
}

// An address and port as /proc/net/tcp and tcp6 write them: each 32-bit word of the address in
// hexadecimal as it is in memory, the port in host order.
std::string procText(const Endpoint& e)
{
    char text[48];
    int at = 0;
    const int words = e.family == AF_INET6 ? 4 : 1;
    for (int i = 0; i < words; ++i)
        at += std::snprintf(text + at, sizeof text - size_t(at), "%08X", e.address[i]);
    std::snprintf(text + at, sizeof text - size_t(at), ":%04X", ntohs(e.port));
    return text;
}

// The same from /proc/net/tcp (or tcp6).
bool fromProcTable(const Endpoint& local, const Endpoint& peer, PeerCredentials& out)
{
    // Swapped, because the row wanted is the peer's: its local address is our remote one.
    const std::string wantLocal = procText(peer), wantRemote = procText(local);
    std::ifstream table(peer.family == AF_INET6 ? "/proc/net/tcp6" : "/proc/net/tcp");
    if (!table.is_open()) {
        out.error = errno ? errno : out.error;
        return false;
    }
    std::string line;
    std::getline(table, line);   // the heading
    while (std::getline(table, line)) {
        char localText[64], remoteText[64];
        unsigned state = 0;
        unsigned long uid = 0, inode = 0;
        // Skipped fields do not count in sscanf's result, so a complete row gives 5. The widths of
        // 63 leave room for the terminator in the 64-byte arrays.
        if (std::sscanf(line.c_str(), " %*u: %63s %63s %x %*s %*s %*s %lu %*d %lu", localText, remoteText, &state, &uid,
                        &inode) != 5)
            continue;
        if (wantLocal == localText && wantRemote == remoteText) {
            out.uid = static_cast<uid_t>(uid);
            out.inode = static_cast<ino_t>(inode);
            return true;
        }
    }
    return false;
}

// The peer socket in the family it has: an IPv4 peer of a socket of both families is an IPv4
// socket, unless it too serves both (then its table is IPv6's, with the mapped addresses).
bool lookUp(const Endpoint& local, const Endpoint& peer, PeerCredentials& out)
{
    const Endpoint local4 = unmapped(local), peer4 = unmapped(peer);
    if (fromSocketDiagnostics(local4, peer4, out) || fromProcTable(local4, peer4, out))
        return true;
    return peer4.family != peer.family && (fromSocketDiagnostics(local, peer, out) || fromProcTable(local, peer, out));
}

} // namespace

PeerCredentials PeerCredentials::of(int fd)
{
    PeerCredentials out;
    sockaddr_storage address{};
    socklen_t n = sizeof address;
    if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &n) != 0)
        return out;
    if (address.ss_family == AF_UNIX) {
        ucred credentials{};
        socklen_t size = sizeof credentials;
        // These are the credentials the kernel recorded when the connection was made, not those of
        // whoever uses the socket now.
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0) {
            out.known = true;
            out.uid = credentials.uid;
            out.pid = credentials.pid;
        }
        return out;
    }
    Endpoint local, peer;
    if (!endpoints(fd, local, peer) || !isLoopback(unmapped(peer)))
        return out;   // only a loopback peer is in this machine's table
    // Whether the lookup worked is told by known alone: error may still hold the failure of the
    // diagnostics when the /proc table then gave the answer.
    out.known = lookUp(local, peer, out);
    return out;
}

bool PeerCredentials::belongsTo(pid_t process) const
{
    if (!known || process <= 0)
        return false;
    // A process identifier is present for Unix sockets; TCP peers have only the inode and go on to
    // the search below.
    if (pid > 0)
        return pid == process;
    if (inode == 0)
        return false;
    const std::string folder = "/proc/" + std::to_string(process) + "/fd";
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    DIR* dir = ::opendir(folder.c_str());
    // The folder cannot be opened when the process has ended or this user may not look into it;
    // the answer is then no.
    if (!dir)
        return false;
    bool found = false;
    char target[64];
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const ssize_t n = ::readlinkat(::dirfd(dir), e->d_name, target, sizeof target - 1);
        // readlinkat() writes no terminator, so exactly n bytes are compared, and the whole text
        // must agree: "socket:[12]" does not match "socket:[123]". Longer links are cut to 63
        // bytes, which cannot produce a match, as the text wanted is shorter.
        if (n > 0 && wanted.compare(0, std::string::npos, target, static_cast<size_t>(n)) == 0) {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool groupIdOf(const std::string& name, gid_t& gid)
{
    std::vector<char> buffer(16384);
    group entry{};
    group* found = nullptr;
    // getgrnam_r() returns 0 for an unknown group too and leaves found null, so both are tested.
    // gid is written only on success.
    if (name.empty() || ::getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    gid = found->gr_gid;
    return true;
}

bool userIsInGroup(uid_t uid, gid_t gid)
{
    std::vector<char> buffer(16384);
    passwd user{};
    passwd* who = nullptr;
    if (::getpwuid_r(uid, &user, buffer.data(), buffer.size(), &who) != 0 || !who)
        return false;
    // The primary group stands in the user's own entry and is usually missing from the group's
    // member list, so it is compared first.
    if (who->pw_gid == gid)
        return true;
    const std::string name = who->pw_name;
    std::vector<char> groupBuffer(65536);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, groupBuffer.data(), groupBuffer.size(), &found) != 0 || !found)
        return false;
    // The list holds user names and ends with a null pointer. It is the database's membership, not
    // the groups a running process holds.
    for (char** member = found->gr_mem; member && *member; ++member)
        if (name == *member)
            return true;
    return false;
}
