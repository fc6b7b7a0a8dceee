/*
 * Holds the current workflow as plain static values, without locking or a change signal: code that
 * depends on them has to ask again after set().
 */
#include "CurrentWorkflow.h"

eWorkflowType CurrentWorkflow::s_type = WorkflowUnknown;
TestChartColorSpace CurrentWorkflow::s_colorSpace = ChartColorSpaceNone;
int CurrentWorkflow::s_setUps = 0;

eWorkflowType CurrentWorkflow::type()
{
    return s_type;
}

TestChartColorSpace CurrentWorkflow::colorSpace()
{
    return s_colorSpace;
}

void CurrentWorkflow::set(eWorkflowType type, TestChartColorSpace colorSpace)
{
    if (type != s_type || colorSpace != s_colorSpace) {
        s_type = type;
        s_colorSpace = colorSpace;
    }
}
