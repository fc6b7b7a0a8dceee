#pragma once

#include "LabInstrument.h"

#include <vector>

namespace virtuallab {

// Counts the SDK calls of one simulated device and fires the lab file's faults for them; shared by
// every simulated SDK.
class FaultInjector
{
public:
    FaultInjector() = default;
    explicit FaultInjector(std::vector<InjectedFault> faults);

    // Counts a call (and row, for row-bound faults) and returns the faults that fire for it.
    std::vector<InjectedFault> fire(const char* call, int row = -1);

private:
    struct Entry
    {
        InjectedFault fault;
        int calls = 0;
        int fired = 0;
    };
    std::vector<Entry> m_entries;
};

} // namespace virtuallab
