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
    // Counts the workflows the user has set up (also one of the same type again), so that what a
    // page says of the last one is not shown in the next.
    static void countSetUp() { ++s_setUps; }
    static int setUps() { return s_setUps; }

private:
    static eWorkflowType s_type;
    static TestChartColorSpace s_colorSpace;
    static int s_setUps;
};
