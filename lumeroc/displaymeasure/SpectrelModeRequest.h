#pragma once

#include <string>

namespace TorvaneDevice {
class SpectrelDeviceController;
}

// A full-screen page's request that the spectrophotometer switch into the page's mode: one at most
// per showing of the page (the instrument confirms with a mode notification, which checks again).
class SpectrelModeRequest
{
public:
    explicit SpectrelModeRequest(std::string mode);

    // A new showing of the page: one request may be made again.
    void reset() { m_requested = false; }
    // Whether the instrument is in the mode; when it is not, the first check of a showing asks it
    // to switch. False without an instrument (none can be asked).
    bool check(TorvaneDevice::SpectrelDeviceController* instrument);
    // The requests made since the page was made.
    int count() const { return m_count; }

private:
    std::string m_mode;
    bool m_requested = false;
    int m_count = 0;
};
