#pragma once

// Registers the asset browser's pictures (assets.qrc, compiled into the assets library). Called by
// the panels and the info pane before they build their widgets; safe to call more than once.
void initAssetsResources();
