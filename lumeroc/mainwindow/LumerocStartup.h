#pragma once

#include "MainFrame.h"

#include <functional>

// How a start-up runs. The program uses the defaults; test builds of the program change them.
struct StartupOptions {
    // The processor check; a test build replaces it to reach the refusal.
    bool (*processorCheck)() = nullptr;     // null: hasSse2
    // Called once the main window is shown, before the event loop runs (test builds quit from here).
    std::function<void(MainFrame&)> onShown;
    // What the main window is built with (test builds inject displays or pages).
    MainFrameOptions mainFrame;
};

// The program: start-up in its fixed order, the event loop, shut-down in its fixed order. Answers
// 0 after a normal run, when another instance runs (which it asks to come to the front) or when the
// processor lacks SSE2; -1 when the style sheet resource is missing; 2 when an exception reaches it.
int runLumeroc(int& argc, char** argv, const StartupOptions& options = StartupOptions());
