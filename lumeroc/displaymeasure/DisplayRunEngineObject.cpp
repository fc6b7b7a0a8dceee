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
    KvProfileParamsRef params = options->createDisplayParams(displayRunWorkflowType());
    if (!params)
        return nullptr;
    KvDisplayProfileObjectRef object = options->profileObject.object();
    if (object) {
        if (!DisplayProfileWrapper::updateDisplayProfileObject(object, params))
            object = nullptr;
    } else if (!options->profileObject.isLent()) {
        object = DisplayProfileWrapper::createDisplayProfileObject(params);
        if (object && !options->profileObject.adopt(object))
            object = nullptr;
    }
    KvProfileDisplayParamsRelease(params);
    return object;
}
