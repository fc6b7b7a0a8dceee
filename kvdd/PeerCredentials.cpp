#include "PeerCredentials.h"

#include <arpa/inet.h>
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

bool endpoints(int fd, sockaddr_in& local, sockaddr_in& peer)
{
    socklen_t n = sizeof local;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&local), &n) != 0 || local.sin_family != AF_INET)
        return false;
    n = sizeof peer;
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &n) == 0 && peer.sin_family == AF_INET;
}

// The peer socket as the kernel's socket diagnostics find it: the socket whose own address is the
// peer's and whose remote address is ours.
bool fromSocketDiagnostics(const sockaddr_in& local, const sockaddr_in& peer, PeerCredentials& out)
{
    const int nl = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG);
    if (nl < 0) {
        out.error = errno;
        return false;
    }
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
    message.request.sdiag_family = AF_INET;
    message.request.sdiag_protocol = IPPROTO_TCP;
    message.request.idiag_states = ~0u;
    message.request.id.idiag_sport = peer.sin_port;
    message.request.id.idiag_dport = local.sin_port;
    message.request.id.idiag_src[0] = peer.sin_addr.s_addr;
    message.request.id.idiag_dst[0] = local.sin_addr.s_addr;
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
                if (h->nlmsg_type != SOCK_DIAG_BY_FAMILY || h->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                    break;
                const auto* m = static_cast<const inet_diag_msg*>(NLMSG_DATA(h));
                if (m->id.idiag_sport != peer.sin_port || m->id.idiag_dport != local.sin_port)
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

// The same from /proc/net/tcp: addresses are the raw 32-bit words in hexadecimal, ports in host order.
bool fromProcTable(const sockaddr_in& local, const sockaddr_in& peer, PeerCredentials& out)
{
    char wantLocal[32], wantRemote[32];
    std::snprintf(wantLocal, sizeof wantLocal, "%08X:%04X", peer.sin_addr.s_addr, ntohs(peer.sin_port));
    std::snprintf(wantRemote, sizeof wantRemote, "%08X:%04X", local.sin_addr.s_addr, ntohs(local.sin_port));
    std::ifstream table("/proc/net/tcp");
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
        if (std::sscanf(line.c_str(), " %*u: %63s %63s %x %*s %*s %*s %lu %*d %lu", localText, remoteText, &state, &uid,
                        &inode) != 5)
            continue;
        if (std::strcmp(localText, wantLocal) == 0 && std::strcmp(remoteText, wantRemote) == 0) {
            out.uid = static_cast<uid_t>(uid);
            out.inode = static_cast<ino_t>(inode);
            return true;
        }
    }
    return false;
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
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0) {
            out.known = true;
            out.uid = credentials.uid;
            out.pid = credentials.pid;
        }
        return out;
    }
    sockaddr_in local{}, peer{};
    if (!endpoints(fd, local, peer) || (ntohl(peer.sin_addr.s_addr) >> 24) != 127)
        return out;   // only a loopback peer is in this machine's table
    out.known = fromSocketDiagnostics(local, peer, out) || fromProcTable(local, peer, out);
    return out;
}

bool PeerCredentials::belongsTo(pid_t process) const
{
    if (!known || process <= 0)
        return false;
    if (pid > 0)
        return pid == process;
    if (inode == 0)
        return false;
    const std::string folder = "/proc/" + std::to_string(process) + "/fd";
    const std::string wanted = "socket:[" + std::to_string(inode) + "]";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    bool found = false;
    char target[64];
    while (dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        const ssize_t n = ::readlinkat(::dirfd(dir), e->d_name, target, sizeof target - 1);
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
    if (who->pw_gid == gid)
        return true;
    const std::string name = who->pw_name;
    std::vector<char> groupBuffer(65536);
    group entry{};
    group* found = nullptr;
    if (::getgrgid_r(gid, &entry, groupBuffer.data(), groupBuffer.size(), &found) != 0 || !found)
        return false;
    for (char** member = found->gr_mem; member && *member; ++member)
        if (name == *member)
            return true;
    return false;
}
