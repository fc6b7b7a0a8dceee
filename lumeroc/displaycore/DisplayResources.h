#pragma once

// Registers the display pages' pictures (display.qrc, compiled into the display library). Called
// before a picture is loaded; safe to call more than once.
void initDisplayResources();
