// The X displays behind the display calls of the engine: the outputs of the X display named by
// $DISPLAY (XRandR), their EDID, CRTC gamma ramps and root-window profile atoms.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct _XDisplay;

namespace corvex {

// What an EDID block says about a display (VESA E-EDID 1.3/1.4 base block).
struct Edid {
    bool valid = false;
    std::string manufacturer;   // three letters
    unsigned productCode = 0;
    std::uint32_t serialNumber = 0;
    std::string serialText;     // display descriptor 0xFF
    std::string name;           // display descriptor 0xFC

    // Parses the first 128 bytes; not valid for a short block, a wrong header or checksum.
    static Edid parse(const std::vector<unsigned char>& bytes);
};

struct XOutput {
    std::string name;                 // XRandR output name
    unsigned long output = 0;         // RROutput
    unsigned long crtc = 0;           // RRCrtc; 0 when it shows no picture
    bool primary = false;
    int refresh = 0;                  // Hz
    std::vector<unsigned char> edidBytes;
    Edid edid;
    int stableId = 0;                 // see CorvexDisplays.h
    int place = 0;                    // place in the list (the n of _ICC_PROFILE_n)
    // The output carries the virtual lab's mark LUMEROC_VIDEO_LUT_STORE: its video LUT is kept
    // in the session's store, not in the CRTC (the X virtual frame buffer applies no ramp).
    bool lutStore = false;
};

// One connection to the X display for one engine call.
class XConnection
{
public:
    XConnection();
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    bool open() const { return m_display != nullptr; }
    // Why the connection is not open, for a reason: "no X display can be opened (DISPLAY=:99)".
    static std::string openFailure();
    _XDisplay* display() const { return m_display; }
    // $DISPLAY as the connection names it (":99").
    std::string name() const;

    // Connected outputs, primary first; activeOnly keeps those driving a CRTC.
    std::vector<XOutput> outputs(bool activeOnly) const;
    // The output a display index names (CorvexDisplays.h); throws CX_NO_DISPLAYS_FOUND.
    XOutput find(int displayIndex) const;

    // The root-window profile atom of a place: "_ICC_PROFILE" or "_ICC_PROFILE_n".
    static std::string profileAtom(int place);
    void setRootProperty(const std::string& atom, const std::vector<unsigned char>& bytes) const;
    // The property's bytes; false when the root window has none. At most limit bytes are read.
    bool rootProperty(const std::string& atom, std::size_t limit, std::vector<unsigned char>& bytes) const;
    // Removes the property from the root window (nothing when it has none).
    void deleteRootProperty(const std::string& atom) const;

private:
    _XDisplay* m_display = nullptr;
};

// Xlib's default error handler ends the process: requests a server may refuse (gamma ramps,
// properties) run while one of these lives, and their errors are dropped.
class IgnoredXErrors
{
public:
    explicit IgnoredXErrors(_XDisplay* display);
    ~IgnoredXErrors();
    IgnoredXErrors(const IgnoredXErrors&) = delete;
    IgnoredXErrors& operator=(const IgnoredXErrors&) = delete;

private:
    _XDisplay* m_display;
    void* m_previous;   // the handler in place before
};

// The stable identifier of an output (CorvexDisplays.h).
int stableDisplayId(const Edid& edid, const std::string& outputName);

} // namespace corvex
