/*
 * Registers the compiled-in pictures once per process, when a static local is initialised.
 */
#include "PatchSetResources.h"

#include <QtGlobal>

static void registerPatchSetResources()
{
    Q_INIT_RESOURCE(patchsets);
}

void initPatchSetResources()
{
    static const bool registered = (registerPatchSetResources(), true);
    Q_UNUSED(registered)
}
