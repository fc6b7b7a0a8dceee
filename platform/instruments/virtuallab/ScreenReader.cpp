/*
 * Reads pixels and the monitor layout from an X server over one connection, kept in m_display. The
 * connection is opened on first use, shared by later calls, and closed by the destructor or after
 * a failed image read. Methods that talk to the server take m_lock first and then ask display()
 * for the connection; outputAt() and outputInfoAt() reach the lock through outputs(), so they must
 * not be called with it held. Positions are pixels of the root window, which spans the monitors.
 */
#include "ScreenReader.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace virtuallab {

namespace {

// Seven attempts have six waits between them: 5 + 10 + 20 + 40 + 80 + 160 = 315 ms.
constexpr int kConnectAttempts = 7;
constexpr int kFirstRetryMs = 5;   // doubled after each refusal

} // namespace

ScreenReader::~ScreenReader()
{
    closeDisplay();
}

// Takes no lock itself, because readPixels() calls it with m_lock already held. Clearing the
// pointer makes the next display() connect again and a second close do nothing.
void ScreenReader::closeDisplay()
{
    if (m_display)
        XCloseDisplay(m_display);
    m_display = nullptr;
}

// The caller holds m_lock, since this reads and sets m_display. The connection stays owned by the
// reader, so callers must not close it. On failure the reason is written to error, which must not
// be null.
Display* ScreenReader::display(QString* error)
{
    // XInitThreads has to precede other Xlib calls, and m_lock covers just one reader, so the flag
    // is shared by all readers of the process.
    static std::once_flag once;
    std::call_once(once, [] { XInitThreads(); });
    if (m_display)
        return m_display;
    // A server that is busy accepting other clients refuses a connection for the moment (EAGAIN,
    // which Xlib does not always pass on): it is asked again, a little later each time (at most
    // about 0.3 s in all).
    int waitMs = kFirstRetryMs;
    // With DISPLAY empty or unset the loop is skipped and the error comes at once, without
    // waiting.
    for (int attempt = 1; attempt <= kConnectAttempts && !qEnvironmentVariableIsEmpty("DISPLAY"); ++attempt) {
        m_display = XOpenDisplay(nullptr);
        if (m_display)
            return m_display;
        if (attempt < kConnectAttempts)
            std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        waitMs *= 2;
    }
    *error = QStringLiteral("cannot open the X display \"%1\"").arg(qEnvironmentVariable("DISPLAY"));
    return nullptr;
}

namespace {

// Bits of a channel: shift and width of a visual's mask.
int channel(unsigned long pixel, unsigned long mask)
{
    // Without a set bit the loop below would never end, and the division would be by zero.
    if (mask == 0)
        return 0;
    int shift = 0;
    while (!(mask & 1ul)) {
        mask >>= 1;
        ++shift;
    }
    // The mask has been moved down to bit 0 by now, so it is also the channel's largest value. For
    // mask 0xF800 the shift is 11 and the mask 31; pixel 0x8000 gives value 16.
    const unsigned long value = (pixel >> shift) & mask;
    // Adding half the mask rounds to the nearest level: (16 * 255 + 15) / 31 = 132.
    return int((value * 255ul + mask / 2) / mask);
}

} // namespace

std::optional<QPoint> ScreenReader::primaryScreenCentre(QString* error)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Display* d = display(error);
    if (!d)
        return std::nullopt;
    const Window root = DefaultRootWindow(d);
    // Fallback when XRandR yields no usable monitor: the middle of the whole screen, which for two
    // 1920x1080 monitors side by side is 1920,540, the seam between them.
    QPoint centre(DisplayWidth(d, DefaultScreen(d)) / 2, DisplayHeight(d, DefaultScreen(d)) / 2);
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(d, &eventBase, &errorBase))
        return centre;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
    if (!resources)
        return centre;
    const RROutput primary = XRRGetOutputPrimary(d, root);
    RRCrtc chosen = 0;
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(d, resources, resources->outputs[i]);
        if (!info)
            continue;
        // The first active output is taken provisionally and the primary replaces it when met; a
        // later output that is not primary cannot, as chosen is then set.
        if (info->crtc && (chosen == 0 || resources->outputs[i] == primary))
            chosen = info->crtc;
        XRRFreeOutputInfo(info);
    }
    if (chosen) {
        if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources, chosen)) {
            // A 1920x1080 monitor placed at 1920,0 gives 2880,540.
            if (crtc->width > 0 && crtc->height > 0)
                centre = QPoint(crtc->x + int(crtc->width) / 2, crtc->y + int(crtc->height) / 2);
            XRRFreeCrtcInfo(crtc);
        }
    }
    XRRFreeScreenResources(resources);
    return centre;
}

