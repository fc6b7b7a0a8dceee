#pragma once

namespace caldrake {

// Every wait of the library (settling times, waits after transfers) goes through here, so a test can
// replace the clock: a real sleep unless a hook is set.
class Pause
{
public:
    using Hook = void (*)(int milliseconds);
    static void sleep(int milliseconds);
    // Null restores the real sleep. Set it before a run starts.
    static void setHook(Hook hook);
};

} // namespace caldrake
