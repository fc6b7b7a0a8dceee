#pragma once

#include <string>

namespace os {

// An auto-reset event that another process can signal by name: a FIFO in the runtime folder
// (GlobalLock::runtimeFolder). signal() sets it (a second signal before a wait is merged); wait()
// consumes it. The event keeps its state only while some process has it open.
class NamedEvent
{
public:
    // Creates or opens the event of that name; signalled: set it right away.
    explicit NamedEvent(const std::string& name, bool signalled = false);
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;

    bool isValid() const { return m_fd >= 0; }
    const std::string& name() const { return m_name; }
    void signal();
    // Waits for the event and resets it; timeoutMs < 0 waits without limit. False on time-out.
    bool wait(int timeoutMs);

private:
    std::string m_name;
    int m_fd = -1;
};

} // namespace os
