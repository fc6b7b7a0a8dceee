// The objects behind the printer-profiling handles.
#pragma once

#include "EngineObjects.h"

#include <atomic>
#include <vector>

struct KvProgressControl {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::ProgressControl;
    int maximum = 100;
    std::atomic<int> value{0};
    std::atomic<bool> stop{false};
};

// Where a program's CxF3 document keeps which measurements: object-type names by key, and the keys
// of the group and the specification chosen.
struct KvCxf3ProcessFileParams {
    static constexpr corvex::HandleKind kind = corvex::HandleKind::Cxf3ProcessFileParams;
    corvex::NameValueList groupNames;
    std::u16string selectedGroup, selectedSpec;
};

namespace corvex {
namespace printer {

// Progress of one call on a control that may be null: advance() raises the value (never lowers it),
// check() throws CX_ABORTED once a stop was asked.
// A new array of colours of one space (released with KvColorArrayRelease).
KvColorRef* newColorArray(int space, const std::vector<std::vector<double>>& rows);

class Progress
{
public:
    explicit Progress(KvProgressControl* control) : m_control(control) {}

    void check() const
    {
        if (m_control && m_control->stop.load(std::memory_order_relaxed))
            fail(CX_ABORTED, "stopped by its progress control");
    }
    // fraction 0..1 of the whole call.
    void advance(double fraction) const
    {
        if (!m_control)
            return;
        int v = int(fraction * m_control->maximum);
        if (v > m_control->maximum)
            v = m_control->maximum;
        int old = m_control->value.load();
        while (v > old && !m_control->value.compare_exchange_weak(old, v)) {
        }
    }
    bool stopped() const { return m_control && m_control->stop.load(std::memory_order_relaxed); }

private:
    KvProgressControl* m_control;
};

} // namespace printer
} // namespace corvex
