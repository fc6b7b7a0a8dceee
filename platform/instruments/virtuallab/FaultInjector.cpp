#include "FaultInjector.h"

namespace virtuallab {

FaultInjector::FaultInjector(std::vector<InjectedFault> faults)
{
    for (auto& f : faults)
        m_entries.push_back({std::move(f), 0, 0});
}

std::vector<InjectedFault> FaultInjector::fire(const char* call, int row)
{
    std::vector<InjectedFault> firing;
    for (Entry& e : m_entries) {
        // A row-bound fault counts the calls for its row only; the others the calls without a row.
        const bool rowMatches = row >= 0 ? e.fault.row == row : e.fault.row < 0;
        if (e.fault.call != QLatin1String(call) || !rowMatches)
            continue;
        ++e.calls;
        if (e.calls > e.fault.skip && (e.fault.times < 0 || e.fired < e.fault.times)) {
            ++e.fired;
            firing.push_back(e.fault);
        }
    }
    return firing;
}

} // namespace virtuallab
