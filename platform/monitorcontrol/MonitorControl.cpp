/*
 * Finds the monitor under a screen point and runs calibration, settings and table commands on it,
 * behind two interface classes. Both classes look monitors up through locate() and calibrate
 * through calibrateOn(); the second also requires the monitor to answer a maker command. No device
 * stays open between calls: each operation opens its own MccsLink and closes it on return, so the
 * classes keep only flags, messages and error bits. Their init call must come before lookup and
 * calibration. The pause and locator hooks are shared by the whole process and guarded by one
 * lock.
 */
#include "MonitorControl.h"

#include "I2cBridge.h"
#include "MccsLink.h"
#include "WhiteLoop.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace monitorcontrol {

namespace {

// Statics inside functions are built on first use, so the hooks can be set even while other static
// objects are being constructed. Hold this lock whenever either hook reference is read or
// assigned.
std::mutex& hooksLock()
{
    static std::mutex lock;
    return lock;
}
std::function<void(int)>& pauseHook()
{
    static std::function<void(int)> hook;
    return hook;
}
std::function<short(long, long)>& locatorHook()
{
    static std::function<short(long, long)> hook;
    return hook;
}

// The EDID of the XRandR output whose CRTC shows (x, y); false when no output shows it (or there
// is no X display). An output without EDID gives true and an empty block.
bool edidUnderPoint(long x, long y, QByteArray& edid)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    bool found = false;
    int eventBase = 0, errorBase = 0;
    if (XRRQueryExtension(display, &eventBase, &errorBase)) {
        XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
        for (int i = 0; resources && i < resources->noutput && !found; ++i) {
            XRROutputInfo* output = XRRGetOutputInfo(display, resources, resources->outputs[i]);
            if (!output)
                continue;
            // An output that is switched off has no CRTC and cannot show the point.
            XRRCrtcInfo* crtc = output->crtc ? XRRGetCrtcInfo(display, resources, output->crtc) : nullptr;
            // The right and bottom edges are exclusive: a 1920 wide screen at x = 0 covers 0 to
            // 1919, and 1920 belongs to its neighbour.
            if (crtc && x >= crtc->x && y >= crtc->y && x < crtc->x + long(crtc->width)
                && y < crtc->y + long(crtc->height)) {
                // Set before the EDID is read, so an output without one still counts as found and
                // ends the search.
                found = true;
                // True means look up only: the atom is None when the server does not know the
                // property.
                const Atom atom = XInternAtom(display, RR_PROPERTY_RANDR_EDID, True);
                Atom type = None;
                int format = 0;
                unsigned long items = 0, after = 0;
                unsigned char* data = nullptr;
                // The length of 64 counts 32-bit units, so up to 256 bytes arrive. Only the first
                // 128 are kept, because MccsLink::edid() reads just that block and the two are
                // compared whole.
                if (atom != None
                    && XRRGetOutputProperty(display, resources->outputs[i], atom, 0, 64, False, False,
                                            AnyPropertyType, &type, &format, &items, &after, &data) == Success
                    && data && format == 8 && items >= 128)
                    edid = QByteArray(reinterpret_cast<const char*>(data), 128);
                // Xlib may hand over data even when the checks above reject it, so it is freed
                // either way.
                if (data)
                    XFree(data);
            }
            if (crtc)
                XRRFreeCrtcInfo(crtc);
            XRRFreeOutputInfo(output);
        }
        if (resources)
            XRRFreeScreenResources(resources);
    }
    XCloseDisplay(display);
    return found;
}

// The bridge device under a screen point: the DRM connector whose monitor gives the same EDID as
// the XRandR output there and answers at 0x37, else the lab's monitor (its virtual display is the
// X screen's).
short locateOnBridge(long x, long y)
{
    QByteArray edid;
    const bool onScreen = edidUnderPoint(x, y, edid);
    const unsigned int count = AvailableDevices();
    short lab = -1;
    for (unsigned int i = 0; i < count && i < 64; ++i) {
        MccsLink link{short(i)};
        if (!link.isOpen())
            continue;
        // The lab's monitor is only remembered here, so a real monitor that matches later in the
        // list still wins.
        if (link.description().startsWith("lab:")) {
            lab = short(i);
            continue;
        }
        // An empty EDID must not be compared: a failed link.edid() is empty as well and would look
        // like a match.
        if (!onScreen || edid.isEmpty() || link.edid() != edid)
            continue;
        // The level itself is not used; reading it proves that the monitor answers VCP requests.
        // One that stays silent is passed over.
        int level = 0;
        if (link.getVcp(0x10, level))
            return short(i);
    }
    return lab;
}

} // namespace

// An empty function brings back the real sleep.
void setPause(std::function<void(int)> pause)
{
    std::lock_guard<std::mutex> guard(hooksLock());
    pauseHook() = std::move(pause);
}

