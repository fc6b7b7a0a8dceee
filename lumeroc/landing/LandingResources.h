#pragma once

// Registers the landing page's and help pane's pictures (landing.qrc, compiled into this library).
// The views call it before they build their forms; safe to call more than once.
void initLandingResources();
