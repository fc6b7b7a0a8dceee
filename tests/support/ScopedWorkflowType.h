#pragma once

// For the program's tests (the target links the program's core).
#include "ScopedOverride.h"

#include "CurrentWorkflow.h"

#include <utility>

namespace lumeroc::test {

// The process-wide current workflow type and colour space set for the life of the object; the
// previous pair comes back when it goes.
class ScopedWorkflowType : public ScopedOverride<std::pair<eWorkflowType, TestChartColorSpace>>
{
public:
    ScopedWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
        : ScopedOverride([] { return std::make_pair(CurrentWorkflow::type(), CurrentWorkflow::colorSpace()); },
                         [](const std::pair<eWorkflowType, TestChartColorSpace>& state) {
                             CurrentWorkflow::set(state.first, state.second);
                         },
                         {type, colorSpace})
    {
    }
};

} // namespace lumeroc::test
