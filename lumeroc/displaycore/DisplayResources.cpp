/*
 * Registers the two compiled-in picture collections once, through the initialiser of a
 * function-local static.
 */
#include "DisplayResources.h"

#include <QtGlobal>

// Stays outside any namespace, because Q_INIT_RESOURCE cannot be used inside one.
static void registerDisplayResources()
{
    Q_INIT_RESOURCE(display);
    Q_INIT_RESOURCE(deviceimages);
}

void initDisplayResources()
{
    static const bool registered = (registerDisplayResources(), true);
    Q_UNUSED(registered)
}
