#include "DisplayRunEngineObject.h"

#include "CurrentWorkflow.h"
#include "DisplayProfileOptionsInfo.h"
#include "DisplayProfileWrapper.h"

#include "CorvexCxf3.h"

eWorkflowType displayRunWorkflowType()
{
    const eWorkflowType type = CurrentWorkflow::type();
    return type >= WorkflowDisplayProfile && type <= WorkflowEasyProjectorProfile ? type : WorkflowDisplayProfile;
}

KvDisplayProfileObjectRef currentDisplayProfileObject(DisplayProfileOptionsInfo* options)
{
    return DisplayProfileWrapper::currentObject(*options, displayRunWorkflowType());
}
