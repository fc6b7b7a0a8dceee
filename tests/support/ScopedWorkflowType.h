#pragma once

// For the program's tests (the target links the workflow model).
#include "ScopedOverride.h"

#include "workflow/WorkflowModel.h"

#include <utility>

namespace lumeroc::test {

// The process-wide current workflow type and colour space set for the life of the object; the
// previous pair comes back when it goes.
class ScopedWorkflowType : public ScopedOverride<std::pair<eWorkflowType, TestChartColorSpace>>
{
public:
    ScopedWorkflowType(eWorkflowType type, TestChartColorSpace colorSpace)
        : ScopedOverride([] { return std::make_pair(WorkflowModel::currentWorkflowType(), WorkflowModel::currentColorSpace()); },
                         [](const std::pair<eWorkflowType, TestChartColorSpace>& state) {
                             WorkflowModel::setCurrentWorkflowType(state.first, state.second);
                         },
                         {type, colorSpace})
    {
    }
};

} // namespace lumeroc::test
