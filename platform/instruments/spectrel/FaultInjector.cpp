#include "FaultInjector.h"

namespace spectrelsim {

FaultInjector::FaultInjector(std::vector<virtuallab::InjectedFault> faults)
{
    for (auto& f : faults)
        m_entries.push_back({std::move(f), 0, 0});
}

std::vector<virtuallab::InjectedFault> FaultInjector::fire(const char* call, int row)
{
    std::vector<virtuallab::InjectedFault> firing;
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

} // namespace spectrelsim
