/*
 * A function-local static runs the precal resource registration once, at the first call.
 */
#include "PrecalResources.h"

#include <QtGlobal>

static void registerPrecalResources()
{
    Q_INIT_RESOURCE(precal);
}

void initPrecalResources()
{
    static const bool registered = (registerPrecalResources(), true);
    Q_UNUSED(registered)
}
