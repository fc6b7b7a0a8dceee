#pragma once

#include <QRect>

class DisplayProfileOptionsInfo;

// The geometry of the screen that shows the display being profiled (the options' display): the
// display list's entry of that id, matched to a screen by its device name; the primary screen when
// none matches. Monitor look-ups by screen point start from its top-left corner.
QRect profiledDisplayGeometry(const DisplayProfileOptionsInfo* options);
