#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace os {

// The video look-up tables of a display whose graphics card keeps none (the X virtual frame buffer
// of the test and virtual-lab sessions: its CRTC gamma stays the identity whatever is set). The
// colour engine writes here what it would have loaded into the card; the virtual lab's display
// model applies it to every screen pixel before the pixel is emitted, as a card would.
//
// One small file per X display and output, in the session's runtime folder:
// $XDG_RUNTIME_DIR/lumeroc/video-luts/<display>-<output>.lut, where <display> is the X display
// name without its host (":99.0" gives "99.0"). The file is the 8-byte tag "KVLUT01\n" followed by
// 768 little-endian 16-bit entries: red 0-255, green 256-511, blue 512-767, each indexed by the
// 8-bit drive level. A missing file is the identity.
class VideoLutStore
{
public:
    static constexpr int kEntries = 768;

    // The file of one output of an X display (e.g. ":99", "screen"); empty when there is no
    // runtime folder or a name holds a character other than letters, digits, '.', '-' and '_'.
    static QString path(const QString& xDisplay, const QString& output);

    // Writes the 768 entries through saveFile (whole or not at all); false with a reason otherwise,
    // which names the file and the system's cause.
    static bool write(const QString& xDisplay, const QString& output, const std::vector<std::uint16_t>& luts,
                      QString* error);
    // Reads the entries; true with the identity when there is no file; false for a file that is
    // not exactly a store file (its size is checked before it is read).
    static bool read(const QString& xDisplay, const QString& output, std::vector<std::uint16_t>& luts,
                     QString* error);
    // Removes the file (the identity); true when none is left.
    static bool clear(const QString& xDisplay, const QString& output);

    static std::vector<std::uint16_t> identity();
};

} // namespace os
