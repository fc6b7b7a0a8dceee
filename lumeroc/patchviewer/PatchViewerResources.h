#pragma once

// Registers the detail table's horizontal scroll-bar pictures (patchviewer.qrc, compiled into this
// library); the vertical ones come with the asset browser's pictures. Safe to call more than once.
void initPatchViewerResources();
