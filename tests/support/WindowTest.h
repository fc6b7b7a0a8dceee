// The program of a window test program, started the real way (WindowTestMain.cpp): the tests of
// such a program run inside the program's own event loop, after its start-up, on the one main
// window, in the room the main made for it. Header of the window-test support.
#pragma once

#include "ProgramRoom.h"
#include "WindowDriver.h"

namespace lumeroc::test {

// The main window's driver and the room; valid while the tests run.
WindowDriver& program();
ProgramRoom& room();

// What a window test program may change before the program starts (defined by the program's test
// file with LUMEROC_WINDOW_TEST_ROOM, else the defaults: the default lab, the printer queue).
ProgramRoom::Options roomOptions();

} // namespace lumeroc::test

// Defines the room options of this window test program: `body` is a function body returning them.
#define LUMEROC_WINDOW_TEST_ROOM(body) \
    lumeroc::test::ProgramRoom::Options lumeroc::test::roomOptions() body