QString ScreenReader::displayName(QString* error)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Display* d = display(error);
    return d ? QString::fromLocal8Bit(DisplayString(d)) : QString();
}

// An empty name with no error set means that no listed output covers the point.
QString ScreenReader::outputAt(const QPoint& point, QString* error)
{
    const std::optional<Output> output = outputInfoAt(point, error);
    return output ? output->name : QString();
}

namespace {

// An output's EDID property (empty when it has none).
QByteArray outputEdid(Display* d, RROutput output)
{
    const Atom edidAtom = XInternAtom(d, RR_PROPERTY_RANDR_EDID, False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    QByteArray edid;
    // An EDID is 128 bytes per block; 4 blocks (128 words) are plenty.
    if (XRRGetOutputProperty(d, output, edidAtom, 0, 128, False, False, AnyPropertyType, &type, &format, &items,
                             &after, &data) == Success &&
        type != None && format == 8 && data)
        edid = QByteArray(reinterpret_cast<const char*>(data), int(items));
    // The bytes were copied into edid, so the reply is released even when its type or format was
    // not accepted.
    if (data)
        XFree(data);
    return edid;
}

} // namespace

std::vector<ScreenReader::Output> ScreenReader::outputs(QString* error)
{
    std::vector<Output> list;
    std::lock_guard<std::mutex> guard(m_lock);
    Display* d = display(error);
    if (!d)
        return list;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(d, &eventBase, &errorBase))
        return list;
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, DefaultRootWindow(d));
    if (!resources)
        return list;
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(d, resources, resources->outputs[i]);
        if (!info)
            continue;
        // A connected output that is switched off has no CRTC and therefore no place on the
        // screen.
        if (info->crtc && info->connection == RR_Connected) {
            if (XRRCrtcInfo* crtc = XRRGetCrtcInfo(d, resources, info->crtc)) {
                list.push_back(Output{QString::fromLatin1(info->name, info->nameLen),
                                      QRect(crtc->x, crtc->y, int(crtc->width), int(crtc->height)),
                                      outputEdid(d, resources->outputs[i])});
                XRRFreeCrtcInfo(crtc);
            }
        }
        XRRFreeOutputInfo(info);
    }
    XRRFreeScreenResources(resources);
    return list;
}

std::optional<ScreenReader::Output> ScreenReader::outputInfoAt(const QPoint& point, QString* error)
{
    // The list is a temporary that lives until the loop ends, so its element can be moved out.
    // Where mirrored outputs overlap, the first in the server's order wins.
    for (Output& output : outputs(error))
        if (output.picture.contains(point))
            return std::move(output);
    return std::nullopt;
}