void pause(int milliseconds)
{
    std::function<void(int)> hook;
    {
        // The hook is copied under the lock and called outside it. A hook that calls setPause()
        // would otherwise deadlock, and a long wait would hold up other threads.
        std::lock_guard<std::mutex> guard(hooksLock());
        hook = pauseHook();
    }
    if (hook)
        hook(milliseconds);
    else
        QThread::msleep(unsigned(milliseconds));
}

void setScreenLocator(std::function<short(long, long)> locator)
{
    std::lock_guard<std::mutex> guard(hooksLock());
    locatorHook() = std::move(locator);
}

// Gives -1 when the search on the bridge finds no monitor; a hook set by setScreenLocator()
// replaces that search entirely.
short locate(long x, long y)
{
    std::function<short(long, long)> hook;
    {
        std::lock_guard<std::mutex> guard(hooksLock());
        hook = locatorHook();
    }
    return hook ? hook(x, y) : locateOnBridge(x, y);
}

// One run of the white loop on a monitor the library may use (`usable`); the bits in `error`.
bool calibrateOn(bool usable, short index, CGenericCalibrator* calibrator, double luminance, double whiteX,
                 double whiteY, unsigned int& error)
{
    error = DDC_FAIL;   // MONITORIF_FAIL is the same bit
    if (!usable)
        return false;
    // The link lives for the whole run and closes when this function returns.
    MccsLink link(index);
    const WhiteLoopResult result = runWhiteLoop(link, calibrator, luminance, whiteX, whiteY);
    error = result.bits;
    return result.ok;
}

} // namespace monitorcontrol

using monitorcontrol::MccsLink;

Cbqs_ddc_win::Cbqs_ddc_win() = default;

Cbqs_ddc_win::~Cbqs_ddc_win()
{
    ddc_CleanUp();
}

// Ready as soon as one device opens; the probing link closes again at once. On failure the message
// tells a permission problem from a missing driver.
bool Cbqs_ddc_win::ddc_Init()
{
    m_initMessage.clear();
    const unsigned int count = AvailableDevices();
    for (unsigned int i = 0; i < count && i < 64; ++i) {
        MccsLink link{short(i)};
        if (link.isOpen()) {
            m_ready = true;
            return true;
        }
    }
    // Device nodes are not regular files, so QDir lists them only with the System filter. Nodes
    // that exist but did not open point to access rights, none at all to the module.
    const bool anyBus = !QDir(QStringLiteral("/dev")).entryList({QStringLiteral("i2c-*")}, QDir::System).isEmpty();
    m_initMessage = anyBus
        ? "The monitor buses (/dev/i2c-*) cannot be opened: add your user to the i2c group and log in again."
        : "No monitor bus is available: load the i2c-dev module (sudo modprobe i2c-dev) and add your user to "
          "the i2c group.";
    m_ready = false;
    return false;
}

// There is no device to release, as links do not outlive the calls that open them; lookup and
// calibration are refused until the next ddc_Init().
bool Cbqs_ddc_win::ddc_CleanUp()
{
    m_ready = false;
    return true;
}

// The return value only says that `index` could be written. Whether a monitor was found is in
// *index, which is -1 when not ready or nothing matched.
short Cbqs_ddc_win::GetDisplayIndex(short* index, unsigned long x, unsigned long y)
{
    if (!index)
        return 0;
    *index = m_ready ? monitorcontrol::locate(long(x), long(y)) : short(-1);
    return 1;
}

bool Cbqs_ddc_win::PreCalibrate(CGenericCalibrator* calibrator, short index, double luminance, double whiteX,
                                double whiteY)
{
    return monitorcontrol::calibrateOn(m_ready && index >= 0, index, calibrator, luminance, whiteX, whiteY, m_error);
}

// Callers share this one object, and with it the initialised flag, the slot counter and the error
// bits.
Cbqs_MonitorIF_win* Cbqs_MonitorIF_win::getInstance()
{
    static Cbqs_MonitorIF_win instance;
    return &instance;
}

// Asks the monitor anew on each call: command 0x30 must return the single byte 1. The link is
// closed again before the caller opens its own.
bool Cbqs_MonitorIF_win::offersInterface(short index)
{
    MccsLink link(index);
    QByteArray reply;
    return link.isOpen() && link.command(QByteArray(1, char(0x30)), 1, &reply) && reply.size() == 1 && reply.at(0) == char(1);
}

bool Cbqs_MonitorIF_win::MonitorIF_Init()
{
    // Set even when no monitor is found, so a later GetDisplayIndex() still searches; the result
    // reports only what is there now.
    m_initialised = true;
    bool found = false;
    const unsigned int count = AvailableDevices();
    for (unsigned int i = 0; i < count && i < 64 && !found; ++i)
        found = offersInterface(short(i));
    return found;
}

