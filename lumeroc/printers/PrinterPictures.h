#pragma once

#include <QImage>
#include <QPixmap>

// The colour-space picture of the printer pages: the inks of an RGB or a CMYK printer as four
// overlapping discs with the colour space's name, drawn once per run.
QPixmap colorSpacePicture(bool cmyk);

// The consumer instrument's dial pictures, all of one size (overlays at the same origin): the dial
// turned to a position (0 calibrate, 1 measure, 2 projector, 3 ambient), the mark of a wanted
// position, and the arrows (0 to calibrate from above, 1 to calibrate from below, 2 to measure from
// above). Another code gives a null picture.
QImage pembrelDialPicture(int position);
QImage pembrelTargetPicture(int position);
QImage pembrelArrowPicture(int arrow);
// Reading a chart strip: the instrument on a printed row, the way it slides (drawn for builds
// without the instrument pictures).
QImage pembrelReadingPicture();
