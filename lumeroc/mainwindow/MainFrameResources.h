#pragma once

// Registers the main window's pictures (mainwindow.qrc); safe to call more than once.
void initMainFrameResources();
