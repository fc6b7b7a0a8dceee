#pragma once

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <mutex>
#include <optional>
#include <vector>

struct _XDisplay;

namespace virtuallab {

// Reads what the X display shows, through Xlib (XGetImage on the root window), so that the lab's
// emissive instruments measure the real screen content. The display is $DISPLAY.
//
// A reader keeps one connection to the display for all its readings (opened with the first, again
// after a failed one); a connection the server refuses for the moment (EAGAIN while it is busy
// accepting others) is tried again a few times. Its calls may come from any thread.
class ScreenReader
{
public:
    using Rgb = std::array<int, 3>;          // 8-bit red, green, blue

    ScreenReader() = default;
    ~ScreenReader();
    ScreenReader(const ScreenReader&) = delete;
    ScreenReader& operator=(const ScreenReader&) = delete;

    // The centre of the primary screen (XRandR primary output, else the first active output,
    // else the root window); none when no display can be opened.
    std::optional<QPoint> primaryScreenCentre(QString* error);

    // The X display's name (":99") and the XRandR output whose picture holds a point; empty when
    // there is none.
    QString displayName(QString* error);
    QString outputAt(const QPoint& point, QString* error);
    // An XRandR output as the lab sees it: its name, the picture it shows (in root-window
    // coordinates) and the EDID it reports (empty when none).
    struct Output
    {
        QString name;
        QRect picture;
        QByteArray edid;
    };
    // The connected outputs that show a picture, in the server's order.
    std::vector<Output> outputs(QString* error);
    // The output whose picture holds a point; none when no output's does.
    std::optional<Output> outputInfoAt(const QPoint& point, QString* error);
    // Which output a device is attached to: the primary one (else the first active one), or the
    // first active output after it, as a second monitor or a projector is plugged in.
    enum class Place { Primary, Second };
    // Gives the output of that place the EDID, when it reports none: a real monitor keeps its
    // own. Such an output is also marked LUMEROC_VIDEO_LUT_STORE: its video LUT is the lab's to
    // apply. True when the output has an EDID afterwards; false with the reason when there is no
    // output in that place.
    bool attachEdid(const QByteArray& edid, Place place, QString* error);

    // The pixels of a square of side `size` centred on `centre` (clipped to the screen).
    bool readPixels(const QPoint& centre, int size, std::vector<Rgb>& pixels, QString* error);

private:
    // The reader's connection, opened when there is none; null with the reason in `error`.
    _XDisplay* display(QString* error);
    void closeDisplay();

    std::mutex m_lock;   // one reading at a time on the connection
    _XDisplay* m_display = nullptr;
};

} // namespace virtuallab
