#pragma once

#include "WorkflowTypes.h"

// The process-wide current workflow type and chart colour space. Settings keys and file readers
// depend on them, so they live here, below every folder that reads them; the workflow model sets
// them when the user changes workflow.
class CurrentWorkflow
{
public:
    static eWorkflowType type();
    static TestChartColorSpace colorSpace();
    // Stores both values when either differs.
    static void set(eWorkflowType type, TestChartColorSpace colorSpace);

private:
    static eWorkflowType s_type;
    static TestChartColorSpace s_colorSpace;
};
