#pragma once

// The library is built with hidden symbols only where it says so; its interface is exported.
#define CALDRAKE_EXPORT __attribute__((visibility("default")))
