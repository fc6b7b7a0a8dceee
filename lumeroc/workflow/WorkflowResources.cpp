/*
 * Registers the library's compiled-in Qt resource once, on the first call to
 * initWorkflowResources().
 */
#include "WorkflowResources.h"

#include <QtGlobal>

static void registerWorkflowResources()
{
    Q_INIT_RESOURCE(workflow);
}

void initWorkflowResources()
{
    static const bool registered = (registerWorkflowResources(), true);
    Q_UNUSED(registered)
}
