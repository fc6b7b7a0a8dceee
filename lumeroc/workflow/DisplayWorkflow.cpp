/*
 * Hands the given type to the WorkFlow base, nothing more.
 */
#include "DisplayWorkflow.h"

DisplayWorkflow::DisplayWorkflow(eWorkflowType type)
    : WorkFlow(type)
{
}

DisplayWorkflow::~DisplayWorkflow() = default;
