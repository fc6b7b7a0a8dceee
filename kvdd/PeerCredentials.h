#pragma once

#include <string>
#include <sys/types.h>

// Who is at the other end of a connection the daemon accepted, as the kernel tells it: for a local
// TCP peer, the owner and the inode of the peer's socket from the kernel's socket table (sock_diag,
// or /proc/net/tcp and tcp6 where the diagnostics are not available; an IPv4 peer of a socket
// of both families by its IPv4 socket); for a local stream socket pair, the
// peer's credentials. Nothing the peer sends decides any of it.
struct PeerCredentials
{
    bool known = false;   // false: a remote peer, or the peer could not be found
    uid_t uid = 0;
    ino_t inode = 0;      // the peer socket's inode (TCP), 0 when unknown
    pid_t pid = 0;        // the peer process (socket pairs only), 0 when unknown
    int error = 0;        // why a local peer is not known: errno of the failed look-up

    static PeerCredentials of(int fd);

    // Whether the peer socket belongs to process `pid` (one of its open descriptors is that socket).
    bool belongsTo(pid_t process) const;
};

// Whether `uid` is a member of group `gid`, as its primary group or as a listed member.
bool userIsInGroup(uid_t uid, gid_t gid);
// The id of the group called `name`; false when there is none.
bool groupIdOf(const std::string& name, gid_t& gid);
