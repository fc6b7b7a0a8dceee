// The X screen's size for lumeroc-lab (X11's headers alone: their macros break Qt's).
#include "LabScreen.h"

#include <X11/Xlib.h>

bool labScreenSize(int* width, int* height)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const int screen = DefaultScreen(display);
    *width = DisplayWidth(display, screen);
    *height = DisplayHeight(display, screen);
    XCloseDisplay(display);
    return *width > 0 && *height > 0;
}
