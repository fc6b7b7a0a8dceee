#include "WorkflowModel.h"

int WorkflowModel::s_workflowType = 0;
int WorkflowModel::s_colorSpace = -1;

int WorkflowModel::currentWorkflowType()
{
    return s_workflowType;
}

int WorkflowModel::currentColorSpace()
{
    return s_colorSpace;
}

void WorkflowModel::setCurrentWorkflowType(int type)
{
    s_workflowType = type;
}

void WorkflowModel::setCurrentColorSpace(int colorSpace)
{
    s_colorSpace = colorSpace;
}
