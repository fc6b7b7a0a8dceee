#pragma once

// The size in pixels of the default screen of the X display that DISPLAY names; false without one.
bool labScreenSize(int* width, int* height);
