#pragma once

#include "LabInstrument.h"

#include <vector>

namespace spectrelsim {

// Counts the SDK calls of one device and fires the lab file's faults for them.
class FaultInjector
{
public:
    FaultInjector() = default;
    explicit FaultInjector(std::vector<virtuallab::InjectedFault> faults);

    // Counts a call (and row, for row-bound faults) and returns the faults that fire for it.
    std::vector<virtuallab::InjectedFault> fire(const char* call, int row = -1);

private:
    struct Entry
    {
        virtuallab::InjectedFault fault;
        int calls = 0;
        int fired = 0;
    };
    std::vector<Entry> m_entries;
};

} // namespace spectrelsim
