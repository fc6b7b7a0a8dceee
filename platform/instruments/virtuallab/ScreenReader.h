#pragma once

#include <QPoint>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace virtuallab {

// Reads what the X display shows, through Xlib (XGetImage on the root window), so that the lab's
// emissive instruments measure the real screen content. The display is $DISPLAY.
class ScreenReader
{
public:
    using Rgb = std::array<int, 3>;          // 8-bit red, green, blue

    // The centre of the primary screen (XRandR primary output, else the first active output,
    // else the root window); none when no display can be opened.
    static std::optional<QPoint> primaryScreenCentre(QString* error);

    // The pixels of a square of side `size` centred on `centre` (clipped to the screen).
    static bool readPixels(const QPoint& centre, int size, std::vector<Rgb>& pixels, QString* error);
};

} // namespace virtuallab
