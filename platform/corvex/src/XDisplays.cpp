/*
 * Lists the connected outputs of an X display through XRandR, decodes their EDID, derives an
 * identifier for each, and reads and writes byte properties on the root window. outputs() does
 * most of the work: it fetches an output's raw EDID, passes it through Edid::parse and
 * stableDisplayId, then orders and numbers the list that find() searches. With no connection,
 * outputs() returns an empty list, but the root property calls need open() to be true. Property
 * writes and deletions run under IgnoredXErrors, so a refused one goes unreported.
 */
#include "XDisplays.h"

#include <cstdlib>

#include "EngineObjects.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <climits>
#include <cmath>

namespace corvex {

namespace {

// EDID texts come from the display: keep printable ASCII only, end at the line feed.
std::string descriptorText(const unsigned char* text)
{
    std::string out;
    for (int i = 0; i < 13 && text[i] != 0x0a; ++i)
        if (text[i] >= 0x20 && text[i] < 0x7f)
            out.push_back(char(text[i]));
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

// An output property's items (bytes for format 8); returns the format, 0 when the output has none.
int outputProperty(Display* display, RROutput output, Atom atom, long words, std::vector<unsigned char>& items)
{
    items.clear();
    if (atom == None)
        return 0;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool ok = XRRGetOutputProperty(display, output, atom, 0, words, False, False, AnyPropertyType, &type,
                                         &format, &count, &after, &data) == Success &&
                    data && type != None;
    // Only format 8 items are copied as bytes. For 16 and 32 the vector gets one placeholder 1 per
    // item, so its size is meaningful and its contents are not.
    if (ok && format == 8)
        items.assign(data, data + count);
    else if (ok)
        items.assign(count, 1);
    if (data)
        XFree(data);
    return ok ? format : 0;
}

int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

} // namespace

Edid Edid::parse(const std::vector<unsigned char>& bytes)
{
    static const unsigned char header[8] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};
    Edid edid;
    // Every early return leaves valid false, though manufacturer may already hold a letter or two,
    // so test valid before using the other fields.
    if (bytes.size() < 128 || !std::equal(header, header + 8, bytes.begin()))
        return edid;
    unsigned sum = 0;
    for (int i = 0; i < 128; ++i)
        sum += bytes[std::size_t(i)];
    if (sum % 256 != 0)
        return edid;
    // Big-endian, three 5-bit letters with 1 for A: bytes 0x04 0x43 give 0x0443, which splits into
    // 1, 2, 3 and reads "ABC".
    const unsigned id = unsigned(bytes[8]) << 8 | bytes[9];
    for (int shift : {10, 5, 0}) {
        const unsigned letter = (id >> shift) & 0x1f;
        if (letter < 1 || letter > 26)
            return edid;
        edid.manufacturer.push_back(char('A' + letter - 1));
    }
    // Unlike the manufacturer, these numbers are little-endian: bytes 0x34 0x12 give 0x1234.
    edid.productCode = unsigned(bytes[10]) | unsigned(bytes[11]) << 8;
    edid.serialNumber = std::uint32_t(bytes[12]) | std::uint32_t(bytes[13]) << 8 | std::uint32_t(bytes[14]) << 16 |
                        std::uint32_t(bytes[15]) << 24;
    // Four descriptors of 18 bytes at 54, 72, 90 and 108. The last ends at 126, and the 13 text
    // bytes from offset 5 just fill a block, so no read passes the 128 bytes checked above.
    for (int d = 54; d <= 108; d += 18) {
        const unsigned char* block = bytes.data() + d;
        if (block[0] != 0 || block[1] != 0 || block[2] != 0)
            continue;   // a detailed timing
        if (block[3] == 0xfc)
            edid.name = descriptorText(block + 5);
        else if (block[3] == 0xff)
            edid.serialText = descriptorText(block + 5);
    }
    edid.valid = true;
    return edid;
}

int stableDisplayId(const Edid& edid, const std::string& outputName)
{
    // FNV-1a over the identity: the EDID's when there is one, else the output's name.
    std::string identity = edid.valid ? edid.manufacturer + '/' + std::to_string(edid.productCode) + '/' +
                                            std::to_string(edid.serialNumber) + '/' + edid.serialText
                                      : "output/" + outputName;
    // Any change to the identity string or these constants changes the identifiers. Displays with
    // equal EDID identities share one, whatever output they are on.
    std::uint32_t hash = 2166136261u;
    for (unsigned char c : identity) {
        hash ^= c;
        hash *= 16777619u;
    }
    // The result lies between 1024 and INT_MAX - 1, which keeps it apart from the small list
    // positions that find() also accepts.
    return 1024 + int(hash % std::uint32_t(INT_MAX - 1024));
}

XConnection::XConnection() : m_display(XOpenDisplay(nullptr)) {}

std::string XConnection::openFailure()
{
    const char* name = std::getenv("DISPLAY");
    return name && *name ? std::string("no X display can be opened (DISPLAY=") + name + ")"
                         : std::string("no X display can be opened: DISPLAY is not set");
}

XConnection::~XConnection()
{
    if (m_display)
        XCloseDisplay(m_display);
}

std::string XConnection::name() const
{
    return m_display ? DisplayString(m_display) : std::string();
}

std::vector<XOutput> XConnection::outputs(bool activeOnly) const
{
    std::vector<XOutput> list;
    if (!m_display)
        return list;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(m_display, &eventBase, &errorBase))
        return list;
    const Window root = DefaultRootWindow(m_display);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(m_display, root);
    if (!resources)
        return list;
    const RROutput primary = XRRGetOutputPrimary(m_display, root);
    // True means the atom is not created: None comes back when the server does not know the name,
    // and outputProperty then reports no property.
    const Atom edidAtom = XInternAtom(m_display, RR_PROPERTY_RANDR_EDID, True);
    const Atom storeAtom = XInternAtom(m_display, "LUMEROC_VIDEO_LUT_STORE", True);
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(m_display, resources, resources->outputs[i]);
        if (!info)
            continue;
        if (info->connection != RR_Connected || (activeOnly && !info->crtc)) {
            XRRFreeOutputInfo(info);
            continue;
        }
        XOutput out;
        out.name.assign(info->name, std::size_t(info->nameLen));
        out.output = resources->outputs[i];
        out.crtc = info->crtc;
        out.primary = resources->outputs[i] == primary;
        if (info->crtc) {
            XRRCrtcInfo* crtc = XRRGetCrtcInfo(m_display, resources, info->crtc);
            if (crtc) {
                for (int m = 0; m < resources->nmode; ++m) {
                    const XRRModeInfo& mode = resources->modes[m];
                    // Pixels per second over pixels per frame, blanking included: 148500000 /
                    // (2200 * 1125) = 60. Zero totals are skipped to avoid dividing by zero, and
                    // refresh then stays 0.
                    if (mode.id == crtc->mode && mode.hTotal && mode.vTotal)
                        out.refresh = int(std::lround(double(mode.dotClock) / (double(mode.hTotal) * mode.vTotal)));
                }
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(info);
        // An EDID is 128 bytes per block; 4 blocks (128 words) are plenty for what is read of it.
        int format = outputProperty(m_display, out.output, edidAtom, 128, out.edidBytes);
        // Drops the placeholder items of other formats before they could be parsed as an EDID.
        if (format != 8)
            out.edidBytes.clear();
        std::vector<unsigned char> mark;
        // Presence alone counts: one item of any format sets the flag, and its value is not looked
        // at.
        out.lutStore = outputProperty(m_display, out.output, storeAtom, 1, mark) != 0 && !mark.empty();
        out.edid = Edid::parse(out.edidBytes);
        out.stableId = stableDisplayId(out.edid, out.name);
        list.push_back(std::move(out));
    }
    XRRFreeScreenResources(resources);
    // Stable, so the outputs after the primary keep the server's order. Places are numbered
    // afterwards and depend on the filter: behind a connected output without a CRTC, an output may
    // be place 1 in the full list but 0 with activeOnly.
    std::stable_partition(list.begin(), list.end(), [](const XOutput& o) { return o.primary; });
    for (std::size_t i = 0; i < list.size(); ++i)
        list[i].place = int(i);
    return list;
}

XOutput XConnection::find(int displayIndex) const
{
    // The full list, so an index can also name an output that shows no picture. Identifiers are
    // tried before positions; if two outputs share one, the first in the list wins.
    const std::vector<XOutput> list = outputs(false);
    for (const XOutput& o : list)
        if (o.stableId == displayIndex)
            return o;
    if (displayIndex >= 0 && std::size_t(displayIndex) < list.size())
        return list[std::size_t(displayIndex)];
    fail(CX_NO_DISPLAYS_FOUND, "the X display has no output " + std::to_string(displayIndex));
}

std::string XConnection::profileAtom(int place)
{
    return place == 0 ? std::string("_ICC_PROFILE") : "_ICC_PROFILE_" + std::to_string(place);
}

// The error handler is one per process, not per display, so nested objects must be destroyed in
// reverse order to restore the right one.
IgnoredXErrors::IgnoredXErrors(Display* display)
    : m_display(display), m_previous(reinterpret_cast<void*>(XSetErrorHandler(ignoreErrors)))
{
}

IgnoredXErrors::~IgnoredXErrors()
{
    if (m_display)
        XSync(m_display, False);   // the errors of the requests made meanwhile arrive now
    // Must follow the sync: Xlib reports errors late, and one arriving after this line would reach
    // the previous handler.
    XSetErrorHandler(reinterpret_cast<XErrorHandler>(m_previous));
}

void XConnection::setRootProperty(const std::string& atom, const std::vector<unsigned char>& bytes) const
{
    const Atom a = XInternAtom(m_display, atom.c_str(), False);
    // Its destructor syncs, so the request has reached the server by the time this method returns.
    IgnoredXErrors ignored(m_display);
    XChangeProperty(m_display, DefaultRootWindow(m_display), a, XA_CARDINAL, 8, PropModeReplace, bytes.data(),
                    int(bytes.size()));
}

void XConnection::deleteRootProperty(const std::string& atom) const
{
    const Atom a = XInternAtom(m_display, atom.c_str(), True);
    if (a == None)
        return;
    IgnoredXErrors ignored(m_display);
    XDeleteProperty(m_display, DefaultRootWindow(m_display), a);
}

bool XConnection::rootProperty(const std::string& atom, std::size_t limit, std::vector<unsigned char>& bytes) const
{
    const Atom a = XInternAtom(m_display, atom.c_str(), True);
    if (a == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // The length is asked for in 32-bit units, rounded up: a limit of 10 gives 3 words, up to 12
    // bytes.
    const long words = long((limit + 3) / 4);
    const bool ok = XGetWindowProperty(m_display, DefaultRootWindow(m_display), a, 0, words, False, AnyPropertyType,
                                       &type, &format, &items, &after, &data) == Success &&
                    data && format == 8 && type != None;
    if (ok)
        bytes.assign(data, data + items);
    if (data)
        XFree(data);
    // A property longer than the request also returns false, but bytes then holds its leading
    // part; on the other failures bytes is left as it was.
    return ok && after == 0;
}

} // namespace corvex
