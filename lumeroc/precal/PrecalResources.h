#pragma once

// Registers the pre-calibration pictures (precal.qrc, compiled into the display library). Called
// by the indicator widgets before they load a picture; safe to call more than once.
void initPrecalResources();
