// Video look-up tables: a profile's 'vcgt' and the tables loaded into a display, through the CRTC
// gamma ramp where the graphics card keeps one, else through the session's video-LUT store.
#include "CorvexDisplays.h"
#include "EngineObjects.h"
#include "XDisplays.h"

#include "VideoLutStore.h"

#include <QFile>
#include <QString>

// After Qt: Xlib defines Bool.
#include <X11/Xlib.h>
#include <X11/extensions/Xrandr.h>

#include <cmath>
#include <cstring>

using namespace corvex;

namespace {

constexpr int kEntries = 768;

// Entry i of a 256-entry curve resampled to a ramp of size n (linear interpolation).
unsigned short resample(const uint16_t* curve, int i, int n)
{
    const double at = n > 1 ? double(i) * 255.0 / double(n - 1) : 0.0;
    const int lo = int(std::floor(at));
    const int hi = std::min(lo + 1, 255);
    const double t = at - lo;
    return static_cast<unsigned short>(std::lround(curve[lo] * (1.0 - t) + curve[hi] * t));
}

// Loads the tables into the CRTC's gamma ramp; true when the ramp reads back what was set (a
// frame buffer without a ramp of its own, like Xvfb's, answers with something else).
bool setCrtcGamma(Display* display, unsigned long crtc, const uint16_t* luts)
{
    const int size = XRRGetCrtcGammaSize(display, crtc);
    if (size < 2)
        return false;
    XRRCrtcGamma* gamma = XRRAllocGamma(size);
    if (!gamma)
        return false;
    for (int i = 0; i < size; ++i) {
        gamma->red[i] = resample(luts, i, size);
        gamma->green[i] = resample(luts + 256, i, size);
        gamma->blue[i] = resample(luts + 512, i, size);
    }
    {
        IgnoredXErrors ignored(display);
        XRRSetCrtcGamma(display, crtc, gamma);
    }
    bool same = false;
    if (XRRCrtcGamma* back = XRRGetCrtcGamma(display, crtc)) {
        // Drivers may keep fewer bits than 16: a ramp that reads back within 1/256 is kept.
        same = back->size == size;
        for (int i = 0; same && i < size; ++i)
            same = std::abs(back->red[i] - gamma->red[i]) <= 256 && std::abs(back->green[i] - gamma->green[i]) <= 256 &&
                   std::abs(back->blue[i] - gamma->blue[i]) <= 256;
        XRRFreeGamma(back);
    }
    XRRFreeGamma(gamma);
    return same;
}

// The CRTC's ramp as 768 entries; false when it has none worth the name (all zero at the top).
bool crtcGamma(Display* display, unsigned long crtc, std::vector<uint16_t>& luts)
{
    XRRCrtcGamma* gamma = XRRGetCrtcGamma(display, crtc);
    if (!gamma)
        return false;
    const int size = gamma->size;
    bool ok = size >= 2 && (gamma->red[size - 1] || gamma->green[size - 1] || gamma->blue[size - 1]);
    if (ok) {
        luts.assign(kEntries, 0);
        unsigned short* channels[3] = {gamma->red, gamma->green, gamma->blue};
        for (int c = 0; c < 3; ++c)
            for (int i = 0; i < 256; ++i) {
                const double at = double(i) * double(size - 1) / 255.0;
                const int lo = int(std::floor(at));
                const int hi = std::min(lo + 1, size - 1);
                const double t = at - lo;
                luts[std::size_t(c * 256 + i)] =
                    uint16_t(std::lround(channels[c][lo] * (1.0 - t) + channels[c][hi] * t));
            }
    }
    XRRFreeGamma(gamma);
    return ok;
}

void loadLuts(int displayIndex, const uint16_t* luts)
{
    XConnection x;
    if (!x.open())
        fail(CX_NO_DISPLAYS_FOUND, XConnection::openFailure());
    const XOutput output = x.find(displayIndex);
    if (!output.crtc)
        fail(CX_ERROR_SET_LUTS, "display " + std::to_string(displayIndex) + " (" + output.name +
                                ") has no CRTC: it is not lit");
    const QString display = QString::fromStdString(x.name());
    const QString name = QString::fromStdString(output.name);
    // The card's ramp whenever the server keeps one (read back to confirm); the lab's display
    // (marked) also keeps the tables in the session's store, which its readings apply, as a
    // server without a ramp (the X virtual frame buffer) does.
    const bool ramp = setCrtcGamma(x.display(), output.crtc, luts);
    if (ramp && !output.lutStore) {
        os::VideoLutStore::clear(display, name);
        return;
    }
    // The store's reason (the file and the system's cause) becomes the call's.
    QString reason;
    if (!os::VideoLutStore::write(display, name, std::vector<uint16_t>(luts, luts + kEntries), &reason))
        fail(CX_ERROR_SET_DISPLAY_LUTS, reason.toStdString());
}

} // namespace

