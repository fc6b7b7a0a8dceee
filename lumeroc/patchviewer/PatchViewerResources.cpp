/*
 * Registers the compiled-in pictures on the first call; later calls do nothing.
 */
#include "PatchViewerResources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares an external function, so it must be used outside any namespace.
static void registerPatchViewerResources()
{
    Q_INIT_RESOURCE(patchviewer);
}

void initPatchViewerResources()
{
    // The initialiser of a local static runs once, even with several threads; the comma expression
    // just supplies a value to store.
    static const bool registered = (registerPatchViewerResources(), true);
    Q_UNUSED(registered)
}
