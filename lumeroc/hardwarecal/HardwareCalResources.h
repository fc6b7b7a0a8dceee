#pragma once

// Registers the pictures of the load-calibration and monitor colour editor pages (hardwarecal.qrc,
// compiled into the hardware-calibration library). Called by the pages before they load them;
// safe to call more than once.
void initHardwareCalResources();