void KvProfileExtractDisplayLutData(KvUniStringRef path, uint16_t* buffer, int* count, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(count, "count");
        if (!buffer) {
            pathOf(path);   // checks the handle
            *count = kEntries;
            return;
        }
        if (*count < kEntries)
            failArgument(CX_BUFFER_TOO_SMALL, "*count " + std::to_string(*count) + " is less than the " +
                                              std::to_string(kEntries) + " entries of the video LUT");
        uint16_t luts[kEntries];
        int got = 0;
        int inner = CX_SUCCESS;
        KvProfileExtractLutData(path, luts, &got, &inner);
        if (inner != CX_SUCCESS)
            fail(inner, KvLastErrorReason());
        if (got != kEntries)
            fail(CX_BAD_LUT, "the profile's video LUT has " + std::to_string(got) + " entries, not " +
                             std::to_string(kEntries));
        std::memcpy(buffer, luts, sizeof luts);
        *count = kEntries;
    });
}

void KvSetLUTs(int displayIndex, const uint16_t* values, int count, int* status)
{
    guardedVoid(status, [&] {
        requirePointer(values, "values");
        if (count != kEntries)
            failArgument(CX_ERROR_SET_LUTS, "count " + std::to_string(count) + " is not the video LUT's " +
                                            std::to_string(kEntries) + " entries");
        loadLuts(displayIndex, values);
    });
}

void KvSetLinearLUTs(int displayIndex, int* status)
{
    guardedVoid(status, [&] {
        const std::vector<uint16_t> identity = os::VideoLutStore::identity();
        try {
            loadLuts(displayIndex, identity.data());
        } catch (const EngineError& e) {
            fail(e.status == CX_NO_DISPLAYS_FOUND ? e.status : CX_ERROR_SET_LINEAR_LUTS, e.reason);
        }
    });
}

void KvGetCurrentLUTs(int displayIndex, uint16_t** values, int* count, int* status)
{
    guardedVoid(status, [&] {
        CORVEX_REQUIRE_POINTERS(values, count);
        thread_local std::vector<uint16_t> current;
        XConnection x;
        if (!x.open())
            fail(CX_NO_DISPLAYS_FOUND, XConnection::openFailure());
        const XOutput output = x.find(displayIndex);
        std::vector<uint16_t> luts;
        const QString display = QString::fromStdString(x.name());
        const QString name = QString::fromStdString(output.name);
        const QString stored = os::VideoLutStore::path(display, name);
        if (output.lutStore || (!stored.isEmpty() && QFile::exists(stored))) {
            QString reason;
            if (!os::VideoLutStore::read(display, name, luts, &reason))
                fail(CX_ERROR_GET_DISPLAY_LUTS, reason.toStdString());
        } else if (!output.crtc || !crtcGamma(x.display(), output.crtc, luts)) {
            luts = os::VideoLutStore::identity();
        }
        current = std::move(luts);
        *values = current.data();
        *count = int(current.size());
    });
}
