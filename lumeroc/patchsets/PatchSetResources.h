#pragma once

// Registers the patch grid's and lock label's pictures (patchsets.qrc, compiled into this library).
// The grid and the label call it when they are made; safe to call more than once.
void initPatchSetResources();
