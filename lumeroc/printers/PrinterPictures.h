#pragma once

#include <QPixmap>

// The colour-space picture of the printer pages: the inks of an RGB or a CMYK printer as four
// overlapping discs with the colour space's name, drawn once per run.
QPixmap colorSpacePicture(bool cmyk);
