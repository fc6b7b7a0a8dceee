#pragma once

#include <utility>

// A process-wide hook that a test puts in place of the real thing (a file chooser, a provider):
// one `Hook` for each `Owner`, empty until set. The owner asks current() whether one is set and
// calls it; its setter hands over to replace(), which gives back the hook replaced, for the test
// to put back.
template <class Owner, class Hook>
class ProcessHook
{
public:
    static Hook& current()
    {
        static Hook hook;
        return hook;
    }

    static Hook replace(Hook with) { return std::exchange(current(), std::move(with)); }
};
