#pragma once

namespace os {

// On an X display Qt's GLX integration makes libglvnd load Mesa's GLX library and its DRI driver,
// and unload them again when the display closes, before LeakSanitizer looks at the heap at exit.
// What the driver's globals still held is then reported as leaked, from "<unknown module>", a frame
// that no suppression can name. Loaded first with RTLD_NODELETE, they stay mapped to the end: their
// globals still reach that memory, and anything they really leak keeps the driver's name. Does
// nothing without Mesa. Call before the first X connection.
void keepGlDriverLoaded();

// Whether the process may connect to an X server: DISPLAY is set. The xcb platform connects; so
// does the offscreen one, whose GL integration opens that display through GLX. The condition under
// which keepGlDriverLoaded is worth calling.
bool usesXDisplay();

} // namespace os
