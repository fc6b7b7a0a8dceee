#pragma once

#include <string>

namespace os {

// A lock shared by every process of the user, named like the instrument it guards: an flock on a
// file in the runtime folder ($XDG_RUNTIME_DIR/lumeroc-locks). The daemon and the plug-in children
// meet through these locks and through NamedEvent.
//
// Within one process the lock is recursive: a second GlobalLock of the same name in the same
// process is obtained at once (as the owning thread of a named mutex would), and the file lock is
// given up when the last of them ends. A process that dies gives its locks up with it.
class GlobalLock
{
public:
    static constexpr int kDefaultTimeoutMs = 30000;

    // Name rule shared by the daemon and the plug-ins: '\' becomes '_', everything else is
    // lower-cased, and at the third '#' the text ends (that '#' is dropped, the character before it
    // kept); "Global\" goes in front.
    static std::string nameFor(const std::string& text);
    // The user's runtime folder: $XDG_RUNTIME_DIR, or else /tmp/lumeroc-<uid> (created mode 0700;
    // empty when it exists as anything but a private folder of this user).
    static std::string runtimeBase();
    // The folder of the lock and event files (created on first use, mode 0700); empty when it
    // cannot be made.
    static std::string runtimeFolder();
    // The file that stands for a name inside the runtime folder.
    static std::string filePathFor(const std::string& name);

    // Takes the lock named nameFor(text), waiting at most timeoutMs (0: one attempt).
    explicit GlobalLock(const std::string& text, int timeoutMs = kDefaultTimeoutMs);
    ~GlobalLock();
    GlobalLock(const GlobalLock&) = delete;
    GlobalLock& operator=(const GlobalLock&) = delete;

    bool obtained() const { return m_obtained; }
    const std::string& name() const { return m_name; }

private:
    std::string m_name;
    bool m_obtained = false;
};

} // namespace os