bool Cbqs_MonitorIF_win::MonitorIF_CleanUp()
{
    m_initialised = false;
    return true;
}

short Cbqs_MonitorIF_win::GetDisplayIndex(short* index, int x, int y)
{
    if (!index)
        return 0;
    *index = -1;
    if (!m_initialised)
        return 1;
    const short found = monitorcontrol::locate(x, y);
    // A monitor that is found but lacks the interface is reported as -1, like none at all.
    if (found >= 0 && offersInterface(found))
        *index = found;
    return 1;
}

bool Cbqs_MonitorIF_win::PreCalibrate(CGenericCalibrator* calibrator, short index, double luminance, double whiteX,
                                   double whiteY)
{
    // The index is tested first, so a negative one sends nothing to a monitor.
    return monitorcontrol::calibrateOn(m_initialised && index >= 0 && offersInterface(index), index, calibrator, luminance,
                                       whiteX, whiteY, m_error);
}

bool Cbqs_MonitorIF_win::SaveSettings(short index, KV_MONITOR_SETTINGS* settings)
{
    if (!settings || index < 0 || !offersInterface(index))
        return false;
    // Without a valid slot from the caller the two slots take turns: a third such save overwrites
    // the first.
    if (settings->slot < 0 || settings->slot > 1)
        settings->slot = m_nextSlot++ % 2;
    MccsLink link(index);
    // Values are gathered in a copy. On failure it is still handed back, but with valid false,
    // which RestoreSettings() refuses.
    KV_MONITOR_SETTINGS read = *settings;
    bool ok = link.getVcp(0x10, read.backlight) && link.getVcp(0x12, read.contrast) && link.getVcp(0x14, read.preset);
    static const std::uint8_t gains[3] = {0x16, 0x18, 0x1A};
    for (int c = 0; ok && c < 3; ++c) {
        if (!link.getVcp(gains[c], read.gains[c]))
            read.gains[c] = -1;   // a monitor without gains
    }
    // Stored only after the required values were read, so a failed read leaves the slot's old
    // contents alone. No reply is asked for: success means the command was sent.
    ok = ok && link.command(QByteArray(1, char(0x31)).append(char(settings->slot)));
    read.valid = ok;
    *settings = read;
    return ok;
}

bool Cbqs_MonitorIF_win::RestoreSettings(short index, KV_MONITOR_SETTINGS* settings)
{
    if (!settings || !settings->valid || settings->slot < 0 || settings->slot > 1 || index < 0 || !offersInterface(index))
        return false;
    MccsLink link(index);
    if (!link.command(QByteArray(1, char(0x32)).append(char(settings->slot))))
        return false;
    // The monitor refuses a slot it does not keep without a word: check what it shows now.
    int backlight = -1, preset = -1;
    // Contrast and gains are not compared. If backlight 40 was saved and the monitor still shows
    // 80, the restore counts as failed.
    return link.getVcp(0x10, backlight) && link.getVcp(0x14, preset) && backlight == settings->backlight
        && preset == settings->preset;
}

// Each table must hold 256 entries. A failure part way returns false with the earlier blocks
// already sent.
bool Cbqs_MonitorIF_win::SetInternalLUTs(short index, unsigned short* red, unsigned short* green, unsigned short* blue)
{
    if (!red || !green || !blue || index < 0 || !offersInterface(index))
        return false;
    MccsLink link(index);
    const unsigned short* tables[3] = {red, green, blue};
    constexpr int entries = 8;
    for (int c = 0; c < 3; ++c) {
        // 32 blocks of 8 entries for each of three channels make 96 commands. One carries 0xF0,
        // three header bytes and 16 data bytes, 20 in all, within the 32 that MccsLink::send()
        // accepts.
        for (int block = 0; block < 256 / entries; ++block) {
            QByteArray arguments;
            arguments.append(char(0x33));
            arguments.append(char(c));
            arguments.append(char(block));
            for (int i = 0; i < entries; ++i) {
                // Block 3, i = 2 is entry 26; 0x1234 goes out as 12 34.
                const unsigned short v = tables[c][block * entries + i];
                arguments.append(char(v >> 8));
                arguments.append(char(v & 0xff));
            }
            if (!link.command(arguments))
                return false;
        }
    }
    return true;
}

bool Cbqs_MonitorIF_win::CommitSettings(short index)
{
    if (index < 0 || !offersInterface(index))
        return false;
    MccsLink link(index);
    if (!link.command(QByteArray(1, char(0x34))))
        return false;
    // Read one block back: the monitor has tables now.
    QByteArray reply;
    // The explicit length 3 keeps the zero bytes, which would end a plain C string. 16 is one
    // block of eight 2-byte entries. Only the arrival of a well-formed reply is tested, not its
    // contents.
    return link.command(QByteArray{"\x35\x00\x00", 3}, 2 + 16, &reply);
}
