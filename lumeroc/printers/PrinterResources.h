#pragma once

// Registers the proof page's pictures and the partner printers' PostScript templates (printers.qrc,
// compiled into this library). Safe to call more than once.
void initPrinterResources();