// Gives an output an EDID only if it has none. True is also returned when one was already there;
// that EDID stays and the store mark is not added.
bool ScreenReader::attachEdid(const QByteArray& edid, Place place, QString* error)
{
    std::lock_guard<std::mutex> guard(m_lock);
    Display* d = display(error);
    if (!d)
        return false;
    int eventBase = 0, errorBase = 0;
    if (!XRRQueryExtension(d, &eventBase, &errorBase)) {
        *error = QStringLiteral("the X display has no XRandR");
        return false;
    }
    const Window root = DefaultRootWindow(d);
    XRRScreenResources* resources = XRRGetScreenResourcesCurrent(d, root);
    if (!resources) {
        *error = QStringLiteral("the X display lists no outputs");
        return false;
    }
    const RROutput primary = XRRGetOutputPrimary(d, root);
    std::vector<RROutput> active;
    for (int i = 0; i < resources->noutput; ++i) {
        XRROutputInfo* info = XRRGetOutputInfo(d, resources, resources->outputs[i]);
        if (!info)
            continue;
        if (info->crtc)
            active.push_back(resources->outputs[i]);
        XRRFreeOutputInfo(info);
    }
    // The list holds copied ids, not pointers into the resources, so it outlives them.
    XRRFreeScreenResources(resources);
    // The primary output first, the others in the server's order.
    std::stable_partition(active.begin(), active.end(), [primary](RROutput o) { return o == primary; });
    // Index 1 is the first active output besides the primary, or simply the second in the server's
    // order when no active output is primary.
    const std::size_t wanted = place == Place::Primary ? 0 : 1;
    if (active.size() <= wanted) {
        *error = place == Place::Primary ? QStringLiteral("the X display has no active output")
                                         : QStringLiteral("the X display has no second active output");
        return false;
    }
    const RROutput chosen = active[wanted];
    if (outputEdid(d, chosen).isEmpty()) {
        const Atom edidAtom = XInternAtom(d, RR_PROPERTY_RANDR_EDID, False);
        // Format 8 is what outputEdid() requires, so the next call finds this EDID and leaves it
        // alone.
        XRRChangeOutputProperty(d, chosen, edidAtom, XA_INTEGER, 8, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(edid.constData()), edid.size());
        // Its video LUT lives in the session's store (os::VideoLutStore), which the lab applies:
        // the colour engine loads tables there for an output that carries this mark.
        const Atom storeAtom = XInternAtom(d, "LUMEROC_VIDEO_LUT_STORE", False);
        // Xlib takes format 32 data as an array of long, even where long has 64 bits, so a 32-bit
        // integer would not do here.
        const long one = 1;
        XRRChangeOutputProperty(d, chosen, storeAtom, XA_INTEGER, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&one), 1);
        // Waits until the server has processed both changes, so other clients can see them once
        // this returns.
        XSync(d, False);
    }
    return true;
}

// Fills pixels row by row from the top left of a square around centre. Near an edge the square is
// cut, so there may be fewer than size * size pixels; after a failure there are none.
bool ScreenReader::readPixels(const QPoint& centre, int size, std::vector<Rgb>& pixels, QString* error)
{
    pixels.clear();
    std::lock_guard<std::mutex> guard(m_lock);
    Display* d = display(error);
    if (!d)
        return false;
    const int screen = DefaultScreen(d);
    const int width = DisplayWidth(d, screen);
    const int height = DisplayHeight(d, screen);
    const int half = std::max(size, 1) / 2;
    // The rectangle is kept inside the root window, as XGetImage raises a BadMatch error for one
    // reaching outside. Size 5 at x = 1 gives half 2, x0 = 0 and x1 = 4: four columns instead of
    // five.
    const int x0 = std::clamp(centre.x() - half, 0, width - 1);
    const int y0 = std::clamp(centre.y() - half, 0, height - 1);
    const int x1 = std::clamp(centre.x() - half + std::max(size, 1), x0 + 1, width);
    const int y1 = std::clamp(centre.y() - half + std::max(size, 1), y0 + 1, height);
    // Clamping alone would turn a position off the screen into a reading of the nearest edge, so
    // such a position is refused.
    if (centre.x() < 0 || centre.y() < 0 || centre.x() >= width || centre.y() >= height) {
        *error = QStringLiteral("the position %1,%2 is not on the screen (%3x%4)").arg(centre.x()).arg(centre.y()).arg(width).arg(height);
        return false;
    }
    XImage* image = XGetImage(d, DefaultRootWindow(d), x0, y0, unsigned(x1 - x0), unsigned(y1 - y0), AllPlanes, ZPixmap);
    if (!image) {
        *error = QStringLiteral("XGetImage failed");
        // This ends the connection d refers to, so d must not be used afterwards.
        closeDisplay();   // the next reading starts on a new connection
        return false;
    }
    const Visual* visual = DefaultVisual(d, screen);
    for (int y = 0; y < y1 - y0; ++y) {
        for (int x = 0; x < x1 - x0; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            pixels.push_back({channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                              channel(pixel, visual->blue_mask)});
        }
    }
    XDestroyImage(image);
    return true;
}

} // namespace virtuallab
